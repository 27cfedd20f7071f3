// The content program's data module on a fresh question bank: new-row levels and generator
// values, the scroll globals, the apply pattern, the delete guards with their messages, the
// detail of the theme list, and the statements the other forms run.
#include "FbError.h"
#include "FbStatement.h"
#include "FreshDb.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "TestMain.h"
#include "dmMain.h"

#include <QCoreApplication>
#include <QTest>

using dlg::Answer;

namespace {

} // namespace

// Each private slot runs between init and cleanup, so every test starts on a new bank database and
// a new data module, with no answers queued and no messages recorded.
class TestDmMain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void themeWithItemsIsNotDeleted();
    void themeWithoutItemsAsks_data();
    void themeWithoutItemsAsks();
    void documentDelete_data();
    void documentDelete();
    void programmeDeleteAsksOnce();
    void newRowsTakeLevelAndGeneratorValue();
    void cancelledInsertUsesGeneratorValueUp();
    void scrollingSetsCurrentCodes();
    void postAppliesAndKeepsOtherDataSetsOpen();
    void failedApplyReportsAndCommitsNothing();
    void themeDocumentsFollowTheTheme();
    void programmeLinkDeleteRemovesTheRowRead();
    void linkStatementsRun();

private:
    FreshDb m_fresh;
    QString m_path;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<ScriptedResponder> m_dialogs;

    // Themes of dstTema in its order, as code/level.
    QStringList themes()
    {
        // Values are read by row and column index instead of scrolling, so the current row stays
        // where the test left it; after init and addNamesakes the list is "1/1", "2/1", "3/1",
        // "1/2".
        QStringList list;
        const int code = dm->dstTema->fieldByName("TemaCode").index();
        const int level = dm->dstTema->fieldByName("TemaLevel").index();
        for (int row = 0; row < dm->dstTema->recordCount(); ++row)
            list << dm->dstTema->valueAt(row, code).toString() + '/' +
                        dm->dstTema->valueAt(row, level).toString();
        return list;
    }
    // Namesakes of a level above: the codes of the theme and the document with items, and no
    // items of their own. Only a guard that counts by code and level lets them go.
    void addNamesakes()
    {
        // Theme 1 and document 1 already exist at level 1 with items; these rows reuse those codes
        // at level 2 with no items, so a guard that looked only at the code would wrongly treat
        // them as holding items.
        testenv::execute(m_path, {"insert into Tema values (1, 2, 'Тема уровня 2')",
                                  "insert into Doc (DocCode, DocLevel, DocName) values (1, 2, "
                                  "'Документ уровня 2')"});
    }
    // Reads the committed table over a separate connection, ordered by level and then code, which
    // matches the order themes() reports for the same rows.
    static QStringList storedThemes(const QString& path)
    {
        return testenv::selectRows(path, "select TemaCode, TemaLevel from Tema "
                                         "order by TemaLevel, TemaCode");
    }
};

void TestDmMain::init()
{
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    // Items 1/1 and 1/2 are both filed under theme 1 and document 1, and programme 1 links both;
    // theme 2 and document 2 have none. The generators are set so the next values handed out are
    // 11, 21 and 31.
    testenv::execute(
        m_path,
        {"insert into Tema values (1, 1, 'С вопросами')",
         "insert into Tema values (2, 1, 'Без вопросов')",
         "insert into Tema values (3, 1, 'Третья')",
         "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'С вопросами')",
         "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Пустой')",
         "insert into TemaDoc values (1, 1, 1, 1)", "insert into TemaDoc values (1, 1, 2, 1)",
         "insert into TemaDoc values (3, 1, 2, 1)",
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
         "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode) values (1, 1, 1, 1, 1, 1, "
         "1, 1, 1, 1)",
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
         "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode) values (1, 2, 1, 1, 1, 1, "
         "1, 1, 1, 2)",
         "insert into Programm values (1, 1, 1, 'Программа')",
         "insert into QuestProg values (1, 1, 1, 1)", "insert into QuestProg values (1, 1, 1, 2)",
         "set generator GN_TEMACODE to 10", "set generator GN_PROGCODE to 20",
         "set generator GN_DOCCODE to 30"});
    // The test owns the module through m_dm, while the module code and these tests reach it
    // through the global dm; cleanup checks that destroying the module leaves dm null.
    m_dm = std::make_unique<Tdm>();
    dm = m_dm.get();
    FreshDb::attach(dm->DB_BTZ, m_path);
    // New rows take this level, so tests that append rows see level 1 unless they change it first.
    CurLevel = 1;
    // The responder records every message box and gives the answers queued with answer() in order;
    // the tests compare both the texts and the count.
    m_dialogs = std::make_unique<ScriptedResponder>(true);
}

