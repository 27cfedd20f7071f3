// Where the picture window goes: beside the form where the screen has room, otherwise beside
// the form made smaller, never below its least size; never over the form, never off the screen.
#include "PicturePlacement.h"
#include "TestMain.h"

#include <QTest>

// Every row places a 120 by 120 picture and gives both the expected picture rectangle and the form
// as it must end up.
class PicturePlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placed_data();
    void placed();
};

void PicturePlacementTest::placed_data()
{
    QTest::addColumn<QRect>("form");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QRect>("formAfter");
    const QSize least(570, 300);
    const QRect wide(0, 0, 1920, 1080);
    QTest::newRow("right of the form") << QRect(100, 100, 900, 640) << least << wide
                                       << QRect(1000, 100, 120, 120) << QRect(100, 100, 900, 640);
    // The form reaches x 1900, leaving 20 pixels on the right, so the picture goes left at 1000 -
    // 120 = 880.
    QTest::newRow("left, no room on the right")
        << QRect(1000, 100, 900, 640) << least << wide << QRect(880, 100, 120, 120)
        << QRect(1000, 100, 900, 640);
    // The form fills the 1280 width, so the picture goes under it at y 50 + 640 = 690, against the
    // right edge at 1280 - 120 = 1160.
    QTest::newRow("below, no room on either side")
        << QRect(0, 50, 1280, 640) << least << QRect(0, 0, 1280, 1024) << QRect(1160, 690, 120, 120)
        << QRect(0, 50, 1280, 640);
    // Cutting the height to 682 - 120 = 562 keeps 853 x 562 = 479386 pixels. Narrowing instead
    // keeps 733 x 642 = 470586, so the height gives way.
    QTest::newRow("form made smaller, keeping the most of it")
        << QRect(0, 0, 853, 642) << least << QRect(0, 0, 853, 682) << QRect(733, 562, 120, 120)
        << QRect(0, 0, 853, 562);
    // Narrowing to 639 - 120 = 519 would fall below the least width of 570, so the height drops to
    // 511 - 120 = 391 instead.
    QTest::newRow("form made smaller where the picture shows whole")
        << QRect(0, 0, 639, 511) << least << QRect(0, 0, 639, 511) << QRect(519, 391, 120, 120)
        << QRect(0, 0, 639, 391);
    // Neither cut keeps the least size of 600 by 350. The form stays at 350 rows, and the picture
    // gets the remaining 50, cut to 120 by 50.
    QTest::newRow("no room for the form at its least and the picture")
        << QRect(0, 0, 640, 400) << QSize(600, 350) << QRect(0, 0, 640, 400)
        << QRect(520, 350, 120, 50) << QRect(0, 0, 640, 350);
}

void PicturePlacementTest::placed()
{
    QFETCH(QRect, form);
    QFETCH(QSize, least);
    QFETCH(QRect, screen);
    QFETCH(QRect, picture);
    QFETCH(QRect, formAfter);
    const PicturePlace place = PlacePicture(QSize(120, 120), form, least, screen);
    QCOMPARE(place.picture, picture);
    QCOMPARE(place.form, formAfter);
    QVERIFY(screen.contains(place.picture));
    // QRect counts its right and bottom edges as inclusive, so rectangles that only touch do not
    // intersect.
    QVERIFY(!place.picture.intersects(place.form));
    QVERIFY(place.form.width() >= least.width() && place.form.height() >= least.height());
}

DODO_TEST_MAIN(PicturePlacementTest)
#include "tst_PicturePlacement.moc"
