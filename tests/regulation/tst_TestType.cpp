// The regulation editor on a fresh question bank: viewing and editing modes, the scoring
// boxes and the columns they share, the defaults of a first regulation, Enter and refused
// text in the edit fields, Esc in the board and elsewhere, the way Tab goes, and a regulation
// that is not there.
#include "DBCheckBox.h"
#include "DBEdit.h"
#include "DBRadioGroup.h"
#include "DataSet.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "TestHost.h"
#include "TestMain.h"
#include "TestType.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <functional>

using dlg::Answer;

namespace {

// The question bank and its regulation transaction, besides the paths of TestHost.
class BtzHost : public TestHost
{
public:
    // Gives the editor the connection that init opens on the fresh question bank.
    fb::Database* DB_BTZ() override { return db; }
    // Only the Regulations kind is answered with the test's transaction; every other kind gets
    // nullptr, so any editor path asking for another transaction sees none.
    fb::Transaction* transaction(TransactionKind transactionKind) override
    {
        return transactionKind == TransactionKind::Regulations ? tr2 : nullptr;
    }

    // Both pointers are set by init and owned by the test's unique_ptr members; cleanup resets the
    // host before the transaction and the connection they point at.
    fb::Database* db = nullptr;
    fb::Transaction* tr2 = nullptr;
};

// The controls that modes() expects to follow the open mode: enabled when editing, disabled when
// viewing. edTestName and edTestCode are left out because they are disabled in both modes.
const char* const ValueControls[] = {"rgTestType",  "edEx",         "edGood",        "edSatisf",
                                     "edCorrect",   "edInexact",    "edCorrect1",    "edWrong",
                                     "edMissed",    "edNextDate",   "edTestTime",    "mExaminer",
                                     "cbKeepQuest", "cbShowAnsCnt", "cbShowNextDate"};

// Looks a control up by object name anywhere under form. A missing name stops the whole run with
// qFatal instead of failing one check, so a renamed control shows at once. T defaults to QWidget
// for checks that need only visibility, enabling or focus.
template <typename T = QWidget> T* child(QWidget* form, const char* name)
{
    T* w = form->findChild<T*>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Types text into an edit field as a user does: focus, select all, type.
void typeInto(QWidget* form, const char* name, const QString& text)
{
    auto* edit = child<DBEdit>(form, name);
    edit->setFocus();
    // Selecting first makes the typed text replace the stored value instead of being inserted
    // beside it.
    edit->selectAll();
    // Sent as key events, so the field's own key handling and checking run as they do for a user.
    QTest::keyClicks(edit, text);
}

// Every slot runs between init and cleanup, so each test gets a newly created bank holding the
// same two rows and the same generator value.
class TestTestType : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void switchingTypeSwapsBoxesAndKeepsHiddenValues();
    void boxesShareCorrectAndMissed_data();
    void boxesShareCorrectAndMissed();
    void refusedNumberNamesItsCaption_data();
    void refusedNumberNamesItsCaption();
    void emptyTableStartsNewRegulation();
    void emptyFlagsStoredAsShown();
    void enterInTimeField_data();
    void enterInTimeField();
    void tabGoesAsTheFormReads();
    void rowPostedAfterCreationIsShown();
    void missingRegulationOpensNothing_data();
    void missingRegulationOpensNothing();
    void boardStopsAtItsColumnSize();
    void escapeInTheBoardKeepsTheEditor();

private:
    // Opens the editor as a list does and runs action on it once it is shown; false when
    // no form was shown.
    bool openEditor(int openMode, const std::function<void(QWidget*)>& action);

    // Creates the database file in init; m_path then serves both the editor's connection and the
    // direct SQL checks of what was saved.
    FreshDb m_fresh;
    QString m_path;
    // Declared in the order they depend on each other: the transaction is built on m_db, and the
    // host points at both.
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr2;
    std::unique_ptr<BtzHost> m_host;
    // Scripted answers to message boxes: tests that expect a box call answer() first and read
    // messages() afterwards.
    std::unique_ptr<ScriptedResponder> m_dialogs;
};

} // namespace

