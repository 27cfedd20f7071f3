#include "TestEnv.h"
#include "TestMain.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>

// scripts/screenshot.sh pictures a program as the screen shows it: a question box centred
// on its form, as the lists open before a delete, comes out painted with its form around it.
class tst_screenshot : public QObject
{
    Q_OBJECT

    // The share of the rectangle's pixels that are black.
    static double blackShare(const QImage& image, const QRect& rect)
    {
        const QRect area = rect & image.rect();
        if (area.isEmpty())
            return 1.0;
        qint64 black = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 16)
                    ++black;
        return double(black) / (qint64(area.width()) * area.height());
    }

    // "x y width height"
    static QRect rectangle(const QByteArray& line)
    {
        const QList<QByteArray> n = line.simplified().split(' ');
        if (n.size() != 4)
            return QRect();
        return QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
    }

private slots:
    void boxCentredOnItsFormIsPainted()
    {
        const QString picture = testenv::tempPath(QStringLiteral("box.png"));
        const QString geometry = testenv::tempPath(QStringLiteral("box.txt"));
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral("bash"),
                     {QStringLiteral(SCREENSHOT_SCRIPT), picture, QStringLiteral("5"),
                      QStringLiteral(BOX_OVER_OWNER), geometry});
        QVERIFY(script.waitForFinished(60000));
        QVERIFY2(script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0,
                 script.readAll().constData());

        QFile g(geometry);
        QVERIFY2(g.open(QIODevice::ReadOnly), "the box was not shown before the picture");
        const QList<QByteArray> lines = g.readAll().split('\n');
        const QRect form = rectangle(lines.value(0));
        const QRect box = rectangle(lines.value(1));
        QVERIFY(form.isValid() && box.isValid());
        QVERIFY2(form.contains(box), "the box lies wholly inside its form");

        const QImage image(picture);
        QVERIFY(!image.isNull());
        // The form above the box: the picture shows the program at all.
        const QRect formAbove(form.left() + 10, form.top() + 10, form.width() - 20,
                              box.top() - form.top() - 20);
        QVERIFY(formAbove.height() > 0);
        QCOMPARE_LT(blackShare(image, formAbove), 0.1);
        // The box: its face, not a black rectangle (its text and frame are a small part).
        QCOMPARE_LT(blackShare(image, box), 0.5);
    }
};

DODO_TEST_GUILESS_MAIN(tst_screenshot)
#include "tst_screenshot.moc"
