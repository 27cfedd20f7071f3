#include "SettingsFiles.h"

#include "Dialogs.h"

#include <QSettings>

QString folderOfPath(const QString& path)
{
    const int cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? QString() : path.left(cut + 1);
}

bool syncIniFile(QSettings& ini, QWidget* parent)
{
    ini.sync();
    if (ini.status() == QSettings::NoError)
        return true;
    dlg::message(QStringLiteral("Внимание!"),
                 QStringLiteral("Невозможно записать параметры настройки в INI файл.\r\n"
                                "Возможно диск защищен от записи."),
                 dlg::Icon::Error, dlg::Buttons::Ok, parent);
    return false;
}
