#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace fb {

class Transaction;
struct AttachmentHandle;

// Database user and password, supplied by the deployment: the client's standard
// ISC_USER / ISC_PASSWORD environment variables, or a file outside the sources
// ("credentials.ini" beside the executable, section [Database], keys User and Password).
// Never logged, shown or written anywhere by the programs.
struct Credentials
{
    QString user;
    QString password;
    static Credentials fromDeployment(const QString& exeDir);
};

// One connection to a Firebird database (the data module's DB_BTZ, DB_Person, DB_Prot), with
// its transactions registered on it. The connection string is a file path (embedded engine),
// "host:path", "host:alias", "host/port:path" or "localhost:path". No login prompt; a missing
// database is never created.
class Database : public QObject
{
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    QString databaseName() const { return m_name; }
    void setDatabaseName(const QString& connectionString) { m_name = connectionString; }

    // Connection parameters as "name=value" lines: "user_name=...", "password=...",
    // "lc_ctype=WIN1251", "sql_role_name=...". Only lc_ctype WIN1251 (the default) is supported
    // for text; other names are refused with a ClientError at connect().
    QStringList params() const { return m_params; }
    void setParams(const QStringList& params) { m_params = params; }
    // Replaces the user_name and password lines (an empty value removes the line).
    void setCredentials(const Credentials& credentials);

    Transaction* defaultTransaction() const;
    void setDefaultTransaction(Transaction* transaction);

    // Attaches the database; does nothing when already connected. Throws ServerError /
    // ClientError; afterConnect follows a successful attach. After the connection was lost
    // (see dropLostConnection) it attaches again.
    void connect();
    // Emits beforeDisconnect (so datasets and statements can close), commits the default
    // transaction when it is active (rolling it back when the commit fails), rolls back every
    // other active transaction of this database and detaches. Never throws; does nothing when
    // not connected.
    void disconnect();
    bool connected() const { return m_handle != nullptr; }

    // The connection was found gone (a call failed with ServerError::connectionLost(): the
    // server stopped or unreachable, the attachment killed) and is not attached again yet.
    // Whatever needs it next attaches it again: connect(), a transaction's start().
    bool lost() const { return m_lost; }
    // Called by this layer when a call on the attachment failed because the connection is
    // gone: the prepared statements and the transactions let go of their handles (the
    // transactions end inactive, their work lost with the server's side of them) without
    // aboutToEnd or beforeDisconnect, so that datasets keep their rows and what is typed;
    // connectionDropped tells them. The database is then not connected and lost() is true.
    void dropLostConnection();

    AttachmentHandle* handle() const { return m_handle; }

    // Transactions register themselves so disconnect() can end them.
    void attachTransaction(Transaction* t);
    void detachTransaction(Transaction* t);

signals:
    void beforeDisconnect();
    void afterConnect();
    // The connection was found lost and its handles dropped (see dropLostConnection()).
    void connectionDropped();

private:
    QString m_name;
    QStringList m_params{QStringLiteral("lc_ctype=WIN1251")};
    QPointer<Transaction> m_defaultTransaction;
    AttachmentHandle* m_handle = nullptr;
    bool m_lost = false;
    QList<Transaction*> m_transactions;
};

} // namespace fb
