/*
 * Checks that a Firebird connection leads to a database of the suite, reading rows of its table
 * Sys through a dataset the caller owns. checkDatabase() reconnects, reads VersionDB and then
 * DBType, and compares them with RequiredVersion and with the wording's expected type. Each
 * mismatch shows an information message and disconnects, so a later step sees db->connected()
 * false and is skipped, and the answer is the connection state left at the end. Server errors with
 * a refusal code end the check at once; other server and client errors are shown and the check
 * still answers the connection state. readAccessLevel() reuses the dataset as the check left it to
 * read CurLevel.
 */
#include "CheckDB.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbTransaction.h"

#include <QCursor>
#include <QGuiApplication>
#include <stdexcept>

namespace {

const QString RequiredVersion = QStringLiteral("3.0.1.3");

const QString VersionSql = QStringLiteral("Select * from Sys where Param= 'VersionDB'");
const QString TypeSql = QStringLiteral("Select * from Sys where Param= 'DBType'");
const QString LevelSql = QStringLiteral("Select * from Sys where Param= 'CurLevel'");

// The Content of the one row dst has read; empty when there is none.
QString content(const data::DataSet* dst)
{
    // Reads Content from the dataset's current row. A closed or empty dataset gives an empty
    // string, which never equals RequiredVersion or any expected type, so a missing Sys row is
    // refused like a wrong value.
    return dst->active() && !dst->isEmpty() ? dst->fieldByName(QStringLiteral("Content")).asString()
                                            : QString();
}

// The kind a refused database was found to be.
QString foundKind(const QString& type)
{
    // Any type other than "BTZ" and "Prot", an empty one included, is worded as a personnel
    // database.
    if (type == QLatin1String("BTZ"))
        return QStringLiteral("тестовых заданий.");
    if (type == QLatin1String("Prot"))
        return QStringLiteral("протоколов.");
    return QStringLiteral("сотрудников.");
}

// The message of a server error that ends the check at once; empty for any other error.
QString refusalText(int error, const QString& code)
{
    // The caller relies on emptiness: only these five codes give text, and that text ends the
    // check with db disconnected; any other code falls through to the general server error
    // message.
    switch (error) {
    case fb::codes::LoginFailed:
    case fb::codes::LoginFailedSrp:
        return QStringLiteral("Не зарегистрирован пользователь \"RAZU\" или неверный пароль.\r\n"
                              "Обратитесь к Администратору БД.\r\nКод ошибки: ") +
               code;
    case fb::codes::CannotOpenFile:
    case fb::codes::NotADatabase:
        return QStringLiteral("Ошибка подключения к файлу базы данных.\r\n"
                              "Возможно, выбранный файл не является базой данных DODO.\r\n"
                              "Код ошибки: ") +
               code + QStringLiteral("\r\n");
    case fb::codes::NoPermission:
        return QStringLiteral("Ошибка подключения к файлу базы данных.\r\n"
                              "Не хватает прав для доступа к базе данных DODO.\r\nКод ошибки: ") +
               code;
    default:
        return QString();
    }
}

// Sets the override cursor when made and restores it when destroyed, so the cursor comes back on
// every way out of checkDatabase(), an exception passing to the caller included; copying is
// deleted so one restore matches one set.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

CheckDBWording checkDBWording(DatabaseKind databaseKind)
{
    // Protocols leaves the switch to the shared return below, which also answers for any value not
    // listed.
    switch (databaseKind) {
    case DatabaseKind::QuestionBank:
        return {QStringLiteral("тестовых заданий "), QStringLiteral("тестовых заданий "),
                QStringLiteral("BTZ")};
    case DatabaseKind::Personnel:
        return {QStringLiteral("сотрудников "), QStringLiteral("сотрудников "),
                QStringLiteral("Person")};
    case DatabaseKind::Protocols:
        break;
    }
    return {QStringLiteral("протоколов "), QStringLiteral("протоколов "), QStringLiteral("Prot")};
}

CheckDBWording trainingCheckDBWording()
{
    // The empty versionWord makes the version message read "Версия базы данных = " followed by the
    // version found.
    return {QString(), QStringLiteral("тестовых заданий"), QStringLiteral("BTZ")};
}

bool checkDatabase(fb::Database* db, data::DataSet* dst, const CheckDBWording& wording,
                   QWidget* parent)
{
    const WaitCursor wait;
    const auto info = [parent](const QString& text) {
        dlg::message(dlg::WarningCaption, text, dlg::Icon::Information, dlg::Buttons::Ok, parent);
    };

    try {
        // Disconnecting first makes every check start from a fresh connection, even when db was
        // already connected.
        db->disconnect();
        db->connect();

        dst->close();
        dst->setSelectSql(VersionSql);
        // The transaction of the previous check ends with a commit: work written in it by
        // another part of the program is kept, never thrown away by a check.
        if (fb::Transaction* old = dst->transaction(); old && old->active())
            old->commit();
        // The dataset is bound to db and its default transaction, which is started only when it is
        // not running already.
        dst->setDatabase(db);
        dst->setTransaction(db->defaultTransaction());
        db->defaultTransaction()->startIfInactive();

        // While db is not connected the dataset stays closed, and content() then gives an empty
        // version, which is reported as a wrong version.
        if (db->connected())
            dst->open();
        const QString version = content(dst);
        if (version != RequiredVersion) {
            info(QStringLiteral("Версия базы данных ") + wording.versionWord +
                 QStringLiteral("= ") + version +
                 QStringLiteral("\r\nТребуется база данных версии ") + RequiredVersion);
            // After this the type check below is skipped, so one check shows at most one of the
            // two mismatch messages.
            db->disconnect();
        }
        dst->close();

        if (db->connected()) {
            dst->setSelectSql(TypeSql);
            dst->open();
            const QString type = content(dst);
            if (type != wording.expectedType) {
                info(QStringLiteral("Попытка подключить БД ") + foundKind(type) +
                     QStringLiteral("\r\nТребуется БД ") + wording.requiredWord);
                db->disconnect();
            }
            dst->close();
        }
    } catch (const fb::ServerError& e) {
        const QString code = QString::number(e.code());
        // A refused login, a file that is no database and missing rights end the check.
        const QString refusal = refusalText(e.code(), code);
        if (!refusal.isEmpty()) {
            info(refusal);
            db->disconnect();
            return false;
        }
        // Unlike a refusal this does not return: the check answers db->connected(), which stays
        // true when the error came after the connection was made.
        dlg::message(QStringLiteral("Ошибка сервера"),
                     QStringLiteral("В результате попытки подключения к серверу\r\n"
                                    "  получено сообщение об ошибке:\r\n") +
                         e.message() + QStringLiteral("\r\nКод ошибки: ") + code,
                     dlg::Icon::Error, dlg::Buttons::Ok, parent);
    } catch (const fb::ClientError& e) {
        dlg::message(QStringLiteral("Ошибка клиента базы данных"),
                     QStringLiteral("В результате попытки подключения к БД\r\n"
                                    "  получено сообщение об ошибке:\r\n") +
                         e.message(),
                     dlg::Icon::Error, dlg::Buttons::Ok, parent);
    }
    return db->connected();
}

// Expects dst bound to the question bank and its transaction, as checkDatabase() leaves it.
int readAccessLevel(data::DataSet* dst)
{
    dst->setSelectSql(LevelSql);
    dst->open();
    const QString text = content(dst);
    dst->close();
    bool ok = false;
    // The text is trimmed first, so " 3 " gives 3; an empty or non-numeric text sets ok to false
    // and throws with the text quoted in the message.
    const int level = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("\"%1\" не является целым числом").arg(text).toStdString());
    return level;
}
