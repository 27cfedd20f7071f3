// A row that wraps: one line while the width holds its items, further lines where it does
// not, each item whole, none over another.
#include "FlowLayout.h"
#include "TestMain.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

class tst_FlowLayout : public QObject
{
    Q_OBJECT

private slots:
    void wraps_data();
    void wraps();
};

void tst_FlowLayout::wraps_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");
    QTest::newRow("room for all") << 400 << 1;
    QTest::newRow("two a line") << 250 << 2;
    QTest::newRow("one a line") << 150 << 3;
    QTest::newRow("narrower than an item") << 60 << 3;
}

void tst_FlowLayout::wraps()
{
    QFETCH(int, width);
    QFETCH(int, lines);
    QWidget row;
    auto* flow = new FlowLayout(&row);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(6);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QStringLiteral("Кнопка %1").arg(i), &row);
        b->setFixedSize(100, 30);
        flow->addWidget(b);
        buttons << b;
    }
    // The hint is three 100-wide items plus two gaps of 6, which gives 312 by 30. The minimum is
    // one item.
    QCOMPARE(flow->sizeHint(), QSize(312, 30));
    QCOMPARE(flow->minimumSize(), QSize(100, 30));
    const int height = flow->heightForWidth(width);
    // Example: at width 250, two items take 206, so the third wraps onto a second line, and the
    // height is 2×30+6=66.
    QCOMPARE(height, lines * 30 + (lines - 1) * 6);
    flow->setGeometry(QRect(0, 0, width, height));
    for (int i = 0; i < buttons.size(); ++i) {
        const QRect r = buttons.at(i)->geometry();
        // At width 60 the items keep their fixed width of 100, so the bounds are widened to 100.
        QVERIFY(QRect(0, 0, qMax(width, 100), height).contains(r));
        for (int j = 0; j < i; ++j)
            QVERIFY(!r.intersects(buttons.at(j)->geometry()));
    }
}

DODO_TEST_MAIN(tst_FlowLayout)
#include "tst_FlowLayout.moc"
