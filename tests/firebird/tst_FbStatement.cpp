/*
 * Checks Statement end to end: turning named parameters into positional markers, and writing and
 * reading back every column type of ITEM with conversions and NULLs. It also covers column
 * metadata, rowsAffected, Cyrillic text and large blobs both embedded and through the private
 * server, refusal of text windows-1251 cannot hold, and what server errors carry. initTestCase
 * builds the Schema in the embedded database and, when a server is available, in a remote one.
 * init empties the local ITEM before every slot and data row, so each starts with no rows there.
 * Session pairs an attachment with a started transaction, and slots prepare their statements on
 * that transaction.
 */
#include "FbCreate.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbSqlParams.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "TestEnv.h"
#include "TestMain.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace fb;

namespace {

// createSchema runs these in order: ITEM has one column per type everyType covers, GN_ITEM feeds
// generator(), and the quoted Cyrillic table with its Cyrillic key column serves duplicateKey.
const char* const Schema[] = {
    "create table ITEM (ID integer not null primary key, NAME varchar(200), NOTE varchar(4000),"
    " CODE char(5), SMALLV smallint, BIGV bigint, AMOUNT numeric(15,2), RATE double precision,"
    " BORN date, AT_TIME time, STAMP timestamp, MEMO blob sub_type text, PICT blob sub_type "
    "binary)",
    "create generator GN_ITEM",
    "create table \"Справочник\" (\"Имя\" varchar(40) not null primary key)",
};

// An attachment with its transaction started, on the embedded file or through the server.
struct Session
{
    Database db;
    // Declared after db, so tr is built once db exists and destroyed before it; swapping the two
    // members would hand the transaction a database not yet constructed.
    Transaction tr{&db};

    // Connects and starts tr at once; the empty default credentials are the ones used for the
    // embedded file, and any failure propagates out of the constructor.
    explicit Session(const QString& name, const Credentials& credentials = {})
    {
        db.setDatabaseName(name);
        db.setCredentials(credentials);
        db.connect();
        tr.start();
    }

    // Runs sql in tr and returns the first column of the first row, or an invalid QVariant when
    // there is no row.
    QVariant one(const QString& sql)
    {
        Statement s(&tr);
        s.prepare(sql);
        s.execute();
        return s.fetch() ? s.value(0) : QVariant();
    }
};

} // namespace

// Statements: named parameters, values of every type, text in windows-1251, blobs,
// generators and the errors of a statement.
class tst_FbStatement : public QObject
{
    Q_OBJECT

private:
    QString m_local;
    QString m_remote; // empty without the private server

    // Remote sessions attach to m_remote through the private server, so callers must have skipped
    // first when it is absent, as cyrillicRoundTrip does.
    std::unique_ptr<Session> session(bool remote)
    {
        if (remote)
            return std::make_unique<Session>(testenv::remoteConnectionString(m_remote),
                                             testenv::serverCredentials());
        return std::make_unique<Session>(m_local);
    }

    // The commit makes the schema visible to the sessions every slot opens afterwards.
    static void createSchema(const QString& name, const Credentials& credentials)
    {
        Session s(name, credentials);
        for (const char* ddl : Schema)
            executeImmediate(&s.tr, QString::fromUtf8(ddl));
        s.tr.commit();
    }

private slots:
    void initTestCase()
    {
        m_local = testenv::newDatabase(QStringLiteral("statements.fdb"));
        createSchema(m_local, {});
        // The remote database must be created before its schema; without a server, m_remote stays
        // empty.
        if (testenv::serverAvailable()) {
            m_remote = testenv::tempPath(QStringLiteral("statements-remote.fdb"));
            createDatabase(testenv::remoteConnectionString(m_remote), testenv::serverCredentials());
            createSchema(testenv::remoteConnectionString(m_remote), testenv::serverCredentials());
        }
    }