void TestTestType::init()
{
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    // The columns named, so that a column added to the table leaves the rows as they are.
    const QString insert = QStringLiteral(
        "insert into TestOpt (TestCode, TestName, TestType, Correct, Wrong, Missed, Ex, Good, "
        "Satisf, TestTime, Examiner, KeepQuest, ShowAnsCnt, NextDate, ShowNextDate) values (%1)");
    // Row 1 is of type 1 with Correct 2, Wrong -1, Missed 0.5 and TestTime 30; row 2 is of type 2.
    // The generator is set to 40 so that a new regulation gets code 41, and a test that opens
    // nothing can check it still reads 40.
    testenv::execute(m_path,
                     {insert.arg(QStringLiteral(
                          "1, 'Первый', 1, 2, -1, 0.5, 0.9, 0.75, 0.6, 30, 'Иванов', 1, 0, 1, 1")),
                      insert.arg(QStringLiteral(
                          "2, 'Второй', 2, 3, -2, 1, 0.95, 0.8, 0.5, 20, 'Петров', 0, 1, 2, 0")),
                      "set generator GN_TESTCODE to 40"});
    // Connected only after the rows are written; the transaction is tied to this connection and
    // reaches the editor through the host.
    m_db = FreshDb::connect(m_path);
    m_tr2 = std::make_unique<fb::Transaction>(m_db.get());
    m_host = std::make_unique<BtzHost>();
    m_host->db = m_db.get();
    m_host->tr2 = m_tr2.get();
    m_dialogs = std::make_unique<ScriptedResponder>(true);
}

void TestTestType::cleanup()
{
    // The editor's form pointer must be empty after every test, so a test that leaves the form
    // alive fails here.
    QVERIFY(!fmTestType);
    // Released in reverse order of creation, so the transaction goes before the connection it was
    // built on.
    m_dialogs.reset();
    m_host.reset();
    m_tr2.reset();
    m_db.reset();
}

bool TestTestType::openEditor(int openMode, const std::function<void(QWidget*)>& action)
{
    // The action runs once a modal window appears; the comparison makes sure that window is the
    // editor's own form and not a message box. A failing check returns from the lambda before
    // action runs.
    drive::WhenModal editor([&action](QWidget* modal) {
        QCOMPARE(modal, fmTestType.data());
        action(modal);
    });
    // Blocks while the editor is modal; openMode 0 is editing and 1 viewing, as the data rows of
    // modes name them.
    TfmTestType::Execute(nullptr, FormMode(openMode));
    // False when no modal window appeared at all, as for a regulation that is not found.
    return editor.shown();
}

void TestTestType::modes_data()
{
    QTest::addColumn<int>("openMode");
    QTest::addColumn<bool>("editable");
    QTest::newRow("viewing") << 1 << false;
    QTest::newRow("editing") << 0 << true;
}

void TestTestType::modes()
{
    QFETCH(int, openMode);
    QFETCH(bool, editable);
    // Code 2 is stored with TestType 2, which is why gbType2 is the box expected to be visible.
    m_host->CurTestCode = 2;
    QVERIFY(openEditor(openMode, [&](QWidget* form) {
        // The regulation asked for, not the first one.
        QCOMPARE(child<DBEdit>(form, "edTestName")->text(), QStringLiteral("Второй"));
        QCOMPARE(child<DBEdit>(form, "edTestCode")->text(), QStringLiteral("2"));
        // Name and code stay disabled in both modes; only the controls of ValueControls follow the
        // mode.
        QVERIFY(!child(form, "edTestName")->isEnabled());
        QVERIFY(!child(form, "edTestCode")->isEnabled());
        for (const char* name : ValueControls)
            QVERIFY2(child(form, name)->isEnabled() == editable, name);
        // The save button and the data set's editing state also follow the mode.
        QCOMPARE(child(form, "bSave")->isVisible(), editable);
        QCOMPARE(fmTestType->dstTestType->isEditing(), editable);
        QVERIFY(child(form, "gbType2")->isVisible());
        QVERIFY(!child(form, "gbType1")->isVisible());
    }));
}

