// The sort of a dataset's rows (a title click, the order rows are read in) against a plain
// stable sort that compares the values one by one as the dataset defines its order: nulls
// first, texts without case as QString compares them, numbers and dates by value. The rows are
// drawn from values that try the sort's shortcuts: texts with a long common beginning, letters
// whose case folds outside Latin, surrogates, empty texts, the extremes of integers, both
// zeros and the infinities.
#include "MemTable.h"
#include "TestMain.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

using namespace data;

namespace {

const QStringList Texts = {QString(),
                           QStringLiteral(""),
                           QStringLiteral("a"),
                           QStringLiteral("A"),
                           QStringLiteral("apple"),
                           QStringLiteral("Apple"),
                           QStringLiteral("ä"),
                           QStringLiteral("Ä"),
                           QStringLiteral("ß"),
                           QStringLiteral("SS"),
                           QStringLiteral("\u212A"),
                           QStringLiteral("k"),
                           QStringLiteral("Тема"),
                           QStringLiteral("тема"),
                           QStringLiteral("ТЕМА"),
                           QStringLiteral("ёж"),
                           QStringLiteral("Ёж"),
                           QStringLiteral("ЁЖИК"),
                           QStringLiteral("Яблоко"),
                           QStringLiteral("Сотрудник 9"),
                           QStringLiteral("Сотрудник 10"),
                           QStringLiteral("сотрудник 100"),
                           QStringLiteral("Сотрудник 1000000"),
                           QStringLiteral("Сотрудник 1000001"),
                           QStringLiteral("Правила работы в электроустановках, раздел 1"),
                           QStringLiteral("правила работы в электроустановках, раздел 2"),
                           QStringLiteral("Правила работы в электроустановках, раздел"),
                           QStringLiteral("z")};
// Texts with surrogates among others: a pair folds as one code point.
const QStringList WideTexts = {QString(),
                               QStringLiteral("x"),
                               QStringLiteral("X"),
                               QString::fromUtf16(u"\U00010400x"),
                               QString::fromUtf16(u"\U00010428y"),
                               QString::fromUtf16(u"\U00010428X"),
                               QString::fromUtf16(u"x\U0001D49C"),
                               QString::fromUtf16(u"x\uFF21"),
                               QString(QChar(0xD800)) + QStringLiteral("x"),
                               QStringLiteral("ёж")};

const QList<qint64> LargeInts = {
    std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 0, -1, 1, 42};
const QList<double> Reals = {-0.0,
                             0.0,
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::infinity(),
                             1e300,
                             -1e-300,
                             2.5,
                             -2.5};

// Whether to leave a cell null: about one in eight.
bool drawNull(QRandomGenerator& random)
{
    return random.bounded(8) == 0;
}

void fillRandom(MemTable& t, int rows, quint32 seed)
{
    t.addField("Id", FieldType::Integer);
    t.addField("Name", FieldType::Text, 100);
    t.addField("Small", FieldType::Integer);
    t.addField("Large", FieldType::LargeInt);
    t.addField("Mark", FieldType::Float);
    t.addField("Day", FieldType::Date);
    t.addField("Flag", FieldType::Boolean);
    t.addField("Wide", FieldType::Text, 100);
    t.open();
    QRandomGenerator random(seed);
    for (int id = 0; id < rows; ++id) {
        t.append();
        t.fieldByName("Id").setAsInteger(id);
        const QString name = Texts.at(random.bounded(int(Texts.size())));
        if (!name.isNull())
            t.fieldByName("Name").setAsString(name);
        if (!drawNull(random))
            t.fieldByName("Small").setAsInteger(
                random.bounded(3) == 0 ? std::numeric_limits<int>::min() + random.bounded(3)
                                       : random.bounded(-5, 6));
        if (!drawNull(random))
            t.fieldByName("Large").setValue(
                QVariant(LargeInts.at(random.bounded(int(LargeInts.size())))));
        if (!drawNull(random))
            t.fieldByName("Mark").setAsFloat(Reals.at(random.bounded(int(Reals.size()))));
        if (!drawNull(random))
            t.fieldByName("Day").setAsDate(QDate(2024, 1, 1).addDays(random.bounded(-3, 4)));
        if (!drawNull(random))
            t.fieldByName("Flag").setAsBoolean(random.bounded(2) == 1);
        const QString wide = WideTexts.at(random.bounded(int(WideTexts.size())));
        if (!wide.isNull())
            t.fieldByName("Wide").setAsString(wide);
        t.post();
    }
}

// The dataset's order of two values of a field, as a plain program writes it.
int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const auto threeWay = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (a.metaType().id()) {
    case QMetaType::QString:
        return a.toString().compare(b.toString(), Qt::CaseInsensitive);
    case QMetaType::Double:
        return threeWay(a.toDouble(), b.toDouble());
    case QMetaType::QDate:
        return threeWay(a.toDate(), b.toDate());
    case QMetaType::Bool:
        return threeWay(a.toBool(), b.toBool());
    default:
        return threeWay(a.toLongLong(), b.toLongLong());
    }
}

