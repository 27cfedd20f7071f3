// Where the picture window goes: beside the form at its own size where the screen has room,
// made smaller beside the form where the picture still shows whole, otherwise over the form
// beside the answer controls; never over them, never off the screen.
#include "PicturePlacement.h"
#include "TestMain.h"

#include <QTest>

class PicturePlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placed_data();
    void placed();
};

void PicturePlacementTest::placed_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("form");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    const QSize small(120, 120);
    const QRect wide(0, 0, 1920, 1080);
    QTest::newRow("right of the form") << small << QRect(100, 100, 900, 640) << wide
                                       << QRect(1000, 100, 660, 300);
    QTest::newRow("left, no room on the right")
        << small << QRect(1000, 100, 900, 640) << wide << QRect(340, 100, 660, 300);
    QTest::newRow("below, no room on either side")
        << small << QRect(190, 50, 900, 640) << QRect(0, 0, 1280, 1024)
        << QRect(430, 690, 660, 300);
    QTest::newRow("smaller where the picture shows whole")
        << small << QRect(190, 50, 900, 640) << QRect(0, 0, 1280, 900)
        << QRect(430, 690, 660, 210);
    QTest::newRow("over the question, the picture too large beside the form")
        << QSize(600, 260) << QRect(190, 50, 900, 640) << QRect(0, 0, 1280, 900)
        << QRect(428, 50, 660, 300);
    QTest::newRow("a screen with room for the form alone")
        << small << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QRect(138, 0, 660, 300);
}

void PicturePlacementTest::placed()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, form);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    // The answers fill the form below its question, the bottom panel included.
    const QRect answers(form.left() + 2, form.top() + 300, form.width() - 4, form.height() - 302);
    const QRect placed = PlacePicture(QSize(660, 300), picture, form, answers, screen);
    QCOMPARE(placed, expected);
    QVERIFY(screen.contains(placed));
    QVERIFY(!placed.intersects(answers));
}

DODO_TEST_MAIN(PicturePlacementTest)
#include "tst_PicturePlacement.moc"