void TestDmMain::cleanup()
{
    // The responder is released before the module, then the global pointer is checked.
    m_dialogs.reset();
    m_dm.reset();
    QVERIFY(!dm);
}

void TestDmMain::themeWithItemsIsNotDeleted()
{
    // With the namesakes present, this shows that theme 1/1 is refused because it has items, not
    // because of its code alone.
    addNamesakes();
    // One Ok is queued for the single information box the refusal shows.
    m_dialogs->answer(Answer::Ok);
    dm->dstTema->open();
    QVERIFY(dm->dstTema->locate("TemaCode;TemaLevel", {1, 1}));
    // remove() still returns true here; the refusal shows only in the message and in the rows that
    // stay.
    QVERIFY(dm->dstTema->remove());
    QCOMPARE(m_dialogs->messages().size(), 1);
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    QCOMPARE(box.text,
             QStringLiteral("Нельзя удалить тему, так как она содержит несколько вопросов"));
    QCOMPARE(box.caption, QStringLiteral("Внимание!"));
    QCOMPARE(box.icon, dlg::Icon::Information);
    QCOMPARE(box.buttons, dlg::Buttons::Ok);
    // The theme comes back and the grid stands on it again.
    const QStringList all = {"1/1", "2/1", "3/1", "1/2"};
    QCOMPARE(themes(), all);
    QCOMPARE(dm->dstTema->fieldByName("TemaCode").asInteger(), 1);
    QVERIFY(!dm->dstTema->updatesPending());
    // After a refused delete the saved bookmark global is left null.
    QVERIFY(SavedBookmark.isNull());
    QCOMPARE(storedThemes(m_path), all);
}

void TestDmMain::themeWithoutItemsAsks_data()
{
    QTest::addColumn<QString>("theme"); // code/level
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes deletes") << "2/1"
                                 << "Без вопросов" << true;
    QTest::newRow("no keeps") << "2/1"
                              << "Без вопросов" << false;
    // Theme 1/2 shares code 1 with a theme that has items, yet has none itself, so it must get the
    // ordinary question and be deleted on Yes.
    QTest::newRow("namesake of a theme with items") << "1/2"
                                                    << "Тема уровня 2" << true;
}

void TestDmMain::themeWithoutItemsAsks()
{
    QFETCH(QString, theme);
    QFETCH(QString, name);
    QFETCH(bool, yes);
    addNamesakes();
    // Exactly one answer is queued because a theme without items asks only once.
    m_dialogs->answer(yes ? Answer::Yes : Answer::No);
    dm->dstTema->open();
    // For example "2/1" splits into code 2 and level 1.
    QVERIFY(dm->dstTema->locate("TemaCode;TemaLevel",
                                {theme.section('/', 0, 0).toInt(), theme.section('/', 1).toInt()}));
    QVERIFY(dm->dstTema->remove());
    QCOMPARE(m_dialogs->messages().size(), 1);
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    QCOMPARE(box.text, QStringLiteral("Удалить \"") + name + QStringLiteral("\"?"));
    QCOMPARE(box.caption, QStringLiteral("Внимание!"));
    QCOMPARE(box.icon, dlg::Icon::Question);
    QCOMPARE(box.buttons, dlg::Buttons::YesNo);
    // No is the default button, so pressing Enter without a choice keeps the theme.
    QVERIFY(box.defaultButton == dlg::DefaultButton::Negative);
    QStringList left = {"1/1", "2/1", "3/1", "1/2"};
    if (yes)
        left.removeOne(theme);
    QCOMPARE(themes(), left);
    QCOMPARE(storedThemes(m_path), left);
}

