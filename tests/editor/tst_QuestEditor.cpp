// The test-item editor on a fresh question bank: item numbering, refused saves, type changes,
// the answers of the four kinds, the level rule, pictures kept through text edits, opening at
// a theme and document, the order of its lists, and the all-answers view.
#include "DBGrid.h"
#include "DBNumberEdit.h"
#include "DataSet.h"
#include "FbDatabase.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "Quest.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "ViewAllAns.h"
#include "dmMain.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

using dlg::Answer;
using Nav = DBNavigator::Button;

namespace {

// Columns of the item grid.
enum
{
    ColRazd = 2,
    ColGlava = 3,
    ColPara = 4,
    ColNumber = 5,
    ColType = 6,
    ColText = 7
};

QByteArray pictureBytes()
{
    QByteArray bytes(200 * 1024, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

QString item(int code, int level, int doc, int razd, int para, int number, int type,
             const QString& text)
{
    return QStringLiteral("insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                          "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, "
                          "QuestType, QuestText) values (%1, %2, 1, 1, %3, 1, %4, 1, %5, %6, %7, "
                          "'%8')")
        .arg(code)
        .arg(level)
        .arg(doc)
        .arg(razd)
        .arg(para)
        .arg(number)
        .arg(type)
        .arg(text);
}

QString answer(int item, int code, const QString& text, int correct, const QString& ansType)
{
    return QStringLiteral("insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, "
                          "Correct, AnsType) values (%1, 1, %2, '%3', %4, %5)")
        .arg(item)
        .arg(code)
        .arg(text)
        .arg(correct)
        .arg(ansType);
}

} // namespace

class TestQuestEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void numbering_data();
    void numbering();
    void refusedSaveKeepsTheEdit_data();
    void refusedSaveKeepsTheEdit();
    void typeChange_data();
    void typeChange();
    void answerNumbers();
    void sequenceNumberCollision();
    void choiceWarnings_data();
    void choiceWarnings();
    void numericEditAppendsTheAnswer();
    void refusedValueNamesItsCaption();
    void newItemStoresTheTypeShown_data();
    void newItemStoresTheTypeShown();
    void unfinishedMatchingRowIsDropped();
    void levelBelowCurLevelOffersInsertOnly();
    void pictureKeptThroughTextEdit();
    void postRefreshesCountsAndStaysOnTheItem();
    void countsAsStored();
    void listsKeepTheirOrderWhateverTheStorage();
    void deleteAsksAndRemovesTheItemOnly();
    void opensAtTheCurrentPair();
    void allAnswersView();

private:
    FreshDb m_fresh;
    QString m_path;
    QString m_address; // how the editor reaches the database: m_path, or through the server
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<ScriptedResponder> m_dialogs;
    QPointer<TfmQuest> m_form;

    TfmQuest* openEditor()
    {
        m_form = new TfmQuest(nullptr);
        m_form->show();
        return m_form;
    }
    DBGrid* items() { return drive::grid(m_form, "ehQuestList"); }
    // Makes the item current (the editor stands on theme 1 and document 1).
    int goTo(int code)
    {
        if (!m_form->dstQuest->locate(QStringLiteral("SYSQUESTCODE"), code))
            return -1;
        return m_form->dstQuest->currentRow();
    }
    QStringList stored(const QString& sql) { return testenv::selectRows(m_address, sql); }
    QStringList answersOf(int code)
    {
        return stored(QStringLiteral("select AnsCode, AnsText, Correct from Answer where "
                                     "SysQuestCode = %1 order by AnsCode")
                          .arg(code));
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& m : m_dialogs->messages())
            texts << m.caption + QStringLiteral(": ") + m.text;
        return texts;
    }
};

void TestQuestEditor::init()
{
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    m_address = m_path;
    testenv::execute(
        m_path,
        {"insert into Tema values (1, 1, 'Электробезопасность')",
         "insert into Tema values (2, 1, 'Пожарная безопасность')",
         "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Правила')",
         "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Инструкция')",
         "insert into TemaDoc values (1, 1, 1, 1)", "insert into TemaDoc values (1, 1, 2, 1)",
         "insert into TemaDoc values (2, 1, 2, 1)",
         // Address 1/1/1 holds the numbers 1, 2 and 7.
         item(10, 1, 1, 1, 1, 1, 1, "Выбор"), item(11, 1, 1, 1, 1, 2, 2, "Порядок"),
         item(12, 1, 1, 1, 1, 7, 3, "Пары"),
         // Address 1/1/2: a numeric item and one stored with type 0.
         item(13, 1, 1, 1, 2, 1, 4, "Число"), item(14, 1, 1, 1, 2, 2, 0, "Старый"),
         // Address 2/1/1: a picture; and an item of level 2.
         item(15, 1, 1, 2, 1, 1, 1, "С рисунком"), item(16, 2, 1, 2, 1, 2, 1, "Уровень 2"),
         answer(10, 1, "Верный", 1, "null"), answer(10, 2, "Неверный", 0, "null"),
         answer(11, 1, "Шаг 1", 0, "null"), answer(11, 2, "Шаг 2", 0, "null"),
         answer(11, 3, "Шаг 3", 0, "null"),
         // Stored out of their order.
         answer(12, 2, "Утв. 2", 2, "1"), answer(12, 1, "Утв. 1", 1, "1"),
         answer(12, 3, "Асс. 1", 1, "2"),
         "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, Correct, AnsNumber, Prec) "
         "values (13, 1, 1, 0, 3.5, 0.25)",
         answer(14, 1, "Первый", 1, "null"), "set generator GN_SYSQUESTCODE to 100"});
    {
        auto db = FreshDb::connect(m_path);
        testenv::execute(*db,
                         "update Quest set PictBody = :Body, PictFile = '.png' where "
                         "SysQuestCode = 15",
                         {{QStringLiteral("Body"), pictureBytes()}});
    }
    m_dm = std::make_unique<Tdm>();
    dm = m_dm.get();
    FreshDb::attach(dm->DB_BTZ, m_path);
    CurLevel = 1;
    CurTemaCode = CurTemaLevel = CurDocCode = CurDocLevel = 0;
    GotoCurTema = GotoCurDoc = false;
    m_dialogs = std::make_unique<ScriptedResponder>(true);
}