void TestTestType::switchingTypeSwapsBoxesAndKeepsHiddenValues()
{
    // Row 1 has TestType 1, so the first box shows. Radio index 2 is type 3: indexes count from 0
    // and stored types from 1.
    m_host->CurTestCode = 1;
    QVERIFY(openEditor(0, [](QWidget* form) {
        QVERIFY(child(form, "gbType1")->isVisible());
        QVERIFY(!child(form, "gbType2")->isVisible());
        QVERIFY(!child(form, "gbType3")->isVisible());
        child<DBRadioGroup>(form, "rgTestType")->button(2)->click();
        QVERIFY(!child(form, "gbType1")->isVisible());
        QVERIFY(!child(form, "gbType2")->isVisible());
        QVERIFY(child(form, "gbType3")->isVisible());
        // Wrong is not in the third box, yet row 1's value -1 stays in its field after the switch.
        QCOMPARE(child<DBEdit>(form, "edWrong")->text(), QStringLiteral("-1"));
        child<QPushButton>(form, "bSave")->click();
    }));
    // Only TestType changes, to 3; Ex 0.9, Good 0.75, Satisf 0.6, Correct 2, Wrong -1 and Missed
    // 0.5 are row 1's values, saved although their boxes were hidden.
    QCOMPARE(testenv::selectRows(
                 m_path, "select TestType, Ex, Good, Satisf, Correct, Wrong, Missed from TestOpt "
                         "where TestCode = 1"),
             QStringList{"3/0.9/0.75/0.6/2/-1/0.5"});
}

// Numbers show with the locale's decimal separator; a comma and a point are both accepted.
void TestTestType::boxesShareCorrectAndMissed_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("ex");
    QTest::addColumn<QString>("inexact");
    QTest::addColumn<QString>("missed");
    QTest::newRow("C") << QLocale::c() << "0.9"
                       << "1.5"
                       << "0.25";
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << "0,9"
                             << "1,5"
                             << "0,25";
}

void TestTestType::boxesShareCorrectAndMissed()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, ex);
    QFETCH(QString, inexact);
    QFETCH(QString, missed);
    // The default locale in force before the test; the scope guard puts it back also when a failed
    // check returns early, so later tests see the usual locale.
    const QLocale before;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    m_host->CurTestCode = 1;
    QVERIFY(openEditor(0, [&](QWidget* form) {
        // Row 1's Ex of 0.9 is shown with the separator of the locale just set.
        QCOMPARE(child<DBEdit>(form, "edEx")->text(), ex);
        child<DBRadioGroup>(form, "rgTestType")->button(1)->click();
        typeInto(form, "edCorrect", "4");
        // Typed with a comma in both locales; the field reads it back in the locale's own form, as
        // the inexact column of the data shows.
        typeInto(form, "edInexact", "1,5");
        // Type 3 shows the third box, whose fields read the same columns: edCorrect1 is Correct
        // and edMissed is Missed, so the values typed in the second box appear there.
        child<DBRadioGroup>(form, "rgTestType")->button(2)->click();
        QCOMPARE(child<DBEdit>(form, "edCorrect1")->text(), QStringLiteral("4"));
        QCOMPARE(child<DBEdit>(form, "edMissed")->text(), inexact);
        // Typed with a point this time; after switching back, edInexact reads 0.25 in the locale's
        // form.
        typeInto(form, "edMissed", "0.25");
        child<DBRadioGroup>(form, "rgTestType")->button(1)->click();
        QCOMPARE(child<DBEdit>(form, "edInexact")->text(), missed);
        child<QPushButton>(form, "bSave")->click();
    }));
    // Saved as type 2 (radio index 1 plus 1) with the last values typed: Correct 4 and Missed
    // 0.25.
    QCOMPARE(testenv::selectRows(
                 m_path, "select TestType, Correct, Missed from TestOpt where TestCode = 1"),
             QStringList{"2/4/0.25"});
}

// Text that is not a number is refused with a message naming the field by the caption of the
// control it was typed into; the two captions of MISSED follow the box shown.
void TestTestType::refusedNumberNamesItsCaption_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("message");
    QTest::newRow("grade") << 0 << "edEx"
                           << "Недопустимое значение \"x\" для поля \"Отлично\": ожидается число.";
    QTest::newRow("inexact") << 1 << "edInexact"
                             << "Недопустимое значение \"x\" для поля \"Неточный ответ\": "
                                "ожидается число.";
    QTest::newRow("skipped") << 2 << "edMissed"
                             << "Недопустимое значение \"x\" для поля \"Пропущенный (неточный) "
                                "ответ\": ожидается число.";
    QTest::newRow("time") << 0 << "edTestTime"
                          << "Недопустимое значение \"x\" для поля \"Время на тестирование "
                             "(минут)\": ожидается целое число.";
}

