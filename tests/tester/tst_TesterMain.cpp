// The testing program's main form and data module in the test process: the menu as a user
// sees it, the databases each command checks before it opens anything, the view-only
// protocol list and a pick list that connects its database without the check.
#include "TestMain.h"
#include "TesterFixture.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "FormDriver.h"
#include "ProtList.h"
#include "SqlRows.h"
#include "TestEnv.h"
#include "TesterPersList.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

using dbcreate::Kind;

// Tests of the main form and data module, each run against its own TesterFixture, which init()
// makes before the test and cleanup() destroys after it; tests that replace fmMain or dm do so
// inside that span.
class TestTesterMain : public QObject
{
    Q_OBJECT
    std::unique_ptr<TesterFixture> f;

    // Looks an action up by object name among all of fmMain's descendants; it returns null when
    // there is none, which menuAsWritten checks before walking the menus.
    QAction* item(const char* name) { return fmMain->findChild<QAction*>(QLatin1String(name)); }
    // The captions from the menu bar down to an item, joined by " / ".
    QString pathOf(QAction* action)
    {
        // findChildren searches recursively, so submenus such as the font-size one are found as
        // well as the top-level menus; only the menu that holds the action directly matches.
        for (QMenu* menu : fmMain->menuBar()->findChildren<QMenu*>()) {
            if (!menu->actions().contains(action))
                continue;
            QString path = menu->title();
            // Walks up while the parent widget is still a QMenu; the menu bar or a null parent
            // ends the loop. For example, nPlus2Font sits in "Размер шрифта" under "Вид" and gives
            // "Вид / Размер шрифта / +2 пункта".
            for (QMenu* parent = qobject_cast<QMenu*>(menu->parentWidget()); parent;
                 parent = qobject_cast<QMenu*>(parent->parentWidget()))
                path = parent->title() + QStringLiteral(" / ") + path;
            return path + QStringLiteral(" / ") + action->text();
        }
        // An action held by no menu yields an empty path, so the comparison fails with a message
        // instead of crashing.
        return QString();
    }

private slots:
    void init() { f = std::make_unique<TesterFixture>(); }
    void cleanup() { f.reset(); }

    void menuAsWritten();
    void dataModuleStartsWithAnEmptyChoice();
    void storedFontItemAndRestoringDefaults();
    void protocolsWithWrongDatabaseOpenNothing();
    void studentsCheckThePersonnelDatabase();
    void testRoutesNeedBankAndProtocols_data();
    void testRoutesNeedBankAndProtocols();
    void freeTestStartsFromAnEmptyChoice();
    void protocolListOnlyShows();
    void pickListWithoutCheckConnectsItsDatabase();
};

void TestTesterMain::menuAsWritten()
{
    QCOMPARE(fmMain->windowTitle(), QStringLiteral("DODO - Модуль тестирования"));
    QCOMPARE(fmMain->findChild<QLabel*>(QStringLiteral("lbTitle"))->text(),
             QStringLiteral("Программный комплекс для автоматизированного обучения\n"
                            "и проверки знаний персонала \"DODO-Vuzazoz\"\nМодуль тестирования"));
    // Object names paired with the caption path a user follows to reach each item, from the menu
    // bar down.
    const QList<std::pair<const char*, QString>> items{
        {"nExit", "Файл / Выход"},
        {"nDataTestingFree", "Функции модуля / Тестирование / Свободный формат теста"},
        {"nDataTestingTempl", "Функции модуля / Тестирование / Шаблоны тестов"},
        {"nDataTestingSetTicket", "Функции модуля / Тестирование / Комплекты билетов"},
        {"nDataTestingProtocol", "Функции модуля / Тестирование / Протоколы тестирования"},
        {"nDataTestingReglam", "Функции модуля / Справочники / Регламенты тестирования"},
        {"nStudent", "Функции модуля / Справочники / Обучаемые"},
        {"nSetDBBTZ", "Настройки / БД тестовых заданий"},
        {"nSetDBPers", "Настройки / БД сотрудников"},
        {"nSetDBProt", "Настройки / БД протоколов"},
        {"nSetLib", "Настройки / Библиотека"},
        {"nSetDefaultParam", "Вид / Восстановить по умолчанию"},
        {"nSystemFont", "Вид / Размер шрифта / Системный"},
        {"nPlus2Font", "Вид / Размер шрифта / +2 пункта"},
        {"nPlus4Font", "Вид / Размер шрифта / +4 пункта"},
        {"nDocCommon", "? / Общее описание"},
        {"nDocHowToUse", "? / Справка по модулю"},
        {"nAbout", "? / О программе"},
    };
    for (const auto& [name, path] : items) {
        // QVERIFY2 stops the test with the missing name before pathOf or shortcut would be called
        // on a null action.
        QVERIFY2(item(name), name);
        QCOMPARE(pathOf(item(name)), path);
    }
    QCOMPARE(item("nExit")->shortcut(), QKeySequence(Qt::Key_F10));
    QCOMPARE(item("nDocHowToUse")->shortcut(), QKeySequence(Qt::Key_F1));
    // The font-size submenu's own action is hidden, yet its three items are still found and
    // checked in the table above.
    QVERIFY(!fmMain->findChild<QMenu*>(QStringLiteral("nFontSize"))->menuAction()->isVisible());
    // No stored font choice: "Системный" was performed at start.
    QVERIFY(item("nSystemFont")->isChecked());
    QCOMPARE(FontMode, 0);
}

