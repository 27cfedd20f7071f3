/*
 * Runs the database settings dialog shared by the three databases. The constructor fills the label
 * and help text, loads the recent-strings menu from the kind's INI section and shows the
 * connection string of the host's database of that kind. Picking a menu entry or a file with "..."
 * only fills the edit. A test reconnects the database under the edited string, and only when the
 * host's check succeeds does it move the previous string to the top of the menu and write the
 * current name and the recent list back to the INI file.
 */
#include "SetDBConnect.h"
#include "ui_SetDBConnect.h"

#include "Dialogs.h"
#include "FbDatabase.h"
#include "Host.h"
#include "SettingsFiles.h"

#include <QMenu>
#include <QSettings>

namespace {
// Number of recent strings, kept as Name1 to Name4 in the INI section.
constexpr int RecentCount = 4;

} // namespace

QString dbConnectHelpText()
{
    const QString server = QStringLiteral("server");
    return QStringList{
        QStringLiteral(
            "   Для подключения к базе данных (БД), необходимо указать имя сервера и локальный "
            "путь к БД на сервере или имя сервера и алиас БД (алиас должен быть прописан на "
            "сервере дополнительно администратором БД)."),
        QString(),
        QStringLiteral("   Для удаленного подключения:"),
        QStringLiteral("имя-сервера:Диск:\\путь-файловой-системы\\файл-базы-данных"),
        QStringLiteral("  или"),
        QStringLiteral("имя-сервера:алиас"),
        QString(),
        QStringLiteral("   Например:"),
        server + QStringLiteral(":c:\\base\\razu.fdb"),
        QStringLiteral("   или"),
        server + QStringLiteral(":vodide"),
        QString(),
        QStringLiteral("   Для локального подключения:"),
        QStringLiteral("Диск:\\путь-файловой-системы\\файл-базы-данных"),
        QStringLiteral("   или"),
        QStringLiteral("localhost:Диск:\\путь-файловой-системы\\файл-базы-данных"),
        QString(),
        QStringLiteral("   Например:"),
        QStringLiteral("c:\\base\\razu.fdb"),
        QStringLiteral("   или"),
        QStringLiteral("localhost:c:\\base\\razu.fdb"),
    }
        .join(QLatin1Char('\n'));
}

TSetDBConnect::TSetDBConnect(QWidget* parent, const SetDBConnectKind& kind)
    : QDialog(parent), ui(std::make_unique<Ui::TSetDBConnect>()), m_kind(kind)
{
    ui->setupUi(this);
    ui->Label2->setText(kind.label);
    ui->Memo1->setPlainText(dbConnectHelpText());
    pmBaseList = new QMenu(this);
    connect(pmBaseList, &QMenu::triggered, this, &TSetDBConnect::ItemClick);
    connect(ui->bBaseList, &QPushButton::pressed, this, &TSetDBConnect::bBaseListMouseDown);
    connect(ui->btnOpen, &QPushButton::clicked, this, &TSetDBConnect::btnOpenClick);
    connect(ui->btnTest, &QPushButton::clicked, this, &TSetDBConnect::btnTestClick);
    connect(ui->btnExit, &QPushButton::clicked, this, &QDialog::close);
    FormCreate();
}

TSetDBConnect::~TSetDBConnect() = default;

fb::Database* TSetDBConnect::database() const
{
    return host()->database(m_kind.databaseKind);
}

void TSetDBConnect::FormCreate()
{
    QSettings ini(host()->paths().IniFile, QSettings::IniFormat);
    ini.beginGroup(m_kind.iniSection);
    // Exactly four actions are added, with empty captions for missing keys, and each test removes
    // one and inserts one, so the menu keeps four entries.
    for (int i = 1; i <= RecentCount; ++i)
        pmBaseList->addAction(ini.value(QStringLiteral("Name%1").arg(i)).toString());
    ui->DBConnString->setText(database()->databaseName());
    ui->Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QStringList TSetDBConnect::recentList() const
{
    QStringList captions;
    for (QAction* a : pmBaseList->actions())
        captions << a->text();
    return captions;
}

void TSetDBConnect::bBaseListMouseDown()
{
    // The menu opens at the button's top right corner.
    pmBaseList->popup(ui->bBaseList->mapToGlobal(QPoint(ui->bBaseList->width(), 0)));
}

void TSetDBConnect::ItemClick(QAction* item)
{
    ui->DBConnString->setText(item->text());
}

void TSetDBConnect::btnOpenClick()
{
    chooseExistingFile(ui->DBConnString,
                       QStringLiteral("FDB файлы (*.fdb)|*.fdb;*.FDB|Все файлы (*.*)|*.*"),
                       QStringLiteral(".fdb"), m_kind.initialFileName, this);
}

void TSetDBConnect::btnTestClick()
{
    fb::Database* db = database();
    const QString previous = db->databaseName();
    // The database is renamed before the check, and a failed check returns without restoring the
    // previous name.
    db->disconnect();
    db->setDatabaseName(ui->DBConnString->text());
    if (!host()->checkConnection(m_kind.databaseKind))
        return;

    // The string used before this test goes to the top; it leaves its old place, or the
    // oldest entry drops out when it was not in the list.
    QList<QAction*> items = pmBaseList->actions();
    // For example, with recent A, B, C, D: a previous string C is taken out and put first, giving
    // C, A, B, D; a previous E drops D, giving E, A, B, C.
    QAction* drop = items.value(RecentCount - 1);
    for (QAction* a : items) {
        if (a->text() == previous) {
            drop = a;
            break;
        }
    }
    if (drop) {
        pmBaseList->removeAction(drop);
        drop->deleteLater();
    }
    // With an empty menu first is null and insertAction appends the new entry.
    QAction* first = pmBaseList->actions().value(0);
    auto* item = new QAction(previous, pmBaseList);
    pmBaseList->insertAction(first, item);

    QSettings ini(host()->paths().IniFile, QSettings::IniFormat);
    ini.beginGroup(m_kind.iniSection);
    // Name holds the string just tested; the numbered keys hold the recent list.
    ini.setValue(QStringLiteral("Name"), db->databaseName());
    const QStringList captions = recentList();
    for (int i = 1; i <= RecentCount; ++i)
        ini.setValue(QStringLiteral("Name%1").arg(i), captions.value(i - 1));
    ini.endGroup();
    syncIniFile(ini, this);
    dlg::message(dlg::WarningCaption, successMessage(), dlg::Icon::Information, dlg::Buttons::Ok,
                 this);
}

QString TSetDBConnect::successMessage() const
{
    return QStringLiteral("База данных подключена.");
}