void TestQuestEditor::cleanup()
{
    delete m_form;
    delete fmViewAllAns;
    m_dialogs.reset();
    m_dm.reset();
}

// Each case edits an item (or inserts one with insert set) at address razd/1/para with the
// number typed, then posts. The item's number after the post, and whether the taken-number
// message came.
void TestQuestEditor::numbering_data()
{
    QTest::addColumn<int>("code"); // 0: a new item
    QTest::addColumn<int>("razd");
    QTest::addColumn<int>("para");
    QTest::addColumn<QString>("typed");    // empty: the number columns are not touched
    QTest::addColumn<bool>("cancelFirst"); // a number change cancelled before the edit
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("message");

    QTest::newRow("free number kept") << 0 << 1 << 1 << "5" << false << 5 << false;
    QTest::newRow("taken: largest + 1") << 0 << 1 << 1 << "2" << false << 8 << true;
    QTest::newRow("first of an empty address") << 0 << 3 << 1 << "9" << false << 1 << false;
    QTest::newRow("own number retyped") << 11 << 1 << 1 << "2" << false << 2 << false;
    QTest::newRow("moved to an empty address") << 11 << 4 << 1 << "2" << false << 1 << false;
    QTest::newRow("another's number") << 11 << 1 << 1 << "7" << false << 8 << true;
    QTest::newRow("untouched") << 12 << 1 << 1 << "" << false << 7 << false;
    QTest::newRow("cancelled change leaves no trace") << 12 << 1 << 1 << "" << true << 7 << false;
}

void TestQuestEditor::numbering()
{
    QFETCH(int, code);
    QFETCH(int, razd);
    QFETCH(int, para);
    QFETCH(QString, typed);
    QFETCH(bool, cancelFirst);
    QFETCH(int, expected);
    QFETCH(bool, message);

    openEditor();
    DBGrid* g = items();
    if (cancelFirst) {
        const int row = goTo(code);
        g->clickNavigatorButton(Nav::Edit);
        QVERIFY(drive::setCell(g, row, ColNumber, "1"));
        g->clickNavigatorButton(Nav::Cancel);
    }
    int row = 0;
    if (code == 0) {
        g->clickNavigatorButton(Nav::Insert);
        row = m_form->dstQuest->currentRow();
        QVERIFY(drive::setCell(g, row, ColText, "Новый"));
    } else {
        row = goTo(code);
        g->clickNavigatorButton(Nav::Edit);
        QVERIFY(drive::setCell(g, row, ColText, "Изменён"));
    }
    QVERIFY(g->editing());
    if (!typed.isEmpty()) {
        QVERIFY(drive::setCell(g, row, ColRazd, QString::number(razd)));
        QVERIFY(drive::setCell(g, row, ColGlava, "1"));
        QVERIFY(drive::setCell(g, row, ColPara, QString::number(para)));
        QVERIFY(drive::setCell(g, row, ColNumber, typed));
    }
    if (message)
        m_dialogs->answer(Answer::Ok);
    g->clickNavigatorButton(Nav::Post);

    QCOMPARE(m_dialogs->messages().size(), message ? 1 : 0);
    if (message)
        QCOMPARE(m_dialogs->lastMessage().text,
                 QStringLiteral("Для выбранных \"Раздела\", \"Главы\" и \"Параграфа\" тестовое "
                                "задание с № п/п %1 уже существует.\r\nАвтоматически "
                                "устанавливается доступный номер.")
                     .arg(typed));
    const int key = m_form->dstQuest->fieldByName("SYSQUESTCODE").asInteger();
    if (code != 0)
        QCOMPARE(key, code);
    QCOMPARE(stored(QStringLiteral("select RazdCode, ParaCode, QuestCode from Quest where "
                                   "SysQuestCode = %1")
                        .arg(key)),
             QStringList{QStringLiteral("%1/%2/%3").arg(razd).arg(para).arg(expected)});
    QVERIFY(!g->editing());
}