// A document with items first gets a Stop-icon warning and then the ordinary question, and a No at
// either step keeps it; a document without items, including the level-2 namesake, gets only the
// question.
void TestDmMain::documentDelete_data()
{
    QTest::addColumn<int>("doc");
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("questions"); // the texts asked, in order
    QTest::addColumn<QList<dlg::Icon>>("icons");
    QTest::addColumn<bool>("deleted");
    const QString stop = "Документ содержит тестовые задания.\r\nВсе тестовые задания будут "
                         "удалены.\r\nВсе равно удалить?";
    const QString withItems = "Удалить\r\n\"С вопросами\"?";
    const dlg::Icon S = dlg::Icon::Stop;
    const dlg::Icon Q = dlg::Icon::Question;
    QTest::newRow("items: yes, yes")
        << 1 << 1 << QList<Answer>{Answer::Yes, Answer::Yes} << QStringList{stop, withItems}
        << QList<dlg::Icon>{S, Q} << true;
    QTest::newRow("items: no") << 1 << 1 << QList<Answer>{Answer::No} << QStringList{stop}
                               << QList<dlg::Icon>{S} << false;
    QTest::newRow("items: yes, no")
        << 1 << 1 << QList<Answer>{Answer::Yes, Answer::No} << QStringList{stop, withItems}
        << QList<dlg::Icon>{S, Q} << false;
    QTest::newRow("empty: yes") << 2 << 1 << QList<Answer>{Answer::Yes}
                                << QStringList{"Удалить\r\n\"Пустой\"?"} << QList<dlg::Icon>{Q}
                                << true;
    QTest::newRow("namesake of a document with items: yes")
        << 1 << 2 << QList<Answer>{Answer::Yes} << QStringList{"Удалить\r\n\"Документ уровня 2\"?"}
        << QList<dlg::Icon>{Q} << true;
}

void TestDmMain::documentDelete()
{
    QFETCH(int, doc);
    QFETCH(int, level);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QList<dlg::Icon>, icons);
    QFETCH(bool, deleted);
    addNamesakes();
    // Answers are queued before remove() because the boxes are shown during that call.
    for (Answer a : answers)
        m_dialogs->answer(a);
    dm->dstDoc->open();
    QVERIFY(dm->dstDoc->locate("DocCode;DocLevel", {doc, level}));
    dm->dstDoc->remove();
    QStringList asked;
    QList<dlg::Icon> shown;
    for (const dlg::MessageRequest& box : m_dialogs->messages()) {
        asked << box.text;
        shown << box.icon;
        QCOMPARE(box.buttons, dlg::Buttons::YesNo);
        QCOMPARE(box.caption, QStringLiteral("Внимание!"));
    }
    QCOMPARE(asked, questions);
    QCOMPARE(shown, icons);
    // addNamesakes brings the documents to three, so a delete leaves 2 in the dataset and 3 remain
    // otherwise.
    QCOMPARE(dm->dstDoc->recordCount(), deleted ? 2 : 3);
    QCOMPARE(testenv::selectRows(m_path,
                                 QStringLiteral("select count(*) from Doc where DocCode = %1 and "
                                                "DocLevel = %2")
                                     .arg(doc)
                                     .arg(level))
                 .first(),
             deleted ? QStringLiteral("0") : QStringLiteral("1"));
}

// Programme 1 still has two item links, yet the delete asks only one question and removes it from
// both the dataset and the table.
void TestDmMain::programmeDeleteAsksOnce()
{
    m_dialogs->answer(Answer::Yes);
    dm->dstProg->open();
    dm->dstProg->remove();
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->lastMessage().text, QStringLiteral("Удалить\r\n\"Программа\"?"));
    QVERIFY(dm->dstProg->isEmpty());
    QVERIFY(testenv::selectRows(m_path, "select ProgCode from Programm").isEmpty());
}

