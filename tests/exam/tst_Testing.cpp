// The examination window driven as an examinee does, over a fresh question bank and protocol
// database, with a fixed random seed and a clock whose ticks the test steps: a whole
// examination and its protocol, the time limit, a box open when the time runs out, the
// numeric entry, and the ways an examination ends without a protocol.
#include "DBGrid.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "PictCache.h"
#include "PlanRows.h"
#include "ProtView.h"
#include "Random.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "SteppedClock.h"
#include "TestComposition.h"
#include "TestHost.h"
#include "TestMain.h"
#include "Testing.h"
#include "Translations.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

namespace {

// Programme 1 holds every item. Theme 1: document 1 the choice items 1 (with a picture) and
// 5, document 2 the sequence item 2, document 3 the numeric item 3 (2.5 ± 0.1); theme 2,
// document 1: the matching item 4 and the numeric item 6 (7 ± 1). Ticket 1 lists the two
// numeric items, ticket 2 nothing, ticket 3 the item with the picture.
const QStringList ExamBank = {
    "insert into Tema values (1, 1, 'Охрана труда')",
    "insert into Tema values (2, 1, 'Электробезопасность')",
    "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Правила')",
    "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Инструкция')",
    "insert into Doc (DocCode, DocLevel, DocName) values (3, 1, 'Порядок')",
    "insert into Programm (ProgCode, ProgLevel, ProgName) values (1, 1, 'Основная')",
    "execute block as declare i integer; declare t integer; declare d integer; declare q integer;"
    " begin i = 1;"
    "  while (i <= 6) do begin"
    "   t = iif(i in (4, 6), 2, 1);"
    "   d = iif(i in (2), 2, iif(i in (3), 3, 1));"
    "   q = decode(i, 2, 2, 3, 4, 4, 3, 6, 4, 1);"
    "   insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
    "    RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText)"
    "    values (:i, 1, :t, 1, :d, 1, 1, 1, 1, :i, :q, 'Вопрос ' || :i);"
    "   insert into QuestProg values (1, 1, :i, 1);"
    "   i = i + 1;"
    "  end"
    " end",
    "update Quest set PictFile = '.png', PictBody = x'89504E470D0A1A0A' where SysQuestCode = 1",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (1, 1, 1, 'Да', 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (1, 1, 2, 'Нет', 0)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (5, 1, 1, 'Верно', 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (5, 1, 2, 'Неверно', 0)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (2, 1, 1, 'Первый', 0)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (2, 1, 2, 'Второй', 0)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (2, 1, 3, 'Третий', 0)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsNumber, Prec)"
    " values (3, 1, 1, 2.5, 0.1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsNumber, Prec)"
    " values (6, 1, 1, 7, 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)"
    " values (4, 1, 1, 'Группа I', 1, 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)"
    " values (4, 1, 2, 'Группа II', 2, 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)"
    " values (4, 1, 3, 'Электротехнический', 2, 2)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, AnsType)"
    " values (4, 1, 4, 'Неэлектротехнический', 1, 2)",
    "insert into QCardSet (QCardSetCode, QCardSetName, ProgCode, ProgLevel)"
    " values (1, 'Комплект', 1, 1)",
    "insert into QCard values (1, 1, 'Билет 1')",
    "insert into QCard values (1, 2, 'Билет 2')",
    "insert into QCard values (1, 3, 'Билет 3')",
    "insert into QCardList values (1, 1, 3, 1)",
    "insert into QCardList values (1, 1, 6, 1)",
    "insert into QCardList values (1, 3, 1, 1)",
};

const QDateTime Start(QDate(2026, 3, 2), QTime(10, 0));

using planrows::doc;
using planrows::tema;

// Scored by points: 2 for a right answer, 1 per share of an incomplete one.
TestChoice choice()
{
    TestChoice c;
    c.Regulation.TestName = "Ежегодная проверка";
    c.Regulation.TestType = 2;
    c.Regulation.TestTime = 10;
    c.Regulation.Examiner = "Комиссия";
    c.Regulation.Correct = 2;
    c.Regulation.Missed = 1;
    c.Examinee.Fio = "Иванов И. И.";
    c.Examinee.FirmName = "Цех 1";
    c.Examinee.PostName = "Мастер";
    c.ProgCode = 1;
    c.ProgLevel = 1;
    c.ProgName = "Основная";
    c.TestDate = Start.date();
    c.NextDate = QDate(2027, 3, 2);
    return c;
}

// The whole bank by plan: document 1 of theme 1 gives both its items, documents 2 and 3
// share 2 as a group, theme 2 gives its matching item.
TestChoice planChoice()
{
    TestChoice c = choice();
    c.Plan = TestComposition(
        {tema(1, {doc(1, 2, 2, 0), doc(2, 1, 2, 1), doc(3, 1, 2, 1)}), tema(2, {doc(1, 2, 1, 0)})});
    return c;
}

TestChoice ticketChoice(int ticket)
{
    TestChoice c = choice();
    c.QCardMode = true;
    c.QCardSetCode = 1;
    c.QCardCode = ticket;
    c.CurQCardName = QStringLiteral("Комплект/Билет %1").arg(ticket);
    return c;
}

DBGrid* gridOf(TfmTesting* form, const char* name)
{
    return drive::grid(form, name);
}

// The row of a grid whose column shows text; -1 when none does.
int rowWith(DBGrid* grid, int column, const QString& text)
{
    const int rows = grid->view()->model()->rowCount();
    for (int row = 0; row < rows; ++row)
        if (grid->displayText(row, column) == text)
            return row;
    return -1;
}

// Answers the confirmation of the finish by letting the time run out while it is open.
class TimeRunsOutWhileAsked : public dlg::Responder
{
public:
    explicit TimeRunsOutWhileAsked(SteppedClock& clock) : m_clock(clock)
    {
        m_previous = dlg::setResponder(this);
    }
    ~TimeRunsOutWhileAsked() override { dlg::setResponder(m_previous); }

    dlg::Answer message(const dlg::MessageRequest& request) override
    {
        asked << request.text;
        if (SteppedTicks* ticks = m_clock.ticks("tTime"))
            ticks->step(100000);
        return dlg::Answer::Yes;
    }
    QString file(const dlg::FileRequest&) override { return QString(); }

    QStringList asked;

private:
    SteppedClock& m_clock;
    dlg::Responder* m_previous = nullptr;
};

} // namespace

class TestTesting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void wholeExamination();
    void timeLimit_data();
    void timeLimit();
    void timeRunsOutWhileAsking();
    void numberEntry();
    void numbersInTheProgramLocale();
    void endsWithoutProtocol();
    void failedWriteKeepsTheExamination();

private:
    // Shows the examination and waits until it has been built.
    TfmTesting* start(const TestChoice& c);
    SteppedTicks* ticks(const char* name) { return m_clock->ticks(name); }
    QStringList rows(const QString& sql) { return testenv::selectRows(m_prot, sql); }

