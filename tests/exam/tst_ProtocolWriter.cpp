// Writing the protocol of a scored examination to a fresh protocol database: every row as it
// should be, all or nothing when an insert fails, texts cut to their columns, and a
// connection the server has dropped.
#include "FbDatabase.h"
#include "FbError.h"
#include "FreshDb.h"
#include "ProtocolWriter.h"
#include "Scoring.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QTest>

namespace {

// These sixteen bytes are stored whole in PictBody. The 16 in item 7's ProtQuest row is their
// length.
const QByteArray Picture = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");

// Builds a slot from its shown number, code, stored Correct, text and whether it was chosen.
// AnsType defaults to 0, the value used outside matching items.
TAnsEl slot(int ansNum, int ansCode, int correct, const QString& text, bool chosen, int ansType = 0)
{
    TAnsEl a;
    a.AnsNum = ansNum;
    a.AnsCode = ansCode;
    a.Correct = correct;
    a.AnsText = text;
    a.Chosen = chosen;
    a.AnsType = ansType;
    return a;
}

// Builds a question at theme and document level 1 whose text is "Вопрос" plus its code. Answered
// defaults to true; only the skipped item 44 passes false.
TQuestEl quest(int code, int level, int type, int tema, const QString& temaName, int doc,
               const QString& docName, QList<TAnsEl> answers, bool answered = true)
{
    TQuestEl q;
    q.SysQuestCode = code;
    q.SysQuestLevel = level;
    q.QuestType = type;
    q.TemaCode = tema;
    q.TemaLevel = 1;
    q.TemaName = temaName;
    q.DocCode = doc;
    q.DocLevel = 1;
    q.DocName = docName;
    q.QuestText = QStringLiteral("Вопрос %1").arg(code);
    q.Answers = std::move(answers);
    q.Answered = answered;
    return q;
}

// Five questions of two themes and three theme-document pairs, as answered: a right choice
// with a picture, a numeric answer within its deviation, a sequence with two places swapped,
// a matching item with one association wrong and one left open, and a skipped choice.
QList<TQuestEl> examination()
{
    QList<TQuestEl> quests;
    quests << quest(7, 1, qtChoice, 1, "Охрана труда", 1, "Правила",
                    {slot(1, 2, 1, "Запрещает", true), slot(2, 1, 0, "Разрешает", false)});
    quests.last().HelpFile = "ot/rules.htm#p7";
    quests.last().PictFile = ".png";
    quests.last().PictBody = Picture;
    quests.last().PictComment = "Схема";
    quests.last().PictPath = "/nowhere/exam_7_1.png"; // the cache file is never read

    // The entered 2.6 lies within 2.5 plus or minus 0.1, so item 8 must be scored right.
    TAnsEl number = slot(1, 1, 0, QString(), true);
    number.AnsNumber = 2.5;
    number.Prec = 0.1;
    number.AnsNumSet = 2.6;
    quests << quest(8, 1, qtNumeric, 1, "Охрана труда", 1, "Правила", {number});
    // Answer 1, whose Correct is 1, sits in place 2, and answer 2 sits in place 1. Both are
    // chosen, but neither is in its right place, so SelCorrAnsCnt ends at 0.
    quests << quest(21, 1, qtSequence, 1, "Охрана труда", 2, "Инструкция",
                    {slot(2, 1, 1, "Отключить", true), slot(1, 2, 2, "Проверить", true)});
    // Association 4 belongs with statement 1 but is placed at 2, and association 3 stays unplaced
    // at -1. In ProtAns each association counts as a correct answer; the statements do not.
    quests << quest(43, 2, qtMatching, 2, "Электробезопасность", 1, "Правила",
                    {slot(1, 1, 1, "Группа I", false, 1), slot(2, 2, 2, "Группа II", false, 1),
                     slot(2, 4, 1, "Неэлектротехнический", true, 2),
                     slot(-1, 3, 2, "Электротехнический", false, 2)});
    // Nothing is chosen and answered is false: this is the skipped item.
    quests << quest(44, 2, qtChoice, 2, "Электробезопасность", 1, "Правила",
                    {slot(1, 1, 1, "Да", false), slot(2, 2, 0, "Нет", false)}, false);
    return quests;
}

TProtocolHeader header()
{
    TProtocolHeader h;
    h.CurDate = QDate(2026, 3, 2);
    h.ProgName = "Основная";
    h.TestName = "Ежегодная проверка";
    h.Examiner = "Председатель: Иванов И. И.";
    // These values come back in the Protocol row as Correct, Wrong, Missed, Ex, Good and Satisf:
    // 2, -1, 1, 0.9, 0.75 and 0.5.
    h.Scoring = TScoring{stPoints, 2, -1, 1, 0.9, 0.75, 0.5};
    h.KeepQuest = true;
    h.ShowNextDate = true;
    h.NextDate = QDate(2027, 3, 2);
    h.Fio = "Петров Пётр Петрович";
    h.FirmName = "ООО «Ромашка»";
    h.PostName = "Электромонтёр";
    // 479 seconds are written as TestTime 7, whole minutes with the 59 seconds dropped.
    // TestInterval holds the same span as the time of day 00:07:59.
    h.UsedSeconds = 7 * 60 + 59;
    h.TestBegin = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    h.TestEnd = QDateTime(QDate(2026, 3, 2), QTime(10, 7, 59));
    return h;
}

// Counts the rows of the five protocol tables in this order. A full write of examination() gives
// 1, 2, 3, 5 and 11: two themes, three theme-document pairs, five questions and 2+1+2+4+2 answer
// rows.
QStringList counts(const QString& path)
{
    QStringList result;
    for (const char* table : {"Protocol", "ProtTema", "ProtDoc", "ProtQuest", "ProtAns"})
        result << testenv::selectRows(path, QStringLiteral("select count(*) from %1").arg(table));
    return result;
}

} // namespace

