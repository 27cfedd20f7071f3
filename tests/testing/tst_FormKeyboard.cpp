// The content program's forms from the keyboard, on a fresh question bank: the navigator's "+"
// in every editing grid with the focus in another, typing after it; a new item that a move of
// its theme may not drop; the forms walked by Tab to every button; an item with its answers, a
// regulation and a template entered by keys alone. Keys go where the focus is.
#include "ContentForms.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DocList.h"
#include "FormDriver.h"
#include "QCard.h"
#include "QCardSet.h"
#include "Quest.h"
#include "TaskCard.h"
#include "TaskList.h"
#include "TemaList.h"
#include "TestMain.h"
#include "TestType.h"
#include "TestTypeList.h"
#include "TestTypePolicy.h"
#include "TestingFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>

using drive::clickPlus;
using drive::focusName;
using drive::pressKey;
using drive::typeCells;
using drive::typeKeys;

namespace {

// What a keyboard walk must reach: every grid and every button the form shows and enables
// (a grid's own navigator and search panel are worked by its keys).
QStringList shownControls(QWidget* form)
{
    QStringList names;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != form)
            continue;
        bool inGrid = false;
        for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
            inGrid = inGrid || qobject_cast<DBGrid*>(p);
        if (!inGrid && (qobject_cast<DBGrid*>(w) || qobject_cast<QAbstractButton*>(w)))
            names << w->objectName();
    }
    return names;
}

} // namespace

class TestFormKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void plusThenTyping_data();
    void plusThenTyping();
    void newItemOutlivesAMoveOfItsTheme();
    void walksReachEveryButton_data();
    void walksReachEveryButton();
    void itemWithFourAnswersByKeys();
    void regulationByKeys();
    void templateByKeys();
    void ticketItemsAddedByKeys();

private:
    // Opens a form of the table below, shown and active.
    QWidget* open(const QString& form);
    QStringList stored(const QString& sql) const { return testenv::selectRows(m_fx->path, sql); }

    std::unique_ptr<TestingFixture> m_fx;
    QList<QPointer<QWidget>> m_forms;
};

void TestFormKeyboard::init()
{
    m_fx = std::make_unique<TestingFixture>();
    testenv::execute(m_fx->path,
                     {"set generator GN_TEMACODE to 10", "set generator GN_DOCCODE to 10",
                      "set generator GN_SYSQUESTCODE to 100",
                      // Theme 1, document 1: item 2 a sequence, item 3 a matching item.
                      "update Quest set QuestType = 2 where SysQuestCode = 2",
                      "update Quest set QuestType = 3 where SysQuestCode = 3"});
}

void TestFormKeyboard::cleanup()
{
    // Hidden first, so that a cell left open is taken while the form is whole.
    freeContentForms(m_forms);
    QVERIFY(!fmTaskCard && !fmTestType);
    m_fx.reset();
}

QWidget* TestFormKeyboard::open(const QString& form)
{
    return openContentForm(form, m_forms);
}

// "+" clicked in a grid while another control has the keyboard: typing (and moving on with
// Right) goes into the new row, and Enter stores it.
void TestFormKeyboard::plusThenTyping_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("item"); // the item made current first (answers)
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("templates") << "TaskList"
                               << "ehTaskList"
                               << "ehProgList" << 0 << QStringList{"Новый шаблон"}
                               << "select TaskName, ProgCode from Task where TaskCode = 11"
                               << QStringList{"Новый шаблон/1"};
    QTest::newRow("ticket sets") << "QCardSet"
                                 << "ehQCardSet"
                                 << "ehProgList" << 0 << QStringList{"Новый комплект"}
                                 << "select QCardSetName from QCardSet where QCardSetCode = 21"
                                 << QStringList{"Новый комплект"};
    // A new ticket is stored at once with the next number; what is typed renumbers it.
    QTest::newRow("tickets") << "QCard"
                             << "ehQCard"
                             << "ehTemaList" << 0 << QStringList{"7"}
                             << "select QCardCode from QCard where QCardSetCode = 1 order by 1"
                             << QStringList{"1", "2", "7"};
    QTest::newRow("themes") << "TemaList"
                            << "ehTemaList"
                            << "bExit" << 0 << QStringList{"Новая тема"}
                            << "select TemaName from Tema where TemaCode = 11"
                            << QStringList{"Новая тема"};
    QTest::newRow("documents") << "DocList"
                               << "ehDocList"
                               << "bExit" << 0 << QStringList{"Новый документ"}
                               << "select DocName from Doc where DocCode = 11"
                               << QStringList{"Новый документ"};
    QTest::newRow("items") << "Quest"
                           << "ehQuestList"
                           << "ehTemaList" << 0 << QStringList{"1", "1", "1", "5"}
                           << "select TemaCode, DocCode, RazdCode, GlavaCode, ParaCode, QuestCode "
                              "from Quest where SysQuestCode = 101"
                           << QStringList{"1/1/1/1/1/5"};
    QTest::newRow("choices") << "Quest"
                             << "ehAnswerList"
                             << "ehQuestList" << 1 << QStringList{"Один ответ"}
                             << "select AnsCode, AnsText from Answer where SysQuestCode = 1"
                             << QStringList{"1/Один ответ"};
    QTest::newRow("steps") << "Quest"
                           << "ehAnsSequence"
                           << "ehQuestList" << 2 << QStringList{"", "Первый шаг"}
                           << "select AnsCode, AnsText from Answer where SysQuestCode = 2"
                           << QStringList{"1/Первый шаг"};
    QTest::newRow("statements") << "Quest"
                                << "ehAnsStatement"
                                << "ehQuestList" << 3 << QStringList{"Утверждение"}
                                << "select AnsCode, AnsText, AnsType from Answer where "
                                   "SysQuestCode = 3"
                                << QStringList{"1/Утверждение/1"};
    QTest::newRow("associations") << "Quest"
                                  << "ehAnsAssociative"
                                  << "ehAnsStatement" << 3 << QStringList{"Ассоциация"}
                                  << "select AnsCode, AnsText, AnsType from Answer where "
                                     "SysQuestCode = 3"
                                  << QStringList{"1/Ассоциация/2"};
}

