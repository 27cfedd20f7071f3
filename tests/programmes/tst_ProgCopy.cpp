// Copying item sets between programmes, driven through the main menu on a fresh question
// bank with scripted boxes; QuestProg is read over a connection of its own.
#include "TestMain.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "MembershipFixture.h"
#include "ProgCopy.h"
#include "SqlRows.h"

#include <QAction>
#include <QTest>

class TestProgCopy : public QObject
{
    Q_OBJECT
    mrows::Forms m;

    static void onForm(const std::function<void(QWidget*)>& action)
    {
        mrows::Forms::open("nTrainingProgCopyTaskSet", action);
    }
    QStringList links(int prog)
    {
        return testenv::selectRows(m.path, QStringLiteral("select SysQuestCode from QuestProg "
                                                          "where ProgCode = %1 order by 1")
                                               .arg(prog));
    }
    static data::DataSetBase* list(QWidget* form, const char* grid)
    {
        return mrows::Forms::list(form, grid);
    }
    static QVariantList keys(QWidget* form, const char* grid, const char* field)
    {
        return mrows::Forms::column(form, grid, field);
    }
    static QVariant current(QWidget* form, const char* grid, const char* field)
    {
        return list(form, grid)->fieldByName(QLatin1String(field)).value();
    }
    // Puts the source on P and its lists on theme and document (0: leave them), the target
    // on Q.
    static void choose(QWidget* form, int tema, int doc)
    {
        QVERIFY(list(form, "ehProgFrom")->locate("ProgCode;ProgLevel", {mrows::P, 2}));
        QVERIFY(list(form, "ehProgTo")->locate("ProgCode;ProgLevel", {mrows::Q, 2}));
        if (tema)
            QVERIFY(list(form, "ehTemaFrom")->locate("TemaCode;TemaLevel", {tema, 1}));
        if (doc)
            QVERIFY(list(form, "ehDocFrom")->locate("DocCode;DocLevel", {doc, 1}));
    }

private slots:
    void init() { m.start(); }
    void cleanup() { m.stop(); }

    void targetsAreOtherProgrammesOfTheLevel();
    void copy_data();
    void copy();
    void failingCopyStoresNothing();
    void noTargetIsRefused();
};

// The target list offers the programmes of CurLevel other than the source, following it.
void TestProgCopy::targetsAreOtherProgrammesOfTheLevel()
{
    onForm([&](QWidget* form) {
        QCOMPARE(form->windowTitle(),
                 QStringLiteral("Копирование наборов заданий между программами"));
        QCOMPARE(keys(form, "ehProgFrom", "ProgCode"),
                 (QVariantList{mrows::P, mrows::Q, mrows::R, mrows::S}));
        const struct
        {
            int source, level;
            QVariantList targets;
        } cases[] = {{mrows::P, 2, {mrows::Q}},
                     {mrows::Q, 2, {mrows::P}},
                     {mrows::R, 3, {mrows::P, mrows::Q}},
                     {mrows::S, 1, {mrows::P, mrows::Q}}};
        for (const auto& c : cases) {
            QVERIFY(list(form, "ehProgFrom")->locate("ProgCode;ProgLevel", {c.source, c.level}));
            QCOMPARE(keys(form, "ehProgTo", "ProgCode"), c.targets);
        }
        // The theme and document lists follow their programmes.
        QVERIFY(list(form, "ehProgFrom")->locate("ProgCode;ProgLevel", {mrows::P, 2}));
        QCOMPARE(keys(form, "ehTemaFrom", "TemaCode"), (QVariantList{1, 2}));
        QCOMPARE(keys(form, "ehTemaTo", "TemaCode"), (QVariantList{1}));
        QVERIFY(list(form, "ehTemaFrom")->locate("TemaCode;TemaLevel", {1, 1}));
        QCOMPARE(keys(form, "ehDocFrom", "DocCode"), (QVariantList{1, 2}));
        QCOMPARE(keys(form, "ehDocFrom", "QCNT"), (QVariantList{1, 2}));
        QCOMPARE(keys(form, "ehDocTo", "QCNT"), (QVariantList{2}));
    });
}