// A write the database refuses: its own message, the item still in edit as typed, nothing
// stored and nothing left in the cache; the answers of a type change are kept.
void TestQuestEditor::refusedSaveKeepsTheEdit_data()
{
    QTest::addColumn<bool>("lockRow");
    QTest::addColumn<bool>("server"); // the editor and the other user on the network server
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("cause");
    const QString held = QStringLiteral("Запись в это же время изменяет другой пользователь.");
    const QString conflict = QStringLiteral("update conflicts with concurrent update");
    QTest::newRow("text too long") << false << false << QString(4001, QChar(u'я'))
                                   << QStringLiteral("Текст длиннее, чем вмещает поле базы данных.")
                                   << QStringLiteral("string right truncation");
    QTest::newRow("row held by another attachment")
        << true << false << QStringLiteral("Новый текст") << held << conflict;
    QTest::newRow("row held by another user on the server")
        << true << true << QStringLiteral("Новый текст") << held << conflict;
}

void TestQuestEditor::refusedSaveKeepsTheEdit()
{
    QFETCH(bool, lockRow);
    QFETCH(bool, server);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QFETCH(QString, cause);
    if (server) {
        DODO_REQUIRE_FBSERVER();
        m_address = testenv::remoteConnectionString(m_path);
        dm->DB_BTZ->disconnect();
        FreshDb::attach(dm->DB_BTZ, m_address);
    }
    std::unique_ptr<testenv::RowLock> held;
    if (lockRow)
        held = std::make_unique<testenv::RowLock>(
            m_address, "update Quest set QuestText = 'Чужой' where SysQuestCode = 10");
    openEditor();
    DBGrid* g = items();
    const int row = goTo(10);
    g->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(g, row, ColText, text));
    QVERIFY(drive::setCell(g, row, ColType, "Послед."));
    m_dialogs->answer(Answer::Ok);
    g->clickNavigatorButton(Nav::Post);

    QCOMPARE(m_dialogs->messages().size(), 1);
    const dlg::MessageRequest shown = m_dialogs->lastMessage();
    QCOMPARE(shown.caption, QStringLiteral("Ошибка"));
    QCOMPARE(shown.icon, dlg::Icon::Error);
    // What was not done and why, then the database's own message.
    const QStringList paragraphs = shown.text.split("\r\n\r\n");
    QCOMPARE(paragraphs.first(), QStringLiteral("Запись не сохранена.\r\n") + reason);
    QVERIFY2(paragraphs.size() == 2 && paragraphs[1].contains(cause), qPrintable(shown.text));
    QCOMPARE(m_form->dstQuest->state(), data::DataSetBase::State::Edit);
    QVERIFY(g->editing());
    QCOMPARE(m_form->dstQuest->fieldByName("QUESTTEXT").asString(), text);
    QCOMPARE(m_form->dstQuest->fieldByName("QUESTTYPE").asInteger(), 2);
    QVERIFY(!m_form->dstQuest->updatesPending());
    held.reset();
    QCOMPARE(stored("select QuestText, QuestType from Quest where SysQuestCode = 10"),
             QStringList{"Выбор/1"});
    QCOMPARE(answersOf(10), QStringList({"1/Верный/1", "2/Неверный/0"}));

    // Once the write can go through, the same edit is saved and the type change applies.
    if (lockRow) {
        g->clickNavigatorButton(Nav::Post);
        QCOMPARE(stored("select QuestText, QuestType from Quest where SysQuestCode = 10"),
                 QStringList{"Новый текст/2"});
        QCOMPARE(answersOf(10), QStringList());
    }
}

// The type chosen in the grid and what becomes of the item's answers.
void TestQuestEditor::typeChange_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("post"); // otherwise cancelled
    QTest::addColumn<int>("storedType");
    QTest::addColumn<QStringList>("answers");

    QTest::newRow("choice to sequence, posted") << 10 << "Послед." << true << 2 << QStringList();
    QTest::newRow("choice to sequence, cancelled")
        << 10 << "Послед." << false << 1 << QStringList({"1/Верный/1", "2/Неверный/0"});
    QTest::newRow("stored 0 to choice")
        << 14 << "Выбор" << true << 0 << QStringList({"1/Первый/1"});
}

void TestQuestEditor::typeChange()
{
    QFETCH(int, code);
    QFETCH(QString, choice);
    QFETCH(bool, post);
    QFETCH(int, storedType);
    QFETCH(QStringList, answers);

    openEditor();
    DBGrid* g = items();
    const int row = goTo(code);
    QCOMPARE(g->cellParams(row, ColType).text, QStringLiteral("Выбор"));
    g->clickNavigatorButton(post ? Nav::Edit : Nav::Edit);
    QVERIFY(drive::setCell(g, row, ColType, choice));
    g->clickNavigatorButton(post ? Nav::Post : Nav::Cancel);

    QCOMPARE(
        stored(QStringLiteral("select QuestType from Quest where SysQuestCode = %1").arg(code)),
        QStringList{QString::number(storedType)});
    QCOMPARE(answersOf(code), answers);
    QCOMPARE(m_form->dstAnswer->recordCount(), int(answers.size()));

    // A new answer list in the new kind starts from number 1.
    if (answers.isEmpty()) {
        QVERIFY(drive::grid(m_form, "ehAnsSequence")->isVisible());
        QCOMPARE(m_form->findChild<QLabel*>("lbTZ")->text(),
                 QStringLiteral("Восстановление последовательности"));
        drive::grid(m_form, "ehAnsSequence")->clickNavigatorButton(Nav::Insert);
        QCOMPARE(m_form->dstAnswer->fieldByName("ANSCODE").asInteger(), 1);
    }
}

