// The row order of a dataset against a plain vector: rows put in and taken out anywhere,
// enough of them to split, empty and merge its blocks, every row found by slot and read in
// order after each step.
#include "RowOrder.h"
#include "TestMain.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <vector>

using data::RowOrder;

namespace {

// Whether the list and the vector agree in every way the dataset reads the list.
bool same(const RowOrder& list, const std::vector<int>& model, int largestSlot)
{
    if (list.size() != model.size() || list.empty() != model.empty())
        return false;
    if (!std::equal(list.begin(), list.end(), model.begin(), model.end()))
        return false;
    if (list.toVector() != model)
        return false;
    for (size_t row = 0; row < model.size(); ++row)
        if (list[row] != model[row])
            return false;
    // Read backwards too: the block found last is no help there.
    for (size_t row = model.size(); row-- > 0;)
        if (list[row] != model[row])
            return false;
    for (int slot = -1; slot <= largestSlot + 1; ++slot) {
        const auto at = std::find(model.begin(), model.end(), slot);
        const int row = at == model.end() ? -1 : int(at - model.begin());
        if (list.rowOf(slot) != row)
            return false;
    }
    return true;
}

} // namespace

class TestRowOrder : public QObject
{
    Q_OBJECT

private slots:
    void matchesAVector_data();
    void matchesAVector();
    void assignAndClear();
};

void TestRowOrder::matchesAVector_data()
{
    QTest::addColumn<int>("rows");     // appended first
    QTest::addColumn<int>("inserts");  // then put in at random rows
    QTest::addColumn<int>("erases");   // then taken out at random rows
    QTest::addColumn<int>("atRandom"); // then either, at random
    QTest::newRow("a few rows") << 5 << 3 << 6 << 20;
    QTest::newRow("inserts split a block") << 300 << 900 << 0 << 0;
    QTest::newRow("inserts at the front") << 0 << 1200 << 0 << 0;
    QTest::newRow("erases empty and merge blocks") << 2000 << 0 << 1990 << 0;
    QTest::newRow("every row taken out") << 700 << 0 << 700 << 50;
    QTest::newRow("mixed") << 1500 << 800 << 1200 << 3000;
}

void TestRowOrder::matchesAVector()
{
    QFETCH(int, rows);
    QFETCH(int, inserts);
    QFETCH(int, erases);
    QFETCH(int, atRandom);
    QRandomGenerator random(uint(rows * 7 + inserts * 3 + erases));
    RowOrder list;
    std::vector<int> model;
    int nextSlot = 0;
    const auto put = [&](size_t row) {
        list.insert(row, nextSlot);
        model.insert(model.begin() + std::ptrdiff_t(row), nextSlot);
        ++nextSlot;
    };
    const auto take = [&](size_t row) {
        list.erase(row);
        model.erase(model.begin() + std::ptrdiff_t(row));
    };
    for (int i = 0; i < rows; ++i) {
        list.push_back(nextSlot);
        model.push_back(nextSlot++);
    }
    QVERIFY(same(list, model, nextSlot));
    for (int i = 0; i < inserts; ++i)
        put(rows == 0 ? 0 : random.bounded(quint32(model.size() + 1)));
    QVERIFY(same(list, model, nextSlot));
    for (int i = 0; i < erases && !model.empty(); ++i)
        take(random.bounded(quint32(model.size())));
    QVERIFY(same(list, model, nextSlot));
    for (int i = 0; i < atRandom; ++i) {
        if (model.empty() || random.bounded(2) == 0)
            put(random.bounded(quint32(model.size() + 1)));
        else
            take(random.bounded(quint32(model.size())));
        if (i % 97 == 0)
            QVERIFY(same(list, model, nextSlot));
    }
    QVERIFY(same(list, model, nextSlot));
}

void TestRowOrder::assignAndClear()
{
    std::vector<int> model;
    for (int i = 0; i < 1000; ++i)
        model.push_back((i * 7919) % 1000);
    RowOrder list;
    list.assign(model);
    QVERIFY(same(list, model, 1000));
    list.clear();
    QVERIFY(same(list, {}, 1000));
    list.push_back(4);
    QCOMPARE(list.rowOf(4), 0);
    QCOMPARE(list.rowOf(5), -1);
}

DODO_TEST_GUILESS_MAIN(TestRowOrder)
#include "tst_RowOrder.moc"
