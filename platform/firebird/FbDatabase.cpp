/*
 * Holds one Firebird attachment and the transactions registered on it. connect() turns the
 * "name=value" lines into an attachment parameter block through client::buildDpb and attaches.
 * disconnect() commits the default transaction, rolls back the others and detaches.
 * dropLostConnection() lets go of the handles without ending anything, for when the server side is
 * already gone. Transactions add and remove themselves through attachTransaction and
 * detachTransaction, and the destructor tells those still listed to forget this database.
 */
#include "FbDatabase.h"

#include "FbClient.h"
#include "FbError.h"
#include "FbTransaction.h"

#include <QDir>
#include <QSettings>

namespace fb {

using namespace Firebird;

Credentials Credentials::fromDeployment(const QString& exeDir)
{
    Credentials c;
    // If either environment variable is set, the file is not read at all: with only ISC_USER set,
    // the password stays empty.
    const QByteArray envUser = qgetenv("ISC_USER");
    const QByteArray envPassword = qgetenv("ISC_PASSWORD");
    if (!envUser.isEmpty() || !envPassword.isEmpty()) {
        c.user = QString::fromLocal8Bit(envUser);
        c.password = QString::fromLocal8Bit(envPassword);
        return c;
    }
    const QString file = QDir(exeDir).filePath(QStringLiteral("credentials.ini"));
    // Without the file both fields stay empty, and setCredentials then removes the user and
    // password lines.
    if (QFile::exists(file)) {
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Database"));
        c.user = ini.value(QStringLiteral("User")).toString();
        c.password = ini.value(QStringLiteral("Password")).toString();
    }
    return c;
}

Database::Database(QObject* parent) : QObject(parent) {}

Database::~Database()
{
    // Runs before the transactions are told to forget this database, so disconnect can still end
    // them on the server.
    disconnect();
    for (Transaction* t : std::as_const(m_transactions))
        t->forgetDatabase();
    m_transactions.clear();
}

Transaction* Database::defaultTransaction() const
{
    return m_defaultTransaction.data();
}

void Database::setDefaultTransaction(Transaction* transaction)
{
    m_defaultTransaction = transaction;
}

void Database::setCredentials(const Credentials& credentials)
{
    QStringList kept;
    for (const QString& line : std::as_const(m_params)) {
        // Names are compared trimmed and lower-cased, so "User_Name = a" is replaced too. Example:
        // ["lc_ctype=WIN1251", "User_Name=a"] with user "b" and an empty password gives
        // ["lc_ctype=WIN1251", "user_name=b"].
        const QString name = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        if (name != QLatin1String("user_name") && name != QLatin1String("password"))
            kept << line;
    }
    if (!credentials.user.isEmpty())
        kept << QStringLiteral("user_name=") + credentials.user;
    if (!credentials.password.isEmpty())
        kept << QStringLiteral("password=") + credentials.password;
    m_params = kept;
}

// The attachment parameter block. Every string goes as UTF-8 (isc_dpb_utf8_filename), so a
// path or user name with Cyrillic letters reaches the server intact.
QByteArray client::buildDpb(const QStringList& params, bool create, int pageSize)
{
    client::Status status;
    IXpbBuilder* dpb = client::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    status.check();
    struct Release
    {
        IXpbBuilder* b;
        ~Release() { b->dispose(); }
    } release{dpb};

    dpb->insertTag(&status, isc_dpb_utf8_filename);
    for (const QString& line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
        // A line without '=' gets an empty value. A line with an empty name, such as "=x" or a
        // blank line, is skipped.
        const QByteArray value = eq < 0 ? QByteArray() : line.mid(eq + 1).trimmed().toUtf8();
        if (name.isEmpty())
            continue;
        if (name == QLatin1String("user_name")) {
            dpb->insertString(&status, isc_dpb_user_name, value.constData());
        } else if (name == QLatin1String("password")) {
            dpb->insertString(&status, isc_dpb_password, value.constData());
        } else if (name == QLatin1String("sql_role_name")) {
            dpb->insertString(&status, isc_dpb_sql_role_name, value.constData());
        } else if (name == QLatin1String("lc_ctype")) {
            // lc_ctype is only checked here, ignoring case. The tag itself is added once after the
            // loop, whatever the lines say.
            if (value.toUpper() != "WIN1251")
                throw ClientError(QStringLiteral("Поддерживается только кодировка WIN1251."));
        } else {
            throw ClientError(QStringLiteral("Неизвестный параметр подключения \"%1\".").arg(name));
        }
        // Checked after each line, so a failed insert is raised before the next one is tried.
        status.check();
    }
    dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1251");
    // Page size, dialect and database character set only apply when a database is created.
    // connect() passes false and 0, so it never adds them.
    if (create) {
        dpb->insertInt(&status, isc_dpb_page_size, pageSize);
        dpb->insertInt(&status, isc_dpb_sql_dialect, int(client::Dialect));
        dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1251");
    }
    status.check();
    // The buffer is copied into the returned QByteArray before Release disposes the builder as the
    // function returns.
    return QByteArray(reinterpret_cast<const char*>(dpb->getBuffer(&status)),
                      int(dpb->getBufferLength(&status)));
}

void Database::connect()
{
    // Already attached: nothing happens and afterConnect is not emitted again.
    if (m_handle)
        return;
    if (m_name.trimmed().isEmpty())
        throw ClientError(QStringLiteral("Не задано имя базы данных."));
    // Built before any call to the server, so an unknown or refused parameter throws without
    // touching the network.
    const QByteArray dpb = client::buildDpb(m_params, false, 0);
    client::Status status;
    IAttachment* attachment = client::provider()->attachDatabase(
        &status, m_name.toUtf8().constData(), unsigned(dpb.size()),
        reinterpret_cast<const unsigned char*>(dpb.constData()));
    status.check();
    m_handle = new AttachmentHandle{attachment};
    // Cleared only after a successful attach. A failing reattach leaves lost() true.
    m_lost = false;
    emit afterConnect();
}

void Database::dropLostConnection()
{
    if (!m_handle)
        return;
    // Set before connectionDropped is emitted, so the slots already see lost() as true.
    m_lost = true;
    emit connectionDropped();
    // The list is copied because dropping a handle can make a transaction detach itself. Only the
    // transactions still registered are asked.
    const QList<Transaction*> transactions = m_transactions;
    for (Transaction* t : transactions)
        if (m_transactions.contains(t))
            t->dropHandle();
    AttachmentHandle* handle = m_handle;
    // Cleared before the detach, so connected() is already false if the detach fails.
    m_handle = nullptr;
    client::Status status;
    handle->attachment->detach(&status);
    // The detach failed, so only the local reference is released.
    if (status.failed())
        handle->attachment->release();
    delete handle;
}

void Database::disconnect()
{
    // Cleared even when not connected, so disconnect() after a lost connection ends the lost
    // state.
    m_lost = false;
    if (!m_handle)
        return;
    emit beforeDisconnect();
    // The default transaction keeps its work: it ends with a commit (or, when the commit
    // fails, a rollback). Every other transaction is rolled back.
    if (Transaction* t = m_defaultTransaction.data(); t && m_transactions.contains(t))
        t->endQuietly(true);
    // A copy: a slot may destroy a transaction, which detaches itself from the list.
    const QList<Transaction*> transactions = m_transactions;
    for (Transaction* t : transactions) {
        if (m_transactions.contains(t))
            t->endQuietly(false);
    }
    AttachmentHandle* handle = m_handle;
    m_handle = nullptr;
    // The catch keeps disconnect() from throwing, which the destructor relies on.
    try {
        client::Status status;
        handle->attachment->detach(&status);
        if (status.failed())
            handle->attachment->release(); // the connection is gone: drop our reference only
    } catch (...) {
    }
    delete handle;
}

void Database::attachTransaction(Transaction* t)
{
    // A null pointer or a transaction already listed is ignored, so disconnect() reaches each
    // transaction once.
    if (t && !m_transactions.contains(t))
        m_transactions.append(t);
}

void Database::detachTransaction(Transaction* t)
{
    m_transactions.removeAll(t);
}

} // namespace fb