// Answers are numbered in the order they are added; a number freed in the middle makes the
// next answer take the largest + 1; statements and associations share one sequence.
void TestQuestEditor::answerNumbers()
{
    openEditor();
    goTo(11);
    DBGrid* sequence = drive::grid(m_form, "ehAnsSequence");
    QVERIFY(m_form->dstAnswer->locate("ANSCODE", 2));
    m_dialogs->answer(Answer::Yes);
    sequence->clickNavigatorButton(Nav::Delete);
    QCOMPARE(m_dialogs->lastMessage().text, QStringLiteral("Удалить\r\n\"Шаг 2\"?"));
    sequence->clickNavigatorButton(Nav::Insert);
    QVERIFY(drive::setCell(sequence, m_form->dstAnswer->currentRow(), 1, "Шаг 4"));
    sequence->clickNavigatorButton(Nav::Post);
    QCOMPARE(answersOf(11), QStringList({"1/Шаг 1/0", "3/Шаг 3/0", "4/Шаг 4/0"}));

    goTo(12);
    QVERIFY(m_form->findChild<QWidget*>("pnlEquivalent")->isVisible());
    DBGrid* associations = drive::grid(m_form, "ehAnsAssociative");
    associations->clickNavigatorButton(Nav::Insert);
    QVERIFY(drive::setCell(associations, m_form->dstAnsAssociative->currentRow(), 1, "Асс. 2"));
    QVERIFY(drive::setCell(associations, m_form->dstAnsAssociative->currentRow(), 2, "2"));
    associations->clickNavigatorButton(Nav::Post);
    QCOMPARE(stored("select AnsCode, AnsText, Correct, AnsType from Answer where "
                    "SysQuestCode = 12 order by AnsCode"),
             QStringList({"1/Утв. 1/1/1", "2/Утв. 2/2/1", "3/Асс. 1/1/2", "4/Асс. 2/2/2"}));
    QCOMPARE(m_dialogs->messages().size(), 1);
}

// A sequence number changed to another answer's moves to the largest + 1 with the message;
// its own number retyped stays.
void TestQuestEditor::sequenceNumberCollision()
{
    openEditor();
    goTo(11);
    DBGrid* sequence = drive::grid(m_form, "ehAnsSequence");
    QVERIFY(m_form->dstAnswer->locate("ANSCODE", 1));
    sequence->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(sequence, m_form->dstAnswer->currentRow(), 0, "1"));
    sequence->clickNavigatorButton(Nav::Post);
    QCOMPARE(m_dialogs->messages().size(), 0);

    QVERIFY(m_form->dstAnswer->locate("ANSCODE", 1));
    sequence->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(sequence, m_form->dstAnswer->currentRow(), 0, "3"));
    m_dialogs->answer(Answer::Ok);
    sequence->clickNavigatorButton(Nav::Post);
    QCOMPARE(m_dialogs->lastMessage().text,
             QStringLiteral("Для выбранного тестового задания, ответ с №п/п 3 уже "
                            "существует.\r\nАвтоматически устанавливается доступный номер."));
    QCOMPARE(answersOf(11), QStringList({"2/Шаг 2/0", "3/Шаг 3/0", "4/Шаг 1/0"}));
}

// The right/wrong check after an answer of a choice item is posted.
void TestQuestEditor::choiceWarnings_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("setup");   // run before the editor opens
    QTest::addColumn<QString>("correct"); // the value chosen for the first answer
    QTest::addColumn<QString>("warning");

    QTest::newRow("all right") << 10 << ""
                               << "Верно"
                               << "Не указано ни одного неверного ответа.";
    QTest::newRow("all wrong") << 10 << ""
                               << "Неверно"
                               << "Не указано ни одного верного ответа.";
    QTest::newRow("one answer") << 10
                                << "delete from Answer where SysQuestCode = 10 and AnsCode = 2"
                                << "Неверно"
                                << "";
    QTest::newRow("stored type 0") << 14
                                   << "insert into Answer (SysQuestCode, SysQuestLevel, "
                                      "AnsCode, AnsText, Correct) values (14, 1, 2, 'Второй', 0)"
                                   << "Неверно"
                                   << "";
}