void TestFormKeyboard::plusThenTyping()
{
    QFETCH(QString, form);
    QFETCH(QString, grid);
    QFETCH(QString, from);
    QFETCH(int, item);
    QFETCH(QStringList, cells);
    QFETCH(QString, sql);
    QFETCH(QStringList, rows);

    QWidget* shown = open(form);
    QVERIFY(shown);
    if (item)
        QVERIFY(fmQuest->dstQuest->locate(QStringLiteral("SYSQUESTCODE"), item));
    drive::child<QWidget>(shown, qPrintable(from))->setFocus();
    QTRY_COMPARE(focusName(), from);
    clickPlus(drive::grid(shown, qPrintable(grid)));
    QCOMPARE(focusName(), grid);
    typeCells(cells);
    pressKey(Qt::Key_Return);
    QCOMPARE(drive::grid(shown, qPrintable(grid))->dataSet()->state(),
             data::DataSetBase::State::Browse);
    QCOMPARE(stored(sql), rows);
    QCOMPARE(m_fx->dialogs->messages().size(), 0);
}

// Theme grid focused, "+" in the item grid, "1": the key goes into the new item, and no move of
// the theme drops it: a move is refused with the reason while the item cannot be stored, and
// stores it once it can.
void TestFormKeyboard::newItemOutlivesAMoveOfItsTheme()
{
    QVERIFY(open("Quest"));
    DBGrid* themes = drive::grid(fmQuest, "ehTemaList");
    themes->setFocus();
    clickPlus(drive::grid(fmQuest, "ehQuestList"));
    typeKeys(QStringLiteral("1"));
    QCOMPARE(focusName(), QStringLiteral("ehQuestList"));
    QCOMPARE(fmQuest->dstQuest->state(), data::DataSetBase::State::Insert);

    // The theme grid again: Down, and a typed "2" that would find theme 2.
    themes->setFocus();
    for (const auto& move : {std::function<void()>([] { pressKey(Qt::Key_Down); }),
                             std::function<void()>([] { typeKeys(QStringLiteral("2")); })}) {
        m_fx->dialogs->clear();
        m_fx->dialogs->answer(dlg::Answer::Ok);
        move();
        QCoreApplication::processEvents(); // the grid goes back to the theme shown
        QCOMPARE(m_fx->dialogs->messages().size(), 1);
        QCOMPARE(m_fx->dialogs->messages().first().text,
                 QStringLiteral("Поля \"Раздел\", \"Глава\", \"Параграф\" и \"№\" должны быть "
                                "заполнены."));
        QCOMPARE(fmQuest->dstTema->recNo(), 1);
        QCOMPARE(fmQuest->dstQuest->state(), data::DataSetBase::State::Insert);
        QCOMPARE(fmQuest->dstQuest->fieldByName(QStringLiteral("RAZDCODE")).asInteger(), 1);
    }
    QCOMPARE(stored("select count(*) from Quest where SysQuestCode = 101"), QStringList{"0"});

    // Finished, the item is stored by the move, which then takes place.
    drive::grid(fmQuest, "ehQuestList")->setFocus();
    typeCells({"", "1", "1", "9"});
    themes->setFocus();
    m_fx->dialogs->clear();
    pressKey(Qt::Key_Down);
    QCOMPARE(m_fx->dialogs->messages().size(), 0);
    QCOMPARE(fmQuest->dstTema->recNo(), 2);
    QCOMPARE(stored("select TemaCode, DocCode, RazdCode, GlavaCode, ParaCode, QuestCode from "
                    "Quest where SysQuestCode = 101"),
             QStringList{"1/1/1/1/1/9"});
}

