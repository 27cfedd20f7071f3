/*
 * Checks how dlg::showError and dlg::errorMessage build the text of an error box. The text has a
 * lead line, then, for database errors, a reason chosen from the status vector's codes and the
 * system error number, then the error's own text after a blank line. A strict ScriptedResponder
 * with one scripted Ok captures the single box so its caption, text, icon and buttons can be
 * compared. data::Error carries only a text and gets no reason line.
 */
#include "DataError.h"
#include "ErrorBox.h"
#include "FbError.h"
#include "ScriptedResponder.h"
#include "TestMain.h"

#include <QTest>
#include <cerrno>

namespace {

// Status vectors as the engine gives them, by their gdscodes.
using Codes = QList<int>;
const Codes Conflict{335544336, 335544451, 335545096}; // deadlock, update conflict, number
const Codes Written{335544344, 335544737};             // I/O error, during "write"
const Codes ForeignKey{335544466};

// The engine's own message, used as the cause that must end each database error's text.
const QString Refused = QStringLiteral("violation of FOREIGN KEY constraint \"FK_QCARD\"");

} // namespace

// An error box says first, in Russian, what was not done and, for the refusals users meet,
// why; the database's own message follows as the second paragraph.
class tst_ErrorBox : public QObject
{
    Q_OBJECT

private slots:
    void leadAndCause_data();
    void leadAndCause();
    void reasonByCodes_data();
    void reasonByCodes();
};

void tst_ErrorBox::leadAndCause_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("server"); // a database error, otherwise one of our own layers
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    // With ForeignKey as the only code, this general reason is the one given.
    const QString why = QStringLiteral("Запись связана с другими данными.");
    QTest::newRow("fixed text and cause")
        << QStringLiteral("Ошибка удаления") << true << Refused << QString()
        << QStringLiteral("Ошибка удаления\r\n") + why + QStringLiteral("\r\n\r\n") + Refused;
    // With no lead text, a database error opens with "Действие не выполнено.", while one of our
    // own errors (row below) shows its text alone.
    QTest::newRow("database error without text") << QString() << true << Refused << QString()
                                                 << QStringLiteral("Действие не выполнено.\r\n") +
                                                        why + QStringLiteral("\r\n\r\n") + Refused;
    QTest::newRow("own caption") << QString() << true << Refused
                                 << QStringLiteral("DODO - Модуль тестирования")
                                 << QStringLiteral("Действие не выполнено.\r\n") + why +
                                        QStringLiteral("\r\n\r\n") + Refused;
    const QString ours = QStringLiteral("Поле \"Код\" должно быть заполнено.");
    QTest::newRow("our own error alone") << QString() << false << ours << QString() << ours;
    QTest::newRow("our own error after the text")
        << QStringLiteral("Запись не сохранена.") << false << ours << QString()
        << QStringLiteral("Запись не сохранена.\r\n\r\n") + ours;
    QTest::newRow("fixed text, no cause") << QStringLiteral("Ошибка удаления") << false << QString()
                                          << QString() << QStringLiteral("Ошибка удаления");
}

void tst_ErrorBox::leadAndCause()
{
    QFETCH(QString, text);
    QFETCH(bool, server);
    QFETCH(QString, cause);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    // Strict, so a second box or any unscripted request would count as a failure.
    ScriptedResponder dialogs(true);
    dialogs.answer(dlg::Answer::Ok);
    std::unique_ptr<std::exception> error;
    if (server)
        error = std::make_unique<fb::ServerError>(ForeignKey, 0, cause);
    else
        error = std::make_unique<data::Error>(cause);
    if (caption.isEmpty())
        dlg::showError(*error, nullptr, text);
    else
        dlg::showError(*error, nullptr, text, caption);

    QCOMPARE(dialogs.messages().size(), 1);
    const dlg::MessageRequest box = dialogs.lastMessage();
    QCOMPARE(box.caption, caption.isEmpty() ? QStringLiteral("Ошибка") : caption);
    QCOMPARE(box.text, shown);
    QCOMPARE(box.icon, dlg::Icon::Error);
    QCOMPARE(box.buttons, dlg::Buttons::Ok);
    // errorText gives each error's own text unchanged, for both error types.
    QCOMPARE(dlg::errorText(*error), cause);
}

// The line that says why, from the codes of the whole status vector (the one that names the
// cause is seldom the first) and the system's error number.
void tst_ErrorBox::reasonByCodes_data()
{
    QTest::addColumn<Codes>("codes");
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("reason");
    const QString taken = QStringLiteral("Запись в это же время изменяет другой пользователь.");
    const QString full = QStringLiteral("Нет места для записи: диск с базой данных заполнен или "
                                        "файл базы данных достиг предельного размера.");
    const QString offline = QStringLiteral("Нет соединения с базой данных.");
    QTest::newRow("update conflict") << Conflict << 0 << taken;
    QTest::newRow("no-wait lock conflict") << Codes{335544345, 335544382} << 0 << taken;
    QTest::newRow("lock time-out")
        << Codes{335544510, 335544336, 335544451} << 0
        << QStringLiteral("Запись занята другим пользователем, и время ожидания истекло.");
    QTest::newRow("disk full") << Written << ENOSPC << full;
    QTest::newRow("file size limit") << Written << EFBIG << full;
    QTest::newRow("quota") << Written << EDQUOT << full;
    // The same codes with EIO give no reason, so the system error number decides among the write
    // errors.
    QTest::newRow("other write error") << Written << EIO << QString();
    QTest::newRow("network") << Codes{335544721, 335544726} << ECONNRESET << offline;
    QTest::newRow("connection lost") << Codes{335544741} << 0 << offline;
    QTest::newRow("connection shut down") << Codes{335544856} << 0 << offline;
    QTest::newRow("unique key") << Codes{335544665} << 0
                                << QStringLiteral(
                                       "Запись с такими же ключевыми значениями уже есть.");
    QTest::newRow("referenced") << Codes{335544466, 335544839} << 0
                                << QStringLiteral("На запись ссылаются другие данные.");
    QTest::newRow("reference missing")
        << Codes{335544466, 335544838} << 0
        << QStringLiteral("Запись ссылается на данные, которых нет.");
    QTest::newRow("text too long")
        << Codes{335544321, 335544914, 335545033} << 0
        << QStringLiteral("Текст длиннее, чем вмещает поле базы данных.");
    QTest::newRow("syntax error") << Codes{335544569, 335544436} << 0 << QString();
}

void tst_ErrorBox::reasonByCodes()
{
    QFETCH(Codes, codes);
    QFETCH(int, systemError);
    QFETCH(QString, reason);
    const QString cause = QStringLiteral("engine text");
    const fb::ServerError error(codes, systemError, cause);
    // code() is the first code of the status vector.
    QCOMPARE(error.code(), codes.first());
    // Example: with reason R the text is "Запись не сохранена.", CRLF, R, then a blank line and
    // "engine text". Without a reason, only the blank line separates lead and cause.
    QCOMPARE(dlg::errorMessage(error, dlg::RecordNotSaved),
             reason.isEmpty()
                 ? QStringLiteral("Запись не сохранена.\r\n\r\n") + cause
                 : QStringLiteral("Запись не сохранена.\r\n") + reason + "\r\n\r\n" + cause);
}

DODO_TEST_MAIN(tst_ErrorBox)
#include "tst_ErrorBox.moc"