    FreshDb m_fresh;
    QString m_bank;
    QString m_prot;
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<SteppedClock> m_clock;
    std::unique_ptr<Random> m_random;
};

void TestTesting::initTestCase()
{
    m_bank = m_fresh.create(dbcreate::Kind::Btz);
    testenv::execute(m_bank, ExamBank);
    m_prot = m_fresh.create(dbcreate::Kind::Prot);
}

void TestTesting::init()
{
    m_host = std::make_unique<TestHost>();
    m_host->paths().TempDir = m_fresh.dir() + '/';
    m_host->useDatabase(1, m_bank);
    m_host->useDatabase(3, m_prot);
    m_clock = std::make_unique<SteppedClock>(Start);
    setProgramClock(m_clock.get());
    m_random = std::make_unique<Random>(5);
    setProgramRandom(m_random.get());
}

void TestTesting::cleanup()
{
    if (fmTesting)
        delete fmTesting;
    setProgramClock(nullptr);
    setProgramRandom(nullptr);
    m_host.reset();
    testenv::execute(m_prot, QStringList{"delete from ProtAns", "delete from ProtQuest",
                                         "delete from ProtDoc", "delete from ProtTema",
                                         "delete from Protocol"});
}

void TestTesting::cleanupTestCase() {}

TfmTesting* TestTesting::start(const TestChoice& c)
{
    fmTesting = new TfmTesting(c);
    fmTesting->show();
    if (!QTest::qWaitFor([] { return !fmTesting || fmTesting->Activated(); }))
        return nullptr;
    return fmTesting;
}

