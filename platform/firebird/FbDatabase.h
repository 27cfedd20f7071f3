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
    // ClientError; afterConnect follows a successful attach.
    void connect();
    // Emits beforeDisconnect (so datasets and statements can close), commits the default
    // transaction when it is active (rolling it back when the commit fails), rolls back every
    // other active transaction of this database and detaches. Never throws; does nothing when
    // not connected.
    void disconnect();
    bool connected() const { return m_handle != nullptr; }

    AttachmentHandle* handle() const { return m_handle; }

    // Transactions register themselves so disconnect() can end them.
    void attachTransaction(Transaction* t);
    void detachTransaction(Transaction* t);

signals:
    void beforeDisconnect();
    void afterConnect();

private:
    QString m_name;
    QStringList m_params{QStringLiteral("lc_ctype=WIN1251")};
    QPointer<Transaction> m_defaultTransaction;
    AttachmentHandle* m_handle = nullptr;
    QList<Transaction*> m_transactions;
};

} // namespace fb
