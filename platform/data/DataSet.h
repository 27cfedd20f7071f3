#pragma once

#include "DataSetBase.h"
#include "DataSource.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <memory>

#include "FbDatabase.h"
#include "FbTransaction.h"

namespace fb {
class Statement;
} // namespace fb

namespace data {

// The five statements of an editable dataset, set together with DataSet::setStatements():
//     const data::Statements PostStatements{.select = "select * from POST ...", ...};
struct Statements
{
    QString select;
    QString refresh;
    QString insert;
    QString modify;
    QString remove;

    // The statements of a list that only reads.
    static Statements selectOnly(const QString& sql)
    {
        Statements statements;
        statements.select = sql;
        return statements;
    }
};

// An editable dataset over SQL: a select statement fetched whole at open, and the refresh,
// insert, modify and delete statements that write its changes back.
//
// Statements use ":name" parameters. In the select they take the value of the master's
// current record (a master data source: the fields of the same names), else the value set
// with setParam(), else null. In the write statements ":NAME" takes the record's field NAME
// as posted and ":OLD_NAME" the field as it was read (for a new record, its posted value);
// a name that is no field takes setParam()'s value. Field names compare without case.
//
// Transaction: transaction(), or the database's default transaction when none is set. Open
// connects the database when needed and starts the transaction when it is inactive. A hard
// commit or rollback of the transaction (or a disconnect) closes the dataset; the retaining
// forms leave it open and positioned (the records are held in memory).
//
// Writing: with cached updates (setCachedUpdates(true)) post and delete only change the
// cache, and applyUpdates() writes it in the dataset's transaction (see DataSetBase); without,
// every post and delete runs its statement at once. After an insert or modify is written,
// the refresh statement, when given, reads the record back (computed columns, defaults).
// Nothing is ever committed here.
//
// Another user's work is never put back: before a changed record is written, the refresh
// statement (when given) reads its row as stored now under the key as read, and the fields
// the user did not change since the record was read take those values; the fields changed
// are written as typed. A record whose row is gone, and an update or delete that touches no
// row, are refused with RecordGone.
//
// A lost connection (the server stopped, the attachment killed) is attached again by the
// next open, refresh or write (fb::Database::lost()); the records held and what is being
// typed stay. An open that finds the connection lost, on a transaction without unwritten
// work, reads again once over the connection attached anew.
//
// A generator field (setGenerator) takes the next value of the generator the moment a new
// record is made, so a cancelled record uses its value up.
class DataSet : public DataSetBase
{
    Q_OBJECT
public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    fb::Database* database() const;
    void setDatabase(fb::Database* database);
    fb::Transaction* transaction() const;
    void setTransaction(fb::Transaction* transaction);

    // New texts take effect at the next open (the refresh and write texts at once).
    QString selectSql() const { return m_sql[Select]; }
    void setSelectSql(const QString& sql) { setSql(Select, sql); }
    QString refreshSql() const { return m_sql[Refresh]; }
    void setRefreshSql(const QString& sql) { setSql(Refresh, sql); }
    void setInsertSql(const QString& sql) { setSql(Insert, sql); }
    void setModifySql(const QString& sql) { setSql(Modify, sql); }
    void setDeleteSql(const QString& sql) { setSql(Delete, sql); }
    void setStatements(const Statements& statements);

    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams() { m_params.clear(); }

    void setCachedUpdates(bool on); // only while closed

    // Blob columns of the select whose contents the open does not read. A value is read when
    // first asked for, through the refresh statement with the record's key as read (one row;
    // the read takes every deferred column of it); a write statement that names such a column
    // reads it first, so a stored blob is never overwritten by a value that was not read.
    // refresh() drops the values read, the refresh after a write keeps them. Needs a refresh
    // statement that selects those columns; takes effect at the next open.
    void setDeferredBlobs(const QStringList& fields) { m_deferredNames = fields; }

    void setGenerator(const QString& generator, const QString& field, int increment = 1);

    // On (the default): an update or delete that touches no row is refused with RecordGone.
    // Off for rows that are their key and nothing else (links), where a row already gone is
    // the outcome a delete wants, and asking the server how many rows each write touched
    // would only cost a round per row of a change of thousands.
    void setRefusesMissingRows(bool on) { m_refusesMissingRows = on; }
    bool refusesMissingRows() const { return m_refusesMissingRows; }