void TestQuestEditor::choiceWarnings()
{
    QFETCH(int, code);
    QFETCH(QString, setup);
    QFETCH(QString, correct);
    QFETCH(QString, warning);
    if (!setup.isEmpty())
        testenv::execute(m_path, setup);
    openEditor();
    goTo(code);
    DBGrid* choices = drive::grid(m_form, "ehAnswerList");
    QVERIFY(choices->isVisible());
    // The second answer is the one changed, so that a first "Верно" is kept.
    QVERIFY(m_form->dstAnswer->locate("ANSCODE", code == 10 && correct == "Верно" ? 2 : 1));
    choices->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(choices, m_form->dstAnswer->currentRow(), 2, correct));
    if (!warning.isEmpty())
        m_dialogs->answer(Answer::Ok);
    choices->clickNavigatorButton(Nav::Post);
    QCOMPARE(messageTexts(),
             warning.isEmpty() ? QStringList() : QStringList{"Внимание!: " + warning});
}

// Edit on a numeric item without an answer row appends one, numbered 1.
void TestQuestEditor::numericEditAppendsTheAnswer()
{
    testenv::execute(m_path, "delete from Answer where SysQuestCode = 13");
    openEditor();
    goTo(13);
    QVERIFY(m_form->findChild<QWidget*>("pnlNumber")->isVisible());
    auto* number = m_form->findChild<DBNumberEdit*>("edAnsNumber");
    QVERIFY(number->isReadOnly());
    DBNavigator* nav = drive::child<DBNavigator>(m_form, "navNumber");
    QVERIFY(nav->buttonEnabled(Nav::Edit));
    nav->click(Nav::Edit);
    QCOMPARE(m_form->dstAnswer->state(), data::DataSetBase::State::Insert);
    QVERIFY(!number->isReadOnly());
    m_form->dstAnswer->fieldByName("ANSNUMBER").setAsFloat(12.5);
    m_form->dstAnswer->fieldByName("PREC").setAsFloat(0.5);
    nav->click(Nav::Post);
    QVERIFY(number->isReadOnly());
    QCOMPARE(stored("select AnsCode, AnsNumber, Prec from Answer where SysQuestCode = 13"),
             QStringList{"1/12.5/0.5"});
}

// Letters typed where a number belongs are refused with the caption the user sees: the
// item grid's column title, the numeric answer's label.
void TestQuestEditor::refusedValueNamesItsCaption()
{
    openEditor();
    DBGrid* g = items();
    goTo(10);
    g->clickNavigatorButton(Nav::Edit);
    g->setCurrentColumn(ColRazd);
    QVERIFY(drive::typeText(g, "ab1"));
    m_dialogs->answers({Answer::Ok, Answer::Ok});
    g->clickNavigatorButton(Nav::Post);
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->lastMessage().text,
             QStringLiteral("Недопустимое значение \"ab1\" для поля \"Раздел\": ожидается целое "
                            "число."));

    goTo(13);
    auto* number = m_form->findChild<DBNumberEdit*>("edAnsNumber");
    drive::child<DBNavigator>(m_form, "navNumber")->click(Nav::Edit);
    number->selectAll();
    QTest::keyClicks(number, "abc");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(m_dialogs->messages().size(), 2);
    QCOMPARE(m_dialogs->lastMessage().text,
             QStringLiteral("Недопустимое значение \"abc\" для поля \"Эталон\": ожидается число."));
    drive::child<DBNavigator>(m_form, "navNumber")->click(Nav::Cancel);
}

// A new item takes the type of the item current when it was inserted; where that is none
// (an empty document) or an item stored with 0, it is a choice item, stored as shown.
void TestQuestEditor::newItemStoresTheTypeShown_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<int>("current"); // the item current at the insert; 0: none
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::newRow("first of an empty document") << 2 << 0 << "Выбор" << 1;
    QTest::newRow("after an item stored with 0") << 1 << 14 << "Выбор" << 1;
    QTest::newRow("after a matching item") << 1 << 12 << "Соотв." << 3;
}

void TestQuestEditor::newItemStoresTheTypeShown()
{
    QFETCH(int, doc);
    QFETCH(int, current);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    openEditor();
    QVERIFY(m_form->dstTemaDoc->locate("DOCCODE", doc));
    if (current)
        goTo(current);
    DBGrid* g = items();
    g->clickNavigatorButton(Nav::Insert);
    const int row = m_form->dstQuest->currentRow();
    for (int column : {ColRazd, ColGlava, ColPara, ColNumber})
        QVERIFY(drive::setCell(g, row, column, "3"));
    QVERIFY(drive::setCell(g, row, ColText, "Новое"));
    g->clickNavigatorButton(Nav::Post);
    QCOMPARE(g->cellParams(m_form->dstQuest->currentRow(), ColType).text, shown);
    QCOMPARE(this->stored("select QuestType from Quest where QuestText = 'Новое'"),
             QStringList{QString::number(stored)});
}

