/*
 * Converts between chosen file paths and library references, and judges whether a path lies in the
 * library folder. Each comparison first normalises both sides through cleanAbsolute, and asFolder
 * gives the folder a trailing "/". chooseLibRef joins these steps: it opens the dialog at the
 * current reference, turns the chosen path into a reference and shows outsideLibraryMessage when
 * that fails.
 */
#include "LibRefPath.h"

#include "Dialogs.h"
#include "Host.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The cleaned absolute form of a path written with either separator.
QString cleanAbsolute(QString path)
{
    // Backslashes become "/" so that paths written with either separator clean and compare the
    // same way.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A folder's path with one trailing "/".
QString asFolder(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

std::optional<QString> libRefForPath(const QString& chosenPath, const QString& libDir)
{
    if (chosenPath.trimmed().isEmpty() || libDir.trimmed().isEmpty())
        return std::nullopt;
    const QString path = cleanAbsolute(chosenPath);
    const QString folder = asFolder(cleanAbsolute(libDir));
    // The size test rejects libDir itself: libDir "/lib" gives folder "/lib/" (5 chars), and path
    // "/lib" (4) fails; "/lib/a/b.htm" gives "a/b.htm".
    if (path.size() <= folder.size() || !path.startsWith(folder, Qt::CaseInsensitive))
        return std::nullopt;
    return path.mid(folder.size());
}

QString libFilePath(const QString& libDir, const QString& file)
{
    // Plain concatenation, so libDir must end with a separator, as HostPaths keeps LibDir.
    return cleanAbsolute(libDir + file);
}

LibFileState libFileState(const QString& path, const QString& libDir)
{
    if (libDir.trimmed().isEmpty())
        return LibFileState::Missing;
    const QString folder = asFolder(cleanAbsolute(libDir));
    // Decided on the text first, so that a reference out of the library does not tell
    // whether a file exists there.
    const QString clean = cleanAbsolute(path);
    // The appended "/" lets libDir itself pass, while "/library/x" still fails against "/lib/".
    if (!(clean + QLatin1Char('/')).startsWith(folder, Qt::CaseInsensitive))
        return LibFileState::Outside;
    const QFileInfo file(clean);
    if (!file.isFile())
        return LibFileState::Missing;
    // canonicalPath is empty for a folder that does not exist, and the file is then judged
    // Outside.
    const QString realFolder = QDir(folder).canonicalPath();
    return !realFolder.isEmpty() && file.canonicalFilePath().startsWith(asFolder(realFolder))
               ? LibFileState::Inside
               : LibFileState::Outside;
}

QString outsideLibraryMessage(const QString& libDir)
{
    return QStringLiteral("Файл библиотеки должен находиться в каталоге\r\n") + libDir +
           QStringLiteral("\r\nили его подкаталогах.\r\n(настроить путь можно из главного "
                          "меню программы: \"Настройки --> Библиотека\"");
}

std::optional<QString> chooseLibRef(QWidget* owner, const QString& currentRef, const QString& title,
                                    const QString& filter)
{
    const QString libDir = host() ? host()->paths().LibDir : QString();
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Open;
    request.title = title;
    request.filter = filter;
    request.mustExist = true;
    // The part before '#' is the file: "a/b.htm#p2" opens at "a/b.htm".
    const QString file = currentRef.section(QLatin1Char('#'), 0, 0).trimmed();
    if (file.isEmpty()) {
        request.initialDir = libDir;
    } else {
        const QFileInfo current(libFilePath(libDir, file));
        request.initialDir = current.absolutePath();
        request.fileName = current.fileName();
    }
    const QString chosen = dlg::file(request, owner);
    if (chosen.isEmpty())
        return std::nullopt;
    std::optional<QString> reference = libRefForPath(chosen, libDir);
    if (!reference)
        dlg::message(dlg::NoticeCaption, outsideLibraryMessage(libDir), dlg::Icon::Information,
                     dlg::Buttons::Ok, owner);
    return reference;
}
