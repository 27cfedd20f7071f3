/*
 * Builds an examination's question list from the bank. A plan draws item keys per theme and
 * document through one prepared candidate query, a ticket reads its listed keys, and both paths
 * end in readQuestions. There the keys are de-duplicated, put in a random order and read one by
 * one through a QuestionReader, which holds prepared statements for the item and its answers and
 * hands the answers to PlaceAnswers. The random source is reseeded and the transaction started
 * before any statement is prepared, so the draw, the order and the answer placement all follow
 * from one seed.
 */
#include "ExamBuild.h"

#include "AnswerPlacement.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "QuestionDraw.h"
#include "Random.h"
#include "TestComposition.h"

#include <QSet>

namespace {

// The candidates of one theme and document: the programme's items there, in the server's
// order.
const QString ExamCandidateSql = QStringLiteral(
    "select q.SysQuestCode, q.SysQuestLevel from Quest q"
    " where q.DocCode = :DocCode and q.DocLevel = :DocLevel"
    " and q.TemaCode = :TemaCode and q.TemaLevel = :TemaLevel"
    " and exists (select * from QuestProg qp where qp.ProgCode = :ProgCode"
    " and qp.ProgLevel = :ProgLevel and qp.SysQuestCode = q.SysQuestCode"
    " and qp.SysQuestLevel = q.SysQuestLevel)");

// The items of a ticket, in the server's order.
const QString ExamTicketSql =
    QStringLiteral("select SysQuestCode, SysQuestLevel from QCardList"
                   " where QCardSetCode = :QCardSetCode and QCardCode = :QCardCode");

// One item with the names of its document and theme.
const QString ExamQuestSql = QStringLiteral(
    "select q.TemaCode, q.TemaLevel, q.SysQuestCode, q.SysQuestLevel, q.QuestText,"
    " q.QuestType, q.HelpFile, q.PictFile, q.PictBody, q.PictComment, d.DocName, q.DocCode,"
    " q.DocLevel, t.TemaName from Quest q"
    " left join Doc d on d.DocCode = q.DocCode and d.DocLevel = q.DocLevel"
    " left join Tema t on t.TemaCode = q.TemaCode and t.TemaLevel = q.TemaLevel"
    " where q.SysQuestCode = :SysQuestCode and q.SysQuestLevel = :SysQuestLevel");

// One item's answers.
const QString ExamAnswerSql =
    QStringLiteral("select AnsCode, AnsText, Correct, AnsType, AnsNumber, Prec"
                   " from Answer where SysQuestCode = :SysQuestCode"
                   " and SysQuestLevel = :SysQuestLevel order by AnsCode");

// Runs the statement with whatever parameters are already set on it and collects the first two
// columns of every row as a key; no rows gives an empty list. The candidate statement is reused
// this way for each theme and document, its changing parameters set anew before each call.
QList<TQuestKey> fetchKeys(fb::Statement& st)
{
    QList<TQuestKey> keys;
    st.execute();
    while (st.fetch())
        keys << TQuestKey{st.value(0).toInt(), st.value(1).toInt()};
    return keys;
}

// Reads questions and their answers with one prepared statement each.
class QuestionReader
{
public:
    // Both statements are prepared once here and reused for every item; each read only resets the
    // two key parameters.
    explicit QuestionReader(fb::Transaction* bank) : m_quest(bank), m_answer(bank)
    {
        m_quest.prepare(ExamQuestSql);
        m_answer.prepare(ExamAnswerSql);
    }