// Entering one matching grid drops a new row of the other nobody typed into.
void TestQuestEditor::unfinishedMatchingRowIsDropped()
{
    openEditor();
    goTo(12);
    QCOMPARE(m_form->dstAnsStatement->recordCount(), 2);
    drive::grid(m_form, "ehAnsStatement")->clickNavigatorButton(Nav::Insert);
    QCOMPARE(m_form->dstAnsStatement->recordCount(), 3);
    emit drive::grid(m_form, "ehAnsAssociative")->gridEntered();
    QVERIFY(!m_form->dstAnsStatement->isEditing());
    QCOMPARE(m_form->dstAnsStatement->recordCount(), 2);
    QCOMPARE(stored("select count(*) from Answer where SysQuestCode = 12"), QStringList{"3"});
}

// Under CurLevel 2 a level-1 item offers insert only, its answers nothing and the numeric
// navigator no Edit; a level-2 item is editable.
void TestQuestEditor::levelBelowCurLevelOffersInsertOnly()
{
    CurLevel = 2;
    openEditor();
    DBGrid* g = items();
    goTo(13);
    QCOMPARE(g->allowedOperations(), DBGrid::Operations(DBGrid::Operation::Insert));
    for (const char* name : {"ehAnswerList", "ehAnsSequence", "ehAnsStatement", "ehAnsAssociative"})
        QCOMPARE(drive::grid(m_form, name)->allowedOperations(), DBGrid::Operations());
    QVERIFY(!drive::child<DBNavigator>(m_form, "navNumber")->visibleButtons().contains(Nav::Edit));
    QVERIFY(g->navigatorButtonEnabled(Nav::Insert));
    QVERIFY(!g->navigatorButtonEnabled(Nav::Edit));
    QVERIFY(!g->navigatorButtonEnabled(Nav::Delete));
    QVERIFY(g->cellParams(g->currentRow(), ColText).foreground.isValid());

    // The level-2 item of the second address.
    QVERIFY(m_form->dstQuest->locate("SYSQUESTCODE", 16));
    QVERIFY(g->navigatorButtonEnabled(Nav::Edit));
    QVERIFY(drive::grid(m_form, "ehAnswerList")
                ->allowedOperations()
                .testFlag(DBGrid::Operation::Insert));
    QVERIFY(!g->cellParams(g->currentRow(), ColText).foreground.isValid());
}

// The picture is neither read to show the grid nor overwritten by a text edit.
void TestQuestEditor::pictureKeptThroughTextEdit()
{
    openEditor();
    DBGrid* g = items();
    const int row = goTo(15);
    QCOMPARE(g->cellParams(row, 9).text, QString());
    g->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(g, row, ColText, "Новый текст"));
    g->clickNavigatorButton(Nav::Post);
    auto db = FreshDb::connect(m_path);
    const auto rows =
        testenv::selectValues(*db, "select QuestText, PictBody from Quest where SysQuestCode = 15");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0].toString(), QStringLiteral("Новый текст"));
    QVERIFY(rows[0][1].toByteArray() == pictureBytes());
}

// A theme counts every item of it, a document those of its pair; the documents of a theme shown
// anew count what is stored then.
void TestQuestEditor::countsAsStored()
{
    testenv::execute(m_path,
                     {"insert into Doc (DocCode, DocLevel, DocName) values (3, 1, 'Не в теме')",
                      "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                      "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode) values "
                      "(20, 1, 1, 1, 3, 1, 1, 1, 1, 1)"});
    openEditor();
    const auto counts = [](data::DataSet* ds) {
        QStringList shown;
        for (int row = 0; row < ds->recordCount(); ++row)
            shown << ds->valueAt(row, ds->fieldByName("QCNT").index()).toString();
        return shown;
    };
    QCOMPARE(counts(m_form->dstTema), (QStringList{"8", "0"}));
    QCOMPARE(counts(m_form->dstTemaDoc), (QStringList{"7", "0"}));

    testenv::execute(m_path, "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, "
                             "TemaLevel, DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, "
                             "QuestCode) values (21, 1, 2, 1, 2, 1, 1, 1, 1, 1)");
    m_form->dstTema->next();
    QCOMPARE(counts(m_form->dstTemaDoc), QStringList{"1"});
    m_form->dstTema->first();
    QCOMPARE(counts(m_form->dstTemaDoc), (QStringList{"7", "0"}));
}

