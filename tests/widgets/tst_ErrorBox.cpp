#include "ErrorBox.h"
#include "FbError.h"
#include "ScriptedResponder.h"
#include "TestMain.h"

#include <QTest>

// An error box shows the database's cause: alone, or as the second paragraph of a fixed text.
class tst_ErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void showsTheCause_data();
    void showsTheCause();
};

void tst_ErrorBox::showsTheCause_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    const QString refused = QStringLiteral("violation of FOREIGN KEY constraint \"FK_QCARD\"");
    QTest::newRow("the cause alone") << QString() << refused << QString() << refused;
    QTest::newRow("fixed text and cause")
        << QStringLiteral("Ошибка удаления") << refused << QString()
        << QStringLiteral("Ошибка удаления\r\n\r\n") + refused;
    QTest::newRow("fixed text, no cause") << QStringLiteral("Ошибка удаления") << QString()
                                          << QString() << QStringLiteral("Ошибка удаления");
    QTest::newRow("own caption") << QString() << refused
                                 << QStringLiteral("DODO - Модуль тестирования") << refused;
}

void tst_ErrorBox::showsTheCause()
{
    QFETCH(QString, text);
    QFETCH(QString, cause);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    ScriptedResponder dialogs(true);
    dialogs.answer(dlg::Answer::Ok);
    const fb::ServerError error(335544466, cause);
    if (caption.isEmpty())
        dlg::showError(error, nullptr, text);
    else
        dlg::showError(error, nullptr, text, caption);

    QCOMPARE(dialogs.messages().size(), 1);
    const dlg::MessageRequest box = dialogs.lastMessage();
    QCOMPARE(box.caption, caption.isEmpty() ? QStringLiteral("Ошибка") : caption);
    QCOMPARE(box.text, shown);
    QCOMPARE(box.icon, dlg::Icon::Error);
    QCOMPARE(box.buttons, dlg::Buttons::Ok);
    QCOMPARE(dlg::errorText(error), cause);
}

DODO_TEST_MAIN(tst_ErrorBox)
#include "tst_ErrorBox.moc"
