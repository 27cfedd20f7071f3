#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// Shows a test item's stored picture in the picture window (fmViewPict, created with owner
// when there is none). The picture is written to the picture cache under the item's code and
// level (pictCacheFileName) unless the cached file already holds the same bytes, so a picture
// edited since is never shown stale. pictFile is the stored extension (".png"); when it is
// empty, or no plain extension (PictFile comes from a shared database), nothing is written
// and nothing is shown. A cache file that cannot be written is reported in an error box and
// nothing is shown.
void ShowQuestPicture(QWidget* owner, int sysQuestCode, int sysQuestLevel, const QString& pictFile,
                      const QByteArray& pictBody);
