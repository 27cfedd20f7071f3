/*
 * Writes one finished examination to the protocol tables in a single transaction. A header row
 * comes first, and its generated code keys every other row; then each theme and each
 * theme-and-document pair is written once, and every question with its answers. Writer prepares
 * the five insert statements once and sets parameter 0 of the four child statements to the
 * protocol code, so the per-row setters start at index 1 or later. WriteProtocol starts the
 * transaction, connecting first, writes through a Writer and commits the unit of work joined to
 * it.
 */
#include "ProtocolWriter.h"

#include "FbDatabase.h"
#include "FbError.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "UnitOfWork.h"

#include <QSet>
#include <QTime>
#include <utility>

namespace {

// Widths of the protocol's text columns, in characters (the connection's character set has
// one byte per character).
namespace width {
// Texts are cut to these widths before they are bound, so no value is longer than its column.
constexpr int Fio = 102;
constexpr int FirmName = 200;
constexpr int PostName = 200;
constexpr int ProgName = 100;
constexpr int QCardName = 250;
constexpr int TestName = 200;
constexpr int Examiner = 4000;
constexpr int NextDate = 25;
constexpr int TemaName = 500;
constexpr int DocName = 500;
constexpr int QuestText = 4000;
constexpr int HelpFile = 1000;
constexpr int PictFile = 20;
constexpr int PictComment = 4000;
constexpr int AnsText = 4000;
} // namespace width

QString cut(const QString& text, int width)
{
    // Cuts by QString length; a 130-character programme name is stored as its first 100
    // characters.
    return text.size() > width ? text.left(width) : text;
}

const QString ProtocolSql = QStringLiteral(
    "insert into Protocol (ProtCode, CurDate, flQCardSet, ProgName, QCardName, Mark, TestName,"
    " TestType, Examiner, Correct, Wrong, Missed, Ex, Good, Satisf, TestTime, KeepQuest,"
    " ShowAnsCnt, ShowNextDate, NextDate, QuestCnt, FIO, FirmName, PostName, TestBegin,"
    " TestEnd, TestInterval) values (gen_id(GN_PROTCODE, 1), :CurDate, :flQCardSet,"
    " :ProgName, :QCardName, :Mark, :TestName, :TestType, :Examiner, :Correct, :Wrong,"
    " :Missed, :Ex, :Good, :Satisf, :TestTime, :KeepQuest, :ShowAnsCnt, :ShowNextDate,"
    " :NextDate, :QuestCnt, :FIO, :FirmName, :PostName, :TestBegin, :TestEnd, :TestInterval)"
    " returning ProtCode");

const QString TemaSql =
    QStringLiteral("insert into ProtTema (ProtCode, TemaCode, TemaLevel, TemaName)"
                   " values (:ProtCode, :TemaCode, :TemaLevel, :TemaName)");

const QString DocSql =
    QStringLiteral("insert into ProtDoc (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, DocName)"
                   " values (:ProtCode, :TemaCode, :TemaLevel, :DocCode, :DocLevel, :DocName)");

const QString QuestSql = QStringLiteral(
    "insert into ProtQuest (ProtCode, TemaCode, TemaLevel, DocCode, DocLevel, SysQuestCode,"
    " SysQuestLevel, QuestText, HelpFile, PictFile, PictComment, PictBody, Correct, QuestType,"
    " Ball, CorrAnsCnt, SelAnsCnt, SelCorrAnsCnt) values (:ProtCode, :TemaCode, :TemaLevel,"
    " :DocCode, :DocLevel, :SysQuestCode, :SysQuestLevel, :QuestText, :HelpFile, :PictFile,"
    " :PictComment, :PictBody, :Correct, :QuestType, :Ball, :CorrAnsCnt, :SelAnsCnt,"
    " :SelCorrAnsCnt)");

const QString AnsSql = QStringLiteral(
    "insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct,"
    " AnsType, AnsNum, AnsNumEtalon, AnsNumSet, AnsNumPrec, flCorrAns, flSelAns, flSelCorrAns)"
    " values (:ProtCode, :SysQuestCode, :SysQuestLevel, :AnsCode, :AnsText, :Correct,"
    " :AnsType, :AnsNum, :AnsNumEtalon, :AnsNumSet, :AnsNumPrec, :flCorrAns, :flSelAns,"
    " :flSelCorrAns)");

// A duration as the date-time the protocol stores it: that much after 30.12.1899 0:00.
QDateTime durationValue(const QDateTime& begin, const QDateTime& end)
{
    // A test lasting 1 h 30 min gives 30.12.1899 1:30; an end before the begin gives a moment
    // before that base.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(begin.msecsTo(end));
}

// The statements of the writing, prepared once, their parameters set by index in the order
// they are written above.
class Writer
{
public:
    explicit Writer(fb::Transaction* tr)
        : m_protocol(tr), m_tema(tr), m_doc(tr), m_quest(tr), m_ans(tr)
    {
        m_protocol.prepare(ProtocolSql);
        m_tema.prepare(TemaSql);
        m_doc.prepare(DocSql);
        m_quest.prepare(QuestSql);
        m_ans.prepare(AnsSql);
    }