// init makes a new protocol database before each test, so every test starts from empty tables and
// the first protocol gets code 1.
class TestProtocolWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesEveryRow();
    void failureWritesNothing();
    void longTextsAreCut();
    void droppedConnectionIsMadeAgain();

private:
    FreshDb m_fresh;
    QString m_path;
    std::unique_ptr<fb::Database> m_db;
};

void TestProtocolWriter::init()
{
    m_path = m_fresh.create(dbcreate::Kind::Prot);
    m_db = FreshDb::connect(m_path);
}

void TestProtocolWriter::cleanup()
{
    m_db.reset();
}

void TestProtocolWriter::writesEveryRow()
{
    QList<TQuestEl> quests = examination();
    TProtocolHeader h = header();
    h.Mark = ScoreExam(quests, h.Scoring);
    // The score is computed first because the header carries the mark into Protocol.
    QCOMPARE(h.Mark, 4.0);

    const int protCode = WriteProtocol(m_db.get(), h, quests);

    QCOMPARE(protCode, 1);
    // QCardName is null because the header is not in ticket mode, and QuestCnt is 5, one per
    // question.
    QCOMPARE(testenv::selectRows(
                 m_path, "select ProtCode, CurDate, flQCardSet, ProgName,"
                         " coalesce(QCardName, '<null>'), Mark, TestName, TestType, Examiner,"
                         " Correct, Wrong, Missed, Ex, Good, Satisf, TestTime, KeepQuest,"
                         " ShowAnsCnt, ShowNextDate, NextDate, QuestCnt, FIO, FirmName,"
                         " PostName, cast(TestBegin as varchar(30)), cast(TestEnd as varchar(30)),"
                         " cast(TestInterval as varchar(30)) from Protocol"),
             QStringList({"1/2026-03-02/0/Основная/<null>/4/Ежегодная проверка/2/Председатель: "
                          "Иванов И. И./2/-1/1/0.9/0.75/0.5/7/1/0/1/02.03.2027/5/Петров Пётр "
                          "Петрович/ООО «Ромашка»/Электромонтёр/2026-03-02 10:00:00.0000/"
                          "2026-03-02 10:07:59.0000/1899-12-30 00:07:59.0000"}));
    QCOMPARE(testenv::selectRows(m_path, "select ProtCode, TemaCode, TemaLevel, TemaName"
                                         " from ProtTema order by TemaCode"),
             QStringList({"1/1/1/Охрана труда", "1/2/1/Электробезопасность"}));
    QCOMPARE(testenv::selectRows(m_path, "select ProtCode, TemaCode, TemaLevel, DocCode,"
                                         " DocLevel, DocName from ProtDoc order by TemaCode,"
                                         " DocCode"),
             QStringList({"1/1/1/1/1/Правила", "1/1/1/2/1/Инструкция", "1/2/1/1/1/Правила"}));
    // HelpFile holds a slash, so item 7's row has one more field than the others. After the file
    // columns come the octet length (0 without a picture, not the -1 of a null), the type, and
    // Correct as 1 for right, 2 for wrong and 0 for skipped. Then follow Ball and the counts of
    // correct, selected and selected-correct answers.
    QCOMPARE(testenv::selectRows(
                 m_path, "select ProtCode, SysQuestCode, SysQuestLevel, TemaCode, TemaLevel,"
                         " DocCode, DocLevel, QuestText, HelpFile, PictFile, PictComment,"
                         " coalesce(octet_length(PictBody), -1), QuestType, Correct, Ball,"
                         " CorrAnsCnt, SelAnsCnt, SelCorrAnsCnt from ProtQuest"
                         " order by SysQuestCode"),
             QStringList({
                 "1/7/1/1/1/1/1/Вопрос 7/ot/rules.htm#p7/.png/Схема/16/1/1/2/1/1/1",
                 "1/8/1/1/1/1/1/Вопрос 8////0/4/1/2/1/1/1",
                 "1/21/1/1/1/2/1/Вопрос 21////0/2/2/0/2/2/0",
                 "1/43/2/2/1/1/1/Вопрос 43////0/3/2/0/2/1/0",
                 "1/44/2/2/1/1/1/Вопрос 44////0/1/0/0/1/0/0",
             }));
    // Read as a value rather than as text, the stored body must equal Picture byte for byte.
    QCOMPARE(testenv::selectValues(*m_db, "select PictBody from ProtQuest where SysQuestCode = 7"),
             QList<QVariantList>({{Picture}}));
    // Rows are in code order, not shown order, so AnsNum gives each slot's place; for example,
    // item 7's right answer sat first. The numeric row carries 2.5, 2.6 and 0.1 as etalon, entered
    // value and precision.
    QCOMPARE(testenv::selectRows(m_path,
                                 "select ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText,"
                                 " Correct, AnsType, AnsNum, AnsNumEtalon, AnsNumSet, AnsNumPrec,"
                                 " flCorrAns, flSelAns, flSelCorrAns from ProtAns"
                                 " order by SysQuestCode, AnsCode"),
             QStringList({
                 "1/7/1/1/Разрешает/0/0/2/0/0/0/0/0/0",
                 "1/7/1/2/Запрещает/1/0/1/0/0/0/1/1/1",
                 "1/8/1/1//0/0/1/2.5/2.6/0.1/1/1/1",
                 "1/21/1/1/Отключить/1/0/2/0/0/0/1/1/0",
                 "1/21/1/2/Проверить/2/0/1/0/0/0/1/1/0",
                 "1/43/2/1/Группа I/1/1/1/0/0/0/0/0/0",
                 "1/43/2/2/Группа II/2/1/2/0/0/0/0/0/0",
                 "1/43/2/3/Электротехнический/2/2/-1/0/0/0/1/0/0",
                 "1/43/2/4/Неэлектротехнический/1/2/2/0/0/0/1/1/0",
                 "1/44/2/1/Да/1/0/1/0/0/0/1/0/0",
                 "1/44/2/2/Нет/0/0/2/0/0/0/0/0/0",
             }));
}