// After a post the counts follow and the grid stays on the posted item.
void TestQuestEditor::postRefreshesCountsAndStaysOnTheItem()
{
    openEditor();
    DBGrid* g = items();
    QCOMPARE(m_form->dstTema->fieldByName("QCNT").asInteger(), 7);
    QCOMPARE(m_form->dstTemaDoc->fieldByName("QCNT").asInteger(), 7);
    g->clickNavigatorButton(Nav::Insert);
    const int row = m_form->dstQuest->currentRow();
    const int key = m_form->dstQuest->fieldByName("SYSQUESTCODE").asInteger();
    QCOMPARE(m_form->dstQuest->fieldByName("SYSQUESTLEVEL").asInteger(), 1);
    for (int col : {ColRazd, ColGlava, ColPara})
        QVERIFY(drive::setCell(g, row, col, "9"));
    // An empty number is refused with its message, and the row stays in insert.
    m_dialogs->answer(Answer::Ok);
    g->clickNavigatorButton(Nav::Post);
    QCOMPARE(m_dialogs->lastMessage().text,
             QStringLiteral("Поля \"Раздел\", \"Глава\", \"Параграф\" и \"№\" должны быть "
                            "заполнены."));
    QCOMPARE(m_form->dstQuest->state(), data::DataSetBase::State::Insert);
    QVERIFY(drive::setCell(g, row, ColNumber, "3"));
    g->clickNavigatorButton(Nav::Post);
    QCOMPARE(m_form->dstTema->fieldByName("QCNT").asInteger(), 8);
    QCOMPARE(m_form->dstTemaDoc->fieldByName("QCNT").asInteger(), 8);
    QCOMPARE(m_form->dstQuest->fieldByName("SYSQUESTCODE").asInteger(), key);
    QCOMPARE(m_form->dstQuest->recordCount(), 8);
    // The type of the item current when the insert began (the first, a choice item).
    QCOMPARE(stored(QStringLiteral("select QuestType, QuestCode from Quest where SysQuestCode = %1")
                        .arg(key)),
             QStringList{"1/1"});
}

// Themes by level and code, documents likewise and items by their address, whatever order the
// database keeps them in; a refresh and a post leave the rows where they are and the grid on
// its item, and the next reading of the items puts a moved one in its place.
void TestQuestEditor::listsKeepTheirOrderWhateverTheStorage()
{
    testenv::execute(m_path,
                     {"insert into Tema values (0, 2, 'Охрана труда')",
                      "insert into Tema values (0, 1, 'Общие')",
                      "insert into Doc (DocCode, DocLevel, DocName) values (0, 2, 'Приказ')",
                      "insert into Doc (DocCode, DocLevel, DocName) values (0, 1, 'Положение')",
                      "insert into TemaDoc values (1, 1, 0, 2)",
                      "insert into TemaDoc values (1, 1, 0, 1)",
                      // Document 2 of theme 1: stored from the last address to the first.
                      item(40, 1, 2, 3, 1, 1, 1, "Д"), item(41, 1, 2, 1, 2, 5, 1, "Г"),
                      item(42, 1, 2, 1, 2, 1, 1, "В"), item(43, 1, 2, 1, 1, 9, 1, "Б"),
                      item(44, 1, 2, 1, 1, 2, 1, "А")});
    openEditor();
    const auto column = [](data::DataSet* ds, const char* field) {
        QStringList values;
        for (int row = 0; row < ds->recordCount(); ++row)
            values << ds->valueAt(row, ds->fieldByName(QLatin1String(field)).index()).toString();
        return values;
    };
    QCOMPARE(column(m_form->dstTema, "TEMALEVEL") + column(m_form->dstTema, "TEMACODE"),
             (QStringList{"1", "1", "1", "2", "0", "1", "2", "0"}));
    QVERIFY(m_form->dstTema->locate(QStringLiteral("TEMACODE;TEMALEVEL"), {1, 1}));
    QCOMPARE(column(m_form->dstTemaDoc, "DOCLEVEL") + column(m_form->dstTemaDoc, "DOCCODE"),
             (QStringList{"1", "1", "1", "2", "0", "1", "2", "0"}));
    QVERIFY(m_form->dstTemaDoc->locate(QStringLiteral("DOCCODE;DOCLEVEL"), {2, 1}));
    QCOMPARE(column(m_form->dstQuest, "SYSQUESTCODE"), (QStringList{"44", "43", "42", "41", "40"}));

    DBGrid* g = items();
    QCOMPARE(goTo(42), 2);
    g->clickNavigatorButton(Nav::Refresh);
    QCOMPARE(m_form->dstQuest->fieldByName("SYSQUESTCODE").asInteger(), 42);
    QCOMPARE(m_form->dstQuest->currentRow(), 2);

    // Moved to the first address, the item keeps its row until the items are read again.
    g->clickNavigatorButton(Nav::Edit);
    QVERIFY(drive::setCell(g, 2, ColRazd, "0"));
    g->clickNavigatorButton(Nav::Post);
    QCOMPARE(stored("select RazdCode, QuestCode from Quest where SysQuestCode = 42"),
             QStringList{"0/1"});
    QCOMPARE(m_form->dstQuest->fieldByName("SYSQUESTCODE").asInteger(), 42);
    QCOMPARE(m_form->dstQuest->currentRow(), 2);
    QCOMPARE(column(m_form->dstQuest, "SYSQUESTCODE"), (QStringList{"44", "43", "42", "41", "40"}));
    QVERIFY(m_form->dstTemaDoc->locate(QStringLiteral("DOCCODE;DOCLEVEL"), {1, 1}));
    QVERIFY(m_form->dstTemaDoc->locate(QStringLiteral("DOCCODE;DOCLEVEL"), {2, 1}));
    QCOMPARE(column(m_form->dstQuest, "SYSQUESTCODE"), (QStringList{"42", "44", "43", "41", "40"}));
}