// Tab, Shift+Tab and Ctrl+Tab walk each form round to where they started, past every grid and
// every button it shows.
void TestFormKeyboard::walksReachEveryButton_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("modifiers");
    for (const char* form : {"Quest", "QCard", "TaskCard"}) {
        QTest::addRow("%s, Tab", form) << form << false << int(Qt::NoModifier);
        QTest::addRow("%s, Shift+Tab", form) << form << true << int(Qt::NoModifier);
        QTest::addRow("%s, Ctrl+Tab", form) << form << false << int(Qt::ControlModifier);
    }
}

void TestFormKeyboard::walksReachEveryButton()
{
    QFETCH(QString, form);
    QFETCH(bool, backwards);
    QFETCH(int, modifiers);

    const auto walk = [&](QWidget* shown) {
        const QStringList walked =
            drive::tabWalk(shown, backwards, Qt::KeyboardModifiers(modifiers));
        QVERIFY2(walked.size() > 1 && walked.last() != walked.at(walked.size() - 2),
                 qPrintable(QStringLiteral("stuck: ") + walked.join(u' ')));
        for (const QString& control : shownControls(shown))
            QVERIFY2(walked.contains(control),
                     qPrintable(control + QStringLiteral(" not reached: ") + walked.join(u' ')));
    };
    if (form == "TaskCard") {
        TfmTaskList* list = fmTaskList = new TfmTaskList;
        m_forms << list;
        list->show();
        drive::grid(list, "ehTaskList")->clickNavigatorButton(DBGrid::NavButton::Edit);
        drive::WhenModal card(walk);
        drive::grid(list, "ehTaskList")->clickCellButton(list->dstTask->recNo() - 1, 1);
        QVERIFY(card.shown());
    } else {
        QWidget* shown = open(form);
        QVERIFY(shown);
        walk(shown);
    }
}

// An item and its four answers, one of them right, entered by keys alone from the theme grid.
void TestFormKeyboard::itemWithFourAnswersByKeys()
{
    QVERIFY(open("Quest"));
    drive::grid(fmQuest, "ehTemaList")->setFocus();
    pressKey(Qt::Key_Tab); // documents
    pressKey(Qt::Key_Tab); // items
    QCOMPARE(focusName(), QStringLiteral("ehQuestList"));
    pressKey(Qt::Key_Insert);
    // Раздел, Глава, Параграф, № п/п; the type stays a choice; the question.
    typeCells({"3", "1", "1", "1", "", "Какие средства защиты?"});
    pressKey(Qt::Key_Return);
    QCOMPARE(stored("select RazdCode, ParaCode, QuestCode, QuestType, QuestText from Quest where "
                    "SysQuestCode = 101"),
             QStringList{"3/1/1/1/Какие средства защиты?"});

    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("ehAnswerList"));
    const QList<std::pair<QString, QString>> answers{
        {"Каска", "Н"}, {"Диэлектрические перчатки", "В"}, {"Очки", "Н"}, {"Кепка", "Н"}};
    for (const auto& [text, right] : answers) {
        pressKey(Qt::Key_Insert);
        typeCells({text, right}); // "Верно?" picks by its first letter
        pressKey(Qt::Key_Return);
    }
    QCOMPARE(stored("select AnsCode, AnsText, Correct from Answer where SysQuestCode = 101 "
                    "order by AnsCode"),
             (QStringList{"1/Каска/0", "2/Диэлектрические перчатки/1", "3/Очки/0", "4/Кепка/0"}));
    QCOMPARE(m_fx->dialogs->messages().size(), 0); // one right, the others wrong
}