    // Qt Test calls init before each slot and each data row, so rows committed by one slot never
    // reach the next in the local database.
    void init()
    {
        Session s(m_local);
        executeImmediate(&s.tr, QStringLiteral("delete from ITEM"));
        s.tr.commit();
    }

    // Each row gives the input SQL and the expected text with each parameter replaced by ?. It
    // also gives the distinct names in first-seen order with their first spelling, and for each ?
    // the index of its name. :Code, :CODE and :code are one name, so names is {Code} and markers
    // is {0, 0, 0}.
    void positionalText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("markers");
        QTest::newRow("repeated name, any case")
            << "select * from T where A = :Code or B = :CODE or C = :code"
            << "select * from T where A = ? or B = ? or C = ?" << QStringList{"Code"}
            << QList<int>{0, 0, 0};
        // A prefix such as OLD_ is kept, so OLD_X is a third name, not X again.
        QTest::newRow("OLD_ names are names of their own")
            << "update T set X = :X, Y = :Y where X = :OLD_X"
            << "update T set X = ?, Y = ? where X = ?" << QStringList{"X", "Y", "OLD_X"}
            << QList<int>{0, 1, 2};
        // A ':' inside a literal, a quoted identifier or either comment form is not a parameter
        // and is left as is; a doubled quote inside a literal does not end it.
        QTest::newRow("string literal") << "select ':no', 'it''s :no' from T where A = :yes"
                                        << "select ':no', 'it''s :no' from T where A = ?"
                                        << QStringList{"yes"} << QList<int>{0};
        QTest::newRow("quoted identifier")
            << "select \"A:no\" from T where A = :yes"
            << "select \"A:no\" from T where A = ?" << QStringList{"yes"} << QList<int>{0};
        QTest::newRow("comments") << "select A -- :no\n from T /* :no */ where A = :yes"
                                  << "select A -- :no\n from T /* :no */ where A = ?"
                                  << QStringList{"yes"} << QList<int>{0};
        // The quote inside q'{...}' does not end the literal, and a name may contain digits, _ and
        // $.
        QTest::newRow("q literal")
            << "select q'{:no'}' from T where A = :yes_1$"
            << "select q'{:no'}' from T where A = ?" << QStringList{"yes_1$"} << QList<int>{0};
        // An open literal swallows the rest of the text, which stays unchanged and yields no
        // names.
        QTest::newRow("unterminated literal") << "select ':no"
                                              << "select ':no" << QStringList{} << QList<int>{};
    }
    void positionalText()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, markers);
        const PositionalSql p = toPositional(sql);
        QCOMPARE(p.sql, positional);
        QCOMPARE(p.names, names);
        // markers is copied into a QList<int> so it can be compared with the expected list.
        QCOMPARE(QList<int>(p.markers.begin(), p.markers.end()), markers);
    }

    void everyType_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        // The timestamp carries milliseconds so the fraction's survival is checked; bytes holds
        // every byte value once.
        const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 765));
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        QTest::newRow("integer") << "ID" << QVariant(-2147483647) << QVariant(-2147483647);
        QTest::newRow("smallint") << "SMALLV" << QVariant(-32768) << QVariant(-32768);
        QTest::newRow("bigint") << "BIGV" << QVariant(qint64(1) << 60) << QVariant(qint64(1) << 60);
        QTest::newRow("numeric from double")
            << "AMOUNT" << QVariant(1234567.89) << QVariant(1234567.89);
        // NUMERIC(15,2) keeps two decimals, so -0.005 is stored as -0.01 and read back as a
        // double.
        QTest::newRow("numeric rounds to its scale")
            << "AMOUNT" << QVariant(-0.005) << QVariant(-0.01);
        QTest::newRow("numeric from integer") << "AMOUNT" << QVariant(7) << QVariant(7.0);
        QTest::newRow("double") << "RATE" << QVariant(0.1) << QVariant(0.1);
        QTest::newRow("varchar") << "NAME" << QVariant("Иванов Пётр Ёлкин №5")
                                 << QVariant("Иванов Пётр Ёлкин №5");
        QTest::newRow("empty text is not NULL")
            << "NAME" << QVariant(QString("")) << QVariant(QString(""));
        // CHAR(5) pads to its length: two letters come back followed by three spaces.
        QTest::newRow("char is padded") << "CODE" << QVariant("аб") << QVariant("аб   ");
        QTest::newRow("date") << "BORN" << QVariant(QDate(1858, 11, 17))
                              << QVariant(QDate(1858, 11, 17));
        QTest::newRow("time") << "AT_TIME" << QVariant(QTime(7, 8, 9, 123))
                              << QVariant(QTime(7, 8, 9, 123));
        QTest::newRow("timestamp") << "STAMP" << QVariant(stamp) << QVariant(stamp);
        QTest::newRow("text blob")
            << "MEMO" << QVariant("Строка\r\nвторая") << QVariant("Строка\r\nвторая");
        QTest::newRow("binary blob") << "PICT" << QVariant(bytes) << QVariant(bytes);
        QTest::newRow("empty blob")
            << "PICT" << QVariant(QByteArray("")) << QVariant(QByteArray(""));
        // Values of another type are converted to the column's type.
        QTest::newRow("text into integer") << "SMALLV" << QVariant("42") << QVariant(42);
        QTest::newRow("integer into text") << "NAME" << QVariant(17) << QVariant("17");
        QTest::newRow("date-time into date") << "BORN" << QVariant(stamp) << QVariant(stamp.date());
        QTest::newRow("date into timestamp") << "STAMP" << QVariant(QDate(2001, 1, 2))
                                             << QVariant(QDateTime(QDate(2001, 1, 2), QTime(0, 0)));
        // Text bound to a binary blob is stored encoded in windows-1251, one byte for the letter.
        QTest::newRow("text into blob") << "PICT" << QVariant("Я") << QVariant(QByteArray("\xDF"));
        // One NULL row for each of these columns, each expected back as an invalid QVariant.
        for (const char* column : {"NAME", "SMALLV", "BIGV", "AMOUNT", "RATE", "BORN", "AT_TIME",
                                   "STAMP", "MEMO", "PICT"})
            QTest::newRow(qPrintable(QStringLiteral("NULL %1").arg(QLatin1String(column))))
                << QString::fromLatin1(column) << QVariant() << QVariant();
    }
    void everyType()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        Session s(m_local);
        // Every row writes ID. A row for ID itself binds the value there; the others put 1 in ID
        // and the value in :V, so column NAME gives insert into ITEM (ID, NAME) values (:ID, :V).
        const QString key =
            column == QLatin1String("ID") ? QStringLiteral("ID") : QStringLiteral("ID, ") + column;
        Statement insert(&s.tr);
        insert.prepare(
            QStringLiteral("insert into ITEM (%1) values (:ID%2)")
                .arg(key, column == QLatin1String("ID") ? QString() : QStringLiteral(", :V")));
        insert.setParam(QStringLiteral("id"), column == QLatin1String("ID") ? value : QVariant(1));
        // Only non-ID rows have :V, and hasParam finds it even when asked in lower case.
        if (insert.hasParam(QStringLiteral("v")))
            insert.setParam(QStringLiteral("V"), value);
        insert.execute();
        QCOMPARE(insert.rowsAffected(), 1);

        Statement select(&s.tr);
        select.prepare(QStringLiteral("select %1 from ITEM").arg(column));
        select.execute();
        QVERIFY(select.fetch());
        const QVariant got = select.value(0);
        // A value must read as null exactly when the row expects an invalid value.
        QCOMPARE(select.isNull(0), !expected.isValid());
        // A text read into storage of the caller's is the value's text; anything else has none.
        const qsizetype length = select.textLength(0);
        if (got.typeId() == QMetaType::QString) {
            // The buffer is sized from textLength, and readText fills it with UTF-16 units that
            // must equal the QString value() gives.
            QString direct(length, Qt::Uninitialized);
            select.readText(0, reinterpret_cast<char16_t*>(direct.data()));
            QCOMPARE(direct, got.toString());
        } else {
            // Non-text values, NULL included, report a length of -1.
            QCOMPARE(length, qsizetype(-1));
        }
        // A double expectation is compared as double because got may hold another numeric type;
        // QCOMPARE on doubles then tolerates the rounding of binary fractions.
        if (expected.typeId() == QMetaType::Double)
            QCOMPARE(got.toDouble(), expected.toDouble());
        else
            QCOMPARE(got, expected);
        // Fetching past the single row returns false and closes the cursor by itself.
        QVERIFY(!select.fetch());
        QVERIFY(!select.isOpen());
    }

    void columns()
    {
        Session s(m_local);
        Statement q(&s.tr);
        q.prepare(QStringLiteral("select ID, NAME as \"Имя\", AMOUNT, MEMO, PICT, BORN, STAMP, "
                                 "AT_TIME, ID + 1 as NEXT_ID from ITEM"));
        QVERIFY(q.isSelect());
        QCOMPARE(q.columnCount(), 9);
        // NUMERIC reads as Float, a text blob as TextBlob rather than Blob, and the computed ID +
        // 1 as Integer.
        const QList<FieldType> types{FieldType::Integer,  FieldType::Text, FieldType::Float,
                                     FieldType::TextBlob, FieldType::Blob, FieldType::Date,
                                     FieldType::DateTime, FieldType::Time, FieldType::Integer};
        for (int i = 0; i < q.columnCount(); ++i)
            QCOMPARE(q.column(i).type, types.at(i));
        // name is the alias when there is one and field is the underlying column; relation and
        // nullable come from the table, where ID is NOT NULL.
        QCOMPARE(q.column(0).name, QStringLiteral("ID"));
        QCOMPARE(q.column(0).relation, QStringLiteral("ITEM"));
        QVERIFY(!q.column(0).nullable);
        QCOMPARE(q.column(1).name, QStringLiteral("Имя"));
        QCOMPARE(q.column(1).field, QStringLiteral("NAME"));
        QCOMPARE(q.column(1).size, 200);
        // columnIndex ignores case for Cyrillic names too, and gives -1 for an unknown column.
        QCOMPARE(q.columnIndex(QStringLiteral("next_id")), 8);
        QCOMPARE(q.columnIndex(QStringLiteral("имя")), 1);
        QCOMPARE(q.columnIndex(QStringLiteral("MISSING")), -1);
    }

    void namedParameters()
    {
        Session s(m_local);
        Statement insert(&s.tr);
        // One value for every occurrence of a name; ':' in literals and comments is no parameter.
        insert.prepare(QStringLiteral("insert into ITEM (ID, SMALLV, BIGV, NAME, NOTE) "
                                      "values (:Id, :id, :ID * 10, ':x -- :y', /* :z */ :Note)"));
        // :Id, :id and :ID are one name kept in its first spelling, so only two names exist and
        // index 1 is Note; :ID * 10 reuses the same value.
        QCOMPARE(insert.paramNames(), (QStringList{"Id", "Note"}));
        for (int id = 1; id <= 3; ++id) { // prepared once, executed many times
            insert.setParam(QStringLiteral("ID"), id);
            // Row 2 gets a NULL note, which the update below then finds.
            insert.setParam(1, id == 2 ? QVariant() : QVariant(QStringLiteral("n%1").arg(id)));
            insert.execute();
        }
        Statement update(&s.tr);
        // The is-null branch lets a NULL :OLD_NOTE match a NULL note, which a plain = never does.
        update.prepare(QStringLiteral("update ITEM set NOTE = :NOTE where NOTE = :OLD_NOTE or "
                                      "(:OLD_NOTE is null and NOTE is null)"));
        QCOMPARE(update.paramNames(), (QStringList{"NOTE", "OLD_NOTE"}));
        update.setParam(QStringLiteral("NOTE"), QStringLiteral("was null"));
        update.setParam(QStringLiteral("OLD_NOTE"), QVariant());
        update.execute();
        QCOMPARE(update.rowsAffected(), 1);

        Statement q(&s.tr);
        q.prepare(QStringLiteral("select ID, SMALLV, BIGV, NAME, NOTE from ITEM order by ID"));
        q.execute();
        QStringList rows;
        while (q.fetch()) {
            QStringList row;
            for (int i = 0; i < q.columnCount(); ++i)
                row << q.value(i).toString();
            rows << row.join(QLatin1Char('|'));
        }
        // NAME holds the literal text with its comment markers, showing that neither the literal
        // nor the marked text was parsed as parameters or comments.
        QCOMPARE(rows, (QStringList{"1|1|10|:x -- :y|n1", "2|2|20|:x -- :y|was null",
                                    "3|3|30|:x -- :y|n3"}));

        // Setting an unknown name, or index 2 when only 0 and 1 exist, is refused with
        // ClientError.
        QVERIFY_THROWS_EXCEPTION(ClientError, q.setParam(QStringLiteral("NOPE"), 1));
        QVERIFY_THROWS_EXCEPTION(ClientError, update.setParam(2, 1));
        // clearParams makes both parameters NULL; the is-null branch then finds nothing either,
        // since row 2's note was replaced above.
        update.clearParams();
        update.execute(); // NULL = NULL matches nothing
        QCOMPARE(update.rowsAffected(), 0);
    }

    // A write's count is the last execute's, also when it is asked for only after the
    // transaction has ended or another statement has run; a select has none.
    void rowsAffectedAskedLater()
    {
        Session s(m_local);
        Statement insert(&s.tr);
        insert.prepare(QStringLiteral("insert into ITEM (ID) values (:ID)"));
        // The same prepared insert runs three times, each execute affecting one row.
        for (int id = 1; id <= 3; ++id) {
            insert.setParam(0, id);
            insert.execute();
        }
        Statement update(&s.tr);
        update.prepare(QStringLiteral("update ITEM set NOTE = 'x' where ID > 1"));
        update.execute();
        Statement select(&s.tr);
        select.prepare(QStringLiteral("select count(*) from ITEM"));
        select.execute();
        QVERIFY(select.fetch());
        // The counts are read only after the commit and after the other statements ran, so each
        // statement must keep its own last value: 1 for the last insert, 2 for IDs 2 and 3, -1 for
        // the select.
        s.tr.commit();
        QCOMPARE(insert.rowsAffected(), 1);
        QCOMPARE(update.rowsAffected(), 2);
        QCOMPARE(select.rowsAffected(), -1);
    }

    void cyrillicRoundTrip_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::newRow("embedded") << false;
        QTest::newRow("through the server") << true;
    }
    void cyrillicRoundTrip()
    {
        QFETCH(bool, remote);
        if (remote)
            DODO_REQUIRE_FBSERVER();
        // The name mixes Cyrillic with punctuation and signs; the round trip demands that every
        // character survive.
        const QString name =
            QStringLiteral("Съешь же ещё этих мягких французских булок «ёЁ» №1 — ‰");
        QString note;
        // NOTE is filled to exactly its declared 4000 characters, which char_length confirms
        // below.
        while (note.size() < 4000)
            note += QStringLiteral("Широкая электрификация южных губерний. ");
        note.truncate(4000);
        QString memo;
        for (int i = 0; memo.size() < 150000; ++i) // several blob segments
            memo += QStringLiteral("Строка %1: эй, жлоб! Где туз? Прячь юных съёмщиц в шкаф.\r\n")
                        .arg(i);
        // 100000 random bytes from a fixed seed, so every run writes the same blob.
        QByteArray pict(100000, Qt::Uninitialized);
        QRandomGenerator rng(7);
        for (char& c : pict)
            c = char(rng.bounded(256));

        {
            // The write happens in its own session, committed and destroyed before a fresh
            // attachment reads, so the values come back from the database.
            auto s = session(remote);
            // init does not empty the remote database, so this slot clears it itself.
            executeImmediate(&s->tr, QStringLiteral("delete from ITEM"));
            Statement insert(&s->tr);
            insert.prepare(QStringLiteral("insert into ITEM (ID, NAME, NOTE, MEMO, PICT) "
                                          "values (1, :NAME, :NOTE, :MEMO, :PICT)"));
            insert.setParam(QStringLiteral("NAME"), name);
            insert.setParam(QStringLiteral("NOTE"), note);
            insert.setParam(QStringLiteral("MEMO"), memo);
            insert.setParam(QStringLiteral("PICT"), pict);
            insert.execute();
            s->tr.commit();
        }
        auto s = session(remote);
        Statement q(&s->tr);
        q.prepare(QStringLiteral("select NAME, NOTE, MEMO, PICT, char_length(NOTE) from ITEM "
                                 "where NAME = :NAME"));
        // The text also serves as the search parameter, so it must match the stored value exactly.
        q.setParam(QStringLiteral("NAME"), name);
        q.execute();
        QVERIFY(q.fetch());
        QCOMPARE(q.value(0).toString(), name);
        QCOMPARE(q.value(1).toString(), note);
        QCOMPARE(q.value(2).toString(), memo);
        QCOMPARE(q.value(3).toByteArray(), pict);
        QCOMPARE(q.value(4).toInt(), 4000);
    }

    void textOutsideWin1251_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // shown is the first character windows-1251 lacks, and the error message must name it.
        QTest::newRow("CJK") << QStringLiteral("Тест 漢 тест") << QStringLiteral("漢");
        QTest::newRow("outside the BMP") << QStringLiteral("ok 😀") << QStringLiteral("😀");
        QTest::newRow("Greek") << QStringLiteral("αβ") << QStringLiteral("α");
    }
    void textOutsideWin1251()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        Session s(m_local);
        Statement insert(&s.tr);
        // The blob comes first, so it would be written before the bad text if the values were
        // not all converted before anything is sent.
        insert.prepare(
            QStringLiteral("insert into ITEM (ID, MEMO, NAME) values (1, :MEMO, :NAME)"));
        insert.setParam(QStringLiteral("MEMO"), QStringLiteral("верно"));
        insert.setParam(QStringLiteral("NAME"), text);
        try {
            insert.execute();
            QFAIL("execute() accepted the text");
        } catch (const ClientError& e) {
            // The refusal is a ClientError whose message names the offending character.
            QVERIFY2(e.message().contains(shown), qPrintable(e.message()));
        }
        // The same text inside a literal of the SQL itself is refused too.
        QVERIFY_THROWS_EXCEPTION(
            ClientError, executeImmediate(&s.tr, QStringLiteral("insert into ITEM (ID, NAME) "
                                                                "values (2, '%1')")
                                                     .arg(text)));
        // After the commit a new session counts no rows: neither the blob nor any row was written.
        s.tr.commit();
        Session check(m_local);
        QCOMPARE(check.one(QStringLiteral("select count(*) from ITEM")).toInt(), 0);
    }

    void duplicateKey()
    {
        Session s(m_local);
        Statement insert(&s.tr);
        // Both the table and its key column are quoted Cyrillic names.
        insert.prepare(QStringLiteral("insert into \"Справочник\" values (:NAME)"));
        insert.setParam(QStringLiteral("NAME"), QStringLiteral("Ёжик"));
        insert.execute();
        try {
            // Executing again with the same value breaks the primary key.
            insert.execute();
            QFAIL("the second row was accepted");
        } catch (const ServerError& e) {
            QCOMPARE(e.code(), codes::UniqueViolation);
            // Names and the key value in one message, each in its own character set.
            for (const QString& part : QStringList{"Справочник", "Имя", "Ёжик"})
                QVERIFY2(e.message().contains(part), qPrintable(e.message()));
        }
    }

    // The code that names the cause comes after the first one: every code of the status
    // vector is kept.
    void tooLongText()
    {
        Session s(m_local);
        Statement insert(&s.tr);
        insert.prepare(QStringLiteral("insert into ITEM (ID, NAME) values (1, :NAME)"));
        // 201 letters for a VARCHAR(200) column.
        insert.setParam(QStringLiteral("NAME"), QString(201, QChar(u'я')));
        try {
            insert.execute();
            QFAIL("the long text was accepted");
        } catch (const ServerError& e) {
            // code() is the first code; has() searches all of them, and reason() gives the cause
            // as a Russian sentence.
            QVERIFY(e.codes().size() > 1);
            QCOMPARE(e.code(), e.codes().first());
            QVERIFY(e.has(codes::StringTruncation));
            QVERIFY2(e.message().contains("string right truncation"), qPrintable(e.message()));
            QCOMPARE(e.reason(), QStringLiteral("Текст длиннее, чем вмещает поле базы данных."));
        }
    }

    void generator()
    {
        Session s(m_local);
        // Each call advances GN_ITEM by one by default and returns the new value; the unquoted
        // name matches in any case, and a step of 0 reads without advancing.
        QCOMPARE(generatorValue(&s.tr, QStringLiteral("GN_ITEM")), 1);
        QCOMPARE(generatorValue(&s.tr, QStringLiteral("gn_item")), 2);
        QCOMPARE(generatorValue(&s.tr, QStringLiteral("GN_ITEM")), 3);
        QCOMPARE(generatorValue(&s.tr, QStringLiteral("GN_ITEM"), 0), 3);
        // A name carrying SQL is refused with ClientError, while a well-formed but unknown name
        // fails with ServerError.
        QVERIFY_THROWS_EXCEPTION(
            ClientError, generatorValue(&s.tr, QStringLiteral("GN_ITEM, 1) from rdb$database --")));
        QVERIFY_THROWS_EXCEPTION(ServerError, generatorValue(&s.tr, QStringLiteral("GN_MISSING")));
    }

    // Walks one Statement through each misuse in order: nothing prepared, no connection, no
    // started transaction, a bad query, an ended transaction, and no transaction at all.
    void badUse()
    {
        Database db;
        db.setDatabaseName(m_local);
        Transaction t(&db);
        Statement q(&t);
        QVERIFY_THROWS_EXCEPTION(ClientError, q.execute()); // nothing prepared
        QVERIFY_THROWS_EXCEPTION(ClientError, t.start());   // database not connected
        db.connect();
        // Connected but with t not started, prepare is refused.
        QVERIFY_THROWS_EXCEPTION(ClientError,
                                 q.prepare(QStringLiteral("select 1 from rdb$database")));
        t.start();
        QVERIFY_THROWS_EXCEPTION(ServerError, q.prepare(QStringLiteral("select NOPE from ITEM")));
        // A failed prepare leaves the statement unprepared, and the next prepare succeeds.
        QVERIFY(!q.prepared());
        q.prepare(QStringLiteral("select 1 from rdb$database"));
        t.commit();
        QVERIFY_THROWS_EXCEPTION(ClientError, q.execute()); // transaction ended
        // After the refused execute, fetch just returns false rather than throwing.
        QVERIFY(!q.fetch());
        Statement orphan;
        QVERIFY_THROWS_EXCEPTION(ClientError,
                                 orphan.prepare(QStringLiteral("select 1 from rdb$database")));
    }
};

DODO_TEST_GUILESS_MAIN(tst_FbStatement)
#include "tst_FbStatement.moc"