// With CurLevel at 2, appended rows take level 2, and each code is the generator's next value: 10
// gives 11, 30 gives 31, 20 gives 21.
void TestDmMain::newRowsTakeLevelAndGeneratorValue()
{
    CurLevel = 2;
    dm->dstTema->open();
    dm->dstTema->append();
    QCOMPARE(dm->dstTema->fieldByName("TemaLevel").asInteger(), 2);
    QCOMPARE(dm->dstTema->fieldByName("TemaCode").asInteger(), 11);
    dm->dstTema->fieldByName("TemaName").setAsString("Новая");
    dm->dstTema->post(); // applied and committed at once, counted by the refresh
    // The refresh after the post counts the items of the new theme, which has none.
    QCOMPARE(dm->dstTema->fieldByName("qCnt").asInteger(), 0);
    QCOMPARE(testenv::selectRows(
                 m_path, "select TemaCode, TemaLevel, TemaName from Tema where TemaLevel = 2"),
             QStringList({"11/2/Новая"}));

    // The document row is cancelled, but 31 was still drawn from its generator.
    dm->dstDoc->open();
    dm->dstDoc->append();
    QCOMPARE(dm->dstDoc->fieldByName("DocLevel").asInteger(), 2);
    QCOMPARE(dm->dstDoc->fieldByName("DocCode").asInteger(), 31);
    dm->dstDoc->cancel();
    dm->dstProg->open();
    dm->dstProg->append();
    QCOMPARE(dm->dstProg->fieldByName("ProgLevel").asInteger(), 2);
    QCOMPARE(dm->dstProg->fieldByName("ProgCode").asInteger(), 21);
}

// The code drawn for a cancelled insert is not returned: 21 is lost, the next append gets 22, and
// the table holds only programmes 1 and 22.
void TestDmMain::cancelledInsertUsesGeneratorValueUp()
{
    dm->dstProg->open();
    dm->dstProg->append();
    QCOMPARE(dm->dstProg->fieldByName("ProgCode").asInteger(), 21);
    dm->dstProg->fieldByName("ProgName").setAsString("Отменённая");
    dm->dstProg->cancel();
    // The cancelled row leaves only programme 1 and nothing waiting to be applied.
    QCOMPARE(dm->dstProg->recordCount(), 1);
    QVERIFY(!dm->dstProg->updatesPending());
    dm->dstProg->append();
    QCOMPARE(dm->dstProg->fieldByName("ProgCode").asInteger(), 22);
    dm->dstProg->fieldByName("ProgName").setAsString("Вторая");
    dm->dstProg->post();
    QCOMPARE(testenv::selectRows(m_path,
                                 "select ProgCode, ProgLevel, ProgName from Programm order by 1"),
             QStringList({"1/1/Программа", "22/1/Вторая"}));
}

// CurTemaCode follows the current theme on open, on each next() and on locate(); CurDocCode
// follows the current document in the same way, so last() on the two documents gives 2.
void TestDmMain::scrollingSetsCurrentCodes()
{
    dm->dstTema->open();
    QCOMPARE(CurTemaCode, 1);
    QList<int> seen;
    while (!dm->dstTema->eof()) {
        seen << CurTemaCode;
        dm->dstTema->next();
    }
    QCOMPARE(seen, (QList<int>{1, 2, 3}));
    dm->dstTema->locate("TemaCode", 2);
    QCOMPARE(CurTemaCode, 2);

    dm->dstDoc->open();
    dm->dstDoc->last();
    QCOMPARE(CurDocCode, 2);
}

// A post on one dataset applies and commits its change without closing the other datasets or
// moving them: the documents stay on row 2 and the themes on row 3.
void TestDmMain::postAppliesAndKeepsOtherDataSetsOpen()
{
    dm->dstTema->open();
    dm->dstDoc->open();
    dm->dstProg->open();
    dm->dstDoc->last();
    // Row 3 is theme 3, so the rename is checked by code 3 in the table.
    dm->dstTema->setRecNo(3);
    dm->dstTema->edit();
    dm->dstTema->fieldByName("TemaName").setAsString("Переименована");
    QVERIFY(dm->dstTema->post());
    QCOMPARE(testenv::selectRows(m_path, "select TemaName from Tema where TemaCode = 3"),
             QStringList({"Переименована"}));
    QVERIFY(dm->dstDoc->active() && dm->dstProg->active());
    QCOMPARE(dm->dstDoc->recNo(), 2);
    QCOMPARE(dm->dstTema->recNo(), 3);
    dm->dstDoc->first();
    QCOMPARE(dm->dstDoc->fieldByName("DocName").asString(), QStringLiteral("С вопросами"));

    // A cancelled edit rolls back with the context kept: nothing written, nothing closed.
    dm->dstTema->edit();
    dm->dstTema->fieldByName("TemaName").setAsString("Не сохранится");
    dm->dstTema->cancel();
    QCOMPARE(dm->dstTema->fieldByName("TemaName").asString(), QStringLiteral("Переименована"));
    QVERIFY(dm->IBTransaction1->active() && dm->dstDoc->active());
}

