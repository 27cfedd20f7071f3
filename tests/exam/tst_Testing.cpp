// The examination window driven as an examinee does, over a fresh question bank and protocol
// database, with a fixed random seed and a clock whose ticks the test steps: a whole
// examination and its protocol, the time limit, a box open when the time runs out, the
// numeric entry, the picture window, moving between questions, the mark and the prompt, and
// the ways an examination ends without a protocol.
#include "BankRows.h"
#include "DBGrid.h"
#include "FbTransaction.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "HtmlView.h"
#include "PdfText.h"
#include "PictCache.h"
#include "PlanRows.h"
#include "ProtPrint.h"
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
#include "ViewPict.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// Programme 1 holds items 1 to 6. Theme 1: document 1 the choice items 1 (with a picture) and
// 5, document 2 the sequence item 2, document 3 the numeric item 3 (2.5 ± 0.1) and, outside
// the programme, the numeric item 7 of an older bank, without an answer row; theme 2,
// document 1: the matching item 4 and the numeric item 6 (7 ± 1). Outside the programme as
// well, the choice items 8 and 9 of theme 1, document 1, whose pictures initTestCase() stores.
// Ticket 1 lists the two numeric items, ticket 2 nothing, ticket 3 the item with the picture
// and item 3, ticket 4 items 7 and 3, ticket 5 items 8 and 9.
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
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
    " RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText)"
    " values (7, 1, 1, 1, 3, 1, 1, 1, 1, 7, 4, 'Вопрос 7')",
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
    " RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, PictFile)"
    " values (8, 1, 1, 1, 1, 1, 1, 1, 1, 8, 1, 'Вопрос 8', '.png')",
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
    " RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, PictFile)"
    " values (9, 1, 1, 1, 1, 1, 1, 1, 1, 9, 1, 'Вопрос 9', '.png')",
    "update Quest set PictFile = '.png', PictBody = x'89504E470D0A1A0A' where SysQuestCode = 1",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (1, 1, 1, 'Да', 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (1, 1, 2, 'Нет', 0)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (5, 1, 1, 'Верно', 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (8, 1, 1, 'Да', 1)",
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct)"
    " values (9, 1, 1, 'Да', 1)",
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
    "insert into QCard values (1, 4, 'Билет 4')",
    "insert into QCard values (1, 5, 'Билет 5')",
    "insert into QCardList values (1, 1, 3, 1)",
    "insert into QCardList values (1, 1, 6, 1)",
    "insert into QCardList values (1, 3, 1, 1)",
    "insert into QCardList values (1, 3, 3, 1)",
    "insert into QCardList values (1, 4, 7, 1)",
    "insert into QCardList values (1, 4, 3, 1)",
    "insert into QCardList values (1, 5, 8, 1)",
    "insert into QCardList values (1, 5, 9, 1)",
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

// Types into the number field as the examinee does, over what it shows.
void typeNumber(TfmTesting* form, const QString& text)
{
    auto* number = drive::child<QLineEdit>(form, "edNumber");
    number->selectAll();
    QTest::keyClicks(number, text);
}

const TQuestEl& shown(TfmTesting* form)
{
    return form->Quests()[form->QuestPos()];
}

// Moves forward with ">" until the item is shown; false when it is not reached.
bool showItem(TfmTesting* form, int code)
{
    for (int i = 0; i < form->Quests().size(); ++i) {
        if (shown(form).SysQuestCode == code)
            return true;
        drive::click(form, "bNext");
    }
    return shown(form).SysQuestCode == code;
}

QString keyText(QKeyCombination key)
{
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

QColor background(QWidget* widget)
{
    return widget->palette().color(widget->backgroundRole());
}

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint()), widget->size());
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

// While it exists, no file of this process may grow past a size, as on a full disk: a write
// beyond it fails (EFBIG) instead of raising SIGXFSZ. Only the soft limit is lowered, so it is
// raised again afterwards.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        m_set = getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_before;
        lowered.rlim_cur = rlim_t(bytes);
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool set() const { return m_set; }

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_set = false;
};

