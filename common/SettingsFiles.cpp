/*
 * Holds helpers shared by the settings dialogs: a file chooser that opens in the folder of the
 * edit's current text, and an INI flush that warns when the write fails.
 */
#include "SettingsFiles.h"

#include "Dialogs.h"

#include <QLineEdit>
#include <QSettings>

namespace {

// The folder part of a path or connection string, with its separator ("/" or "\\");
// empty when there is none.
QString folderOfPath(const QString& path)
{
    // Both separators are searched, so "server:c:\base\razu.fdb" gives "server:c:\base\", while a
    // bare "razu.fdb" gives an empty folder.
    const int cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

} // namespace

void chooseExistingFile(QLineEdit* path, const QString& filter, const QString& defaultExt,
                        const QString& fileName, QWidget* parent)
{
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Open;
    request.title = QStringLiteral("Открыть существующий файл");
    request.filter = filter;
    request.defaultExt = defaultExt;
    request.initialDir = folderOfPath(path->text());
    request.fileName = fileName;
    request.mustExist = true;
    const QString chosen = dlg::file(request, parent);
    // A cancelled dialog returns an empty string, which leaves the edit unchanged.
    if (!chosen.isEmpty())
        path->setText(chosen);
}

bool syncIniFile(QSettings& ini, QWidget* parent)
{
    ini.sync();
    if (ini.status() == QSettings::NoError)
        return true;
    dlg::message(dlg::WarningCaption,
                 QStringLiteral("Невозможно записать параметры настройки в INI файл.\r\n"
                                "Возможно диск защищен от записи."),
                 dlg::Icon::Error, dlg::Buttons::Ok, parent);
    return false;
}