void TestTestType::refusedNumberNamesItsCaption()
{
    QFETCH(int, type);
    QFETCH(QString, edit);
    QFETCH(QString, message);
    m_host->CurTestCode = 1;
    // Scripts an Ok for the single error box the refused text raises.
    m_dialogs->answer(Answer::Ok);
    QVERIFY(openEditor(0, [&](QWidget* form) {
        // The window must be active so that the key clicks reach the focused field.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // Picks the box that holds this row's field; index 0 is type 1, whose box also holds
        // edTestTime.
        child<DBRadioGroup>(form, "rgTestType")->button(type)->click();
        const QByteArray name = edit.toLatin1();
        typeInto(form, name.constData(), "x");
        // Enter checks the text; the message must come exactly once and name the caption of the
        // control typed into.
        QTest::keyClick(child(form, name.constData()), Qt::Key_Return);
        QCOMPARE(m_dialogs->messages().size(), 1);
        QCOMPARE(m_dialogs->lastMessage().text, message);
        QCOMPARE(m_dialogs->lastMessage().caption, QStringLiteral("Ошибка"));
        // Escape in a field other than the board discards and closes the form, as
        // escapeInTheBoardKeepsTheEditor checks for edTestTime, so nothing is saved and cleanup
        // finds no form.
        QTest::keyClick(child(form, name.constData()), Qt::Key_Escape);
    }));
}

void TestTestType::emptyTableStartsNewRegulation()
{
    // With no rows, code 0 asks for no existing regulation and the editor starts an insert.
    testenv::execute(m_path, "delete from TestOpt");
    m_host->CurTestCode = 0;
    QVERIFY(openEditor(0, [](QWidget* form) {
        QCOMPARE(fmTestType->dstTestType->state(), data::DataSetBase::State::Insert);
        // 41 is the generator's next value after init set it to 40.
        QCOMPARE(child<DBEdit>(form, "edTestCode")->text(), QStringLiteral("41"));
        // Radio index 0, saved as TestType 1.
        QCOMPARE(child<DBRadioGroup>(form, "rgTestType")->itemIndex(), 0);
        QVERIFY(child(form, "gbType1")->isVisible());
        QVERIFY(child<DBCheckBox>(form, "cbKeepQuest")->isChecked());
        QVERIFY(child<DBCheckBox>(form, "cbShowAnsCnt")->isChecked());
        QVERIFY(!child<DBCheckBox>(form, "cbShowNextDate")->isChecked());
        child<QPushButton>(form, "bSave")->click();
    }));
    // The defaults are saved as shown: code 41, type 1, KeepQuest and ShowAnsCnt 1, ShowNextDate
    // 0.
    QCOMPARE(testenv::selectRows(
                 m_path, "select TestCode, TestType, KeepQuest, ShowAnsCnt, ShowNextDate from "
                         "TestOpt"),
             QStringList{"41/1/1/1/0"});
}

// Flags stored empty (by an older version) show unticked and are saved as unticked.
void TestTestType::emptyFlagsStoredAsShown()
{
    // Only code, name and type are given, so the three flag columns are left empty.
    testenv::execute(m_path,
                     "insert into TestOpt (TestCode, TestName, TestType) values (3, 'Пустой', 1)");
    m_host->CurTestCode = 3;
    QVERIFY(openEditor(0, [](QWidget* form) {
        for (const char* name : {"cbKeepQuest", "cbShowAnsCnt", "cbShowNextDate"})
            QVERIFY2(!child<DBCheckBox>(form, name)->isChecked(), name);
        child<QPushButton>(form, "bSave")->click();
    }));
    QCOMPARE(testenv::selectRows(m_path, "select KeepQuest, ShowAnsCnt, ShowNextDate from TestOpt "
                                         "where TestCode = 3"),
             QStringList{"0/0/0"});
}

void TestTestType::enterInTimeField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::newRow("number") << "45" << true << "45";
    // The letter O in "4O" makes the text no number; the field is then corrected to 30, row 1's
    // own time, so 30 is stored.
    QTest::newRow("not a number") << "4O" << false << "30";
}