    int write(const TProtocolHeader& h, const QList<TQuestEl>& quests)
    {
        // The header goes first because its returned code is the key that every child row needs.
        const int protCode = writeProtocol(h, int(quests.size()));
        // Parameter 0 is :ProtCode in all four statements and stays the same for the whole
        // protocol.
        for (fb::Statement* st : {&m_tema, &m_doc, &m_quest, &m_ans})
            st->setParam(0, protCode);
        QSet<std::pair<int, int>> temas;
        QSet<std::pair<std::pair<int, int>, std::pair<int, int>>> docs;
        for (const TQuestEl& q : quests) {
            // A theme, and a theme-and-document pair, are inserted the first time a question of
            // theirs appears, so several questions of one document add one ProtDoc row.
            if (!temas.contains({q.TemaCode, q.TemaLevel})) {
                temas.insert({q.TemaCode, q.TemaLevel});
                set(m_tema, 1, {q.TemaCode, q.TemaLevel, cut(q.TemaName, width::TemaName)});
                m_tema.execute();
            }
            const std::pair doc{std::pair{q.TemaCode, q.TemaLevel},
                                std::pair{q.DocCode, q.DocLevel}};
            if (!docs.contains(doc)) {
                docs.insert(doc);
                set(m_doc, 1,
                    {q.TemaCode, q.TemaLevel, q.DocCode, q.DocLevel,
                     cut(q.DocName, width::DocName)});
                m_doc.execute();
            }
            writeQuest(q);
        }
        return protCode;
    }

private:
    // Sets the parameters from first on.
    static void set(fb::Statement& st, int first, std::initializer_list<QVariant> values)
    {
        // Indexes follow the placeholder order in the statement text, so the values must be listed
        // in that order.
        for (const QVariant& value : values)
            st.setParam(first++, value);
    }

    int writeProtocol(const TProtocolHeader& h, int questCnt)
    {
        const TScoring& s = h.Scoring;
        // Listed in the order of the insert's placeholders after the generated ProtCode, index 0
        // being :CurDate. QCardName is null outside ticket mode, NextDate is empty text when it is
        // not shown, and TestTime is whole minutes with the rest dropped, so 119 seconds store 1.
        const QVariantList values = {
            h.CurDate,
            h.QCardMode ? 1 : 0,
            cut(h.ProgName, width::ProgName),
            h.QCardMode ? QVariant(cut(h.QCardName, width::QCardName)) : QVariant(),
            h.Mark,
            cut(h.TestName, width::TestName),
            s.TestType,
            cut(h.Examiner, width::Examiner),
            s.Correct,
            s.Wrong,
            s.Missed,
            s.Ex,
            s.Good,
            s.Satisf,
            h.UsedSeconds / 60,
            h.KeepQuest ? 1 : 0,
            h.ShowAnsCnt ? 1 : 0,
            h.ShowNextDate ? 1 : 0,
            h.ShowNextDate ? cut(h.NextDate.toString(QStringLiteral("dd.MM.yyyy")), width::NextDate)
                           : QString(),
            questCnt,
            cut(h.Fio, width::Fio),
            cut(h.FirmName, width::FirmName),
            cut(h.PostName, width::PostName),
            h.TestBegin,
            h.TestEnd,
            durationValue(h.TestBegin, h.TestEnd),
        };
        for (int i = 0; i < values.size(); ++i)
            m_protocol.setParam(i, values.at(i));
        m_protocol.execute();
        // The insert returns the generated ProtCode as its single value, read here as column 0.
        return m_protocol.value(0).toInt();
    }

    void writeQuest(const TQuestEl& q)
    {
        // Without a file name, the picture's name and bytes are stored empty, whatever PictBody
        // holds.
        const bool picture = !q.PictFile.isEmpty();
        set(m_quest, 1,
            {q.TemaCode, q.TemaLevel, q.DocCode, q.DocLevel, q.SysQuestCode, q.SysQuestLevel,
             cut(q.QuestText, width::QuestText), cut(q.HelpFile, width::HelpFile),
             picture ? cut(q.PictFile, width::PictFile) : QString(),
             cut(q.PictComment, width::PictComment), picture ? q.PictBody : QByteArray(), q.Outcome,
             q.QuestType, q.Ball, q.CorrAnsCnt, q.SelAnsCnt, q.SelCorrAnsCnt});
        m_quest.execute();

        // The item key is set once per question; the loop sets only index 3 and later.
        m_ans.setParam(1, q.SysQuestCode);
        m_ans.setParam(2, q.SysQuestLevel);
        // The etalon, the given value and the precision are stored as 0 for any type other than
        // numeric.
        const bool numeric = q.QuestType == qtNumeric;
        for (const TAnsEl& a : q.Answers) {
            set(m_ans, 3,
                {a.AnsCode, cut(a.AnsText, width::AnsText), a.Correct, a.AnsType, a.AnsNum,
                 numeric ? a.AnsNumber : 0.0, numeric ? a.AnsNumSet : 0.0, numeric ? a.Prec : 0.0,
                 a.flCorrAns, a.flSelAns, a.flSelCorrAns});
            m_ans.execute();
        }
    }

    fb::Statement m_protocol;
    fb::Statement m_tema;
    fb::Statement m_doc;
    fb::Statement m_quest;
    fb::Statement m_ans;
};

// Starts the transaction, connecting the database when it is not connected. A connection
// that no longer answers fails the start: it is dropped and made again once.
void start(fb::Database* db, fb::Transaction& tr)
{
    db->connect();
    try {
        tr.start();
    } catch (const fb::ServerError&) {
        db->disconnect();
        db->connect();
        tr.start();
    }
}

} // namespace

int WriteProtocol(fb::Database* db, const TProtocolHeader& header, const QList<TQuestEl>& quests)
{
    fb::Transaction tr(db);
    start(db, tr);
    // The unit of work is made on the transaction started above, and commit is reached only after
    // every row has been written.
    data::UnitOfWork work(&tr, data::UnitOfWork::Begin::Join);
    int protCode = 0;
    {
        Writer writer(&tr);
        protCode = writer.write(header, quests);
    }
    work.commit();
    return protCode;
}