// A PNG of noise, which does not compress: about 1.4 MB.
QByteArray largePicture()
{
    QImage image(700, 500, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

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
    void examinationByKeys();
    void keysFasterThanTheWindow();
    void questionsDefaultToGoingOn_data();
    void questionsDefaultToGoingOn();
    void timeLimit_data();
    void timeLimit();
    void timeRunsOutWhileAsking();
    void timeRunsOutWithABoxOpen_data();
    void timeRunsOutWithABoxOpen();
    void numberEntry();
    void typedNumberTaken_data();
    void typedNumberTaken();
    void itemWithoutAnswerRows();
    void pictureBesideTheAnswers();
    void pictureFollowsTheQuestion();
    void navigation_data();
    void navigation();
    void tabLeavesTheAnswerGrids_data();
    void tabLeavesTheAnswerGrids();
    void mark();
    void answerCountPrompt_data();
    void answerCountPrompt();
    void promptsWholeAtAnyWidth();
    void numbersInTheProgramLocale();
    void endsWithoutProtocol();
    void failedWriteKeepsTheExamination();
    void fullProtocolDatabase();

private:
    // Shows the examination and waits until it has been built.
    TfmTesting* start(const TestChoice& c);
    SteppedTicks* ticks(const char* name) { return m_clock->ticks(name); }
    QStringList rows(const QString& sql) { return testenv::selectRows(m_prot, sql); }
    // The lines of the printed protocol of the one protocol stored, every question printed.
    QStringList printedProtocol();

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
    const std::unique_ptr<fb::Database> bank = FreshDb::connect(m_bank);
    for (const auto& [item, colour] : {std::pair{8, Qt::red}, std::pair{9, Qt::blue}})
        testenv::execute(*bank, "update Quest set PictBody = :body where SysQuestCode = :item",
                         {{"body", testenv::pictureBytes(colour)}, {"item", item}});
    m_prot = m_fresh.create(dbcreate::Kind::Prot);
}

void TestTesting::init()
{
    // Editing the answer grids leaves no editor behind that the views do not know.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QAbstractItemView::")));
    m_host = std::make_unique<TestHost>();
    m_host->paths().TempDir = m_fresh.dir() + '/';
    m_host->useDatabase(DatabaseKind::QuestionBank, m_bank);
    m_host->useDatabase(DatabaseKind::Protocols, m_prot);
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

QStringList TestTesting::printedProtocol()
{
    const QStringList codes = rows("select ProtCode from Protocol");
    if (codes.size() != 1)
        return {QStringLiteral("<%1 protocols>").arg(codes.size())};
    std::unique_ptr<fb::Database> db = FreshDb::connect(m_prot);
    fb::Transaction transaction(db.get());
    ProtocolReportBuilder printer(db.get(), &transaction);
    const report::Document document = printer.build(codes[0].toInt()).prepare();
    return testenv::textLines(testenv::pdfText(document, m_fresh.dir() + "/protocol.pdf"));
}

TfmTesting* TestTesting::start(const TestChoice& c)
{
    fmTesting = new TfmTesting(nullptr, c);
    fmTesting->show();
    if (!QTest::qWaitFor([] { return !fmTesting || fmTesting->Started(); }))
        return nullptr;
    return fmTesting;
}

// Every kind of answer given through the window, one question ticked and unticked again; "Завершить
// тестирование", Yes; the protocol is in the database, committed, while the view shows it.
void TestTesting::wholeExamination()
{
    ScriptedResponder responder(true);
    TfmTesting* form = start(planChoice());
    QVERIFY(form && form->Started());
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

// An examination taken by keys alone, sent where the keyboard is: every kind of answer, one
// choice ticked and unticked again, a mark, the moves to the first, last and previous
// question, and the finish; the protocol reads as with the mouse.
void TestTesting::examinationByKeys()
{
    ScriptedResponder responder(true);
    TfmTesting* form = start(planChoice());
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    for (const auto& [button, hint] :
         {std::pair{"bFirst",
                    QStringLiteral("Первое задание (%1)").arg(keyText(Qt::ALT | Qt::Key_Home))},
          std::pair{"bPrev",
                    QStringLiteral("Предыдущее задание (%1)").arg(keyText(Qt::ALT | Qt::Key_Left))},
          std::pair{"bNext",
                    QStringLiteral("Следующее задание (%1)").arg(keyText(Qt::ALT | Qt::Key_Right))},
          std::pair{"bLast",
                    QStringLiteral("Последнее задание (%1)").arg(keyText(Qt::ALT | Qt::Key_End))},
          std::pair{"bEndTest", QStringLiteral("Завершить тестирование (%1)")
                                    .arg(keyText(Qt::CTRL | Qt::Key_Enter))}})
        QCOMPARE(drive::child<QWidget>(form, button)->toolTip(), hint);

    drive::pressKey(Qt::Key_Left, Qt::AltModifier); // nothing before the first question
    QCOMPARE(form->QuestPos(), 0);
    for (int i = 0; i < 5; ++i) {
        const TQuestEl& q = shown(form);
        switch (q.SysQuestCode) {
        case 1: { // the right answer ticked
            QCOMPARE(drive::focusName(), QStringLiteral("ehAnswer"));
            DBGrid* grid = gridOf(form, "ehAnswer");
            const int right = rowWith(grid, 1, "Да");
            for (int row = grid->currentRow(); row < right; ++row)
                drive::pressKey(Qt::Key_Down);
            drive::pressKey(Qt::Key_Space);
            break;
        }
        case 2: { // each answer its place, row by row; the text column takes the number too
            QCOMPARE(drive::focusName(), QStringLiteral("ehSequence"));
            DBGrid* grid = gridOf(form, "ehSequence");
            const QStringList order = {"Первый", "Второй", "Третий"};
            drive::pressKey(Qt::Key_Right);
            for (int row = 0; row < 3; ++row) {
                QCOMPARE(grid->currentRow(), row);
                drive::typeKeys(QString::number(order.indexOf(grid->displayText(row, 1)) + 1));
                drive::pressKey(Qt::Key_Return);
                drive::pressKey(Qt::Key_Down);
            }
            break;
        }
        case 3: { // a comma for the decimal point over the 0 shown; then the mark, by Tab
            QCOMPARE(drive::focusName(), QStringLiteral("edNumber"));
            drive::typeKeys("2,5");
            drive::pressKey(Qt::Key_Return);
            for (int tabs = 0; tabs < 20 && QApplication::focusWidget()->objectName() != "cbLabel";
                 ++tabs)
                drive::pressKey(Qt::Key_Tab);
            drive::pressKey(Qt::Key_Space);
            QVERIFY(drive::child<QCheckBox>(form, "cbLabel")->isChecked());
            break;
        }
        case 4: { // each association its statement's code
            QCOMPARE(drive::focusName(), QStringLiteral("ehAssociative"));
            DBGrid* grid = gridOf(form, "ehAssociative");
            for (int row = 0; row < 2; ++row) {
                QCOMPARE(grid->currentRow(), row);
                drive::typeKeys(grid->displayText(row, 1) == "Электротехнический" ? "2" : "1");
                drive::pressKey(Qt::Key_Down);
            }
            break;
        }
        default: { // question 5: ticked and unticked again, which leaves it open
            QCOMPARE(drive::focusName(), QStringLiteral("ehAnswer"));
            drive::pressKey(Qt::Key_Space);
            drive::pressKey(Qt::Key_Space);
            break;
        }
        }
        if (i < 4) {
            drive::pressKey(Qt::Key_Right, Qt::AltModifier);
            QCOMPARE(form->QuestPos(), i + 1);
        }
    }
    drive::pressKey(Qt::Key_Right, Qt::AltModifier); // nothing after the last
    QCOMPARE(form->QuestPos(), 4);
    drive::pressKey(Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(form->QuestPos(), 0);
    drive::pressKey(Qt::Key_End, Qt::AltModifier);
    QCOMPARE(form->QuestPos(), 4);
    drive::pressKey(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(form->QuestPos(), 3);
    QCOMPARE(drive::child<QLabel>(form, "lbqAswered")->text(), QStringLiteral("5"));
    for (const TQuestEl& q : form->Quests())
        QCOMPARE(q.Marked, q.SysQuestCode == 3);

    QStringList seen;
    drive::WhenModal view([&](QWidget*) {
        seen = rows("select SysQuestCode, Correct, Ball, SelAnsCnt, SelCorrAnsCnt from ProtQuest"
                    " order by SysQuestCode");
        seen << rows("select SysQuestCode, count(*), sum(flSelAns), sum(flSelCorrAns),"
                     " max(AnsNumSet) from ProtAns group by SysQuestCode order by 1");
    });
    responder.answer(dlg::Answer::Yes);
    drive::pressKey(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(view.shown());
    QCOMPARE(responder.lastMessage().text,
             QStringLiteral("Вы уверены, что хотите завершить тестирование?"));
    QTRY_VERIFY(!fmTesting);
    QCOMPARE(seen,
             QStringList({"1/1/2/1/1", "2/1/2/3/3", "3/1/2/1/1", "4/1/2/2/2", "5/0/0/0/0",
                          "1/2/1/1/0", "2/3/3/3/0", "3/1/1/1/2.5", "4/4/2/2/0", "5/2/0/0/0"}));
}

// Finishing and interrupting ask first, and a key pressed in haste goes on with the
// examination: the real box's default button is "Нет", Enter there keeps everything, and the
// scripted box is asked for the same default.
void TestTesting::questionsDefaultToGoingOn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("question");
    QTest::newRow("Escape") << int(Qt::Key_Escape)
                            << "Вы уверены, что хотите прервать тестирование?";
    QTest::newRow("Ctrl+Enter") << (Qt::CTRL | Qt::Key_Return).toCombined()
                                << "Вы уверены, что хотите завершить тестирование?";
}

void TestTesting::questionsDefaultToGoingOn()
{
    QFETCH(int, key);
    QFETCH(QString, question);
    const QKeyCombination combination = QKeyCombination::fromCombined(key);
    TfmTesting* form = start(ticketChoice(1));
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    drive::typeKeys("2,5");
    drive::pressKey(Qt::Key_Return);

    QString asked;
    QString defaultButton;
    drive::WhenModal box([&](QWidget* shown) {
        auto* message = qobject_cast<QMessageBox*>(shown);
        QVERIFY(message);
        asked = message->text().replace(u'\n', u' ');
        defaultButton = message->defaultButton()->text().remove(u'&');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QVERIFY(installQtTranslations());
    drive::pressKey(combination.key(), combination.keyboardModifiers());
    QVERIFY(box.shown());
    QCOMPARE(asked, question);
    QCOMPARE(defaultButton, QStringLiteral("Нет"));
    QVERIFY(fmTesting && form->isVisible() && form->ExamRunning());
    QVERIFY(ticks("tTime")->isActive());
    QVERIFY(form->Quests()[0].Answered);
    QCOMPARE(rows("select count(*) from Protocol"), QStringList{"0"});

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    ScriptedResponder responder(true);
    responder.answer(dlg::Answer::No);
    drive::pressKey(combination.key(), combination.keyboardModifiers());
    QCOMPARE(responder.lastMessage().text, question);
    QVERIFY(responder.lastMessage().defaultButton == dlg::DefaultButton::Negative);
    QVERIFY(form->isVisible());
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

// A real box of the examination is open when the time runs out, and the examinee looks away
// for five minutes: the box goes at once, its answer does not count, the examination
// finishes once, and its protocol ends at the moment the time ran out.
void TestTesting::timeRunsOutWithABoxOpen_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("text");
    QTest::newRow("finish asked") << "bEndTest"
                                  << "Вы уверены, что хотите завершить тестирование?";
    QTest::newRow("interruption asked") << "close"
                                        << "Вы уверены, что хотите прервать тестирование?";
    QTest::newRow("number refused") << "bNext"
                                    << "Ошибка при вводе ответа.";
}

void TestTesting::timeRunsOutWithABoxOpen()
{
    QFETCH(QString, opening);
    QFETCH(QString, text);
    TfmTesting* form = start(ticketChoice(1)); // 10 minutes
    QVERIFY(form);
    QCOMPARE(ticks("tTime")->step(300), 300);
    if (opening == "bNext")
        typeNumber(form, "abc");

    QString asked;
    bool goneAtOnce = false;
    QStringList written;
    std::unique_ptr<drive::WhenModal> view;
    drive::WhenModal box([&](QWidget* shown) {
        if (auto* message = qobject_cast<QMessageBox*>(shown))
            asked = message->text().replace(u'\n', u' '); // the box breaks long lines
        view = std::make_unique<drive::WhenModal>(
            [&](QWidget*) { written = rows("select TestTime, TestEnd from Protocol"); });
        ticks("tTime")->step(301);
        goneAtOnce = !shown->isVisible();
        m_clock->advance(5 * 60 * 1000);
    });
    if (opening == "close")
        form->close();
    else
        drive::click(form, qPrintable(opening));
    QTRY_VERIFY(!fmTesting);
    QCOMPARE(asked, text);
    QVERIFY(goneAtOnce);
    QVERIFY(view && view->shown());
    QCOMPARE(written, QStringList{"10/2026-03-02T10:10:01.000"});
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox*>(window) || !window->isVisible());
}

// A number the examinee types: refused when it does not read, read with a comma and blanks
// and kept when left forward with "Запретить возврат"; one that does not read at the finish
// counts as not entered, without a word.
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

    typeNumber(form, "abc");
    responder.answer(dlg::Answer::Ok);
    drive::click(form, "bNext");
    QCOMPARE(responder.lastMessage().text, QStringLiteral("Ошибка при вводе ответа."));
    QCOMPARE(responder.lastMessage().caption, QStringLiteral("Ошибка"));
    QCOMPARE(form->QuestPos(), 0);

    const int first = form->Quests()[0].SysQuestCode;
    typeNumber(form, " 2,5 ");
    drive::click(form, "bNext");
    QCOMPARE(form->QuestPos(), 1);
    QVERIFY(!drive::child<QPushButton>(form, "bNext")->isEnabled());
    QCOMPARE(form->Quests()[0].Answers[0].AnsNumSet, 2.5);
    QVERIFY(form->Quests()[0].Answered);

    typeNumber(form, "7 8");
    drive::WhenModal view([](QWidget*) {});
    responder.answer(dlg::Answer::Yes);
    drive::click(form, "bEndTest");
    QTRY_VERIFY(!fmTesting);
    QCOMPARE(responder.messages().size(), 2);
    QCOMPARE(rows(QStringLiteral("select trim(iif(a.SysQuestCode = %1, 'first', 'last')),"
                                 " a.AnsNumSet, a.flSelAns, q.Correct from ProtAns a"
                                 " join ProtQuest q on q.ProtCode = a.ProtCode"
                                 " and q.SysQuestCode = a.SysQuestCode order by 1")
                      .arg(first)),
             QStringList({"first/2.5/1/1", "last/0/0/0"}));
}

// A number typed and not entered with Enter is entered when the examinee leaves the
// question by ">" or "<", finishes, or the time runs out: the screen counts it, and the
// score and the printed protocol say it was answered right. A typed 0 is an answer as well.
void TestTesting::typedNumberTaken_data()
{
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<bool>("zero");
    QTest::newRow("forward") << "bNext" << false;
    QTest::newRow("back") << "bPrev" << false;
    QTest::newRow("finish") << "bEndTest" << false;
    QTest::newRow("time-out") << "tTime" << false;
    QTest::newRow("a typed 0, forward") << "bNext" << true;
}

void TestTesting::typedNumberTaken()
{
    QFETCH(QString, leaving);
    QFETCH(bool, zero);
    ScriptedResponder responder(true);
    TfmTesting* form = start(ticketChoice(1));
    QVERIFY(form);
    if (leaving == "bPrev")
        drive::click(form, "bNext");
    // Item 3 is 2.5 ± 0.1, item 6 7 ± 1.
    const int item = shown(form).SysQuestCode;
    const QString value = zero ? "0" : item == 3 ? "2.45" : "7.5";

    const QString typed = QString(value).replace('.', ',');
    typeNumber(form, typed);
    QCOMPARE(drive::child<QLabel>(form, "lbqAswered")->text(), QStringLiteral("0"));
    drive::WhenModal view([](QWidget*) {});
    if (leaving == "tTime") {
        QCOMPARE(ticks("tTime")->step(10 * 60 + 1), 10 * 60 + 1);
    } else {
        if (leaving != "bEndTest") {
            drive::click(form, qPrintable(leaving));
            QCOMPARE(drive::child<QLabel>(form, "lbqAswered")->text(), QStringLiteral("1"));
            QVERIFY(shown(form).SysQuestCode != item);
        }
        responder.answer(dlg::Answer::Yes);
        drive::click(form, "bEndTest");
    }
    QTRY_VERIFY(!fmTesting);
    QVERIFY(view.shown());

    QCOMPARE(rows(QStringLiteral("select q.Correct, a.flSelAns, a.AnsNumSet from ProtQuest q"
                                 " join ProtAns a on a.ProtCode = q.ProtCode"
                                 " and a.SysQuestCode = q.SysQuestCode where q.SysQuestCode = %1")
                      .arg(item)),
             QStringList{QStringLiteral("%1/1/%2").arg(zero ? 2 : 1).arg(value)});
    const QString printed = (zero ? QStringLiteral("Введён неверный ответ: ")
                                  : QStringLiteral("Введён верный ответ: ")) +
                            typed;
    const QStringList lines = printedProtocol();
    QVERIFY2(lines.contains(printed), qPrintable(lines.join('\n')));
}

// An item without an answer row takes no number: its field is read-only, nothing asks for
// one, and it counts as skipped on the screen as in the protocol.
void TestTesting::itemWithoutAnswerRows()
{
    ScriptedResponder responder(true);
    TfmTesting* form = start(ticketChoice(4));
    QVERIFY(form);
    QVERIFY(showItem(form, 7));
    auto* number = drive::child<QLineEdit>(form, "edNumber");
    QVERIFY(number->isReadOnly());
    QVERIFY(number->text().isEmpty());
    QVERIFY(!drive::child<QLabel>(form, "stAnsCnt")->isVisible());
    QTest::keyClicks(number, "5");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(drive::child<QLabel>(form, "lbqAswered")->text(), QStringLiteral("0"));
    QVERIFY(!shown(form).Answered);

    // The other item asks again.
    drive::click(form, form->QuestPos() == 0 ? "bNext" : "bPrev");
    QVERIFY(!number->isReadOnly());
    QVERIFY(drive::child<QLabel>(form, "stAnsCnt")->isVisible());

    drive::WhenModal view([](QWidget*) {});
    responder.answer(dlg::Answer::Yes);
    drive::click(form, "bEndTest");
    QTRY_VERIFY(!fmTesting);
    QCOMPARE(rows("select Correct, SelAnsCnt from ProtQuest where SysQuestCode = 7"),
             QStringList{"0/0"});
    QCOMPARE(rows("select count(*) from ProtAns where SysQuestCode = 7"), QStringList{"0"});
}

// With "Авто показ" the picture window comes up where it covers neither the question nor its
// buttons nor the answers, goes on a question without a picture and comes back where it was.
void TestTesting::pictureBesideTheAnswers()
{
    ScriptedResponder responder(true);
    TfmTesting* form = start(ticketChoice(3));
    QVERIFY(form);
    QVERIFY(showItem(form, 1));
    QVERIFY(fmViewPict && fmViewPict->isVisible());
    const QRect picture = fmViewPict->frameGeometry();
    const QRect screen = form->screen()->availableGeometry();
    QVERIFY2(screen.contains(picture), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(picture.x())
                                                      .arg(picture.y())
                                                      .arg(picture.width())
                                                      .arg(picture.height())));
    for (const char* name : {"pnlTop", "mQuest", "pnlAnswer", "pnlBottom"})
        QVERIFY2(!picture.intersects(onScreen(drive::child<QWidget>(form, name))), name);

    drive::click(form, form->QuestPos() == 0 ? "bNext" : "bPrev");
    QVERIFY(fmViewPict && !fmViewPict->isVisible());
    drive::click(form, form->QuestPos() == 0 ? "bNext" : "bPrev");
    QVERIFY(fmViewPict && fmViewPict->isVisible());
    QCOMPARE(fmViewPict->frameGeometry(), picture);
}

// With "Авто показ" off, a picture window the examinee opened follows the questions: it shows
// each question's own picture, goes on a question without one and stays away after it.
void TestTesting::pictureFollowsTheQuestion()
{
    ScriptedResponder responder(true);
    TfmTesting* form = start(ticketChoice(5)); // two items, each with its own picture
    QVERIFY(form);
    drive::child<QCheckBox>(form, "cbPict")->click();
    fmViewPict->close(); // the picture shown at the start
    const auto picture = [] {
        return fmViewPict && fmViewPict->isVisible()
                   ? QFileInfo(fmViewPict->HtmlViewer()->currentFile()).absoluteFilePath()
                   : QString();
    };
    const auto own = [form] { return QFileInfo(shown(form).PictPath).absoluteFilePath(); };
    QVERIFY(picture().isEmpty());
    drive::click(form, "bPicture");
    QCOMPARE(picture(), own());
    drive::click(form, "bNext");
    QCOMPARE(picture(), own());
    drive::click(form, "bPrev");
    QCOMPARE(picture(), own());
    delete fmTesting;

    form = start(ticketChoice(3)); // item 1 with a picture, item 3 without
    QVERIFY(form);
    drive::child<QCheckBox>(form, "cbPict")->click();
    QVERIFY(showItem(form, 1));
    QVERIFY(fmViewPict && fmViewPict->isVisible());
    const char* away = form->QuestPos() == 0 ? "bNext" : "bPrev";
    const char* back = form->QuestPos() == 0 ? "bPrev" : "bNext";
    drive::click(form, away);
    QVERIFY(!fmViewPict || !fmViewPict->isVisible());
    drive::click(form, back);
    QVERIFY(!fmViewPict || !fmViewPict->isVisible());
}

// "|<", "<", ">" and ">|" move to their question and leave enabled only the buttons that
// lead somewhere from there.
void TestTesting::navigation_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("enabled"); // |< < > >|
    QTest::newRow("at the start") << QStringList{} << 0 << "0011";
    QTest::newRow(">") << QStringList{"bNext"} << 1 << "1111";
    QTest::newRow(">|") << QStringList{"bLast"} << 4 << "1100";
    QTest::newRow(">| <") << QStringList{"bLast", "bPrev"} << 3 << "1111";
    QTest::newRow("> <") << QStringList{"bNext", "bPrev"} << 0 << "0011";
    QTest::newRow("> > |<") << QStringList{"bNext", "bNext", "bFirst"} << 0 << "0011";
    QTest::newRow(">| |< >|") << QStringList{"bLast", "bFirst", "bLast"} << 4 << "1100";
}

void TestTesting::navigation()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, position);
    QFETCH(QString, enabled);
    ScriptedResponder responder(true);
    TfmTesting* form = start(planChoice());
    QVERIFY(form);
    for (const QString& button : clicks)
        drive::click(form, qPrintable(button));
    QCOMPARE(form->QuestPos(), position);
    QCOMPARE(drive::child<QLabel>(form, "lbQuestNum")->text(), QString::number(position + 1));
    QCOMPARE(drive::child<QLabel>(form, "stCode")->text(),
             QStringLiteral("Код: %1").arg(form->Quests()[position].SysQuestCode));
    QString state;
    for (const char* name : {"bFirst", "bPrev", "bNext", "bLast"})
        state += drive::child<QPushButton>(form, name)->isEnabled() ? '1' : '0';
    QCOMPARE(state, enabled);
}

// From inside each answer grid Tab goes on, round the window, past ">" and "Завершить
// тестирование".
void TestTesting::tabLeavesTheAnswerGrids_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("grid");
    QTest::newRow("choice") << 1 << "ehAnswer";
    QTest::newRow("sequence") << 2 << "ehSequence";
    QTest::newRow("statements") << 4 << "ehStatement";
    QTest::newRow("associations") << 4 << "ehAssociative";
}