// A refused write leaves nothing in the transaction and keeps what was typed, in the new row,
// to be posted again.
void TestDmMain::failedApplyReportsAndCommitsNothing()
{
    dm->dstTema->open();
    dm->dstTema->append();
    // The unique key rejects the insert when it is applied, so post() throws instead of returning.
    dm->dstTema->fieldByName("TemaCode").setAsInteger(1); // the key of an existing theme
    dm->dstTema->fieldByName("TemaName").setAsString("Дубликат");
    try {
        dm->dstTema->post();
        QFAIL("the duplicate key was stored");
    } catch (const fb::ServerError& e) {
        QCOMPARE(e.code(), fb::codes::UniqueViolation);
    }
    // The row stays in insert mode with the typed name, so the user can correct the key and post
    // again.
    QCOMPARE(dm->dstTema->state(), data::DataSetBase::State::Insert);
    QCOMPARE(dm->dstTema->fieldByName("TemaName").asString(), QStringLiteral("Дубликат"));
    QVERIFY(!dm->dstTema->updatesPending());
    // Four rows are counted: the three read from the table and the one still being inserted.
    QCOMPARE(dm->dstTema->recordCount(), 4);
    QVERIFY(dm->IBTransaction1->active());
    // The table still holds only the three themes from init.
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Tema").first(), QStringLiteral("3"));
    dm->IBTransaction1->commitRetaining(); // and nothing of it reached the transaction
    QCOMPARE(testenv::selectRows(m_path, "select TemaName from Tema where TemaCode = 1"),
             QStringList({"С вопросами"}));

    // With a free key, the same row posts and is stored under the name typed before the failure.
    dm->dstTema->fieldByName("TemaCode").setAsInteger(40);
    QVERIFY(dm->dstTema->post());
    QCOMPARE(testenv::selectRows(m_path, "select TemaName from Tema where TemaCode = 40"),
             QStringList({"Дубликат"}));
}

// dstTemaDoc is a detail of dstTema: on each theme it holds only that theme's links, which in init
// are documents 1 and 2 for theme 1, none for theme 2 and document 2 for theme 3.
void TestDmMain::themeDocumentsFollowTheTheme()
{
    dm->dstTema->open();
    dm->dstTemaDoc->open();
    QStringList seen;
    for (dm->dstTema->first(); !dm->dstTema->eof(); dm->dstTema->next()) {
        QStringList docs;
        for (int row = 0; row < dm->dstTemaDoc->recordCount(); ++row) {
            QCOMPARE(dm->dstTemaDoc->valueAt(row, dm->dstTemaDoc->fieldByName("TemaCode").index())
                         .toInt(),
                     CurTemaCode);
            docs << dm->dstTemaDoc->valueAt(row, dm->dstTemaDoc->fieldByName("DocCode").index())
                        .toString();
        }
        docs.sort();
        seen << QStringLiteral("%1:%2").arg(CurTemaCode).arg(docs.join(','));
    }
    QCOMPARE(seen, QStringList({"1:1,2", "2:", "3:2"}));
    // The detail runs in IBTransaction2, not in the transaction of the theme list.
    QCOMPARE(dm->dstTemaDoc->transaction(), dm->IBTransaction2);
}

