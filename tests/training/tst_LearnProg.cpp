#include "TestMain.h"
#include "TrainingFixture.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "HtmlView.h"
#include "LearnProg.h"
#include "PictCache.h"
#include "ProgList.h"
#include "SqlRows.h"
#include "TrainerProgList.h"
#include "ViewLib.h"
#include "ViewPict.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTest>

namespace {

// "code/level" of every row of a dataset, with its qCnt when it has one.
QStringList rows(data::DataSet* ds, const char* code, const char* level)
{
    QStringList out;
    const data::Field* count = ds->findField(QStringLiteral("QCNT"));
    for (int r = 0; r < ds->recordCount(); ++r) {
        QString row = ds->valueAt(r, ds->fieldByName(QLatin1String(code)).index()).toString() +
                      QLatin1Char('/') +
                      ds->valueAt(r, ds->fieldByName(QLatin1String(level)).index()).toString();
        if (count)
            row += QLatin1Char(':') + ds->valueAt(r, count->index()).toString();
        out << row;
    }
    return out;
}

} // namespace

// Training by programme over the small bank of TrainingFixture: the programme list's choice
// and the themes, documents and questions of the chosen programme.
class TestLearnProg : public QObject
{
    Q_OBJECT
    std::unique_ptr<TrainingFixture> f;

    // The form of a programme, as "Выбрать" leaves it: created, not yet shown.
    TfmLearnProg* learn(int code, int level)
    {
        CurProgCode = code;
        CurProgLevel = level;
        fmLearnProg = new TfmLearnProg(nullptr, QString());
        return fmLearnProg;
    }

private slots:
    void init()
    {
        f = std::make_unique<TrainingFixture>();
        f->connectBank();
        f->makeLibrary();
    }
    void cleanup()
    {
        delete fmLearnProg;
        f.reset();
    }