    // The item's question with its answers placed; false when the item is gone.
    bool read(const TQuestKey& key, Random& random, TQuestEl& quest)
    {
        // Index parameters follow the placeholder order in the text: 0 is :SysQuestCode, 1 is
        // :SysQuestLevel, in both statements.
        m_quest.setParam(0, key.SysQuestCode);
        m_quest.setParam(1, key.SysQuestLevel);
        m_quest.execute();
        // No row means the item was deleted after its key was read; the caller drops it from the
        // examination.
        if (!m_quest.fetch())
            return false;
        // The indexes follow the select list of ExamQuestSql, so reordering its columns means
        // renumbering these lines.
        quest.TemaCode = m_quest.value(0).toInt();
        quest.TemaLevel = m_quest.value(1).toInt();
        quest.SysQuestCode = m_quest.value(2).toInt();
        quest.SysQuestLevel = m_quest.value(3).toInt();
        quest.QuestText = m_quest.value(4).toString();
        quest.QuestType = examQuestionType(m_quest.value(5).toInt());
        quest.HelpFile = m_quest.value(6).toString();
        quest.PictFile = m_quest.value(7).toString();
        quest.PictBody = m_quest.value(8).toByteArray();
        quest.PictComment = m_quest.value(9).toString();
        quest.DocName = m_quest.value(10).toString();
        quest.DocCode = m_quest.value(11).toInt();
        quest.DocLevel = m_quest.value(12).toInt();
        quest.TemaName = m_quest.value(13).toString();
        // Only the first row is read, and the cursor is closed so the statement can be executed
        // again for the next item.
        m_quest.close();

        m_answer.setParam(0, key.SysQuestCode);
        m_answer.setParam(1, key.SysQuestLevel);
        m_answer.execute();
        // Answers arrive ordered by AnsCode and are placed with the same random source, so their
        // placement is also reproduced by a fixed seed.
        QList<TAnswerRow> rows;
        while (m_answer.fetch())
            rows << TAnswerRow{m_answer.value(0).toInt(),    m_answer.value(1).toString(),
                               m_answer.value(2).toInt(),    m_answer.value(3).toInt(),
                               m_answer.value(4).toDouble(), m_answer.value(5).toDouble()};
        quest.Answers = PlaceAnswers(quest.QuestType, rows, random);
        return true;
    }

private:
    fb::Statement m_quest;
    fb::Statement m_answer;
};

// The questions of the items in a random order, each item once.
QList<TQuestEl> readQuestions(fb::Transaction* bank, const QList<TQuestKey>& keys, Random& random)
{
    // Keeps each (code, level) key's first occurrence, so an item listed or drawn twice is asked
    // once.
    QSet<QPair<int, int>> seen;
    QList<TQuestKey> unique;
    for (const TQuestKey& key : keys)
        if (!seen.contains({key.SysQuestCode, key.SysQuestLevel})) {
            seen.insert({key.SysQuestCode, key.SysQuestLevel});
            unique << key;
        }

    QList<TQuestEl> quests;
    // Nothing to read: returns before the shuffle and before any statement is prepared.
    if (unique.isEmpty())
        return quests;
    // Indexes into unique in the order to read them; for three keys an order such as 2, 0, 1 reads
    // the third key first.
    const QList<int> order = RandomOrder(int(unique.size()), random);
    QuestionReader reader(bank);
    quests.reserve(unique.size());
    for (int i : order) {
        TQuestEl quest;
        // An item that is gone adds nothing, so the result can be shorter than unique, or empty if
        // every item is gone.
        if (reader.read(unique.at(i), random, quest))
            quests << std::move(quest);
    }
    return quests;
}

} // namespace

QList<TQuestEl> BuildPlanExam(fb::Transaction* bank, int progCode, int progLevel,
                              const TestComposition& plan, Random& random)
{
    // Reseeding before the draw makes the whole examination, draw, order and answer placement,
    // follow from the seed.
    random.Randomize();
    // The statements below run in bank, so it must be active before they are prepared; it is left
    // active afterwards.
    bank->startIfInactive();
    fb::Statement candidates(bank);
    candidates.prepare(ExamCandidateSql);
    // The programme stays the same for every theme and document, so its two parameters are set
    // once; the lambda sets only the four that change.
    candidates.setParam(QStringLiteral("ProgCode"), progCode);
    candidates.setParam(QStringLiteral("ProgLevel"), progLevel);
    // DrawComposition calls the lambda with a theme and a document to get their candidates, then
    // draws from the returned keys with random.
    const QList<TQuestKey> drawn = DrawComposition(
        plan,
        [&](const TTema& tema, const TDoc& doc) {
            candidates.setParam(QStringLiteral("DocCode"), doc.DocCode);
            candidates.setParam(QStringLiteral("DocLevel"), doc.DocLevel);
            candidates.setParam(QStringLiteral("TemaCode"), tema.TemaCode);
            candidates.setParam(QStringLiteral("TemaLevel"), tema.TemaLevel);
            return fetchKeys(candidates);
        },
        random);
    return readQuestions(bank, drawn, random);
}

QList<TQuestEl> BuildTicketExam(fb::Transaction* bank, int qCardSetCode, int qCardCode,
                                Random& random)
{
    random.Randomize();
    bank->startIfInactive();
    fb::Statement ticket(bank);
    ticket.prepare(ExamTicketSql);
    ticket.setParam(QStringLiteral("QCardSetCode"), qCardSetCode);
    ticket.setParam(QStringLiteral("QCardCode"), qCardCode);
    // A ticket's keys go through the same de-duplication and shuffle as a plan's draw, so the
    // order stored for the ticket is not kept.
    return readQuestions(bank, fetchKeys(ticket), random);
}