// The generator is not rolled back with a transaction. So the first write fails at its fourth
// answer, and the retry, counting on from 5, never meets 4 again.
void TestProtocolWriter::failureWritesNothing()
{
    // The fourth answer row fails, whatever transaction it comes in.
    testenv::execute(m_path, QStringList{
                                 "create exception E_TEST 'Сбой записи'",
                                 "create generator GN_TEST",
                                 "create trigger TR_TEST for ProtAns before insert as begin"
                                 " if (gen_id(GN_TEST, 1) = 4) then exception E_TEST; end",
                             });
    QList<TQuestEl> quests = examination();
    TProtocolHeader h = header();
    h.Mark = ScoreExam(quests, h.Scoring);

    try {
        WriteProtocol(m_db.get(), h, quests);
        QFAIL("the failing insert was not reported");
    } catch (const fb::Error& e) {
        QVERIFY2(e.message().contains("Сбой записи"), qPrintable(e.message()));
    }
    // After the failure not even the Protocol row, written before any answer, remains.
    QCOMPARE(counts(m_path), QStringList({"0", "0", "0", "0", "0"}));

    const int protCode = WriteProtocol(m_db.get(), h, quests);
    QCOMPARE(counts(m_path), QStringList({"1", "2", "3", "5", "11"}));
    // Every answer row must carry the code the retry returned.
    QCOMPARE(testenv::selectRows(m_path, "select distinct ProtCode from ProtAns"),
             QStringList({QString::number(protCode)}));
}

