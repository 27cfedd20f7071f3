/*
 * The shared main-window behaviour. The constructor makes the read-only dataset dst, and
 * setupCommonMenu() binds the menu items every program has. FormCreate() then fills the host's
 * path globals, reads the connection strings and the program's own INI values, and loads the
 * per-user font choice. Closing saves that choice, removes the picture cache and disconnects the
 * program's databases. FontMode is the state they share: the font items and LoadCfgSettings()
 * write it, and SaveCfgSettings() stores it.
 */
#include "MainFormBase.h"

#include "About.h"
#include "Application.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "FbDatabase.h"
#include "Host.h"
#include "WindowFit.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

// Stays -1 until a stored value is read or a font item is triggered; each item sets its own index,
// 0 to 2.
int FontMode = -1;

namespace {

// Adds "/" only when it is missing: "a/b" becomes "a/b/", "a/b/" stays as it is.
QString withSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The per-user settings file: <config folder>/<title>/Config/<title>.cfg
QString settingsFilePath()
{
    const QString title = applicationTitle();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return withSeparator(config) + title + QStringLiteral("/Config/") + title +
           QStringLiteral(".cfg");
}

// The text is taken by value, so replace() changes only the copy.
QString displayText(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The INI section of a database kind's connection string.
QString iniSection(DatabaseKind databaseKind)
{
    // Protocols, and any value outside the enum, fall through to DB_Prot.
    switch (databaseKind) {
    case DatabaseKind::QuestionBank:
        return QStringLiteral("DB_BTZ");
    case DatabaseKind::Personnel:
        return QStringLiteral("DB_Pers");
    case DatabaseKind::Protocols:
        break;
    }
    return QStringLiteral("DB_Prot");
}

} // namespace

TMainFormBase::TMainFormBase(QWidget* parent, const Program& program)
    : FittedWindow(parent), m_program(program)
{
    dst = new data::DataSet(this);
    dst->setObjectName(QStringLiteral("dst"));
    dst->setReadOnly(true);
}

TMainFormBase::~TMainFormBase() = default;

void TMainFormBase::setupCommonMenu(const CommonMenu& menu)
{
    m_menu = menu;
    setWindowTitle(applicationTitle());
    // Only the pixel size changes on a copy of the label's font; the family and style stay.
    QFont titleFont = menu.lbTitle->font();
    titleFont.setPixelSize(24);
    menu.lbTitle->setFont(titleFont);
    menu.nFontSize->menuAction()->setVisible(false);

    // The exclusive group makes the three items radio items. Each lambda captures its index, so
    // nSystemFont gives 0, nPlus2Font 1 and nPlus4Font 2, which is the mapping performFontItem()
    // uses.
    auto* fonts = new QActionGroup(this);
    fonts->setExclusive(true);
    const QList<QAction*> fontItems{menu.nSystemFont, menu.nPlus2Font, menu.nPlus4Font};
    for (int i = 0; i < fontItems.size(); ++i) {
        fonts->addAction(fontItems[i]);
        connect(fontItems[i], &QAction::triggered, this, [i] { FontMode = i; });
    }

    // close() goes through closeEvent(), so "Выход" also saves the settings and disconnects.
    connect(menu.nExit, &QAction::triggered, this, &QWidget::close);
    connect(menu.nSetDefaultParam, &QAction::triggered, this,
            &TMainFormBase::nSetDefaultParamClick);
    connect(menu.nDocCommon, &QAction::triggered, this,
            [this] { openHelpDocument(QStringLiteral("RAZU_C.pdf")); });
    connect(menu.nDocHowToUse, &QAction::triggered, this,
            [this] { openHelpDocument(m_program.helpFile); });
    connect(menu.nAbout, &QAction::triggered, this, &TMainFormBase::nAboutClick);
}

void TMainFormBase::FormCreate()
{
    // Centred on the screen; on a screen smaller than the window (a high scale factor) it fits
    // the screen, its title and menu in reach (again when it is shown, with its frame).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screenRoom(screen).center() - rect().center());
    fitWindowToScreen(this);

    HostPaths& paths = host()->paths();
    // The user's own temporary folder (private to the user, unlike the shared /tmp), so the
    // picture cache inside it cannot be planted or removed by anyone else.
    paths.TempDir =
        withSeparator(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    // Needs setupCommonMenu() to have run first, because m_menu.lbTitle is dereferenced here.
    m_menu.lbTitle->setText(displayText(m_program.title));
    paths.ExeDir = withSeparator(QCoreApplication::applicationDirPath());
    // The full executable path with ".INI" appended: "/opt/app/prog" gives "/opt/app/prog.INI".
    paths.IniFile = QCoreApplication::applicationFilePath() + QStringLiteral(".INI");
    paths.CfgFile = settingsFilePath();
    // LibDir is still empty while readIni() runs; it is set only after the Library key is read
    // below.
    paths.LibDir.clear();

    QSettings ini(paths.IniFile, QSettings::IniFormat);
    // Each database reads "<section>/Name". For example, QuestionBank reads "DB_BTZ/Name". A
    // missing key gives an empty name.
    for (DatabaseKind kind : m_program.databases)
        host()->database(kind)->setDatabaseName(
            ini.value(iniSection(kind) + QStringLiteral("/Name")).toString());
    readIni(ini);
    paths.LibIndexFile = ini.value(QStringLiteral("Library/Katalog")).toString();
    // The folder of the catalog file: "/data/lib/index.htm" gives "/data/lib/", and an empty key
    // gives an empty LibDir.
    paths.LibDir = paths.LibIndexFile.isEmpty()
                       ? QString()
                       : withSeparator(QFileInfo(paths.LibIndexFile).absolutePath());

    LoadCfgSettings();
    // Pending events are processed before the stored font item is triggered.
    QCoreApplication::processEvents();
    if (m_program.performsFontItem)
        performFontItem(FontMode);
}

// Marks the font item of a mode ("Системный" for any but 1 and 2), which sets FontMode.
void TMainFormBase::performFontItem(int mode)
{
    // Mode 1 picks the +2 item and mode 2 the +4 item; -1, 0 or any other stored number picks the
    // system item.
    QAction* item = mode == 1   ? m_menu.nPlus2Font
                    : mode == 2 ? m_menu.nPlus4Font
                                : m_menu.nSystemFont;
    item->trigger();
}

void TMainFormBase::closeEvent(QCloseEvent* event)
{
    // The event is always accepted, so a close is never refused here.
    FormClose();
    event->accept();
}

void TMainFormBase::FormClose()
{
    SaveCfgSettings();
    // The picture cache is the "Pict" folder under TempDir; it is removed together with its
    // contents.
    QDir cache(host()->paths().TempDir + QStringLiteral("Pict"));
    if (cache.exists())
        cache.removeRecursively();
    for (DatabaseKind kind : m_program.databases)
        host()->database(kind)->disconnect();
}

void TMainFormBase::LoadCfgSettings()
{
    QSettings cfg(host()->paths().CfgFile, QSettings::IniFormat);
    bool ok = false;
    // A missing key or a value that is not a number gives -1. Any other number is kept as it is.
    const int value = cfg.value(QStringLiteral("fmMain/MenuFontSize")).toInt(&ok);
    FontMode = ok ? value : -1;
}

void TMainFormBase::SaveCfgSettings()
{
    QSettings cfg(host()->paths().CfgFile, QSettings::IniFormat);
    // sync() writes the file at once instead of when cfg goes out of scope.
    cfg.setValue(QStringLiteral("fmMain/MenuFontSize"), FontMode);
    cfg.sync();
}

bool TMainFormBase::ensureDatabase(DatabaseKind databaseKind)
{
    // checkConnection() is called only when the database is not connected already.
    return host()->database(databaseKind)->connected() || host()->checkConnection(databaseKind);
}

void TMainFormBase::nSetDefaultParamClick()
{
    const QString cfg = host()->paths().CfgFile;
    // With no settings file there is nothing to restore, and no message is shown.
    if (!QFileInfo::exists(cfg))
        return;
    if (QFile::remove(cfg)) {
        // With the file gone, the key is missing, so FontMode becomes -1; performFontItem(0) then
        // sets it to 0 for the programs that perform the font item.
        LoadCfgSettings();
        dlg::message(dlg::NoticeCaption, QStringLiteral("Установлен внешний вид по умолчанию."),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        if (m_program.performsFontItem)
            performFontItem(0);
    } else {
        dlg::message(dlg::NoticeCaption,
                     QStringLiteral("Не удалось восстановить внешний вид.\r\nФайл ") + cfg +
                         QStringLiteral(" недоступен."),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
    }
}

void TMainFormBase::openHelpDocument(const QString& fileName)
{
    const QString path = host()->paths().ExeDir + fileName;
    // openUrl() is tried only when the file exists. Either failure shows the same "not found"
    // message.
    if (QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    dlg::message(dlg::NoticeCaption,
                 QStringLiteral("Не удалось открыть документ.\r\nФайл ") + path +
                     QStringLiteral(" не найден."),
                 dlg::Icon::Information, dlg::Buttons::Ok, this);
}

void TMainFormBase::nAboutClick()
{
    // Shown modally with the module name; the dialog is freed when showOnce() returns.
    showOnce<TfmAbout>(this, m_program.moduleName);
}