// Every kind of answer given through the window, one question ticked and unticked again; "Завершить
// тестирование", Yes; the protocol is in the database, committed, while the view shows it.
void TestTesting::wholeExamination()
{
    ScriptedResponder responder(true);
    TfmTesting* form = start(planChoice());
    QVERIFY(form && form->Activated());
    QCOMPARE(form->Quests().size(), 5);
    QCOMPARE(form->windowTitle(), QStringLiteral("Тестирование."));
    QCOMPARE(drive::child<QLabel>(form, "lbQuestCnt")->text(), QStringLiteral("5"));
    QVERIFY(!drive::child<QPushButton>(form, "bPrev")->isEnabled());
    QString picture;
    for (const TQuestEl& q : form->Quests())
        if (q.SysQuestCode == 1)
            picture = q.PictPath;
    QVERIFY(QFile::exists(picture));

    for (int i = 0; i < 5; ++i) {
        const TQuestEl& q = form->Quests()[form->QuestPos()];
        QCOMPARE(drive::child<QLabel>(form, "stCode")->text(),
                 QStringLiteral("Код: %1").arg(q.SysQuestCode));
        switch (q.SysQuestCode) {
        case 1: { // ticks the right answer
            DBGrid* grid = gridOf(form, "ehAnswer");
            const QModelIndex cell = grid->view()->model()->index(rowWith(grid, 1, "Да"), 2);
            QVERIFY(grid->view()->model()->setData(cell, Qt::Checked, Qt::CheckStateRole));
            break;
        }
        case 2: { // numbers the answers in their order
            DBGrid* grid = gridOf(form, "ehSequence");
            const QStringList order = {"Первый", "Второй", "Третий"};
            for (int n = 0; n < 3; ++n)
                QVERIFY(
                    drive::setCell(grid, rowWith(grid, 1, order[n]), 0, QString::number(n + 1)));
            break;
        }
        case 3: { // a comma for the decimal point, kept by Enter
            auto* number = drive::child<QLineEdit>(form, "edNumber");
            number->setText("2,5");
            QTest::keyClick(number, Qt::Key_Return);
            break;
        }
        case 4: { // each association its statement's code
            DBGrid* grid = gridOf(form, "ehAssociative");
            QVERIFY(drive::setCell(grid, rowWith(grid, 1, "Электротехнический"), 0, "2"));
            QVERIFY(drive::setCell(grid, rowWith(grid, 1, "Неэлектротехнический"), 0, "1"));
            break;
        }
        default: { // question 5: ticked and unticked again, which leaves it open
            DBGrid* grid = gridOf(form, "ehAnswer");
            const QModelIndex cell = grid->view()->model()->index(rowWith(grid, 1, "Верно"), 2);
            QVERIFY(grid->view()->model()->setData(cell, Qt::Checked, Qt::CheckStateRole));
            QVERIFY(grid->view()->model()->setData(cell, Qt::Unchecked, Qt::CheckStateRole));
            break;
        }
        }
        if (i < 4)
            drive::click(form, "bNext");
    }
    QVERIFY(!drive::child<QPushButton>(form, "bNext")->isEnabled());
    QCOMPARE(drive::child<QLabel>(form, "lbqAswered")->text(), QStringLiteral("5"));
    QCOMPARE(ticks("tTime")->step(90), 90);

    QStringList seen;
    drive::WhenModal view([&](QWidget* shown) {
        QVERIFY(qobject_cast<TfmProtView*>(shown));
        seen = rows("select ProtCode, QuestCnt, Mark, TestTime, TestType, flQCardSet,"
                    " QCardName, ProgName, FIO, TestBegin, TestEnd from Protocol");
        seen << rows("select TemaCode || ' ' || TemaName from ProtTema order by 1");
        seen << rows("select TemaCode || ' ' || DocCode || ' ' || DocName from ProtDoc"
                     " order by 1");
        seen << rows("select SysQuestCode, Correct, Ball, SelAnsCnt, SelCorrAnsCnt, PictFile,"
                     " octet_length(PictBody) from ProtQuest order by SysQuestCode");
        seen << rows("select SysQuestCode, count(*), sum(flSelAns), sum(flSelCorrAns),"
                     " max(AnsNumSet) from ProtAns group by SysQuestCode order by 1");
    });
    responder.answer(dlg::Answer::Yes);
    drive::click(form, "bEndTest");
    QVERIFY(view.shown());
    QCOMPARE(responder.messages().size(), 1);
    QCOMPARE(responder.lastMessage().text,
             QStringLiteral("Вы уверены, что хотите завершить тестирование?"));
    QTRY_VERIFY(!fmTesting);
    QVERIFY(!QFile::exists(picture));

    const QString code = seen.value(0).section('/', 0, 0);
    QCOMPARE(seen,
             QStringList({code + "/5/8/1/2/0//Основная/Иванов И. И./2026-03-02T10:00:00.000/"
                                 "2026-03-02T10:01:30.000",
                          "1 Охрана труда", "2 Электробезопасность", "1 1 Правила",
                          "1 2 Инструкция", "1 3 Порядок", "2 1 Правила", "1/1/2/1/1/.png/8",
                          "2/1/2/3/3//0", "3/1/2/1/1//0", "4/1/2/2/2//0", "5/0/0/0/0//0",
                          "1/2/1/1/0", "2/3/3/3/0", "3/1/1/1/2.5", "4/4/2/2/0", "5/2/0/0/0"}));
}