// A refused delete keeps the item; a confirmed one removes the Quest row.
void TestQuestEditor::deleteAsksAndRemovesTheItemOnly()
{
    openEditor();
    DBGrid* g = items();
    goTo(11);
    m_dialogs->answer(Answer::No);
    g->clickNavigatorButton(Nav::Delete);
    QCOMPARE(m_dialogs->lastMessage().text, QStringLiteral("Удалить вопрос\r\n\"Порядок\"?"));
    QCOMPARE(m_form->dstQuest->fieldByName("SYSQUESTCODE").asInteger(), 11);
    QCOMPARE(m_form->dstQuest->recordCount(), 7);
    m_dialogs->answer(Answer::Yes);
    g->clickNavigatorButton(Nav::Delete);
    QCOMPARE(stored("select count(*) from Quest where SysQuestCode = 11"), QStringList{"0"});
    QCOMPARE(m_form->dstQuest->fieldByName("SYSQUESTCODE").asInteger(), 12);
    QCOMPARE(m_form->dstTemaDoc->fieldByName("QCNT").asInteger(), 6);
}

// From the menu the editor starts at the first theme and document; ExecuteAt at the pair of
// the globals, consuming the flags.
void TestQuestEditor::opensAtTheCurrentPair()
{
    {
        drive::WhenModal check([](QWidget* form) {
            auto* editor = static_cast<TfmQuest*>(form);
            QCOMPARE(editor->dstTema->fieldByName("TEMACODE").asInteger(), 1);
            QCOMPARE(editor->dstTemaDoc->fieldByName("DOCCODE").asInteger(), 1);
            drive::click(form, "bExit");
        });
        TfmQuest::Execute(nullptr);
        QVERIFY(check.shown());
    }
    CurTemaCode = 1;
    CurTemaLevel = 1;
    CurDocCode = 2;
    CurDocLevel = 1;
    drive::WhenModal check([](QWidget* form) {
        auto* editor = static_cast<TfmQuest*>(form);
        QCOMPARE(editor->dstTemaDoc->fieldByName("DOCCODE").asInteger(), 2);
        QCOMPARE(editor->dstQuest->recordCount(), 0);
        drive::click(form, "bExit");
    });
    TfmQuest::ExecuteAt(nullptr);
    QVERIFY(check.shown());
    QVERIFY(!GotoCurTema && !GotoCurDoc);
    QVERIFY(!fmQuest);
}

// The view shows the panel of the item's type, answers by AnsCode, type 0 as choice.
void TestQuestEditor::allAnswersView()
{
    const auto show = [](int code, int type) {
        CurSysQuestCode = code;
        CurSysQuestLevel = 1;
        CurQuestType = type;
        TfmViewAllAns::ShowFor(nullptr);
        return fmViewAllAns.data();
    };
    const auto texts = [](DBGrid* g) {
        QStringList list;
        for (int row = 0; row < g->dataSet()->recordCount(); ++row)
            list << g->displayText(row, 0) + ' ' + g->displayText(row, 1);
        return list;
    };

    TfmViewAllAns* view = show(12, 3);
    QVERIFY(view->isVisible());
    QVERIFY(view->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(view->findChild<QLabel*>("lbAllAnsTZ")->text(),
             QStringLiteral("Установление соответствия"));
    QVERIFY(view->findChild<QWidget*>("pnlAllAnsEquivalent")->isVisible());
    QCOMPARE(texts(drive::grid(view, "ehAllAnsAnsStatement")),
             QStringList({"1 Утв. 1", "2 Утв. 2"}));
    QCOMPARE(texts(drive::grid(view, "ehAllAnsAnsAssociative")), QStringList({"3 Асс. 1"}));

    QCOMPARE(show(14, 0), view); // the one view, refreshed
    QVERIFY(!view->findChild<QWidget*>("pnlAllAnsEquivalent")->isVisible());
    QVERIFY(drive::grid(view, "ehAllAnswer")->isVisible());
    QCOMPARE(view->findChild<QLabel*>("lbAllAnsTZ")->text(), QStringLiteral("Множественный выбор"));
    QCOMPARE(texts(drive::grid(view, "ehAllAnswer")), QStringList({"1 Первый"}));

    show(11, 2);
    QVERIFY(drive::grid(view, "ehAllAnsSequence")->isVisible());
    QCOMPARE(drive::grid(view, "ehAllAnsSequence")->displayText(2, 1), QStringLiteral("Шаг 3"));
    QVERIFY(!drive::grid(view, "ehAllAnsSequence")->column(0).isVisible());

    show(13, 4);
    QVERIFY(view->findChild<QWidget*>("pnlAllAnsNumber")->isVisible());
    QCOMPARE(view->findChild<DBNumberEdit*>("edAllAnsNumber")->text().replace(',', '.'),
             QStringLiteral("3.5"));
    QCOMPARE(view->findChild<DBNumberEdit*>("edAllAnsPrec")->text().replace(',', '.'),
             QStringLiteral("0.25"));

    view->close();
    QTRY_VERIFY(!fmViewAllAns);
}

DODO_TEST_MAIN(TestQuestEditor)
#include "tst_QuestEditor.moc"
