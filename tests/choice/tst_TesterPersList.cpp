// The testing program's employee list over a fresh personnel database, behind a test host:
// the examinee it picks reaches the host's selection, it reopens on that examinee, and
// PersEdit decides whether it and the firm and post lists it opens may be edited.
#include "DBGrid.h"
#include "DataSet.h"
#include "FirmList.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "PostList.h"
#include "SqlRows.h"
#include "TestHost.h"
#include "TestMain.h"
#include "TesterPersList.h"
#include "dmMain.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using Nav = DBGrid::NavButton;

using enum TfmPersList::Column;

class TestTesterPersList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void picksTheExamineeThroughTheHost();
    void enterPicksTheExaminee();
    void emptyListPicksNobody();
    void persEditDecidesEditing_data();
    void persEditDecidesEditing();
    void firmPickerKeepsSelectWhileEditingAndWritesOnlyChanges();

private:
    FreshDb m_fresh;
    QString m_path;
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<ScriptedResponder> m_dialogs;
};

void TestTesterPersList::init()
{
    m_path = m_fresh.create(dbcreate::Kind::Person);
    testenv::execute(m_path,
                     {"insert into Firm values (1, 'Цех')", "insert into Firm values (2, 'Склад')",
                      "insert into Post values (1, 'Слесарь')",
                      "insert into Person values (1, 'Иванов И.И.', 1, 1)",
                      "insert into Person values (2, 'Петров П.П.', 2, 1)"});
    m_host = std::make_unique<TestHost>();
    m_host->useDatabase(DatabaseKind::Personnel, m_path);
    PersEdit = false;
    m_dialogs = std::make_unique<ScriptedResponder>(true);
}

void TestTesterPersList::cleanup()
{
    delete fmPersList;
    m_dialogs.reset();
    m_host.reset();
}

void TestTesterPersList::picksTheExamineeThroughTheHost()
{
    drive::WhenModal select([](QWidget* form) {
        QVERIFY(drive::grid(form, "ehPerson")->dataSet()->locate("PERSCODE", 2));
        drive::click(form, "bSelect");
    });
    QVERIFY((pickFromForm<TfmPersList, TTesterPersList>(fmPersList, nullptr)));
    QVERIFY(select.shown());
    // The variant is the employee list to everything that names forms (its layout too).
    QCOMPARE(select.formClass(), QStringLiteral("TfmPersList"));
    QVERIFY(!fmPersList);
    const HostSelection& picked = host()->selection();
    QCOMPARE(picked.CurPersCode, 2);
    QCOMPARE(picked.CurPersFio, QStringLiteral("Петров П.П."));
    QCOMPARE(picked.CurPersFirmName, QStringLiteral("Склад"));
    QCOMPARE(picked.CurPersPostName, QStringLiteral("Слесарь"));

    // Reopened, it stands on the examinee chosen last; "Выход" changes nothing.
    int current = 0;
    drive::WhenModal leave([&current](QWidget* form) {
        current = drive::grid(form, "ehPerson")->dataSet()->fieldByName("PERSCODE").asInteger();
        drive::click(form, "bExit");
    });
    QVERIFY(!(pickFromForm<TfmPersList, TTesterPersList>(fmPersList, nullptr)));
    QCOMPARE(current, 2);
    QCOMPARE(picked.CurPersCode, 2);
}

// Enter in the list's grid chooses the employee, as "Выбрать" does.
void TestTesterPersList::enterPicksTheExaminee()
{
    drive::WhenModal select([](QWidget* form) {
        QTRY_VERIFY(form->isActiveWindow());
        drive::grid(form, "ehPerson")->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        drive::pressKey(Qt::Key_Down);
        drive::pressKey(Qt::Key_Return);
    });
    QVERIFY((pickFromForm<TfmPersList, TTesterPersList>(fmPersList, nullptr)));
    QVERIFY(select.shown());
    QCOMPARE(host()->selection().CurPersCode, 2);
    QCOMPARE(host()->selection().CurPersFio, QStringLiteral("Петров П.П."));
}

void TestTesterPersList::emptyListPicksNobody()
{
    testenv::execute(m_path, "delete from Person");
    m_host->CurPersCode = 1;
    m_host->CurPersFio = QStringLiteral("Иванов И.И.");
    drive::WhenModal select([](QWidget* form) { drive::click(form, "bSelect"); });
    QVERIFY((pickFromForm<TfmPersList, TTesterPersList>(fmPersList, nullptr)));
    QCOMPARE(m_host->CurPersCode, -1);
    QCOMPARE(m_host->CurPersFio, QString());
    QCOMPARE(m_host->CurPersFirmName, QString());
    QCOMPARE(m_host->CurPersPostName, QString());
}

void TestTesterPersList::persEditDecidesEditing_data()
{
    QTest::addColumn<bool>("persEdit");
    QTest::newRow("read-only") << false;
    QTest::newRow("editable") << true;
}

void TestTesterPersList::persEditDecidesEditing()
{
    QFETCH(bool, persEdit);
    PersEdit = persEdit;
    auto* list = new TTesterPersList;
    fmPersList = list;
    DBGrid* grid = drive::grid(list, "ehPerson");
    QCOMPARE(grid->isReadOnly(), !persEdit);
    // Without the buttons neither the firm list nor the post list can be reached.
    for (int column : {ColFirm, ColPost})
        QCOMPARE(grid->column(column).cellButtons().isEmpty(), !persEdit);
    QCOMPARE(grid->navigatorButtonEnabled(Nav::Insert), persEdit);
}

// The firm list the variant opens keeps "Выбрать" while its row is edited, and a firm picked
// that is the employee's already leaves the row unchanged.
void TestTesterPersList::firmPickerKeepsSelectWhileEditingAndWritesOnlyChanges()
{
    PersEdit = true;
    auto* list = new TTesterPersList;
    fmPersList = list;
    DBGrid* grid = drive::grid(list, "ehPerson");
    list->dstPers->first(); // Иванов, firm 1
    grid->clickNavigatorButton(Nav::Edit);

    bool selectWhileEditing = false;
    drive::WhenModal picker([&selectWhileEditing](QWidget* form) {
        DBGrid* firms = drive::grid(form, "ehFirm");
        QCOMPARE(firms->dataSet()->fieldByName("FIRMCODE").asInteger(), 1);
        firms->clickNavigatorButton(Nav::Edit);
        selectWhileEditing = drive::child<QPushButton>(form, "bSelect")->isEnabled();
        firms->clickNavigatorButton(Nav::Cancel);
        drive::click(form, "bSelect");
    });
    QVERIFY(grid->clickCellButton(0, ColFirm));
    QVERIFY(picker.shown());
    QVERIFY(selectWhileEditing);
    QCOMPARE(m_host->CurFirmCode, 1);
    QVERIFY(!list->dstPers->modified());
}

DODO_TEST_MAIN(TestTesterPersList)
#include "tst_TesterPersList.moc"