// With a limit of n minutes nothing happens in n * 60 ticks; the next one finishes without
// a question and the protocol says n minutes.
void TestTesting::timeLimit_data()
{
    QTest::addColumn<int>("minutes");
    QTest::newRow("10 minutes") << 10;
    QTest::newRow("no time at all") << 0;
}

void TestTesting::timeLimit()
{
    QFETCH(int, minutes);
    ScriptedResponder responder(true);
    TestChoice c = ticketChoice(1);
    c.Regulation.TestTime = minutes;
    TfmTesting* form = start(c);
    QVERIFY(form);
    QCOMPARE(ticks("tTime")->step(minutes * 60), minutes * 60);
    QVERIFY(form->ExamRunning());
    QCOMPARE(rows("select count(*) from Protocol"), QStringList{"0"});

    drive::WhenModal view([](QWidget*) {});
    QCOMPARE(ticks("tTime")->step(1), 1);
    QVERIFY(view.shown());
    QTRY_VERIFY(!fmTesting);
    QVERIFY(responder.messages().isEmpty());
    QCOMPARE(rows("select TestTime, QuestCnt from Protocol"),
             QStringList{QStringLiteral("%1/2").arg(minutes)});
}

// The time runs out while the examinee is asked whether to finish: the answer does not
// count, and the examination finishes once.
void TestTesting::timeRunsOutWhileAsking()
{
    TestChoice c = ticketChoice(1);
    c.Regulation.TestTime = 1;
    TimeRunsOutWhileAsked responder(*m_clock);
    TfmTesting* form = start(c);
    QVERIFY(form);

    drive::WhenModal view([](QWidget*) {});
    drive::click(form, "bEndTest");
    QTRY_VERIFY(!fmTesting);
    QVERIFY(view.shown());
    QCOMPARE(responder.asked, QStringList{"Вы уверены, что хотите завершить тестирование?"});
    QCOMPARE(rows("select TestTime from Protocol"), QStringList{"1"});
}