void TestTesting::tabLeavesTheAnswerGrids()
{
    QFETCH(int, item);
    QFETCH(QString, grid);
    ScriptedResponder responder(true);
    TfmTesting* form = start(planChoice());
    QVERIFY(form);
    QVERIFY(showItem(form, item));
    gridOf(form, qPrintable(grid))->setFocus();
    const QStringList walked = drive::tabWalk(form);
    QCOMPARE(walked.value(0), grid);
    QVERIFY2(walked.last() != walked.at(walked.size() - 2), qPrintable(walked.join(' ')));
    QVERIFY(walked.contains("bEndTest"));
    // ">" where there is a next question
    QCOMPARE(walked.contains("bNext"), drive::child<QPushButton>(form, "bNext")->isEnabled());
}

// The mark belongs to its question: red while ticked, shown again when the examinee comes
// back, and not on the other questions.
void TestTesting::mark()
{
    ScriptedResponder responder(true);
    TfmTesting* form = start(planChoice());
    QVERIFY(form);
    auto* label = drive::child<QCheckBox>(form, "cbLabel");
    const QColor red(255, 128, 128);
    const QColor plain = form->palette().color(QPalette::Button);
    label->click();
    QCOMPARE(background(label), red);

    drive::click(form, "bNext");
    QVERIFY(!label->isChecked());
    QCOMPARE(background(label), plain);
    drive::click(form, "bFirst");
    QVERIFY(label->isChecked());
    QCOMPARE(background(label), red);
    QVERIFY(form->Quests()[0].Marked);
    QVERIFY(!form->Quests()[1].Marked);

    label->click();
    QCOMPARE(background(label), plain);
    drive::click(form, "bLast");
    QVERIFY(!form->Quests()[0].Marked);
}

