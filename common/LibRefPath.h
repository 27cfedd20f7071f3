#pragma once

#include <QString>
#include <optional>

class QWidget;

// Library references from chosen files. A library reference is a file's path relative to
// the library folder (LibDir), "/" separated; the library browser opens it (OpenLibRef).

// The reference of a chosen file: its path relative to libDir when the cleaned absolute path
// lies inside libDir (compared at a folder boundary, letter case ignored), with the letters
// as chosen; nothing for a file outside libDir, for libDir itself and for an empty libDir.
std::optional<QString> libRefForPath(const QString& chosenPath, const QString& libDir);

// The absolute path of a library file: libDir + file (either separator), cleaned.
QString libFilePath(const QString& libDir, const QString& file);

// Where the file at a path stands with respect to libDir. Outside when its cleaned path
// leaves libDir (letter case ignored, as libRefForPath() does) or when, with symbolic links
// resolved, its real path does (letter case kept); Missing when it is inside but no file, and
// for an empty libDir.
enum class LibFileState
{
    Inside,
    Outside,
    Missing
};
LibFileState libFileState(const QString& path, const QString& libDir);

// The message for a file outside the library folder (caption "Внимание", information icon).
QString outsideLibraryMessage(const QString& libDir);

// Lets the user choose a file of the library (the host's LibDir) in an open dialog with the
// title and filter given, starting at the file of currentRef (in LibDir when it is empty).
// Answers the new reference; nothing when the dialog was cancelled or the file lies outside
// the library, which is then told in outsideLibraryMessage().
std::optional<QString> chooseLibRef(QWidget* owner, const QString& currentRef, const QString& title,
                                    const QString& filter);
