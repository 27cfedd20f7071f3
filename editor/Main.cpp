#include "Main.h"
#include "ui_Main.h"

#include "About.h"
#include "Application.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbTransaction.h"
#include "FirmList.h"
#include "Host.h"
#include "PersList.h"
#include "PostList.h"
#include "ProtList.h"
#include "SetDB_BTZConnect.h"
#include "SetDB_PersConnect.h"
#include "SetDB_ProtConnect.h"
#include "SetLibraryConnect.h"
#include "dmMain.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>

TfmMain* fmMain = nullptr;
int FontMode = -1;

namespace {

const QString RequiredVersion = QStringLiteral("3.0.1.3");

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

QString displayText(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Shows a modal dialog created for one showing and frees it.
template <typename Dialog> void showSettingsDialog()
{
    Dialog dialog(nullptr);
    dialog.exec();
}

} // namespace

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TfmMain>())
{
    ui->setupUi(this);
    setWindowTitle(applicationTitle());
    QFont titleFont = ui->lbTitle->font();
    titleFont.setPixelSize(24);
    ui->lbTitle->setFont(titleFont);
    ui->nFontSize->menuAction()->setVisible(false);

    auto* fonts = new QActionGroup(this);
    fonts->setExclusive(true);
    const QList<QAction*> fontItems{ui->nSystemFont, ui->nPlus2Font, ui->nPlus4Font};
    for (int i = 0; i < fontItems.size(); ++i) {
        fonts->addAction(fontItems[i]);
        connect(fontItems[i], &QAction::triggered, this, [i] { FontMode = i; });
    }

    dst = new data::DataSet(this);
    dst->setObjectName(QStringLiteral("dst"));
    dst->setReadOnly(true);

    connect(ui->nExit, &QAction::triggered, this, &QWidget::close);
    connect(ui->nBTZDocument, &QAction::triggered, this, &TfmMain::nBTZDocumentClick);
    connect(ui->nBTZTema, &QAction::triggered, this, &TfmMain::nBTZTemaClick);
    connect(ui->nBTZTest, &QAction::triggered, this, &TfmMain::nBTZTestClick);
    connect(ui->nTrainingProg, &QAction::triggered, this, &TfmMain::nTrainingProgClick);
    connect(ui->nTrainingProgCopyTaskSet, &QAction::triggered, this,
            &TfmMain::nTrainingProgCopyTaskSetClick);
    connect(ui->nTrainingProgEnableProgTask, &QAction::triggered, this,
            &TfmMain::nTrainingProgEnableProgTaskClick);
    connect(ui->nTrainingProgPrint, &QAction::triggered, this, &TfmMain::nTrainingProgPrintClick);
    connect(ui->nDataTestingReglam, &QAction::triggered, this, &TfmMain::nDataTestingReglamClick);
    connect(ui->nDataTestingTempl, &QAction::triggered, this, &TfmMain::nDataTestingTemplClick);
    connect(ui->nDataTestingSetTicket, &QAction::triggered, this,
            &TfmMain::nDataTestingSetTicketClick);
    connect(ui->nDataTestingProtocol, &QAction::triggered, this,
            &TfmMain::nDataTestingProtocolClick);
    connect(ui->nStudent, &QAction::triggered, this, &TfmMain::nStudentClick);
    connect(ui->nStudentDepart, &QAction::triggered, this, &TfmMain::nStudentDepartClick);
    connect(ui->nStudentPost, &QAction::triggered, this, &TfmMain::nStudentPostClick);
    connect(ui->nSetDBBTZ, &QAction::triggered, this, &TfmMain::nSetDBBTZClick);
    connect(ui->nLevelView, &QAction::triggered, this, &TfmMain::nLevelViewClick);
    connect(ui->nSetDBPers, &QAction::triggered, this, &TfmMain::nSetDBPersClick);
    connect(ui->nSetDBProt, &QAction::triggered, this, &TfmMain::nSetDBProtClick);
    connect(ui->nSetLib, &QAction::triggered, this, &TfmMain::nSetLibClick);
    connect(ui->nSetDefaultParam, &QAction::triggered, this, &TfmMain::nSetDefaultParamClick);
    connect(ui->nDocCommon, &QAction::triggered, this, &TfmMain::nDocCommonClick);
    connect(ui->nDocHowToUse, &QAction::triggered, this, &TfmMain::nDocHowToUseClick);
    connect(ui->nAbout, &QAction::triggered, this, &TfmMain::nAboutClick);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

TfmMain::~TfmMain()
{
    if (fmMain == this)
        fmMain = nullptr;
}

void TfmMain::FormCreate()
{
    HostPaths& paths = host()->paths();
    // The user's own temporary folder (private to the user, unlike the shared /tmp), so the
    // picture cache inside it cannot be planted or removed by anyone else.
    paths.TempDir =
        withSeparator(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    ui->lbTitle->setText(
        displayText(QStringLiteral("Программный комплекс для автоматизированного обучения\r\n"
                                   "и проверки знаний персонала \"DODO-Vuzazoz\"\r\n"
                                   "Модуль управления контентом")));
    paths.ExeDir = withSeparator(QCoreApplication::applicationDirPath());
    paths.IniFile = QCoreApplication::applicationFilePath() + QStringLiteral(".INI");
    paths.CfgFile = settingsFilePath();
    paths.LibDir.clear();

    QSettings ini(paths.IniFile, QSettings::IniFormat);
    dm->DB_BTZ->setDatabaseName(ini.value(QStringLiteral("DB_BTZ/Name")).toString());
    dm->DB_Person->setDatabaseName(ini.value(QStringLiteral("DB_Pers/Name")).toString());
    dm->DB_Prot->setDatabaseName(ini.value(QStringLiteral("DB_Prot/Name")).toString());
    paths.LibIndexFile = ini.value(QStringLiteral("Library/Katalog")).toString();
    paths.LibDir = paths.LibIndexFile.isEmpty()
                       ? QString()
                       : withSeparator(QFileInfo(paths.LibIndexFile).absolutePath());

    LoadCfgSettings();
    QCoreApplication::processEvents();
}

void TfmMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TfmMain::FormClose()
{
    SaveCfgSettings();
    QDir cache(host()->paths().TempDir + QStringLiteral("Pict"));
    if (cache.exists())
        cache.removeRecursively();
    dm->DB_BTZ->disconnect();
    dm->DB_Person->disconnect();
    dm->DB_Prot->disconnect();
}

void TfmMain::LoadCfgSettings()
{
    QSettings cfg(host()->paths().CfgFile, QSettings::IniFormat);
    bool ok = false;
    const int value = cfg.value(QStringLiteral("fmMain/MenuFontSize")).toInt(&ok);
    FontMode = ok ? value : -1;
}

void TfmMain::SaveCfgSettings()
{
    QSettings cfg(host()->paths().CfgFile, QSettings::IniFormat);
    cfg.setValue(QStringLiteral("fmMain/MenuFontSize"), FontMode);
    cfg.sync();
}

int TfmMain::GetDefaultFontHeight() const
{
    const QFontInfo info(font());
    return -info.pixelSize();
}

int TfmMain::GetDefaultFontSize() const
{
    return int(std::lround(-GetDefaultFontHeight() * 72.0 / logicalDpiY()));
}

QString TfmMain::GetDefaultFontName() const
{
    return QFontInfo(font()).family();
}

bool TfmMain::CheckDB(int databaseKind)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack
    {
        ~CursorBack() { QGuiApplication::restoreOverrideCursor(); }
    };

    fb::Database* db = host()->database(databaseKind);
    QString word;
    QString expected;
    switch (databaseKind) {
    case 1:
        word = QStringLiteral("тестовых заданий ");
        expected = QStringLiteral("BTZ");
        break;
    case 2:
        word = QStringLiteral("сотрудников ");
        expected = QStringLiteral("Person");
        break;
    default:
        word = QStringLiteral("протоколов ");
        expected = QStringLiteral("Prot");
        break;
    }
    const auto info = [this](const QString& text) {
        dlg::message(QStringLiteral("Внимание!"), text, dlg::Icon::Information, dlg::Buttons::Ok,
                     this);
    };
    const auto content = [this] {
        return dst->active() && !dst->isEmpty()
                   ? dst->fieldByName(QStringLiteral("Content")).asString()
                   : QString();
    };

    bool connected = false;
    {
        CursorBack cursorBack;
        try {
            db->disconnect();
            db->connect();

            dst->close();
            dst->setSelectSql(QStringLiteral("Select * from Sys where Param= 'VersionDB'"));
            // The transaction of the previous check ends with a commit: work written in it by
            // another part of the program is kept, never thrown away by a check.
            if (fb::Transaction* old = dst->transaction(); old && old->active())
                old->commit();
            dst->setDatabase(db);
            dst->setTransaction(db->defaultTransaction());
            db->defaultTransaction()->startIfInactive();

            if (db->connected())
                dst->open();
            const QString version = content();
            if (version != RequiredVersion) {
                info(QStringLiteral("Версия базы данных ") + word + QStringLiteral("= ") + version +
                     QStringLiteral("\r\nТребуется база данных версии ") + RequiredVersion);
                db->disconnect();
            }
            dst->close();

            if (db->connected()) {
                dst->setSelectSql(QStringLiteral("Select * from Sys where Param= 'DBType'"));
                dst->open();
                const QString kind = content();
                if (kind != expected) {
                    const QString found =
                        kind == QLatin1String("BTZ") ? QStringLiteral("тестовых заданий.")
                        : kind == QLatin1String("Prot") ? QStringLiteral("протоколов.")
                                                        : QStringLiteral("сотрудников.");
                    info(QStringLiteral("Попытка подключить БД ") + found +
                         QStringLiteral("\r\nТребуется БД ") + word);
                    db->disconnect();
                }
                dst->close();
            }
        } catch (const fb::ServerError& e) {
            const QString code = QString::number(e.code());
            switch (e.code()) {
            case fb::codes::LoginFailed:
            case fb::codes::LoginFailedSrp:
                info(QStringLiteral(
                         "Не зарегистрирован пользователь \"RAZU\" или неверный пароль.\r\n"
                         "Обратитесь к Администратору БД.\r\nКод ошибки: ") +
                     code);
                db->disconnect();
                return false;
            case fb::codes::CannotOpenFile:
            case fb::codes::NotADatabase:
                info(QStringLiteral("Ошибка подключения к файлу базы данных.\r\n"
                                    "Возможно, выбранный файл не является базой данных DODO.\r\n"
                                    "Код ошибки: ") +
                     code + QStringLiteral("\r\n"));
                db->disconnect();
                return false;
            case fb::codes::NoPermission:
                info(QStringLiteral(
                         "Ошибка подключения к файлу базы данных.\r\n"
                         "Не хватает прав для доступа к базе данных DODO.\r\nКод ошибки: ") +
                     code);
                db->disconnect();
                return false;
            default:
                dlg::message(QStringLiteral("Ошибка сервера"),
                             QStringLiteral("В результате попытки подключения к серверу\r\n"
                                            "  получено сообщение об ошибке:\r\n") +
                                 e.message() + QStringLiteral("\r\nКод ошибки: ") + code,
                             dlg::Icon::Error, dlg::Buttons::Ok, this);
                break;
            }
        } catch (const fb::ClientError& e) {
            dlg::message(QStringLiteral("Ошибка клиента базы данных"),
                         QStringLiteral("В результате попытки подключения к БД\r\n"
                                        "  получено сообщение об ошибке:\r\n") +
                             e.message(),
                         dlg::Icon::Error, dlg::Buttons::Ok, this);
        }
        connected = db->connected();
    }

    if (databaseKind == 1 && connected) {
        dst->setSelectSql(QStringLiteral("Select * from Sys where Param= 'CurLevel'"));
        dst->open();
        const QString text = content();
        dst->close();
        bool ok = false;
        const int level = text.trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error(
                QStringLiteral("\"%1\" не является целым числом").arg(text).toStdString());
        CurLevel = level;
    }
    return connected;
}

bool TfmMain::ensureDatabase(int databaseKind)
{
    return host()->database(databaseKind)->connected() || CheckDB(databaseKind);
}

// The lists and editors of the question bank, the programmes and the testing data belong to
// the authoring forms; the commands check their database and open their datasets.
void TfmMain::nBTZDocumentClick()
{
    if (!ensureDatabase(1))
        return;
    dm->dstDoc->open();
}

void TfmMain::nBTZTemaClick()
{
    if (!ensureDatabase(1))
        return;
    dm->dstTema->open();
}

void TfmMain::nBTZTestClick()
{
    ensureDatabase(1);
}

void TfmMain::nTrainingProgClick()
{
    if (!ensureDatabase(1))
        return;
    CurProgCode = 0;
    EditMode = true;
}

void TfmMain::nTrainingProgCopyTaskSetClick()
{
    ensureDatabase(1);
}

void TfmMain::nTrainingProgEnableProgTaskClick()
{
    ensureDatabase(1);
}

void TfmMain::nTrainingProgPrintClick()
{
    ensureDatabase(1);
}

void TfmMain::nDataTestingReglamClick()
{
    if (!ensureDatabase(1))
        return;
    EditMode = true;
    CurTestCode = 0;
}

void TfmMain::nDataTestingTemplClick()
{
    if (!ensureDatabase(1))
        return;
    EditMode = true;
}

void TfmMain::nDataTestingSetTicketClick()
{
    if (!ensureDatabase(1))
        return;
    EditMode = true;
}

void TfmMain::nDataTestingProtocolClick()
{
    if (ensureDatabase(3))
        TfmProtList::showModalList(this);
}

void TfmMain::nStudentClick()
{
    if (ensureDatabase(2))
        TfmPersList::Execute(this);
}

void TfmMain::nStudentDepartClick()
{
    if (ensureDatabase(2))
        TfmFirmList::Execute(this);
}

void TfmMain::nStudentPostClick()
{
    if (ensureDatabase(2))
        TfmPostList::Execute(this);
}

void TfmMain::nSetDBBTZClick()
{
    showSettingsDialog<TfmSetDB_BTZConnect>();
}

void TfmMain::nLevelViewClick()
{
    if (!ensureDatabase(1))
        return;
    dlg::message(QStringLiteral("Сообщение"),
                 QStringLiteral("Текущий уровень доступа к базе данных -- ") +
                     QString::number(CurLevel),
                 dlg::Icon::Information, dlg::Buttons::Ok, this);
}

void TfmMain::nSetDBPersClick()
{
    showSettingsDialog<TfmSetDB_PersConnect>();
}

void TfmMain::nSetDBProtClick()
{
    showSettingsDialog<TfmSetDB_ProtConnect>();
}

void TfmMain::nSetLibClick()
{
    showSettingsDialog<TfmSetLibraryConnect>();
}

void TfmMain::nSetDefaultParamClick()
{
    const QString cfg = host()->paths().CfgFile;
    if (!QFileInfo::exists(cfg))
        return;
    if (QFile::remove(cfg)) {
        LoadCfgSettings();
        dlg::message(QStringLiteral("Внимание"),
                     QStringLiteral("Установлен внешний вид по умолчанию."), dlg::Icon::Information,
                     dlg::Buttons::Ok, this);
    } else {
        dlg::message(QStringLiteral("Внимание"),
                     QStringLiteral("Не удалось восстановить внешний вид.\r\nФайл ") + cfg +
                         QStringLiteral(" недоступен."),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
    }
}

void TfmMain::openHelpDocument(const QString& fileName)
{
    const QString path = host()->paths().ExeDir + fileName;
    if (QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    dlg::message(QStringLiteral("Внимание"),
                 QStringLiteral("Не удалось открыть документ.\r\nФайл ") + path +
                     QStringLiteral(" не найден."),
                 dlg::Icon::Information, dlg::Buttons::Ok, this);
}

void TfmMain::nDocCommonClick()
{
    openHelpDocument(QStringLiteral("RAZU_C.pdf"));
}

void TfmMain::nDocHowToUseClick()
{
    openHelpDocument(QStringLiteral("RiduZuzuvu.pdf"));
}

void TfmMain::nAboutClick()
{
    fmAbout = new TfmAbout(this, QStringLiteral("Модуль управления контентом"));
    fmAbout->exec();
    delete fmAbout;
    fmAbout = nullptr;
}