// The prompt of a choice question counts the ticks against the right answers when the
// regulation shows the count: green while as many are ticked as are right, orange
// otherwise, the same again when the examinee comes back; without the count it only asks.
void TestTesting::answerCountPrompt_data()
{
    const QColor orange(255, 190, 130);
    const QColor green(192, 220, 192);
    const QString counted = "Выберите 1 правильный ответ из 2";
    QTest::addColumn<bool>("showCount");
    QTest::addColumn<QStringList>("ticks"); // an answer ticked, or unticked after a "-"
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("answered");
    QTest::newRow("nothing ticked") << true << QStringList{} << counted << orange << "0";
    QTest::newRow("as many as right") << true << QStringList{"Нет"} << counted << green << "1";
    QTest::newRow("one too many") << true << QStringList{"Да", "Нет"} << counted << orange << "1";
    QTest::newRow("back to as many")
        << true << QStringList{"Да", "Нет", "-Нет"} << counted << green << "1";
    QTest::newRow("ticked and unticked")
        << true << QStringList{"Да", "-Да"} << counted << orange << "1";
    QTest::newRow("count not shown")
        << false << QStringList{"Да"} << "Выберите правильные ответы из имеющихся" << orange << "1";
}

void TestTesting::answerCountPrompt()
{
    QFETCH(bool, showCount);
    QFETCH(QStringList, ticks);
    QFETCH(QString, prompt);
    QFETCH(QColor, colour);
    QFETCH(QString, answered);
    ScriptedResponder responder(true);
    TestChoice c = planChoice();
    c.Regulation.ShowAnsCnt = showCount;
    TfmTesting* form = start(c);
    QVERIFY(form);
    QCOMPARE(drive::child<QWidget>(form, "pnlCntAnsView")->isVisible(), showCount);
    QVERIFY(showItem(form, 1));
    DBGrid* grid = gridOf(form, "ehAnswer");
    for (QString tick : ticks) {
        const bool on = !tick.startsWith('-');
        tick.remove('-');
        const QModelIndex cell = grid->view()->model()->index(rowWith(grid, 1, tick), 2);
        QVERIFY(grid->view()->model()->setData(cell, on ? Qt::Checked : Qt::Unchecked,
                                               Qt::CheckStateRole));
    }
    auto* shownPrompt = drive::child<QLabel>(form, "stAnsCnt");
    for (const char* step : {"as ticked", "come back"}) {
        QVERIFY2(shownPrompt->text() == prompt, step);
        QVERIFY2(background(shownPrompt) == colour, step);
        QVERIFY2(drive::child<QLabel>(form, "lbqAswered")->text() == answered, step);
        const bool atStart = form->QuestPos() == 0;
        drive::click(form, atStart ? "bNext" : "bPrev");
        drive::click(form, atStart ? "bPrev" : "bNext");
        QCOMPARE(shown(form).SysQuestCode, 1);
    }
}

