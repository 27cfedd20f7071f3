#pragma once

#include <QByteArray>
#include <QString>

// The picture cache: the folder "Pict" under the user's temporary folder (TempDir), where
// the stored pictures of test items are written as files to be shown. Only one program runs
// at a time, so the running program owns the folder; its main form removes it on closing.
//
// A stored picture's PictFile is the extension of its file name with the dot (".png"). It
// comes from a shared database, so it is spliced into a file name only when it is a dot and
// 1 to 5 letters or digits.
//
// File names. Every user of the folder names its files so that no other item, level or user
// can produce the same name:
//   - the viewers of one item (protocol view, training, item editors): pictCacheFileName,
//     "<SysQuestCode>_<SysQuestLevel><PictFile>", e.g. "125_1.png";
//   - the examination, which writes the pictures of all its questions at its start and
//     removes them at its end: examPictCacheFileName, the same name behind the prefix
//     "exam_", e.g. "exam_125_1.png".
// An item's name starts with a digit or a minus sign, so the two sets never meet.

// TempDir + "Pict", without a trailing separator; empty without a TempDir.
QString pictCacheFolder();

// Whether pictFile can be used as a picture's extension: "." and 1 to 5 letters or digits.
bool isPictFileExtension(const QString& pictFile);

// The cache file name (without folder) of an item's picture; pictFile must pass
// isPictFileExtension.
QString pictCacheFileName(int sysQuestCode, int sysQuestLevel, const QString& pictFile);
// The cache file name (without folder) the examination gives an item's picture.
QString examPictCacheFileName(int sysQuestCode, int sysQuestLevel, const QString& pictFile);

// Makes fileName hold body: a file with the same bytes is left as it is (not rewritten);
// a missing or different one is replaced as a whole. False when it cannot be written.
bool storePictCacheFile(const QString& fileName, const QByteArray& body);