void TestTesterMain::dataModuleStartsWithAnEmptyChoice()
{
    // Every part of the choice is set to a non-empty value first, so the checks below show that
    // constructing Tdm clears them rather than finding them empty already.
    CurTestCode = 7;
    CurTestName = QStringLiteral("Годовой");
    CurKeepQuest = true;
    CurMissed2 = 1.5;
    CurProgCode = 3;
    CurProgName = QStringLiteral("П");
    CurPersCode = 2;
    CurPersFio = QStringLiteral("Иванов");
    // The fixture's data module is replaced so that its constructor runs again inside this test.
    delete dm;
    dm = new Tdm;
    QCOMPARE(CurTestCode, 0);
    QCOMPARE(CurTestName, QString());
    QVERIFY(!CurKeepQuest);
    QCOMPARE(CurMissed2, 0.0);
    QCOMPARE(CurProgCode, 0);
    QCOMPARE(CurProgName, QString());
    QCOMPARE(CurPersCode, 0);
    QCOMPARE(CurPersFio, QString());

    // The transactions as the program assigns them.
    QCOMPARE(dm->DB_BTZ->defaultTransaction(), dm->IBTransaction1);
    QCOMPARE(dm->DB_Person->defaultTransaction(), dm->IBTransaction3);
    QCOMPARE(dm->DB_Prot->defaultTransaction(), dm->IBTransaction4);
    // IBTransaction2 is bound to the question bank without being any database's default; the host
    // hands it out as the Regulations transaction.
    QCOMPARE(dm->IBTransaction2->database(), dm->DB_BTZ);
    // The shared units get them by name.
    QCOMPARE(host()->transaction(TransactionKind::QuestionBank), dm->IBTransaction1);
    QCOMPARE(host()->transaction(TransactionKind::Regulations), dm->IBTransaction2);
    QCOMPARE(host()->transaction(TransactionKind::Personnel), dm->IBTransaction3);
    QCOMPARE(host()->transaction(TransactionKind::Protocols), dm->IBTransaction4);
}

// The font item of the stored choice is performed at start; after "Восстановить по
// умолчанию" "Системный" is marked.
void TestTesterMain::storedFontItemAndRestoringDefaults()
{
    {
        // The inner scope destroys the QSettings object, which writes the value to the file before
        // the new main form reads it.
        QSettings cfg(host()->paths().CfgFile, QSettings::IniFormat);
        // Stored value 2 corresponds to the "+4 пункта" item and FontMode 2, as the checks below
        // show.
        cfg.setValue("fmMain/MenuFontSize", 2);
    }
    // The main form is recreated so that its start-up reads the stored font choice.
    delete fmMain;
    fmMain = new TfmMain;
    QVERIFY(item("nPlus4Font")->isChecked());
    QCOMPARE(FontMode, 2);

    ScriptedResponder dialogs(true);
    // Answers the confirmation box that restoring the defaults shows, whose text is checked next.
    dialogs.answer(dlg::Answer::Ok);
    item("nSetDefaultParam")->trigger();
    QCOMPARE(dialogs.lastMessage().text, QStringLiteral("Установлен внешний вид по умолчанию."));
    QVERIFY(item("nSystemFont")->isChecked());
    QCOMPARE(FontMode, 0);
}