void TestProtocolWriter::longTextsAreCut()
{
    // Repeats 'ж' n times. char_length counts characters, so the limits below are in characters.
    const auto text = [](int n) { return QString(n, QChar(u'ж')); };
    TProtocolHeader h = header();
    // Ticket mode sets flQCardSet to 1 and has QCardName written rather than left null.
    h.QCardMode = true;
    h.QCardName = text(300);
    h.Fio = text(150);
    h.FirmName = text(250);
    h.PostName = text(250);
    h.ProgName = text(150);
    h.TestName = text(250);
    h.Examiner = text(5000);
    // Only item 7 is kept, giving one theme row, one document row and two answer rows.
    QList<TQuestEl> quests = examination().mid(0, 1);
    TQuestEl& q = quests[0];
    q.QuestText = text(5000);
    q.HelpFile = text(1500);
    q.PictComment = text(5000);
    q.TemaName = text(600);
    q.DocName = text(600);
    q.Answers[0].AnsText = text(5000);

    WriteProtocol(m_db.get(), h, quests);

    // Each text is longer than its column and comes back cut to the limit: 250, 102, 200, 200,
    // 100, 200 and 4000 characters.
    QCOMPARE(testenv::selectRows(m_path, "select flQCardSet, char_length(QCardName),"
                                         " char_length(FIO), char_length(FirmName),"
                                         " char_length(PostName), char_length(ProgName),"
                                         " char_length(TestName), char_length(Examiner)"
                                         " from Protocol"),
             QStringList({"1/250/102/200/200/100/200/4000"}));
    QCOMPARE(testenv::selectRows(m_path, "select char_length(QuestText), char_length(HelpFile),"
                                         " char_length(PictComment) from ProtQuest"),
             QStringList({"4000/1000/4000"}));
    QCOMPARE(testenv::selectRows(m_path, "select char_length(TemaName) from ProtTema"),
             QStringList({"500"}));
    QCOMPARE(testenv::selectRows(m_path, "select char_length(DocName) from ProtDoc"),
             QStringList({"500"}));
    QCOMPARE(testenv::selectRows(m_path, "select max(char_length(AnsText)) from ProtAns"),
             QStringList({"4000"}));
}

void TestProtocolWriter::droppedConnectionIsMadeAgain()
{
    // Deleting from mon$attachments ends, on the server, every attachment except the deleting one,
    // m_db's included. The extra connection is a temporary that ends after the statement.
    testenv::execute(*FreshDb::connect(m_path),
                     "delete from mon$attachments where mon$attachment_id <> current_connection");
    QVERIFY(m_db->connected()); // as far as the program knows

    QList<TQuestEl> quests = examination();
    // The write must cope with the dead attachment and still store the full protocol, as the
    // counts show.
    WriteProtocol(m_db.get(), header(), quests);
    QCOMPARE(counts(m_path), QStringList({"1", "2", "3", "5", "11"}));
}

DODO_TEST_GUILESS_MAIN(TestProtocolWriter)
#include "tst_ProtocolWriter.moc"