    // Themes and documents hold only the programme's items, matched on both key halves, and
    // their counts add up; a linked document without items of the programme is left out.
    void themesDocumentsAndQuestions_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("prog");
        QTest::addColumn<QStringList>("themes");
        QTest::addColumn<QStringList>("docsOfFirst");
        QTest::addColumn<QStringList>("questsOfFirst");
        QTest::newRow("level 1") << 1 << "1/1:5" << QStringList{"1/1:4", "2/1:1"}
                                 << QStringList{"1/1:3", "2/1:1"}
                                 << QStringList{"2/1", "1/1", "3/1"};
        QTest::newRow("equal codes on level 2")
            << 2 << "1/2:1" << QStringList{"1/2:1"} << QStringList{"1/2:1"} << QStringList{"1/2"};
    }
    void themesDocumentsAndQuestions()
    {
        QFETCH(int, level);
        QFETCH(QString, prog);
        QFETCH(QStringList, themes);
        QFETCH(QStringList, docsOfFirst);
        QFETCH(QStringList, questsOfFirst);
        TfmLearnProg* form = learn(1, level);
        QCOMPARE(rows(form->dstProg, "PROGCODE", "PROGLEVEL"), QStringList{prog});
        QCOMPARE(rows(form->dstTema, "TEMACODE", "TEMALEVEL"), themes);
        QCOMPARE(rows(form->dstTemaDoc, "DOCCODE", "DOCLEVEL"), docsOfFirst);
        QCOMPARE(rows(form->dstProgQuest, "SYSQUESTCODE", "SYSQUESTLEVEL"), questsOfFirst);

        // Every theme's documents add up to the theme's count, and every document lists as
        // many questions as it counts.
        int total = 0;
        for (form->dstTema->first(); !form->dstTema->eof(); form->dstTema->next()) {
            const int themeCount = form->dstTema->fieldByName(QStringLiteral("QCNT")).asInteger();
            int docs = 0;
            for (form->dstTemaDoc->first(); !form->dstTemaDoc->eof(); form->dstTemaDoc->next()) {
                const int docCount =
                    form->dstTemaDoc->fieldByName(QStringLiteral("QCNT")).asInteger();
                QCOMPARE(form->dstProgQuest->recordCount(), docCount);
                docs += docCount;
            }
            QCOMPARE(docs, themeCount);
            total += themeCount;
        }
        QCOMPARE(total, form->dstProg->fieldByName(QStringLiteral("QCNT")).asInteger());
    }

    // A theme counts every item of the programme in it; its list of documents holds only the
    // documents linked to it, so that items in an unlinked document or in none count for the
    // theme alone; themes and documents in code order, then level.
    void unlinkedAndMissingDocuments_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("themes");
        QTest::newRow("linked, unlinked and missing documents")
            << 1 << 8 << QStringList{"1/1:6 = 1/1:3 2/1:1", "1/2:1 = 1/2:1", "2/1:1 = 2/1:1"};
        QTest::newRow("only an unlinked document") << 2 << 1 << QStringList{"1/1:1 ="};
    }
    void unlinkedAndMissingDocuments()
    {
        QFETCH(int, code);
        QFETCH(int, items);
        QFETCH(QStringList, themes);
        // Items: code, theme, theme level, document, document level.
        const QString item = QStringLiteral(
            "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
            "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode) values (%1, 1, %2, %3, %4, %5, "
            "1, 1, 1, %1)");
        const QString none = QStringLiteral("null");
        testenv::execute(dm->DB_BTZ->databaseName(),
                         QStringList{
                             "insert into Doc values (4, 1, 'Документ четыре', null)",
                             item.arg(7).arg(1).arg(1).arg(4).arg(1),   // not linked to 1/1
                             item.arg(8).arg(1).arg(1).arg(none, none), // no document
                             item.arg(9).arg(1).arg(2).arg(1).arg(2),   // both of level 2
                             "insert into QuestProg values (1, 1, 7, 1)",
                             "insert into QuestProg values (1, 1, 8, 1)",
                             "insert into QuestProg values (1, 1, 9, 1)",
                             "insert into QuestProg values (2, 1, 7, 1)",
                         });
        TfmLearnProg* form = learn(code, 1);
        QCOMPARE(form->dstProg->fieldByName(QStringLiteral("QCNT")).asInteger(), items);
        const QStringList themeRows = rows(form->dstTema, "TEMACODE", "TEMALEVEL");
        QStringList shown;
        for (int t = 0; t < themeRows.size(); ++t) {
            form->dstTema->setRecNo(t + 1);
            const QStringList docs = rows(form->dstTemaDoc, "DOCCODE", "DOCLEVEL");
            shown << themeRows.at(t) + QStringLiteral(" =") +
                         (docs.isEmpty() ? QString() : u' ' + docs.join(u' '));
            for (form->dstTemaDoc->first(); !form->dstTemaDoc->eof(); form->dstTemaDoc->next())
                QCOMPARE(form->dstProgQuest->recordCount(),
                         form->dstTemaDoc->fieldByName(QStringLiteral("QCNT")).asInteger());
        }
        QCOMPARE(shown, themes);
    }

    // "Выбрать" on a programme without items, and on an empty list, refuses with a box.
    void programmeWithoutItemsRefused_data()
    {
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("programme without items") << false;
        QTest::newRow("empty list") << true;
    }
    void programmeWithoutItemsRefused()
    {
        QFETCH(bool, emptyList);
        if (emptyList)
            testenv::execute(dm->DB_BTZ->databaseName(), QStringLiteral("delete from Programm"));
        ScriptedResponder dialogs;
        bool learnShown = false;
        drive::WhenModal list([&](QWidget* form) {
            if (!emptyList)
                QVERIFY(drive::grid(form, "ehProgList")
                            ->dataSet()
                            ->locate(QStringLiteral("PROGCODE;PROGLEVEL"), {2, 1}));
            drive::WhenModal learnForm([&](QWidget*) { learnShown = true; });
            drive::click(form, "bSelect");
            QVERIFY(form->isVisible());
            drive::click(form, "bExit");
        });
        TTrainerProgList::Execute(fmMain);
        QVERIFY(list.shown());
        QVERIFY(!learnShown);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
        QCOMPARE(dialogs.lastMessage().text, QStringLiteral("По выбранной программе нет заданий"));
        QCOMPARE(CurProgCode, 0);
    }

    // "Выбрать" opens the programme over the list, which stays open; the next list of the run
    // opens on that programme.
    void chosenProgrammeOpensAndIsKept()
    {
        ScriptedResponder dialogs(true);
        QString shownName;
        drive::WhenModal list([&](QWidget* form) {
            QCOMPARE(drive::grid(form, "ehProgList")->dataSet()->recNo(), 1);
            QVERIFY(drive::grid(form, "ehProgList")
                        ->dataSet()
                        ->locate(QStringLiteral("PROGCODE;PROGLEVEL"), {1, 2}));
            drive::WhenModal learnForm([&](QWidget* learn) {
                shownName = drive::child<QLabel>(learn, "lbProg")->text();
                QCOMPARE(learn->parentWidget(), form);
            });
            drive::click(form, "bSelect");
            QVERIFY(learnForm.shown());
            QVERIFY(form->isVisible());
            drive::click(form, "bExit");
        });
        TTrainerProgList::Execute(fmMain);
        QVERIFY(list.shown());
        QCOMPARE(shownName, QStringLiteral("Программа 1 ур2"));
        QCOMPARE(CurProgCode, 1);
        QCOMPARE(CurProgLevel, 2);

        drive::WhenModal again([&](QWidget* form) {
            data::DataSetBase* ds = drive::grid(form, "ehProgList")->dataSet();
            QCOMPARE(ds->fieldByName(QStringLiteral("PROGCODE")).asInteger(), 1);
            QCOMPARE(ds->fieldByName(QStringLiteral("PROGLEVEL")).asInteger(), 2);
            drive::click(form, "bExit");
        });
        TTrainerProgList::Execute(fmMain);
        QVERIFY(again.shown());
    }

    // With "Рисунок авто" each picture shows in the one picture window, under its own code and
    // level; a question without a picture leaves the window as it was.
    void automaticPicture()
    {
        ScriptedResponder dialogs(true);
        TfmLearnProg* form = learn(1, 1);
        drive::child<QCheckBox>(form, "cbPict")->setChecked(true);
        data::DataSet* quest = form->dstProgQuest; // items 2/1, 1/1, 3/1
        const auto shownFile = [] {
            return fmViewPict ? QFileInfo(fmViewPict->HtmlViewer()->currentFile()).fileName()
                              : QString();
        };
        quest->setRecNo(2);
        QCOMPARE(shownFile(), pictCacheFileName(1, 1, QStringLiteral(".png")));
        TfmViewPict* window = fmViewPict;
        quest->setRecNo(3);
        QCOMPARE(shownFile(), pictCacheFileName(3, 1, QStringLiteral(".png")));
        quest->setRecNo(1);
        QCOMPARE(shownFile(), pictCacheFileName(3, 1, QStringLiteral(".png")));
        QCOMPARE(fmViewPict.data(), window);
        QVERIFY(!drive::child<QPushButton>(form, "bbPict")->isEnabled());
        QVERIFY(fmLibIsAbsent());
    }

    // With "Документ авто" every move to a question with a library link loads the document
    // again, also when it is the one shown; the document comes before the picture.
    void automaticDocument()
    {
        ScriptedResponder dialogs(true);
        TfmLearnProg* form = learn(1, 1);
        quest(form)->setRecNo(2); // item 1/1: doc1.htm#a and a picture
        drive::child<QCheckBox>(form, "cbLib")->setChecked(true);
        drive::child<QCheckBox>(form, "cbPict")->setChecked(true);
        quest(form)->setRecNo(1); // item 2/1: neither
        QVERIFY(!fmViewLib && !fmViewPict);

        QStringList loads;
        quest(form)->setRecNo(2);
        QVERIFY(fmViewLib && fmViewPict);
        record(loads);
        quest(form)->setRecNo(3); // item 3/1: doc1.htm#c, the same document
        QCOMPARE(loads, (QStringList{"library doc1.htm", "picture 3_1.png"}));
        quest(form)->setRecNo(1);
        QCOMPARE(loads.size(), 2);
    }

private:
    static data::DataSet* quest(TfmLearnProg* form) { return form->dstProgQuest; }
    static bool fmLibIsAbsent() { return !fmViewLib; }
    static void record(QStringList& loads)
    {
        QObject::connect(fmViewLib->HtmlViewer(), &HtmlView::parseEnd, fmViewLib, [&loads] {
            loads << QStringLiteral("library ") +
                         QFileInfo(fmViewLib->HtmlViewer()->currentFile()).fileName();
        });
        QObject::connect(fmViewPict->HtmlViewer(), &HtmlView::parseEnd, fmViewPict, [&loads] {
            loads << QStringLiteral("picture ") +
                         QFileInfo(fmViewPict->HtmlViewer()->currentFile()).fileName();
        });
    }
};

DODO_TEST_MAIN(TestLearnProg)
#include "tst_LearnProg.moc"