    // The detail of a master: while this dataset is open it reopens whenever the values of
    // the master fields its select's parameters name change (a move to a record with other
    // values, a post that changes them, a new record, the master closing: null values). A move
    // to another record with the same values, or a reload of the master, keeps its records.
    void setMasterSource(DataSource* master);
    DataSource* masterSource() const { return m_master; }

    // Posts a pending edit, then re-reads the current record through the refresh statement;
    // without one, runs the select again and keeps the cursor at its record number.
    // data::Error when cached updates are pending and the whole select would run again.
    void refresh();

protected:
    void doOpen() override;
    void doClose() override;
    void initNewRecord() override;
    bool writesThrough() const override { return !cachedUpdates(); }
    void writeRecord(RowOp op, int newSlot, int oldSlot) override;
    bool refreshRecord(int slot) override;
    void readDeferred(const std::vector<int>& targets, int keySlot) override;
    void beginApply() override;
    void endApply() override;
    void abortApply() override;

private:
    enum SqlKind
    {
        Select,
        Refresh,
        Insert,
        Modify,
        Delete,
        SqlKinds
    };
    struct Prepared;

    void setSql(SqlKind kind, const QString& sql);
    fb::Transaction* readyTransaction();
    Prepared& prepared(SqlKind kind);
    void bindSelect(fb::Statement& st) const;
    void bindRow(Prepared& p, int newSlot, int oldSlot, bool readFirst = true);
    void readRows();
    void fetchRows(fb::Statement& st);
    std::vector<bool> deferredColumns(const fb::Statement& st) const;
    bool isDeferred(int fieldIndex) const
    {
        return size_t(fieldIndex) < m_deferred.size() && m_deferred[size_t(fieldIndex)];
    }
    bool refreshFromDatabase(int slot, bool rereadDeferred);
    void takeStoredValues(int newSlot, int oldSlot);
    bool changedSinceRead(int field, int newSlot, int oldSlot) const;
    void dropStatements();
    void watchTransaction(fb::Transaction* tr);
    void transactionEnding();
    void masterChanged();
    QVariantList masterValues() const;

    bool m_refusesMissingRows = true;
    QPointer<fb::Database> m_database;
    QPointer<fb::Transaction> m_transaction;
    QString m_sql[SqlKinds];
    std::unique_ptr<Prepared> m_prepared[SqlKinds];
    QHash<QString, QVariant> m_params; // upper-case names
    QString m_generator;
    QString m_generatorField;
    int m_increment = 1;
    QPointer<DataSource> m_master;
    QList<QMetaObject::Connection> m_masterLinks;
    QVariantList m_masterValues;
    QMetaObject::Connection m_trLink;
    QMetaObject::Connection m_dbLink;
    QPointer<fb::Transaction> m_watched;
    QStringList m_deferredNames;
    std::vector<bool> m_deferred; // per data field of the open: contents read on demand
    int m_openedColumns = -1;     // result columns of the select that filled the records
    QString m_openedSql;
};

// The apply pattern of a list over a cached DataSet, for its after-post, after-delete and
// after-cancel handlers (the dataset given must be a DataSet).
//
// applyAndCommit writes the cached changes and commits the transaction keeping its context,
// in one data::UnitOfWork. When the write or the commit fails, nothing of it stays in the
// transaction (the unit rolls back keeping its context, as far as the connection allows) and
// nothing the user typed is lost: the record posted is in insert or edit state again with
// what was typed (takeBackPost()), to be posted again once the cause is gone, or cancelled; a
// delete comes back. Then the database's error propagates to the caller (to be shown by
// whoever reports errors: the grid, the application).
void applyAndCommit(DataSetBase& dataSet);
// Cancels the cached changes and rolls the transaction back keeping its context.
void cancelAndRollback(DataSetBase& dataSet);

// Statements the data layer has run (selects, writes, refreshes, generator draws, savepoints)
// since the program started: lets a test check that an operation ran none, or one.
quint64 statementsExecuted();

} // namespace data