void TestTestType::enterInTimeField()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    m_host->CurTestCode = 1;
    // Only the refused text raises a box, so only that row scripts an answer.
    if (!accepted)
        m_dialogs->answer(Answer::Ok);
    QVERIFY(openEditor(0, [&](QWidget* form) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* edTestTime = child<DBEdit>(form, "edTestTime");
        typeInto(form, "edTestTime", text);
        QTest::keyClick(edTestTime, Qt::Key_Return);
        // Enter must not close the editor: the form pointer stays set.
        QVERIFY2(fmTestType, "Enter closed the form");
        // Accepted text moves focus on to the next control, cbKeepQuest; refused text keeps focus
        // in the time field.
        QCOMPARE(QApplication::focusWidget(),
                 accepted ? child(form, "cbKeepQuest") : static_cast<QWidget*>(edTestTime));
        if (!accepted) {
            QCOMPARE(m_dialogs->messages().size(), 1);
            QCOMPARE(m_dialogs->lastMessage().icon, dlg::Icon::Error);
            QCOMPARE(edTestTime->text(), text); // left to be corrected
            // Correcting the text and pressing Enter again lets the save go through.
            typeInto(form, "edTestTime", "30");
            QTest::keyClick(edTestTime, Qt::Key_Return);
        }
        child<QPushButton>(form, "bSave")->click();
    }));
    QCOMPARE(testenv::selectRows(m_path, "select TestTime from TestOpt where TestCode = 1"),
             QStringList{stored});
}

// Tab goes through the scoring type, the box of that type, the other parameters, the board
// and the buttons, in the order the form reads, and round again; Ctrl+Tab goes the same way
// and Shift+Tab back. The board's memo passes Tab on.
void TestTestType::tabGoesAsTheFormReads()
{
    m_host->CurTestCode = 2; // points for right answers: the second box
    // Only the type-2 box fields appear in the walk, since the other boxes are hidden.
    const QStringList order{"rgTestType",  "edCorrect",    "edInexact",      "edTestTime",
                            "cbKeepQuest", "cbShowAnsCnt", "cbShowNextDate", "edNextDate",
                            "mExaminer",   "bSave",        "bExit"};
    // Shift+Tab from rgTestType goes to bExit first: for the order above, back reads rgTestType,
    // bExit, bSave, mExaminer and so on down to edCorrect.
    QStringList back = order.mid(1);
    std::reverse(back.begin(), back.end());
    back.prepend(order.first());
    QVERIFY(openEditor(0, [&](QWidget* form) {
        child(form, "rgTestType")->setFocus();
        QCOMPARE(drive::tabWalk(form), order);
        // Focus is put back before the Ctrl+Tab walk; the backward walk gets no such reset and its
        // expected list begins at rgTestType, so it relies on the walk before ending where it
        // began.
        child(form, "rgTestType")->setFocus();
        QCOMPARE(drive::tabWalk(form, false, Qt::ControlModifier), order);
        QCOMPARE(drive::tabWalk(form, true), back);
        // Closes without saving so that Execute returns.
        form->close();
    }));
}

// The list creates the editor before it posts its row: the editor shows, and saves, the
// regulation as posted.
void TestTestType::rowPostedAfterCreationIsShown()
{
    m_host->CurTestCode = 1;
    // The form exists before the row is changed, and the changed name must still show, so the
    // editor has to read the row after this point.
    fmTestType = new TfmTestType;
    testenv::execute(m_path, "update TestOpt set TestName = 'Новое имя' where TestCode = 1");
    QVERIFY(openEditor(0, [](QWidget* form) {
        QCOMPARE(child<DBEdit>(form, "edTestName")->text(), QStringLiteral("Новое имя"));
        // A comma decimal typed in the default locale, stored as 0.85.
        typeInto(form, "edEx", "0,85");
        child<QPushButton>(form, "bSave")->click();
    }));
    QCOMPARE(testenv::selectRows(m_path, "select TestName, Ex from TestOpt where TestCode = 1"),
             QStringList{"Новое имя/0.85"});
}

void TestTestType::missingRegulationOpensNothing_data()
{
    QTest::addColumn<int>("openMode");
    QTest::addColumn<bool>("emptyTable");
    QTest::addColumn<int>("code");
    QTest::newRow("editing another code") << 0 << false << 7;
    QTest::newRow("viewing another code") << 1 << false << 7;
    QTest::newRow("viewing an empty table") << 1 << true << 1;
}