// The ids of the rows in their present order.
std::vector<int> ids(const MemTable& t)
{
    std::vector<int> list;
    for (int row = 0; row < t.recordCount(); ++row)
        list.push_back(t.valueAt(row, 0).toInt());
    return list;
}

// The ids in the order the keys give, equal rows keeping their present order.
std::vector<int> expectedOrder(const MemTable& t, const QList<SortKey>& keys)
{
    std::vector<int> rows(size_t(t.recordCount()));
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (const SortKey& key : keys) {
            const int field = t.fieldByName(key.field).index();
            const int c = compareValues(t.valueAt(a, field), t.valueAt(b, field));
            if (c != 0)
                return key.descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<int> list;
    for (int row : rows)
        list.push_back(t.valueAt(row, 0).toInt());
    return list;
}

QList<SortKey> keysOf(const QString& order)
{
    QList<SortKey> keys;
    for (const QString& part : order.split(QLatin1Char(';'))) {
        const bool descending = part.startsWith(QLatin1Char('-'));
        keys << SortKey{descending ? part.mid(1) : part, descending};
    }
    return keys;
}

} // namespace

class TestRowSort : public QObject
{
    Q_OBJECT

private slots:
    void sortMatchesAPlainSort_data();
    void sortMatchesAPlainSort();
    void loadOrderPutsReadRowsInOrder();
};

void TestRowSort::sortMatchesAPlainSort_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QStringList>("sorts"); // one after the other, each "Field;-Field"
    QTest::newRow("each field alone, up and down")
        << 3000 << 4141u
        << QStringList{"Name",  "-Name", "Small", "-Small", "Large", "-Large", "Mark",
                       "-Mark", "Day",   "-Day",  "Flag",   "-Flag", "Wide",   "-Wide"};
    QTest::newRow("several fields, numbers first")
        << 3000 << 4141u
        << QStringList{"Small;Day;Flag;Id", "Flag;-Small;Name", "Day;Large", "Large;Mark"};
    QTest::newRow("texts after numbers, and the reverse")
        << 3000 << 4141u
        << QStringList{"Flag;Name;-Day", "-Name;Small", "Name;Mark;Id", "Wide;-Small"};
    // Few short texts: their characters fit whole in the numbers a sort weighs first.
    const QStringList some{"Name", "-Name", "-Small;Name", "Mark", "Wide;Name"};
    QTest::newRow("3 rows") << 3 << 4141u << some;
    QTest::newRow("6 rows") << 6 << 2u << some;
    QTest::newRow("12 rows") << 12 << 3u << some;
}

void TestRowSort::sortMatchesAPlainSort()
{
    QFETCH(int, rows);
    QFETCH(quint32, seed);
    QFETCH(QStringList, sorts);
    MemTable t;
    fillRandom(t, rows, seed);
    for (const QString& order : sorts) {
        const QList<SortKey> keys = keysOf(order);
        const std::vector<int> expected = expectedOrder(t, keys);
        t.sort(keys);
        QVERIFY2(ids(t) == expected, qPrintable(order));
    }
}

void TestRowSort::loadOrderPutsReadRowsInOrder()
{
    MemTable source;
    fillRandom(source, 500, 7);
    MemTable t;
    t.setLoadOrder(QStringLiteral("Flag;Name;Id"));
    t.loadFrom(source);
    QCOMPARE(ids(t), expectedOrder(source, keysOf("Flag;Name;Id")));

    // Rows put in later stay where they are put, until the rows are read again.
    t.first();
    t.insert();
    t.fieldByName("Id").setAsInteger(-1);
    t.post();
    QCOMPARE(t.valueAt(0, 0).toInt(), -1);
    source.first();
    source.insert();
    source.fieldByName("Id").setAsInteger(-1);
    source.post();
    t.loadFrom(source);
    QCOMPARE(ids(t), expectedOrder(source, keysOf("Flag;Name;Id")));

    t.setLoadOrder(QStringLiteral("Missing"));
    QVERIFY_THROWS_EXCEPTION(Error, t.loadFrom(source));
}

DODO_TEST_GUILESS_MAIN(TestRowSort)
#include "tst_RowSort.moc"