void TestTesterMain::protocolsWithWrongDatabaseOpenNothing()
{
    ScriptedResponder dialogs;
    // A question bank given as the protocol database, which the check must refuse.
    dm->DB_Prot->setDatabaseName(f->fresh.create(Kind::Btz));
    // An empty handler only records whether any modal form came up.
    drive::WhenModal opened([](QWidget*) {});
    item("nDataTestingProtocol")->trigger();
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.lastMessage().text.contains(QStringLiteral("протоколов")));
    QVERIFY(!opened.shown());
    QVERIFY(!fmProtList);
    // The refused check leaves the protocol database disconnected.
    QVERIFY(!dm->DB_Prot->connected());
}

void TestTesterMain::studentsCheckThePersonnelDatabase()
{
    // A question bank given for the personnel database is refused by the check.
    {
        ScriptedResponder dialogs;
        dm->DB_Person->setDatabaseName(f->fresh.create(Kind::Btz));
        drive::WhenModal opened([](QWidget*) {});
        item("nStudent")->trigger();
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(dialogs.lastMessage().text.contains(QStringLiteral("сотрудников")));
        QVERIFY(!opened.shown());
    }
    ScriptedResponder dialogs(true);
    dm->DB_Person->setDatabaseName(f->fresh.create(Kind::Person, true));
    drive::WhenModal opened([](QWidget* form) {
        // A non-empty grid shows the list really read the personnel database it was given.
        QVERIFY(!drive::grid(form, "ehPerson")->dataSet()->isEmpty());
        // Opened from the menu it only shows: no "Выбрать".
        QVERIFY(!drive::child<QWidget>(form, "bSelect")->isVisible());
        drive::click(form, "bExit");
    });
    item("nStudent")->trigger();
    QVERIFY(opened.shown());
    QCOMPARE(opened.formClass(), QStringLiteral("TfmPersList"));
    QVERIFY(dm->DB_Person->connected());
    // After "Выход" the list's global pointer is cleared again.
    QVERIFY(!fmPersList);
}

void TestTesterMain::testRoutesNeedBankAndProtocols_data()
{
    QTest::addColumn<QString>("route");
    // Only the ticket-set route clears the test and person codes before its database checks; all
    // three routes keep the programme code.
    QTest::addColumn<bool>("resetsFirst"); // the choice is reset before the checks
    QTest::newRow("free format") << QStringLiteral("nDataTestingFree") << false;
    QTest::newRow("templates") << QStringLiteral("nDataTestingTempl") << false;
    QTest::newRow("ticket sets") << QStringLiteral("nDataTestingSetTicket") << true;
}

void TestTesterMain::testRoutesNeedBankAndProtocols()
{
    QFETCH(QString, route);
    QFETCH(bool, resetsFirst);
    ScriptedResponder dialogs;
    // The bank is valid, but the protocol database is a personnel one, so each route must fail at
    // the second check.
    dm->DB_BTZ->setDatabaseName(f->fresh.create(Kind::Btz));
    dm->DB_Prot->setDatabaseName(f->fresh.create(Kind::Person));
    CurTestCode = 4;
    CurProgCode = 5;
    CurPersCode = 6;
    drive::WhenModal opened([](QWidget*) {});
    item(qPrintable(route))->trigger();
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.lastMessage().text.contains(QStringLiteral("протоколов")));
    QVERIFY(!opened.shown());
    // The bank connected while the protocol database did not: the bank is checked, and passes,
    // first.
    QVERIFY(dm->DB_BTZ->connected());
    QVERIFY(!dm->DB_Prot->connected());
    QCOMPARE(CurTestCode, resetsFirst ? 0 : 4);
    QCOMPARE(CurPersCode, resetsFirst ? 0 : 6);
    QCOMPARE(CurProgCode, 5);

    // A wrong question bank ends the command before the protocol database is tried.
    dm->DB_BTZ->disconnect();
    dm->DB_BTZ->setDatabaseName(f->fresh.create(Kind::Prot));
    // Clearing the messages makes the count below cover the second trigger alone.
    dialogs.clear();
    item(qPrintable(route))->trigger();
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.lastMessage().text.contains(QStringLiteral("тестовых заданий")));
}

