/*
 * Answers numbering questions about Quest items within one transaction: the largest number at an
 * address, the largest number at each address of a pair, and whether another item holds a number.
 * The single-address queries are prepared on first use and kept, and each is closed after its
 * fetch so it can run again. The pair query is prepared anew on every call. numberFor combines the
 * taken and largest answers for chooseQuestCode.
 */
#include "QuestNumberLookup.h"

#include "FbStatement.h"

namespace bank {

namespace {

// The largest number of one address; the largest number of every address of a pair; whether
// an item of the address other than :OwnCode, :OwnLevel (when :HasOwn is 1) has the number.
const QString LargestSql = QStringLiteral(
    "select max(QuestCode) from Quest where TemaCode = :TemaCode and TemaLevel = :TemaLevel"
    " and DocCode = :DocCode and DocLevel = :DocLevel and RazdCode = :RazdCode"
    " and GlavaCode = :GlavaCode and ParaCode = :ParaCode");
const QString LargestOfPairSql = QStringLiteral(
    "select RazdCode, GlavaCode, ParaCode, max(QuestCode) from Quest where TemaCode = :TemaCode"
    " and TemaLevel = :TemaLevel and DocCode = :DocCode and DocLevel = :DocLevel"
    " group by RazdCode, GlavaCode, ParaCode");
// With :HasOwn 0 the last clause is true for every row; with 1 a row is skipped only when both its
// key parts equal the own item's, so own (5, 1) excludes itself but not the item (5, 2).
const QString TakenSql = QStringLiteral(
    "select first 1 1 from Quest where TemaCode = :TemaCode and TemaLevel = :TemaLevel"
    " and DocCode = :DocCode and DocLevel = :DocLevel and RazdCode = :RazdCode"
    " and GlavaCode = :GlavaCode and ParaCode = :ParaCode and QuestCode = :QuestCode"
    " and (:HasOwn = 0 or SysQuestCode <> :OwnCode or SysQuestLevel <> :OwnLevel)");

// The statement is stored only after prepare returns, so a prepare that throws leaves it empty and
// the next call prepares again.
void prepareOnce(std::unique_ptr<fb::Statement>& statement, fb::Transaction* transaction,
                 const QString& sql)
{
    if (statement)
        return;
    auto prepared = std::make_unique<fb::Statement>(transaction);
    prepared->prepare(sql);
    statement = std::move(prepared);
}

void bindAddress(fb::Statement& statement, const QuestAddress& a)
{
    bindPair(statement, {a.temaCode, a.temaLevel, a.docCode, a.docLevel});
    statement.setParam(QStringLiteral("RazdCode"), a.razdCode);
    statement.setParam(QStringLiteral("GlavaCode"), a.glavaCode);
    statement.setParam(QStringLiteral("ParaCode"), a.paraCode);
}

} // namespace

void bindPair(fb::Statement& statement, const TemaDocPair& pair)
{
    statement.setParam(QStringLiteral("TemaCode"), pair.temaCode);
    statement.setParam(QStringLiteral("TemaLevel"), pair.temaLevel);
    statement.setParam(QStringLiteral("DocCode"), pair.docCode);
    statement.setParam(QStringLiteral("DocLevel"), pair.docLevel);
}

QuestNumberLookup::QuestNumberLookup(fb::Transaction* transaction) : m_transaction(transaction) {}

QuestNumberLookup::~QuestNumberLookup() = default;

int QuestNumberLookup::largest(const QuestAddress& address)
{
    prepareOnce(m_largest, m_transaction, LargestSql);
    bindAddress(*m_largest, address);
    m_largest->execute();
    // A max without group by gives one row, null when the address holds no items; 0 stands when no
    // row is fetched.
    const int value = m_largest->fetch() ? m_largest->value(0).toInt() : 0;
    // Closing the cursor lets the kept statement run again on the next call.
    m_largest->close();
    return value;
}

QHash<QuestAddress, int> QuestNumberLookup::largestOfPair(const TemaDocPair& pair)
{
    fb::Statement select(m_transaction);
    select.prepare(LargestOfPairSql);
    bindPair(select, pair);
    select.execute();
    QHash<QuestAddress, int> numbers;
    // An address with no items forms no group and is absent from the hash.
    while (select.fetch()) {
        const QuestAddress address{
            pair.temaCode,           pair.temaLevel,          pair.docCode,           pair.docLevel,
            select.value(0).toInt(), select.value(1).toInt(), select.value(2).toInt()};
        numbers.insert(address, select.value(3).toInt());
    }
    return numbers;
}

bool QuestNumberLookup::taken(const QuestAddress& address, int questCode, const QuestKey* except)
{
    prepareOnce(m_taken, m_transaction, TakenSql);
    bindAddress(*m_taken, address);
    m_taken->setParam(QStringLiteral("QuestCode"), questCode);
    // Without an item to exclude, the own key parameters are set to 0 only to fill them.
    m_taken->setParam(QStringLiteral("HasOwn"), except ? 1 : 0);
    m_taken->setParam(QStringLiteral("OwnCode"), except ? except->sysQuestCode : 0);
    m_taken->setParam(QStringLiteral("OwnLevel"), except ? except->sysQuestLevel : 0);
    m_taken->execute();
    const bool found = m_taken->fetch();
    m_taken->close();
    return found;
}

NumberChoice QuestNumberLookup::numberFor(const QuestPlace& posted, const QuestKey* own)
{
    // Both queries run on every call, and largest runs even when the number is free.
    const bool isTaken = taken(posted.address, posted.questCode, own);
    return chooseQuestCode(posted.questCode, isTaken, largest(posted.address));
}

} // namespace bank