// A number the examinee types: refused when it does not read, read with a comma and blanks,
// and kept when left forward with "Запретить возврат".
void TestTesting::numberEntry()
{
    ScriptedResponder responder(true);
    TestChoice c = ticketChoice(1);
    c.Regulation.KeepQuest = true;
    TfmTesting* form = start(c);
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Тестирование. Комплект/Билет 1"));
    for (const char* name : {"bFirst", "bPrev", "bLast", "cbLabel"})
        QVERIFY2(!drive::child<QWidget>(form, name)->isEnabled(), name);
    auto* number = drive::child<QLineEdit>(form, "edNumber");

    number->setText("abc");
    responder.answer(dlg::Answer::Ok);
    drive::click(form, "bNext");
    QCOMPARE(responder.lastMessage().text, QStringLiteral("Ошибка при вводе ответа."));
    QCOMPARE(responder.lastMessage().caption, QStringLiteral("Ошибка"));
    QCOMPARE(form->QuestPos(), 0);

    const int first = form->Quests()[0].SysQuestCode;
    number->setText(" 2,5 ");
    drive::click(form, "bNext");
    QCOMPARE(form->QuestPos(), 1);
    QVERIFY(!drive::child<QPushButton>(form, "bNext")->isEnabled());
    QCOMPARE(form->Quests()[0].Answers[0].AnsNumSet, 2.5);
    QVERIFY(form->Quests()[0].Answered);

    number->setText(" 7 ");
    drive::WhenModal view([](QWidget*) {});
    responder.answer(dlg::Answer::Yes);
    drive::click(form, "bEndTest");
    QTRY_VERIFY(!fmTesting);
    // The last number is read at the finish, though not entered: its question is skipped.
    QCOMPARE(rows(QStringLiteral("select trim(iif(SysQuestCode = %1, 'first', 'last')), AnsNumSet,"
                                 " flSelAns from ProtAns order by 1")
                      .arg(first)),
             QStringList({"first/2.5/1", "last/7/0"}));
}