// A choice made earlier does not leak into a new free-format test.
void TestTesterMain::freeTestStartsFromAnEmptyChoice()
{
    ScriptedResponder dialogs(true);
    dm->DB_BTZ->setDatabaseName(f->fresh.create(Kind::Btz));
    dm->DB_Prot->setDatabaseName(f->fresh.create(Kind::Prot));
    // Non-zero codes left from an earlier choice; once both checks pass the free-format route
    // clears them, although it keeps them when a check fails, as testRoutesNeedBankAndProtocols
    // shows.
    CurTestCode = 4;
    CurProgCode = 5;
    CurProgLevel = 1;
    CurPersCode = 6;
    drive::WhenModal opened([](QWidget* form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("Формирование теста"));
    });
    item("nDataTestingFree")->trigger();
    QVERIFY(opened.shown());
    QVERIFY(dm->DB_BTZ->connected());
    QVERIFY(dm->DB_Prot->connected());
    QCOMPARE(CurTestCode, 0);
    QCOMPARE(CurProgCode, 0);
    QCOMPARE(CurPersCode, 0);
}

void TestTesterMain::protocolListOnlyShows()
{
    ScriptedResponder dialogs(true);
    // A protocol database created with rows, so the list has something to show.
    dm->DB_Prot->setDatabaseName(f->fresh.create(Kind::Prot, true));
    int rows = 0;
    drive::WhenModal opened([&rows](QWidget* form) {
        DBGrid* grid = drive::grid(form, "ehProt");
        rows = grid->dataSet()->recordCount();
        QVERIFY(grid->isReadOnly());
        QVERIFY(!grid->multiSelect());
        QVERIFY(!grid->navigatorButtonEnabled(DBGrid::NavButton::Delete));
        // Delete is disabled, and pressing it anyway must remove nothing; the row count read from
        // the database afterwards proves it.
        grid->clickNavigatorButton(DBGrid::NavButton::Delete);
        drive::click(form, "bExit");
    });
    item("nDataTestingProtocol")->trigger();
    QVERIFY(opened.shown());
    QVERIFY(rows > 0);
    // No message at all: neither the check nor the disabled Delete produced a dialog.
    QCOMPARE(dialogs.messages().size(), 0);
    // The count is read over the program's own protocol connection and compared as text with the
    // rows the grid showed.
    QCOMPARE(testenv::selectColumn(*dm->DB_Prot, "select count(*) from Protocol"),
             QStringList{QString::number(rows)});
    QVERIFY(!fmProtList);
}

// A test-choice form opens its pick lists without the check: the list's dataset connects the
// database, even one whose Sys rows the check would refuse, and the pick reaches the
// program's globals.
void TestTesterMain::pickListWithoutCheckConnectsItsDatabase()
{
    ScriptedResponder dialogs(true);
    const QString path = f->fresh.create(Kind::Person);
    // Emptying Sys makes the database one the menu's check would refuse; the person row refers to
    // firm 1 and post 1, whose names the pick must bring back.
    testenv::execute(path, {"delete from Sys", "insert into Firm values (1, 'Цех')",
                            "insert into Post values (1, 'Слесарь')",
                            "insert into Person values (1, 'Иванов И.И.', 1, 1)"});
    dm->DB_Person->setDatabaseName(path);
    drive::WhenModal select([](QWidget* form) { drive::click(form, "bSelect"); });
    // Opens TfmPersList through fmPersList over the main form as a test-choice form does, with no
    // database check beforehand; it returns true when a row was picked.
    QVERIFY((pickFromForm<TfmPersList, TTesterPersList>(fmPersList, fmMain)));
    // The list's dataset connected the database itself, since no check ran first.
    QVERIFY(dm->DB_Person->connected());
    QCOMPARE(CurPersCode, 1);
    QCOMPARE(CurPersFio, QStringLiteral("Иванов И.И."));
    QCOMPARE(CurPersFirmName, QStringLiteral("Цех"));
    QCOMPARE(CurPersPostName, QStringLiteral("Слесарь"));
}

DODO_TEST_MAIN(TestTesterMain)
#include "tst_TesterMain.moc"
