/*
 * Finds items by code or by text and moves the editor's lists to them. wholeBankSearch and
 * programmeSearch pick the statements, and run() executes them on an owned dataset. It searches by
 * code when the text reads as a whole number and by text otherwise. current(), next() and prior()
 * then walk the result. locateFound moves the theme, document and item lists to a found item and
 * puts them back if any step fails. The helper functions build the counter and the messages shown
 * around a search.
 */
#include "QuestSearch.h"

#include "DataSet.h"

namespace bank {

// The column list that every statement below repeats in the same order; current() reads six of
// those columns by name.
const QString FoundSelect =
    QStringLiteral("Select SysQuestCode, SysQuestLevel, QuestText, TemaCode, TemaLevel, DocCode, "
                   "DocLevel from Quest q");

namespace {

// The search statements of the whole bank, and of the items inside (or outside) the programme
// :ProgCode, :ProgLevel; each selects the columns of FoundSelect.
const QString BankByNumber = QStringLiteral(
    "Select SysQuestCode, SysQuestLevel, QuestText, TemaCode, TemaLevel, DocCode, DocLevel "
    "from Quest q where SysQuestCode = :SysQuestCode ORDER BY SysQuestLevel");
const QString BankByText = QStringLiteral(
    "Select SysQuestCode, SysQuestLevel, QuestText, TemaCode, TemaLevel, DocCode, DocLevel "
    "from Quest q where QuestText CONTAINING :FindText ORDER BY SysQuestCode, SysQuestLevel");
// The EXISTS subquery keeps an item only when QuestProg links both parts of its key to both parts
// of the programme key.
const QString InsideByNumber = QStringLiteral(
    "Select SysQuestCode, SysQuestLevel, QuestText, TemaCode, TemaLevel, DocCode, DocLevel "
    "from Quest q where SysQuestCode = :SysQuestCode AND EXISTS (Select * from QuestProg qp "
    "where qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= "
    "q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel) ORDER BY SysQuestLevel");
const QString InsideByText = QStringLiteral(
    "Select SysQuestCode, SysQuestLevel, QuestText, TemaCode, TemaLevel, DocCode, DocLevel "
    "from Quest q where EXISTS (Select * from QuestProg qp where qp.ProgCode= :ProgCode AND "
    "qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= "
    "q.SysQuestLevel) AND QuestText CONTAINING :FindText ORDER BY SysQuestCode, SysQuestLevel");
// The same as InsideByNumber with NOT EXISTS: the items the programme does not link.
const QString OutsideByNumber = QStringLiteral(
    "Select SysQuestCode, SysQuestLevel, QuestText, TemaCode, TemaLevel, DocCode, DocLevel "
    "from Quest q where SysQuestCode = :SysQuestCode AND NOT EXISTS (Select * from QuestProg "
    "qp where qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= "
    "q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel) ORDER BY SysQuestLevel");
const QString OutsideByText = QStringLiteral(
    "Select SysQuestCode, SysQuestLevel, QuestText, TemaCode, TemaLevel, DocCode, DocLevel "
    "from Quest q where NOT EXISTS (Select * from QuestProg qp where qp.ProgCode= :ProgCode "
    "AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= "
    "q.SysQuestLevel) AND QuestText CONTAINING :FindText ORDER BY SysQuestCode, SysQuestLevel");

} // namespace

SearchStatements wholeBankSearch()
{
    // No extra parameters, so run() binds only :SysQuestCode or :FindText.
    return {BankByNumber, BankByText, {}};
}

SearchStatements programmeSearch(int progCode, int progLevel, bool inside)
{
    // Both statements of a pair take :ProgCode and :ProgLevel, which run() binds before the search
    // value.
    return {inside ? InsideByNumber : OutsideByNumber,
            inside ? InsideByText : OutsideByText,
            {{QStringLiteral("ProgCode"), progCode}, {QStringLiteral("ProgLevel"), progLevel}}};
}

bool readsAsCode(const QString& text, int* code)
{
    bool ok = false;
    // Trimmed first, so " 15 " reads as 15; "15a" and a number beyond int's range fail and are
    // searched as text, and code is left untouched then.
    const int value = text.trimmed().toInt(&ok);
    if (ok && code)
        *code = value;
    return ok;
}

QString notFoundMessage(const QString& text)
{
    // The same test run() uses, so the message names the kind of search that was made.
    if (readsAsCode(text))
        return QStringLiteral("Запись с кодом: ") + text + QStringLiteral(" не найдена");
    return QStringLiteral("Запись с текстом:\r\n\"") + text + QStringLiteral("\"\r\nне найдена");
}

QString foundCounter(int row, int count)
{
    // foundCounter(2, 5) gives "2 из 5".
    return QString::number(row) + QStringLiteral(" из ") + QString::number(count);
}

QString unlinkedMessage(const FoundQuest& found)
{
    return QStringLiteral("Запись с кодом: %1 уровня %2 недоступна:\r\nеё документ не связан с "
                          "темой (тема %3, документ %4)")
        .arg(found.sysQuestCode)
        .arg(found.sysQuestLevel)
        .arg(found.temaCode)
        .arg(found.docCode);
}

QString unavailableMessage(const FoundQuest& found)
{
    return QStringLiteral("Запись с кодом: %1 уровня %2 недоступна в текущем режиме")
        .arg(found.sysQuestCode)
        .arg(found.sysQuestLevel);
}

// m_find has this search as parent, so it is deleted with it.
QuestSearch::QuestSearch(fb::Database* database, fb::Transaction* transaction, QObject* parent)
    : QObject(parent), m_find(new data::DataSet(this))
{
    m_find->setObjectName(QStringLiteral("dstFind"));
    m_find->setDatabase(database);
    m_find->setTransaction(transaction);
}

QuestSearch::Outcome QuestSearch::run(const QString& text, const SearchStatements& statements)
{
    // Dropped first, so an early return or a failure leaves no stale result from the previous run.
    clear();
    int code = 0;
    const bool byNumber = readsAsCode(text, &code);
    // The database would refuse a parameter longer than the column.
    if (!byNumber && text.size() > FindTextLength)
        return Outcome::NotFound;
    m_find->setSelectSql(byNumber ? statements.byNumber : statements.byText);
    // Extra parameters such as the programme key are bound before the search value.
    for (auto it = statements.params.cbegin(); it != statements.params.cend(); ++it)
        m_find->setParam(it.key(), it.value());
    if (byNumber)
        m_find->setParam(QStringLiteral("SysQuestCode"), code);
    else
        m_find->setParam(QStringLiteral("FindText"), text);
    try {
        m_find->open();
    } catch (...) {
        // The half-prepared statement and its parameters are cleared before the error goes on to
        // the caller.
        clear();
        throw;
    }
    if (m_find->isEmpty()) {
        // An empty result is closed, so active() is false, count() is 0 and counter() is empty.
        clear();
        return Outcome::NotFound;
    }
    // The walk starts on row 1, so atFirst() holds right after a found search.
    m_find->first();
    return Outcome::Found;
}

bool QuestSearch::active() const
{
    return m_find->active();
}

int QuestSearch::count() const
{
    return m_find->active() ? m_find->recordCount() : 0;
}

int QuestSearch::row() const
{
    return m_find->active() ? m_find->recNo() : 0;
}

FoundQuest QuestSearch::current() const
{
    // All zeros when there is no row, the struct's defaults.
    if (!m_find->active() || m_find->isEmpty())
        return {};
    const auto value = [this](const char* name) {
        return m_find->fieldByName(QLatin1String(name)).asInteger();
    };
    return {value("SYSQUESTCODE"), value("SYSQUESTLEVEL"), value("TEMACODE"),
            value("TEMALEVEL"),    value("DOCCODE"),       value("DOCLEVEL")};
}

bool QuestSearch::next()
{
    // atLast() is row() >= count(), so a result of one row can move neither way.
    if (!m_find->active() || atLast())
        return false;
    m_find->next();
    return true;
}

bool QuestSearch::prior()
{
    if (!m_find->active() || atFirst())
        return false;
    m_find->prior();
    return true;
}

QString QuestSearch::counter() const
{
    return count() > 0 ? foundCounter(row(), count()) : QString();
}

void QuestSearch::clear()
{
    m_find->close();
    m_find->setSelectSql(QString());
    // Clearing the parameters keeps a programme's key from reaching a later whole-bank search.
    m_find->clearParams();
}

namespace {

// The key values each list stood on before locateFound moved it.
struct ListKeys
{
    QVariantList tema;
    QVariantList doc;
    QVariantList quest;
};

const QString TemaKeyFields = QStringLiteral("TemaCode;TemaLevel");
const QString DocKeyFields = QStringLiteral("DocCode;DocLevel");
const QString QuestKeyFields = QStringLiteral("SysQuestCode;SysQuestLevel");

// "TemaCode;TemaLevel" splits into two names, giving two values; an inactive or empty list gives
// none.
QVariantList keyValues(const data::DataSet* list, const QString& fields)
{
    QVariantList values;
    if (!list->active() || list->isEmpty())
        return values;
    for (const QString& name : fields.split(QLatin1Char(';')))
        values << list->fieldByName(name).value();
    return values;
}

bool goTo(data::DataSet* list, const QString& fields, const QVariantList& values)
{
    // An empty value list answers false without moving, so restoring a list that stood on no row
    // leaves it alone.
    return !values.isEmpty() && list->active() && list->locate(fields, values);
}

} // namespace

bool locateFound(data::DataSet* tema, data::DataSet* temaDoc, data::DataSet* quest,
                 const FoundQuest& found)
{
    const ListKeys before{keyValues(tema, TemaKeyFields), keyValues(temaDoc, DocKeyFields),
                          keyValues(quest, QuestKeyFields)};
    // The && chain stops at the first list that does not hold its part; the lists already moved
    // are then put back below.
    if (goTo(tema, TemaKeyFields, {found.temaCode, found.temaLevel}) &&
        goTo(temaDoc, DocKeyFields, {found.docCode, found.docLevel}) &&
        goTo(quest, QuestKeyFields, {found.sysQuestCode, found.sysQuestLevel}))
        return true;
    // Every list is put back, including one the chain never reached, because locate on its own
    // value returns it to the row it already stood on.
    goTo(tema, TemaKeyFields, before.tema);
    goTo(temaDoc, DocKeyFields, before.doc);
    goTo(quest, QuestKeyFields, before.quest);
    return false;
}

} // namespace bank