// The prompts of a numeric and a choice item keep one line where the window has the room, and
// show whole, wrapped, in a window narrower than its top row on one line (a small screen:
// 1280x1024 at scale factor 2 leaves 640x512).
void TestTesting::promptsWholeAtAnyWidth()
{
    ScriptedResponder responder(true);
    TestChoice c = planChoice();
    c.Regulation.ShowAnsCnt = true;
    TfmTesting* form = start(c);
    QVERIFY(form);
    const auto* prompt = drive::child<QLabel>(form, "stAnsCnt");
    const auto showEach = [form, prompt](const std::function<bool()>& shown) {
        for (int item : {3, 1}) {
            if (form->QuestPos() > 0)
                drive::click(form, "bFirst");
            QVERIFY(showItem(form, item));
            QVERIFY(prompt->text().startsWith(item == 3 ? "Введите число"
                                                        : "Выберите 1 правильный ответ"));
            QTRY_VERIFY2(shown(), qPrintable(prompt->text()));
        }
    };
    QWidget* topRow = drive::child<QWidget>(form, "pnlTop");
    form->resize(topRow->sizeHint().width() + 40, form->height());
    showEach([prompt] {
        return drive::shownWhole(prompt) &&
               prompt->heightForWidth(prompt->width()) < 2 * prompt->fontMetrics().lineSpacing();
    });
    QVERIFY(showItem(form, 3));
    // As a window made to fit the screen: its minimum lowered to the screen.
    const QSize small(topRow->sizeHint().width() * 3 / 4, 512);
    form->setMinimumSize(small);
    form->resize(small);
    showEach([prompt] { return drive::shownWhole(prompt); });
}

