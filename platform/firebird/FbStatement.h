#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "FbText.h"

namespace fb {

class Transaction;

// Column and parameter values cross as QVariant:
//   null QVariant           NULL (an invalid QDate, QTime or QDateTime is sent as NULL too)
//   int / qint64            SMALLINT and INTEGER / BIGINT
//   double                  FLOAT, DOUBLE PRECISION, NUMERIC/DECIMAL (scaled exactly)
//   QString                 CHAR, VARCHAR, text blobs (converted from/to WIN1251)
//   QDate                   DATE
//   QDateTime               TIMESTAMP (local time, no zone conversion)
//   QTime                   TIME
//   QByteArray              binary blobs, CHARACTER SET OCTETS text
//   bool                    BOOLEAN
// A parameter value of another type than the column's is converted by the server (a text
// into an integer column, an integer into a text column, ...). A QString that WIN1251 cannot
// hold is refused with a ClientError before anything is sent.

enum class FieldType
{
    Integer,
    Float,
    Text,
    Date,
    Time,
    DateTime,
    Blob,
    TextBlob,
    Other
};

struct ColumnInfo
{
    QString name;     // alias as the statement returns it, upper case for unquoted names
    QString relation; // table the column comes from (may be empty)
    QString field;    // column name in that table
    FieldType type = FieldType::Other;
    int size = 0; // characters for text, bytes otherwise
    bool nullable = true;
};

// A prepared SQL statement with ":name" parameters (also ":OLD_name").
// The same name may occur several times; every occurrence takes the one value. A colon inside
// a string literal, a quoted identifier or a comment is no parameter. Parameter values stay
// set from one execute() to the next. A prepared statement outlives the end of its
// transaction; when its database disconnects it is freed and prepared again by the next
// execute().
class Statement
{
public:
    explicit Statement(Transaction* transaction = nullptr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Transaction* transaction() const;
    void setTransaction(Transaction* transaction);

    void prepare(const QString& sql); // the transaction must be active
    bool prepared() const;
    QString sql() const;

    // Parameter names in order of first occurrence, as written (case kept).
    QStringList paramNames() const;
    bool hasParam(const QString& name) const;                  // case-insensitive
    void setParam(const QString& name, const QVariant& value); // ClientError for unknown name
    void setParam(int index, const QVariant& value);           // index into paramNames()
    void clearParams();

    // Runs the statement. A select opens a cursor for fetch(); any other statement runs
    // to completion (returning values, if any, are read with value()).
    void execute();
    bool fetch();        // next row (blobs read in full); false at the end (the cursor
                         // closes itself) or when no cursor is open
    void close();        // closes an open cursor
    bool isOpen() const; // cursor open
    bool isSelect() const;
    int rowsAffected() const; // rows inserted, updated or deleted; -1 for a select

    int columnCount() const;
    const ColumnInfo& column(int index) const;
    int columnIndex(const QString& name) const; // case-insensitive, -1 when absent
    QVariant value(int index) const;            // current row
    bool isNull(int index) const;
    // A text of the current row read without a QString between, for a caller that keeps it
    // in storage of its own: textLength() gives its characters, or -1 for null and for a
    // column that holds no windows-1251 text (value() reads those); readText() writes the
    // characters to out, which has room for textLength() of them.
    qsizetype textLength(int index) const;
    void readText(int index, char16_t* out) const;
    // An integer of the current row read without a QVariant between (SMALLINT, INTEGER,
    // BIGINT without a scale): false for null and for any other column (value() reads those).
    bool readInteger(int index, qint64* value) const;

    // A blob column whose contents fetch() leaves unread: isNull() still tells whether the
    // row has one, value() reads as null. Kept until the next prepare().
    void setBlobDeferred(int index, bool deferred);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Bytes of blob contents read from the server since the program started: lets a test check
// that a fetch read none.
quint64 blobBytesRead();

// Runs one statement without parameters (DDL, one-off statements) in the transaction.
void executeImmediate(Transaction* transaction, const QString& sql);

// Draws the next value of a generator: "select gen_id(NAME, increment) from rdb$database".
// The name must be a plain SQL identifier (ClientError otherwise).
qint64 generatorValue(Transaction* transaction, const QString& generator, int increment = 1);

} // namespace fb