void TestProgCopy::copy_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tema");
    QTest::addColumn<int>("doc");
    QTest::addColumn<QStringList>("target");
    QTest::newRow("all themes") << "bCopyAllTem" << 2 << 1 << QStringList{"1", "2", "3", "4", "5"};
    QTest::newRow("one theme") << "bCopyTem" << 1 << 2 << QStringList{"1", "2", "3", "4"};
    QTest::newRow("one document") << "bCopyDoc" << 2 << 1 << QStringList{"1", "2", "5"};
}

// A copy adds the source's items the target lacks in the chosen scope; a repeat adds
// nothing; the counts follow and every list stands on the row it showed.
void TestProgCopy::copy()
{
    QFETCH(QString, button);
    QFETCH(int, tema);
    QFETCH(int, doc);
    QFETCH(QStringList, target);
    ScriptedResponder dialogs(true);
    onForm([&](QWidget* form) {
        choose(form, tema, doc);
        for (int press = 0; press < 2; ++press) {
            drive::click(form, button.toLatin1().constData());
            QCOMPARE(links(mrows::Q), target);
            QCOMPARE(links(mrows::P), (QStringList{"1", "3", "4", "5"}));
            QVERIFY(form->isEnabled());
            QCOMPARE(current(form, "ehProgFrom", "ProgCode").toInt(), int(mrows::P));
            QCOMPARE(current(form, "ehProgTo", "ProgCode").toInt(), int(mrows::Q));
            QCOMPARE(current(form, "ehProgTo", "QCNT").toInt(), target.size());
            QCOMPARE(current(form, "ehTemaFrom", "TemaCode").toInt(), tema);
            QCOMPARE(current(form, "ehDocFrom", "DocCode").toInt(), doc);
            // The target's themes hold what it has now.
            QCOMPARE(keys(form, "ehTemaTo", "TemaCode"),
                     target.contains("5") ? QVariantList({1, 2}) : QVariantList({1}));
        }
        QVERIFY(dialogs.messages().isEmpty());
    });
    QVERIFY(!dm->dstPQ->active());
}

// Another attachment holds an uncommitted link of the target to item 5: the copy of every
// theme fails halfway, stores nothing, shows the database's error and leaves the form
// usable on its rows; once the other attachment lets go the same copy succeeds.
void TestProgCopy::failingCopyStoresNothing()
{
    ScriptedResponder dialogs(true);
    onForm([&](QWidget* form) {
        choose(form, 2, 1);
        auto held = std::make_unique<testenv::RowLock>(
            m.path, QStringLiteral("insert into QuestProg values (2, 2, 5, 1)"));
        dialogs.answer(dlg::Answer::Ok);
        drive::click(form, "bCopyAllTem");
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Ошибка"));
        QVERIFY(dialogs.lastMessage().text.contains("QUESTPROG"));
        QVERIFY(form->isEnabled());
        QVERIFY(!dm->dstPQ->active());
        QVERIFY(!dm->IBTransaction2->active());
        held.reset();
        QCOMPARE(links(mrows::Q), (QStringList{"1", "2"}));
        QCOMPARE(current(form, "ehProgTo", "ProgCode").toInt(), int(mrows::Q));
        QCOMPARE(current(form, "ehTemaFrom", "TemaCode").toInt(), 2);

        drive::click(form, "bCopyAllTem");
        QCOMPARE(links(mrows::Q), (QStringList{"1", "2", "3", "4", "5"}));
    });
}

// With no target programme (no other programme of the level) nothing is written.
void TestProgCopy::noTargetIsRefused()
{
    testenv::execute(m.path, QStringList{"delete from Programm where ProgCode = 2"});
    ScriptedResponder dialogs(true);
    onForm([&](QWidget* form) {
        QVERIFY(list(form, "ehProgFrom")->locate("ProgCode;ProgLevel", {mrows::P, 2}));
        QVERIFY(list(form, "ehProgTo")->isEmpty());
        for (const char* button : {"bCopyAllTem", "bCopyTem", "bCopyDoc"}) {
            dialogs.answer(dlg::Answer::Ok);
            drive::click(form, button);
            QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
            QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Information);
        }
    });
    QCOMPARE(testenv::selectRows(m.path, "select count(*) from QuestProg"), QStringList{"5"});
}

DODO_TEST_MAIN(TestProgCopy)
#include "tst_ProgCopy.moc"