// A ticket without items, an interruption and a build that fails write nothing; the first
// closes a tick after its notice, the last shows its error once.
void TestTesting::endsWithoutProtocol()
{
    ScriptedResponder responder(true);
    {
        fmTesting = new TfmTesting(nullptr, ticketChoice(2));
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
        fmTesting = new TfmTesting(nullptr, ticketChoice(3));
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
    const QStringList paragraphs = responder.lastMessage().text.split("\r\n\r\n");
    QCOMPARE(paragraphs.first(), QStringLiteral("Результат тестирования не сохранён."));
    QVERIFY2(paragraphs.size() == 2 && paragraphs[1].contains("Сбой записи"),
             qPrintable(responder.lastMessage().text));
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

// A protocol database that cannot grow (a full disk, met as a file size limit) refuses the
// protocol: nothing is stored, the examinee reads in Russian that the result was not saved and
// why, the examination stays, and once there is room again the button stores it whole.
void TestTesting::fullProtocolDatabase()
{
    // A picture the protocol copies, large enough that its database has to grow.
    const QByteArray picture = largePicture();
    QVERIFY(picture.size() > 1000000);
    {
        std::unique_ptr<fb::Database> bank = FreshDb::connect(m_bank);
        testenv::execute(*bank, "update Quest set PictBody = :Body where SysQuestCode = 1",
                         {{QStringLiteral("Body"), picture}});
    }
    const auto restore = qScopeGuard([this] {
        testenv::execute(m_bank, "update Quest set PictBody = x'89504E470D0A1A0A' where "
                                 "SysQuestCode = 1");
    });
    ScriptedResponder responder(true);
    TfmTesting* form = start(ticketChoice(3));
    QVERIFY(form);
    responder.answers({dlg::Answer::Yes, dlg::Answer::Ok});
    {
        FileSizeLimit limit(QFileInfo(m_prot).size());
        QVERIFY(limit.set());
        drive::click(form, "bEndTest");
    }
    QCOMPARE(responder.messages().size(), 2);
    const dlg::MessageRequest box = responder.lastMessage();
    QCOMPARE(box.caption, QStringLiteral("Ошибка"));
    QCOMPARE(box.icon, dlg::Icon::Error);
    const QStringList paragraphs = box.text.split("\r\n\r\n");
    QCOMPARE(paragraphs.first(),
             QStringLiteral("Результат тестирования не сохранён.\r\nНет места для записи: диск с "
                            "базой данных заполнен или файл базы данных достиг предельного "
                            "размера."));
    QVERIFY2(paragraphs.size() == 2 && paragraphs[1].contains("I/O error"), qPrintable(box.text));
    QVERIFY(form->isVisible() && form->ExamRunning());
    QCOMPARE(rows("select count(*) from Protocol"), QStringList{"0"});
    QCOMPARE(rows("select count(*) from ProtQuest"), QStringList{"0"});

    drive::WhenModal view([](QWidget*) {});
    drive::click(form, "bEndTest"); // room again
    QTRY_VERIFY(!fmTesting);
    QCOMPARE(responder.messages().size(), 2);
    QCOMPARE(rows("select count(*) from Protocol"), QStringList{"1"});
    QCOMPARE(rows("select SysQuestCode, octet_length(PictBody) from ProtQuest order by 1"),
             (QStringList{QStringLiteral("1/%1").arg(picture.size()), "3/0"}));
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

// Numbers typed faster than the window answers: each Enter stores its cell only once the
// keys before the next one have been handled, and the key after it has closed the cell
// already. Every number lands in its row and no view is handed an editor it has closed.
void TestTesting::keysFasterThanTheWindow()
{
    ScriptedResponder responder(true);
    TfmTesting* form = start(planChoice());
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    for (const int item : {2, 4}) {
        QVERIFY(showItem(form, item) || (drive::click(form, "bFirst"), showItem(form, item)));
        QCOMPARE(drive::focusName(), QString(item == 2 ? "ehSequence" : "ehAssociative"));
        const QString numbers = item == 2 ? "321" : "21";
        for (const QChar number : numbers) {
            drive::typeKeys(number);
            drive::pressKey(Qt::Key_Return);
            drive::pressKey(Qt::Key_Down);
        }
        drive::pressKey(Qt::Key_Up);
        QCoreApplication::processEvents();
        QString entered;
        for (const TAnsEl& slot : shown(form).Answers)
            if (slot.AnsNum > 0 && slot.Chosen)
                entered += QString::number(slot.AnsNum);
        QCOMPARE(entered, numbers);
    }
}

DODO_TEST_MAIN(TestTesting)
#include "tst_Testing.moc"
