// The examination against the Firebird layer alone, on fresh embedded databases:
//   build: draw and load a 500-question examination by plan (50 documents of 10 questions,
//          50 of them with a 64 KB picture) from a 100 000-item bank / the bare selects it
//          needs: the candidates of each document, then each drawn item's row and answers,
//          every value read;
//   protocol: write its protocol (2 000 answer rows, 50 pictures) / the same rows by raw
//          prepared inserts in one transaction, committed.
// Also the time to write the 50 pictures to the cache. The two sides of a figure run
// alternately; each figure is the best and the median of the runs.
#include "Bank.h"
#include "ExamBuild.h"
#include "ExamPictures.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "HandSql.h"
#include "OffscreenApp.h"
#include "ProtocolWriter.h"
#include "QuestionDraw.h"
#include "Random.h"
#include "Scoring.h"
#include "ScriptedResponder.h"
#include "TestChoice.h"
#include "TestComposition.h"
#include "TestHost.h"
#include "Testing.h"
#include "Verdict.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <cstdio>

using namespace bench;

namespace {

// Size of the bank. With PairItems at 100 it spans 1000 theme-document pairs. FillBank spreads
// them over 50 themes of 20 documents: pair p goes to theme p / 20 + 1 and document mod(p, 20) +
// 1.
constexpr int Items = 100000;
constexpr int PairItems = 100; // items per theme-document pair: pair p = item / 100
// Size of each stored picture body. Each body is 64 KB of one repeated byte, the item's code cast
// to char, and only the 50 items whose PictFile is set receive one.
constexpr int PictureBytes = 64 * 1024;
// Rounds per side in each compared figure, and the number of runs of the window timing.
constexpr int Runs = 7;

// Theme t (1..50), document d (1..20) of pair p. The programme holds the even items; of the
// first five pairs (theme 1, documents 1-5) only items 0, 2, ... 18, each with a picture.
const char* const FillBank =
    "execute block as"
    " declare i integer = 0; declare a integer; declare p integer; declare r integer;"
    " begin"
    "  while (i < %1) do begin"
    "   p = i / %2; r = mod(i, %2);"
    "   insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
    "    RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile, PictFile,"
    "    PictComment)"
    "    values (:i, 1, :p / 20 + 1, 1, mod(:p, 20) + 1, 1, 1, 1, 1, :r, mod(:i, 4) + 1,"
    "    %3, 'rules/part' || mod(:i, 9) || '.htm#p'"
    " || :i, iif(:p < 5 and :r < 20 and mod(:i, 2) = 0, '.jpg', null),"
    "    iif(:p < 5 and :r < 20 and mod(:i, 2) = 0, 'Схема ' || :i, null));"
    "   a = 1;"
    "   while (a <= 4) do begin"
    "    insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType,"
    "     AnsNumber, Prec) values (:i, 1, :a, 'Ответ ' || :a || ' к вопросу ' || :i ||"
    "     ', изложенный так, как его увидит испытуемый', mod(:a, 2), 1 + mod(:a, 2), :a, 0.5);"
    "    a = a + 1;"
    "   end"
    "   if (mod(i, 2) = 0 and (p >= 5 or r < 20)) then"
    "    insert into QuestProg values (1, 1, :i, 1);"
    "   i = i + 1;"
    "  end"
    " end";

// The bare selects of the build: the programme's items of a theme and document, an item's row
// with its document's and theme's names, its answers.
const char* const BareCandidates =
    "select q.SysQuestCode, q.SysQuestLevel from Quest q where q.DocCode = :DocCode and"
    " q.DocLevel = :DocLevel and q.TemaCode = :TemaCode and q.TemaLevel = :TemaLevel and exists"
    " (select * from QuestProg qp where qp.ProgCode = :ProgCode and qp.ProgLevel = :ProgLevel"
    " and qp.SysQuestCode = q.SysQuestCode and qp.SysQuestLevel = q.SysQuestLevel)";
// Bound by position in the build. Parameter 0 is SysQuestCode and parameter 1 is SysQuestLevel,
// the same order as in BareAnswers, so one loop binds both statements alike.
const char* const BareQuest =
    "select q.TemaCode, q.TemaLevel, q.SysQuestCode, q.SysQuestLevel, q.QuestText, q.QuestType,"
    " q.HelpFile, q.PictFile, q.PictBody, q.PictComment, d.DocName, q.DocCode, q.DocLevel,"
    " t.TemaName from Quest q left join Doc d on d.DocCode = q.DocCode and d.DocLevel ="
    " q.DocLevel left join Tema t on t.TemaCode = q.TemaCode and t.TemaLevel = q.TemaLevel"
    " where q.SysQuestCode = :SysQuestCode and q.SysQuestLevel = :SysQuestLevel";
// Ordered by AnsCode, so each item's four answers come back as slots 1 to 4, in the order FillBank
// inserted them.
const char* const BareAnswers =
    "select AnsCode, AnsText, Correct, AnsType, AnsNumber, Prec from Answer where SysQuestCode ="
    " :SysQuestCode and SysQuestLevel = :SysQuestLevel order by AnsCode";

// Theme t of 1..10, documents 1..5 of each: theme 1's give all their 10, the others 10 of 50.
TestComposition plan()
{
    // Ten themes of five documents each give 50 plan documents with SelQuest 10, so 500 questions.
    // Theme 1's documents are pairs 0 to 4, where the programme holds only 10 items, hence
    // QuestCnt 10 there. Elsewhere the programme holds all 50 even items of a pair.
    QList<TTema> temas;
    for (int t = 1; t <= 10; ++t) {
        TTema tema;
        tema.TemaCode = t;
        tema.TemaLevel = 1;
        for (int d = 1; d <= 5; ++d) {
            TDoc doc;
            doc.DocCode = d;
            doc.DocLevel = 1;
            // Worked example: theme 2, document 3 is pair 22, that is items 2200 to 2299. Its 50
            // even items are in the programme, so QuestCnt is 50.
            doc.QuestCnt = t == 1 ? 10 : 50;
            doc.SelQuest = 10;
            tema.Docs << doc;
        }
        temas << tema;
    }
    return TestComposition(temas);
}

// An examinee's answers: every second question answered, its first slot chosen.
void answer(QList<TQuestEl>& quests)
{
    // The step of 2 marks questions 0, 2, 4 and so on. This answers 250 of the 500 questions and
    // leaves the rest unanswered for the scoring.
    for (int i = 0; i < quests.size(); i += 2) {
        TQuestEl& q = quests[i];
        q.Answered = true;
        // Guards against a question without answers. The first slot gets choice order 1 in both
        // AnsNum and AnsNumSet.
        if (!q.Answers.isEmpty()) {
            q.Answers[0].Chosen = true;
            q.Answers[0].AnsNum = 1;
            q.Answers[0].AnsNumSet = 1;
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    bench::OffscreenApp app(argc, argv);
    // Two fresh embedded databases, a question bank and a protocol database, each with its own
    // path and open connection.
    FreshBank bankDb;
    FreshBank protDb(dbcreate::Kind::Prot);
    const QString& bankPath = bankDb.path;
    const QString& protPath = protDb.path;
    fb::Database* bank = bankDb.db.get();
    fb::Database* prot = protDb.db.get();
    // The fill time is part of no compared figure; it is printed only for context.
    QElapsedTimer fillTime;
    fillTime.start();
    {
        // One transaction covers the whole fill and is committed once at the end, so the 400 000
        // answer rows and the pictures arrive together.
        fb::Transaction fill(bank);
        fill.start();
        // 50 themes and 20 documents cover every TemaCode and DocCode that FillBank assigns, so
        // the left joins of BareQuest find a name for every item.
        for (int t = 1; t <= 50; ++t)
            fb::executeImmediate(&fill, QStringLiteral("insert into Tema values (%1, 1, 'Тема "
                                                       "%1: требования безопасности')")
                                            .arg(t));
        for (int d = 1; d <= 20; ++d)
            fb::executeImmediate(&fill, QStringLiteral("insert into Doc (DocCode, DocLevel, "
                                                       "DocName) values (%1, 1, 'Документ %1: "
                                                       "правила по охране труда')")
                                            .arg(d));
        fb::executeImmediate(&fill, "insert into Programm (ProgCode, ProgLevel, ProgName) "
                                    "values (1, 1, 'Программа')");
        // The three placeholders receive the bank size, the items per pair, and the QuestText
        // expression that questText builds over the block's variable i.
        fb::executeImmediate(
            &fill, QString::fromUtf8(FillBank).arg(Items).arg(PairItems).arg(questText("i")));
        fb::Statement picture(&fill);
        picture.prepare("update Quest set PictBody = :PictBody where PictFile is not null and "
                        "SysQuestCode = :SysQuestCode");
        // Items 0 to 499 are pairs 0 to 4. The PictFile condition limits the update to the 50 even
        // items with r below 20, which gives exactly the 50 pictures checked after the build.
        for (int i = 0; i < 5 * PairItems; ++i) {
            QByteArray body(PictureBytes, char(i));
            picture.setParam("PictBody", body);
            picture.setParam("SysQuestCode", i);
            picture.execute();
        }
        fill.commit();
    }
    std::printf("bank of %d items, %d answers filled in %.1f s\n", Items, 4 * Items,
                double(fillTime.elapsed()) / 1000);

    // One transaction serves every build run of both sides. It is committed only after the picture
    // count is checked.
    fb::Transaction tr(bank);
    tr.start();
    const TestComposition thePlan = plan();
    // A fixed seed makes the drawing sequence the same on every run of the bench.
    Random random(2024);

    // ---- build
    QList<TQuestEl> quests;
    // Runs one candidate select per plan document. It keeps rows 0, 5, ... 45, that is 10 of theme
    // 2 to 10's 50 candidates, and all 10 rows of theme 1. This yields 500 keys as a draw would,
    // without random choice.
    const auto base = [&] {
        fb::Statement candidates(&tr);
        candidates.prepare(BareCandidates);
        candidates.setParam("ProgCode", 1);
        candidates.setParam("ProgLevel", 1);
        QList<TQuestKey> keys;
        for (const TTema& tema : thePlan.Temas())
            for (const TDoc& doc : tema.Docs) {
                candidates.setParam("TemaCode", tema.TemaCode);
                candidates.setParam("TemaLevel", tema.TemaLevel);
                candidates.setParam("DocCode", doc.DocCode);
                candidates.setParam("DocLevel", doc.DocLevel);
                candidates.execute();
                int row = 0;
                while (candidates.fetch())
                    if (row++ % 5 == 0 || tema.TemaCode == 1) // the rows the draw would take
                        keys << TQuestKey{int(integerAt(candidates, 0)),
                                          int(integerAt(candidates, 1))};
            }
        fb::Statement quest(&tr);
        quest.prepare(BareQuest);
        fb::Statement answers(&tr);
        answers.prepare(BareAnswers);
        int rows = 0;
        for (const TQuestKey& key : keys) {
            // For each key, reads its one item row and then its four answer rows, reading every
            // value, which is the per-item work the real build also does.
            for (fb::Statement* st : {&quest, &answers}) {
                st->setParam(0, key.SysQuestCode);
                st->setParam(1, key.SysQuestLevel);
                rows += readAll(*st);
            }
        }
        // 50 plan documents times 10 keys gives the 500 expected. A zero row count would mean the
        // selects read nothing.
        if (keys.size() != 500 || rows == 0)
            qFatal("the bare selects read %d items", int(keys.size()));
    };
    // Draws with programme code and level 1, the same as base binds. quests keeps the last run's
    // draw, which the cache and protocol sections then use.
    const auto ours = [&] {
        quests = BuildPlanExam(&tr, 1, 1, thePlan, random);
        if (quests.size() != 500)
            qFatal("built %d questions", int(quests.size()));
    };
    const auto build = compare(Runs, base, ours);
    // Counted over the last draw. Every drawn item carries its four answers, so answerRows comes
    // to 2000 here.
    int pictures = 0;
    int answerRows = 0;
    for (const TQuestEl& q : quests) {
        pictures += q.PictBody.isEmpty() ? 0 : 1;
        answerRows += int(q.Answers.size());
    }
    // 50 is expected because the picture items are exactly the programme items of theme 1, where
    // the plan takes all 10 of each document.
    if (pictures != 50)
        qFatal("%d pictures drawn", pictures);
    tr.commit();

    // ---- pictures to the cache
    TestHost host;
    // The cache is placed under the bank's directory. The path keeps a trailing slash.
    host.paths().TempDir = bankDb.dir() + QLatin1Char('/');
    const qint64 cacheWrite = timeOf([&] {
        if (!StoreExamPictures(quests).isEmpty())
            qFatal("pictures not written");
    });
    // Removal is timed right after the write, so it deletes the files just written and leaves the
    // directory as it was.
    const qint64 cacheRemove = timeOf([&] { RemoveExamPictures(quests); });

    // ---- protocol
    answer(quests);
    TProtocolHeader header;
    header.CurDate = QDate(2026, 3, 2);
    header.ProgName = QStringLiteral("Программа");
    header.TestName = QStringLiteral("Ежегодная проверка");
    header.Scoring = TScoring{stPoints, 2, -1, 1, 0.9, 0.75, 0.5};
    header.Fio = QStringLiteral("Петров Пётр Петрович");
    header.TestBegin = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    header.TestEnd = QDateTime(QDate(2026, 3, 2), QTime(11, 0));
    // The mark is computed once here and written by both protocol sides.
    header.Mark = ScoreExam(quests, header.Scoring);

    // Holds the first question of each distinct theme, then of each theme-document pair, in exam
    // order: 10 and 50 under this plan. These are pointers into quests, so quests must not be
    // resized while they are in use.
    QList<const TQuestEl*> temaRows;
    QList<const TQuestEl*> docRows;
    {
        QSet<std::pair<int, int>> temas;
        QSet<std::pair<std::pair<int, int>, std::pair<int, int>>> docs;
        for (const TQuestEl& q : quests) {
            if (!temas.contains({q.TemaCode, q.TemaLevel})) {
                temas.insert({q.TemaCode, q.TemaLevel});
                temaRows << &q;
            }
            // The document key includes the theme, because DocCode alone repeats: documents 1 to 5
            // occur under every theme.
            const std::pair doc{std::pair{q.TemaCode, q.TemaLevel},
                                std::pair{q.DocCode, q.DocLevel}};
            if (!docs.contains(doc)) {
                docs.insert(doc);
                docRows << &q;
            }
        }
    }
    // Incremented by each raw run, so every run writes its protocol under a new code: 1000001,
    // 1000002, and so on.
    int protCode = 1000000;
    const auto rawInserts = [&] {
        fb::Transaction w(prot);
        w.start();
        // All five statements are prepared inside the timed lambda, so preparation counts in every
        // raw run.
        fb::Statement p(&w), pt(&w), pd(&w), pq(&w), pa(&w);
        p.prepare("insert into Protocol (ProtCode, CurDate, flQCardSet, ProgName, QCardName, "
                  "Mark, TestName, TestType, Examiner, Correct, Wrong, Missed, Ex, Good, "
                  "Satisf, TestTime, KeepQuest, ShowAnsCnt, ShowNextDate, NextDate, QuestCnt, "
                  "FIO, FirmName, PostName, TestBegin, TestEnd, TestInterval) values (:a0, "
                  ":a1, :a2, :a3, :a4, :a5, :a6, :a7, :a8, :a9, :a10, :a11, :a12, :a13, :a14, "
                  ":a15, :a16, :a17, :a18, :a19, :a20, :a21, :a22, :a23, :a24, :a25, :a26)");
        pt.prepare("insert into ProtTema (ProtCode, TemaCode, TemaLevel, TemaName) values (:a, "
                   ":b, :c, :d)");
        pd.prepare("insert into ProtDoc (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, "
                   "DocName) values (:a, :b, :c, :d, :e, :f)");
        pq.prepare("insert into ProtQuest (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, "
                   "SysQuestCode, SysQuestLevel, QuestText, HelpFile, PictFile, PictComment, "
                   "PictBody, Correct, QuestType, Ball, CorrAnsCnt, SelAnsCnt, SelCorrAnsCnt) "
                   "values (:a, :b, :c, :d, :e, :f, :g, :h, :i, :j, :k, :l, :m, :n, :o, :p, "
                   ":q, :r)");
        pa.prepare("insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, "
                   "AnsText, Correct, AnsType, AnsNum, AnsNumEtalon, AnsNumSet, AnsNumPrec, "
                   "flCorrAns, flSelAns, flSelCorrAns) values (:a, :b, :c, :d, :e, :f, :g, "
                   ":h, :i, :j, :k, :l, :m, :n)");
        const int code = ++protCode;
        // 27 values, bound by position to :a0 through :a26 in the column order of the insert.
        // QuestCnt is the 500 questions, and TestTime 60 is the same value the window's choice
        // uses below.
        const QVariantList head = {code,
                                   header.CurDate,
                                   0,
                                   header.ProgName,
                                   QVariant(),
                                   header.Mark,
                                   header.TestName,
                                   header.Scoring.TestType,
                                   header.Examiner,
                                   header.Scoring.Correct,
                                   header.Scoring.Wrong,
                                   header.Scoring.Missed,
                                   header.Scoring.Ex,
                                   header.Scoring.Good,
                                   header.Scoring.Satisf,
                                   60,
                                   0,
                                   0,
                                   0,
                                   QString(),
                                   int(quests.size()),
                                   header.Fio,
                                   header.FirmName,
                                   header.PostName,
                                   header.TestBegin,
                                   header.TestEnd,
                                   QDateTime(QDate(1899, 12, 30), QTime(1, 0))};
        bench::execute(p, head);
        // Writes one row per distinct theme, per theme-document pair, per question and per answer:
        // 1 + 10 + 50 + 500 + 2000 rows in each run.
        for (const TQuestEl* q : temaRows)
            bench::execute(pt, {code, q->TemaCode, q->TemaLevel, q->TemaName});
        for (const TQuestEl* q : docRows)
            bench::execute(pd,
                           {code, q->TemaCode, q->TemaLevel, q->DocCode, q->DocLevel, q->DocName});
        for (const TQuestEl& q : quests) {
            bench::execute(pq, {code, q.TemaCode, q.TemaLevel, q.DocCode, q.DocLevel,
                                q.SysQuestCode, q.SysQuestLevel, q.QuestText, q.HelpFile,
                                q.PictFile, q.PictComment, q.PictBody, q.Outcome, q.QuestType,
                                q.Ball, q.CorrAnsCnt, q.SelAnsCnt, q.SelCorrAnsCnt});
            for (const TAnsEl& a : q.Answers)
                bench::execute(pa, {code, q.SysQuestCode, q.SysQuestLevel, a.AnsCode, a.AnsText,
                                    a.Correct, a.AnsType, a.AnsNum, a.AnsNumber, a.AnsNumSet,
                                    a.Prec, a.flCorrAns, a.flSelAns, a.flSelCorrAns});
        }
        // A single commit ends the run, so its cost is inside the timing.
        w.commit();
    };
    // The other side writes the same header and questions through WriteProtocol.
    const auto writer = [&] { WriteProtocol(prot, header, quests); };
    const auto protocol = compare(Runs, rawInserts, writer);

    // ---- the examination window: from its opening to the first question shown
    Figure firstShown;
    {
        // A separate host points both databases at the fresh files. The window therefore reads the
        // same bank and writes to the same protocol database as the sections above.
        TestHost formHost;
        formHost.paths().TempDir = bankDb.dir() + QLatin1Char('/');
        formHost.useDatabase(DatabaseKind::QuestionBank, bankPath);
        formHost.useDatabase(DatabaseKind::Protocols, protPath);
        // Lives for the whole block, so its default Yes answer stays in force while each window
        // closes.
        ScriptedResponder closing;
        closing.setDefaultAnswer(dlg::Answer::Yes);
        TestChoice choice;
        choice.Regulation.TestTime = 60;
        choice.ProgCode = 1;
        choice.ProgLevel = 1;
        choice.Plan = thePlan;
        QPointer<TfmTesting> form;
        // Creates the window on the same plan and pumps events until it reports Started. The
        // repaint forces a paint, so drawing the first question falls inside the timing.
        const auto shown = [&] {
            form = new TfmTesting(nullptr, choice);
            form->show();
            while (!form->Started())
                QCoreApplication::processEvents();
            form->repaint();
        };
        // Returns early when the window is already gone. Otherwise it checks the 500 questions,
        // closes the window, and pumps events until the QPointer turns null, so the next run
        // starts with no old window alive.
        const auto closed = [&] {
            if (!form)
                return;
            if (form->Quests().size() != 500)
                qFatal("the window asks %d questions", int(form->Quests().size()));
            form->close();
            while (form)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        };
        // closed follows shown in each run. The extra call afterwards closes the last window, and
        // the early return makes it harmless if that window is already gone.
        firstShown = runsOf(Runs, {shown, closed});
        closed();
    }

    std::printf("examination of %d questions (%d pictures, %d answer slots)\n", int(quests.size()),
                pictures, answerRows);
    print("draw and load from the bank (ours):",
          {"the candidates, then each drawn item by key",
           "one key select of the candidates per document of the plan, then each drawn item's "
           "row and its answers by key, every value read"},
          build, 1.5);
    print("write the protocol (ours):",
          {"one prepared insert per row",
           "the protocol's rows by prepared inserts in one transaction, a commit"},
          protocol, 1.3);
    // The one-second goal is checked against the median of the second side passed to compare,
    // WriteProtocol.
    std::printf("  protocol under 1 s: %s\n", met(ms(protocol.second.median), 1000));
    std::printf("first question shown: best %.1f ms  median %.1f ms (goal < 500 ms): %s\n",
                ms(firstShown.best), ms(firstShown.median), met(ms(firstShown.median), 500));
    std::printf("pictures to the cache: write %.1f ms, remove %.1f ms\n", ms(cacheWrite),
                ms(cacheRemove));
    return 0;
}