void TestTestType::missingRegulationOpensNothing()
{
    QFETCH(int, openMode);
    QFETCH(bool, emptyTable);
    QFETCH(int, code);
    if (emptyTable)
        testenv::execute(m_path, "delete from TestOpt");
    // Every row before the call, compared afterwards to show that nothing was written.
    const QStringList before =
        testenv::selectRows(m_path, "select * from TestOpt order by TestCode");
    m_host->CurTestCode = code;
    m_dialogs->answer(Answer::Ok);
    // The empty action is never called: no editor form becomes modal.
    QVERIFY(!openEditor(openMode, [](QWidget*) {}));

    QCOMPARE(m_dialogs->messages().size(), 1);
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    // The message names the code asked for, 7 in the first two rows and 1 in the last.
    QCOMPARE(box.text, QStringLiteral("Регламент тестирования с кодом %1 не найден.").arg(code));
    QCOMPARE(box.icon, dlg::Icon::Information);
    QCOMPARE(testenv::selectRows(m_path, "select * from TestOpt order by TestCode"), before);
    // Still 40: no code was drawn from the generator by the failed open.
    QCOMPARE(testenv::selectRows(m_path, "select gen_id(GN_TESTCODE, 0) from rdb$database"),
             QStringList{"40"});
}

// A board of 5 000 characters pasted into "Состав комиссии" stops at the 4 000 its column
// holds: it is saved without a word from the database.
void TestTestType::boardStopsAtItsColumnSize()
{
    m_host->CurTestCode = 1;
    // 27 characters a line, 200 times, gives the 5400 checked below.
    const QString board = QStringLiteral("Председатель: Иванов И. И.\n").repeated(200);
    QCOMPARE(board.size(), 5400);
    QVERIFY(openEditor(0, [&](QWidget* form) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* memo = child<QPlainTextEdit>(form, "mExaminer");
        memo->setFocus();
        // Waits until focus has landed on the memo, since the paste is sent to whatever widget has
        // focus.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(memo));
        // Selecting all makes the paste replace row 1's "Иванов".
        memo->selectAll();
        QGuiApplication::clipboard()->setText(board);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // The memo keeps exactly the first 4000 characters, the same text the database must hold.
        QCOMPARE(memo->toPlainText(), board.left(4000));
        child<QPushButton>(form, "bSave")->click();
    }));
    // No message box at all: the database took the value as it was.
    QVERIFY(m_dialogs->messages().isEmpty());
    QCOMPARE(testenv::selectRows(m_path, "select Examiner from TestOpt where TestCode = 1"),
             QStringList{board.left(4000)});
}

// Esc in the board, a text of many lines, leaves the editor open with what was typed; Esc in
// another field discards and closes, as "Выход" does.
void TestTestType::escapeInTheBoardKeepsTheEditor()
{
    m_host->CurTestCode = 1;
    QVERIFY(openEditor(0, [&](QWidget* form) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* board = child<QPlainTextEdit>(form, "mExaminer");
        board->setFocus();
        // Row 1's board is "Иванов"; typing at its end gives the text checked below.
        board->moveCursor(QTextCursor::End);
        drive::typeKeys(QStringLiteral(", Сидоров"));
        // Pressed twice: neither press may close the form.
        drive::pressKey(Qt::Key_Escape);
        drive::pressKey(Qt::Key_Escape);
        // Lets any close queued by the key presses take effect before the form is checked.
        QCoreApplication::processEvents();
        QVERIFY(form->isVisible());
        QCOMPARE(board->toPlainText(), QStringLiteral("Иванов, Сидоров"));

        child<DBEdit>(form, "edTestTime")->setFocus();
        drive::pressKey(Qt::Key_Escape);
        // Esc outside the board closes; QTRY_VERIFY waits for the form to hide.
        QTRY_VERIFY(!form->isVisible());
    }));
    QVERIFY(m_dialogs->messages().isEmpty());
    // Still row 1's "Иванов": the typed ", Сидоров" was discarded with the form.
    QCOMPARE(testenv::selectRows(m_path, "select Examiner from TestOpt where TestCode = 1"),
             QStringList{"Иванов"});
}

DODO_TEST_MAIN(TestTestType)
#include "tst_TestType.moc"
