// The label that keeps one line while it has the room and wraps where it has not.
#include "FormDriver.h"
#include "TestMain.h"
#include "WrapLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

class tst_WrapLabel : public QObject
{
    Q_OBJECT

private slots:
    void oneLineWithRoomWrappedWithout_data();
    void oneLineWithRoomWrappedWithout();
};

void tst_WrapLabel::oneLineWithRoomWrappedWithout_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "Установите соответствие";
    QTest::newRow("longer") << "Введите число с допустимым отклонением: 0,1";
}

// In a row of buttons and a space that takes what is left, as the examination's top row.
void tst_WrapLabel::oneLineWithRoomWrappedWithout()
{
    QFETCH(QString, text);
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    for (int i = 0; i < 4; ++i)
        layout->addWidget(new QPushButton(QStringLiteral("Кнопка")));
    layout->addStretch();
    auto* label = new WrapLabel;
    label->setMargin(4);
    label->setText(text);
    layout->addWidget(label);
    QLabel plain(text);
    plain.setMargin(4);
    const int line = plain.sizeHint().height();

    row.resize(row.sizeHint().width() + 200, 100);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QTRY_COMPARE(label->heightForWidth(label->width()), line);
    QVERIFY(drive::shownWhole(label));

    row.setMinimumSize(1, 1);
    row.resize(row.sizeHint().width() - label->sizeHint().width() / 2, 100);
    QTRY_VERIFY(label->heightForWidth(label->width()) > line);
    QVERIFY(drive::shownWhole(label));
}

DODO_TEST_MAIN(tst_WrapLabel)
#include "tst_WrapLabel.moc"