// A ticket without items, an interruption and a build that fails write nothing; the first
// closes a tick after its notice, the last shows its error once.
void TestTesting::endsWithoutProtocol()
{
    ScriptedResponder responder(true);
    {
        fmTesting = new TfmTesting(ticketChoice(2));
        responder.answer(dlg::Answer::Ok);
        fmTesting->show();
        QTRY_COMPARE(responder.messages().size(), 1);
        QCOMPARE(responder.lastMessage().text,
                 QStringLiteral("В Билете \"Комплект/Билет 2\" нет ни одного вопроса.\r\n"
                                "Обратитесь к методисту"));
        QCOMPARE(responder.lastMessage().caption, QStringLiteral("Внимание"));
        QVERIFY(fmTesting->isVisible());
        QCOMPARE(ticks("tClose")->step(1), 1);
        QTRY_VERIFY(!fmTesting);
    }
    {
        TfmTesting* form = start(ticketChoice(1));
        QVERIFY(form);
        responder.answer(dlg::Answer::No);
        form->close();
        QVERIFY(form->isVisible());
        QCOMPARE(responder.lastMessage().text,
                 QStringLiteral("Вы уверены, что хотите прервать тестирование?"));
        responder.answer(dlg::Answer::Yes);
        form->close();
        QTRY_VERIFY(!fmTesting);
    }
    {
        // The picture cache cannot be made.
        QDir(pictCacheFolder()).removeRecursively();
        QFile blocker(pictCacheFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        responder.answer(dlg::Answer::Ok);
        fmTesting = new TfmTesting(ticketChoice(3));
        fmTesting->show();
        QTRY_VERIFY(!fmTesting);
        QVERIFY(QFile::remove(pictCacheFolder()));
        QCOMPARE(responder.lastMessage().caption, QStringLiteral("Ошибка"));
        QVERIFY(responder.lastMessage().text.contains("exam_1_1.png"));
    }
    QCOMPARE(responder.messages().size(), 4);
    QCOMPARE(rows("select count(*) from Protocol"), QStringList{"0"});
}

// A protocol the database refuses midway: nothing is stored, the error is shown, the
// examination stays with its answers and the time stopped; the button tries again.
void TestTesting::failedWriteKeepsTheExamination()
{
    for (const char* sql :
         {"create table FailNow (n integer)", "create exception E_FAIL 'Сбой записи'",
          "create trigger TR_FAIL for ProtAns before insert as begin"
          " if (exists(select * from FailNow)) then exception E_FAIL; end",
          "insert into FailNow values (1)"})
        testenv::execute(m_prot, QString::fromUtf8(sql));
    ScriptedResponder responder(true);
    TfmTesting* form = start(ticketChoice(1));
    QVERIFY(form);
    drive::child<QLineEdit>(form, "edNumber")->setText("2,5");
    QTest::keyClick(drive::child<QLineEdit>(form, "edNumber"), Qt::Key_Return);

    responder.answers({dlg::Answer::Yes, dlg::Answer::Ok});
    drive::click(form, "bEndTest");
    QCOMPARE(responder.lastMessage().caption, QStringLiteral("Ошибка"));
    QVERIFY(responder.lastMessage().text.contains("Сбой записи"));
    QVERIFY(form->isVisible() && form->ExamRunning());
    QVERIFY(!ticks("tTime")->isActive());
    QVERIFY(form->Quests()[0].Answered);
    QCOMPARE(rows("select count(*) from Protocol"), QStringList{"0"});
    QCOMPARE(rows("select count(*) from ProtQuest"), QStringList{"0"});

    testenv::execute(m_prot, QStringList{"delete from FailNow"});
    drive::WhenModal view([](QWidget*) {});
    drive::click(form, "bEndTest"); // the time is stopped: nothing to confirm
    QTRY_VERIFY(!fmTesting);
    QCOMPARE(responder.messages().size(), 2);
    QCOMPARE(rows("select count(*) from Protocol"), QStringList{"1"});
    QCOMPARE(rows("select count(*) from ProtAns"), QStringList{"2"});
}

// On a system without a language of its own (C) the numbers of the numeric questions read as
// Russian ones: the allowed deviation and the answer with a comma, typed with either
// separator, and a large answer without a group separator, so that it reads back.
void TestTesting::numbersInTheProgramLocale()
{
    const QLocale before;
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    QLocale::setDefault(programLocale(QLocale::c()));
    ScriptedResponder responder(true);
    TfmTesting* form = start(ticketChoice(1));
    QVERIFY(form);
    if (form->Quests()[0].SysQuestCode != 3)
        drive::click(form, "bNext");
    QCOMPARE(drive::child<QLabel>(form, "stAnsCnt")->text(),
             QStringLiteral("Введите число с допустимым отклонением: 0,1"));
    auto* number = drive::child<QLineEdit>(form, "edNumber");
    for (const char* typed : {"2.5", "2,5", "12345.75"}) {
        number->setText(typed);
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(number->text(), QString(typed).replace('.', ','));
    }
    drive::click(form, form->QuestPos() == 0 ? "bNext" : "bPrev");
    drive::click(form, form->QuestPos() == 0 ? "bNext" : "bPrev");
    QCOMPARE(number->text(), QStringLiteral("12345,75"));
    QVERIFY(responder.messages().isEmpty());
    QCOMPARE(form->Quests()[form->QuestPos()].Answers[0].AnsNumSet, 12345.75);
}

DODO_TEST_MAIN(TestTesting)
#include "tst_Testing.moc"