// Removing a link that was changed in the cache first removes the row as it was read, not a
// row that happens to carry the changed key.
void TestDmMain::programmeLinkDeleteRemovesTheRowRead()
{
    // Programme 1/1 has two item links, 1/1 and 1/2.
    dm->dstPQ->setParam("ProgCode", 1);
    dm->dstPQ->setParam("ProgLevel", 1);
    dm->dstPQ->open();
    QCOMPARE(dm->dstPQ->recordCount(), 2);
    QVERIFY(dm->dstPQ->locate("SysQuestCode;SysQuestLevel", {1, 1}));
    dm->dstPQ->edit();
    // After this edit the cached row carries the key 1/2, the same key as the other link.
    dm->dstPQ->fieldByName("SysQuestLevel").setAsInteger(2);
    dm->dstPQ->post();
    // The delete must find the row by the keys it was read with (1/1). Matched by its changed key
    // 1/2, it would remove the other link, and the check below would fail.
    dm->dstPQ->remove();
    dm->dstPQ->applyUpdates();
    dm->IBTransaction2->commit();
    QVERIFY(!dm->dstPQ->active()); // a full commit closes the datasets of the transaction
    QCOMPARE(testenv::selectRows(m_path, "select SysQuestCode, SysQuestLevel from QuestProg"),
             QStringList({"1/2"}));
}

void TestDmMain::linkStatementsRun()
{
    // Programme 2 receives the moved link; task 5 belongs to programme 1/1 and has two task-list
    // rows, of which only one matches the delete's parameters below.
    testenv::execute(m_path, {"insert into Programm values (2, 1, 2, 'Вторая')",
                              "insert into Task (TaskCode, ProgCode, ProgLevel) values (5, 1, 1)",
                              "insert into TaskList values (5, 1, 1, 1, 1, 3, 0)",
                              "insert into TaskList values (5, 1, 1, 2, 1, 1, 0)"});
    // The programmes of item 1/1: its link moves to programme 2 (modify with the old keys,
    // then the refresh reads it back), committed like the forms do.
    dm->dstQP->setParam("SysQuestCode", 1);
    dm->dstQP->setParam("SysQuestLevel", 1);
    dm->dstQP->open();
    QCOMPARE(dm->dstQP->recordCount(), 1);
    dm->dstQP->edit();
    dm->dstQP->fieldByName("ProgCode").setAsInteger(2);
    dm->dstQP->post();
    // The change is applied and committed in one call, the way the forms save it.
    data::applyAndCommit(*dm->dstQP);

    // Counts the items of programme 1/1 under theme 1/1 and document 1/1; after the move only item
    // 1/2 remains, so the count is 1.
    dm->dstQuestProgCnt->setParam("ProgCode", 1);
    dm->dstQuestProgCnt->setParam("ProgLevel", 1);
    dm->dstQuestProgCnt->setParam("TemaCode", 1);
    dm->dstQuestProgCnt->setParam("TemaLevel", 1);
    dm->dstQuestProgCnt->setParam("DocCode", 1);
    dm->dstQuestProgCnt->setParam("DocLevel", 1);
    dm->dstQuestProgCnt->open();
    QCOMPARE(dm->dstQuestProgCnt->fieldByName("qCnt").asInteger(), 1); // 1/2 is left
    // The count dataset refuses edit() with a data::Error.
    QVERIFY_THROWS_EXCEPTION(data::Error, dm->dstQuestProgCnt->edit());
    dm->dstQuestProgCnt->close();

    // Together with DocCode set below, all six parameters are 1, and exactly one task-list row
    // matches them.
    for (const char* name : {"ProgCode", "ProgLevel", "TemaCode", "TemaLevel", "DocLevel"})
        dm->qTaskListDel->setParam(name, 1);
    dm->qTaskListDel->setParam("DocCode", 1);
    dm->qTaskListDel->execute();
    QCOMPARE(dm->qTaskListDel->rowsAffected(), 1);
    // The separate reader sees the delete only after IBTransaction2 commits.
    dm->IBTransaction2->commit();
    QCOMPARE(testenv::selectRows(m_path, "select DocCode from TaskList"), QStringList({"2"}));
    // Programme 1 keeps item 1 at level 2, and the moved link now joins programme 2 to item 1 at
    // level 1.
    QCOMPARE(testenv::selectRows(m_path,
                                 "select ProgCode, SysQuestCode, SysQuestLevel from QuestProg "
                                 "order by 1, 3"),
             QStringList({"1/1/2", "2/1/1"}));
}

DODO_TEST_MAIN(TestDmMain)
#include "tst_dmMain.moc"
