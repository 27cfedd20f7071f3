// What the testing program reads from its INI file beside the executable: PersEdit decides
// whether the personnel and regulation lists may be edited; and the question-bank settings
// dialog, which writes that file.
#include "TestMain.h"
#include "TesterFixture.h"

#include "DBGrid.h"
#include "FbDatabase.h"
#include "FormDriver.h"
#include "ScriptedResponder.h"
#include "SetDB_BTZConnect.h"
#include "TesterPersList.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using dbcreate::Kind;
using enum TfmPersList::Column;

// Each test writes an INI file next to the test executable. cleanup removes it, so each data row
// starts without one.
class TestTesterIni : public QObject
{
    Q_OBJECT

    static QString iniFile() { return QCoreApplication::applicationFilePath() + ".INI"; }

private slots:
    void cleanup() { QFile::remove(iniFile()); }

    void persEditDecidesEditing_data();
    void persEditDecidesEditing();
    void bankDialogReportsNoLevel();
};

void TestTesterIni::persEditDecidesEditing_data()
{
    QTest::addColumn<QVariant>("text"); // an invalid value: no key
    QTest::addColumn<bool>("editable");
    // The rows fit this rule: a missing key, 0, and text not read as true give false; nonzero
    // integers and "true" in any letter case give true.
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("0") << QVariant("0") << false;
    QTest::newRow("False") << QVariant("False") << false;
    QTest::newRow("false") << QVariant("false") << false;
    QTest::newRow("abc") << QVariant("abc") << false;
    QTest::newRow("1") << QVariant("1") << true;
    QTest::newRow("-1") << QVariant("-1") << true;
    QTest::newRow("True") << QVariant("True") << true;
    QTest::newRow("TRUE") << QVariant("TRUE") << true;
}

void TestTesterIni::persEditDecidesEditing()
{
    QFETCH(QVariant, text);
    QFETCH(bool, editable);
    // Both databases exist and are named in the INI before TesterFixture runs the start-up that
    // reads it.
    FreshDb fresh;
    const QString path = fresh.create(Kind::Person, true);
    const QString bank = fresh.create(Kind::Btz, true);
    {
        QSettings ini(iniFile(), QSettings::IniFormat);
        ini.setValue("DB_Pers/Name", path);
        ini.setValue("DB_BTZ/Name", bank);
        if (text.isValid())
            ini.setValue("DB_Pers/PersEdit", text);
    }
    // The globals are first set to the opposite value, so the comparisons prove the start-up
    // assigned them.
    PersEdit = !editable;
    TestOptEdit = !editable;
    TesterFixture f;
    QCOMPARE(PersEdit, editable);
    QCOMPARE(TestOptEdit, editable);

    // The start-up went on: the menu works with the database the INI names.
    ScriptedResponder dialogs(true);
    bool readOnly = editable;
    QList<bool> buttons;
    drive::WhenModal opened([&](QWidget* form) {
        DBGrid* grid = drive::grid(form, "ehPerson");
        readOnly = grid->isReadOnly();
        // The firm and post columns of the personnel list have cell buttons only when editing is
        // allowed.
        for (int column : {ColFirm, ColPost})
            buttons << !grid->column(column).cellButtons().isEmpty();
        drive::click(form, "bExit");
    });
    fmMain->findChild<QAction*>("nStudent")->trigger();
    QVERIFY(opened.shown());
    QCOMPARE(readOnly, !editable);
    QCOMPARE(buttons, (QList<bool>{editable, editable}));

    // The regulation list follows the same setting.
    bool regulationsReadOnly = editable;
    drive::WhenModal regulations([&regulationsReadOnly](QWidget* form) {
        regulationsReadOnly = drive::grid(form, "ehTestType")->isReadOnly();
        drive::click(form, "bExit");
    });
    fmMain->findChild<QAction*>("nDataTestingReglam")->trigger();
    QVERIFY(regulations.shown());
    QCOMPARE(regulationsReadOnly, !editable);
}

void TestTesterIni::bankDialogReportsNoLevel()
{
    // Testing a fresh bank's path connects DB_BTZ, reports success once and writes the path to
    // DB_BTZ/Name in the INI.
    TesterFixture f;
    const QString path = f.fresh.create(Kind::Btz, true);
    ScriptedResponder dialogs(true);
    dialogs.answer(dlg::Answer::Ok);
    TfmSetDB_BTZConnect dialog;
    dialog.findChild<QLineEdit*>("DBConnString")->setText(path);
    dialog.findChild<QPushButton*>("btnTest")->click();
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(dialogs.lastMessage().text, QStringLiteral("База данных подключена."));
    QVERIFY(dm->DB_BTZ->connected());
    QCOMPARE(QSettings(iniFile(), QSettings::IniFormat).value("DB_BTZ/Name").toString(), path);
}

DODO_TEST_MAIN(TestTesterIni)
#include "tst_TesterIni.moc"