// A regulation made in the list, opened with Ctrl+Enter from its row and filled in by keys.
void TestFormKeyboard::regulationByKeys()
{
    fmTestTypeList = new TfmTestTypeList(nullptr, contentTestTypePolicy());
    m_forms << fmTestTypeList.data();
    fmTestTypeList->show();
    QTRY_VERIFY(fmTestTypeList->isActiveWindow());
    drive::grid(fmTestTypeList, "ehTestType")->setFocus();
    pressKey(Qt::Key_Insert);
    typeKeys(QStringLiteral("Проверка"));
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_F2);
    drive::WhenModal editor([&](QWidget* form) {
        QTRY_VERIFY(form->isActiveWindow());
        // From the scoring type, where the editor starts: the second type, its points, the
        // time, the first box (ticked for a new regulation: Space unticks it), the board,
        // "Сохранить".
        if (focusName() != QStringLiteral("rgTestType"))
            pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("rgTestType"));
        pressKey(Qt::Key_Down);
        const QList<std::pair<QString, QString>> steps{
            {"edCorrect", "2"},   {"edInexact", "1"},     {"edTestTime", "45"},
            {"cbKeepQuest", " "}, {"cbShowAnsCnt", ""},   {"cbShowNextDate", ""},
            {"edNextDate", ""},   {"mExaminer", "Иванов"}};
        for (const auto& [control, keys] : steps) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(focusName(), control);
            typeKeys(keys);
        }
        pressKey(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("bSave"));
        pressKey(Qt::Key_Space);
    });
    pressKey(Qt::Key_Return, Qt::ControlModifier); // the row's button
    QVERIFY(editor.shown());
    QVERIFY(!fmTestType);
    QCOMPARE(stored("select TestName, TestType, Correct, Missed, TestTime, KeepQuest, Examiner "
                    "from TestOpt where TestCode = 31"),
             QStringList{"Проверка/2/2/1/45/0/Иванов"});
}

// A template made in the list by keys, its regulation picked and one document's count set in
// the template editor, all by keys.
void TestFormKeyboard::templateByKeys()
{
    QWidget* list = open("TaskList");
    QVERIFY(list);
    drive::grid(list, "ehProgList")->setFocus();
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("ehTaskList"));
    pressKey(Qt::Key_Insert);
    typeKeys(QStringLiteral("Шаблон с клавиатуры"));
    drive::WhenModal card([&](QWidget* form) {
        QTRY_VERIFY(form->isActiveWindow());
        QCOMPARE(focusName(), QStringLiteral("bTestType"));
        drive::WhenModal picker([](QWidget* regulations) {
            QTRY_VERIFY(regulations->isActiveWindow());
            QCOMPARE(focusName(), QStringLiteral("ehTestType"));
            pressKey(Qt::Key_Down); // "Зачёт"
            pressKey(Qt::Key_Tab);
            QCOMPARE(focusName(), QStringLiteral("bSelect"));
            pressKey(Qt::Key_Space);
        });
        pressKey(Qt::Key_Space);
        QVERIFY(picker.shown());
        // The offscreen platform has no window manager to give the editor the focus back.
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        pressKey(Qt::Key_Tab); // themes
        pressKey(Qt::Key_Tab); // documents
        QCOMPARE(focusName(), QStringLiteral("ehDoc"));
        pressKey(Qt::Key_End); // "Выбрано"
        typeKeys(QStringLiteral("2"));
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Tab); // the group buttons are off: "Сохранить"
        QCOMPARE(focusName(), QStringLiteral("bSave"));
        pressKey(Qt::Key_Space);
    });
    pressKey(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(card.shown());
    QCOMPARE(stored("select TaskName, TestCode from Task where TaskCode = 11"),
             QStringList{"Шаблон с клавиатуры/2"});
    QCOMPARE(stored("select TemaCode, DocCode, QuestCnt, Grp from TaskList where TaskCode = 11"),
             QStringList{"1/1/2/0"});
}

// Items put on a ticket by keys alone: after "Добавить задание" the keyboard is back in the
// programme's item list, where the next item is chosen, also after an item the ticket had.
void TestFormKeyboard::ticketItemsAddedByKeys()
{
    QWidget* form = open("QCard");
    QVERIFY(form);
    drive::grid(form, "ehQuestList")->setFocus();
    QTRY_COMPARE(focusName(), QStringLiteral("ehQuestList"));
    // Ticket 1 has item 1; the list of theme 1, document 1 stands on it.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
        if (key == Qt::Key_Up)
            m_fx->dialogs->answer(dlg::Answer::Ok);
        pressKey(key);
        while (focusName() != QStringLiteral("bAdd") && focusName() != QStringLiteral("ehQCard"))
            pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("bAdd"));
        pressKey(Qt::Key_Space);
        QCOMPARE(focusName(), QStringLiteral("ehQuestList"));
    }
    QCOMPARE(stored("select QCardCode, SysQuestCode from QCardList order by 1, 2"),
             QStringList({"1/1", "1/2", "1/3"}));
    // The third press met item 2 again: the box said so.
    QCOMPARE(m_fx->dialogs->messages().size(), 1);
    QVERIFY(m_fx->dialogs->lastMessage().text.startsWith("Тестовое задание с кодом 2 "));
}

DODO_TEST_MAIN(TestFormKeyboard)
#include "tst_FormKeyboard.moc"
