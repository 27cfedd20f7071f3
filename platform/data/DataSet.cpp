/*
 * Runs a DataSet's SQL through the Firebird client layer. Each of the select, refresh, insert,
 * modify and delete statements is prepared on first use, reused while its text and transaction
 * stay the same, and dropped when the transaction ends or its database disconnects. Opening runs
 * the select with parameters taken from the master's fields or from setParam, derives field
 * definitions from the result columns and loads the rows into the record store, leaving chosen
 * blob columns unread. Writes bind parameters by field name, with an OLD_ prefix for the values as
 * read; a modify first takes over the stored values of unchanged fields, and an apply runs inside
 * one savepoint. applyAndCommit and cancelAndRollback wrap this for a single dataset.
 */
#include "DataSet.h"

#include "DataSource.h"
#include "FbDatabase.h"
#include "FbError.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "UnitOfWork.h"

#include <algorithm>
#include <atomic>

namespace data {

namespace {

// The total number of statements run by this layer, reported by statementsExecuted and raised by
// countStatement and by each execute in this file.
std::atomic<quint64> g_statements{0};

// beginApply, endApply and abortApply all address this one savepoint name.
const QString Savepoint = QStringLiteral("DODO_DATASET_APPLY");

FieldType fieldTypeOf(const fb::ColumnInfo& c)
{
    switch (c.type) {
    case fb::FieldType::Integer:
        // Integer columns wider than 4 bytes, such as an 8-byte one, become LargeInt; narrower
        // ones become Integer.
        return c.size > 4 ? FieldType::LargeInt : FieldType::Integer;
    case fb::FieldType::Float:
        return FieldType::Float;
    case fb::FieldType::Text:
        return FieldType::Text;
    case fb::FieldType::TextBlob:
        return FieldType::Memo;
    case fb::FieldType::Date:
        return FieldType::Date;
    case fb::FieldType::Time:
        return FieldType::Time;
    case fb::FieldType::DateTime:
        return FieldType::DateTime;
    case fb::FieldType::Blob:
        return FieldType::Blob;
    // Any column type not listed falls through to Variant.
    case fb::FieldType::Other:
        break;
    }
    return FieldType::Variant;
}

// Values go to the client layer in the types it takes (booleans as integers).
QVariant toParam(const QVariant& v)
{
    // A true value is sent as 1 and a false value as 0; every other value is passed on unchanged.
    if (v.metaType().id() == QMetaType::Bool)
        return QVariant(v.toBool() ? 1 : 0);
    return v;
}

} // namespace

quint64 statementsExecuted()
{
    return g_statements.load();
}

void countStatement()
{
    ++g_statements;
}

// One prepared statement and how its parameters are filled from a record.
struct DataSet::Prepared
{
    enum Source
    {
        NewValue,
        OldValue,
        Param
    };
    struct Binding
    {
        Source source;
        // A Param binding has no column and keeps -1; its value is looked up by name in m_params.
        int column = -1;
        QString name;
    };

    std::unique_ptr<fb::Statement> statement;
    QString sql;
    fb::Transaction* transaction = nullptr;
    std::vector<Binding> bindings;
    // Compared with fieldCount() in bindRow. readRows resets it to -1, so every open rebuilds the
    // bindings.
    int bindingsFor = -1; // the field layout the bindings were made for
};

DataSet::DataSet(QObject* parent) : DataSetBase(parent) {}

DataSet::~DataSet()
{
    // Unregisters from the master so it no longer refers to this dataset.
    if (m_master)
        m_master->removeDetail(this);
    dropStatements();
}

fb::Database* DataSet::database() const
{
    if (m_database)
        return m_database;
    return m_transaction ? m_transaction->database() : nullptr;
}

void DataSet::setDatabase(fb::Database* database)
{
    if (database == m_database)
        return;
    // Statements prepared on the old database's transaction would not fit the new one, so they are
    // dropped.
    dropStatements();
    m_database = database;
}

fb::Transaction* DataSet::transaction() const
{
    if (m_transaction)
        return m_transaction;
    return m_database ? m_database->defaultTransaction() : nullptr;
}

void DataSet::setTransaction(fb::Transaction* transaction)
{
    if (transaction == m_transaction)
        return;
    dropStatements();
    m_transaction = transaction;
}

void DataSet::setSql(SqlKind kind, const QString& sql)
{
    m_sql[kind] = sql;
    // The select stays prepared, because doClose closes its cursor and masterValues reads its
    // parameter names. prepared() still prepares it again once its text differs.
    if (kind != Select)
        m_prepared[kind].reset();
}

void DataSet::setStatements(const Statements& statements)
{
    setSelectSql(statements.select);
    setRefreshSql(statements.refresh);
    setInsertSql(statements.insert);
    setModifySql(statements.modify);
    setDeleteSql(statements.remove);
}

void DataSet::setParam(const QString& name, const QVariant& value)
{
    // Names are stored upper-cased, so parameters match case-insensitively; bindSelect and bindRow
    // look them up the same way.
    m_params.insert(name.toUpper(), value);
}

QVariant DataSet::param(const QString& name) const
{
    return m_params.value(name.toUpper());
}

void DataSet::setCachedUpdates(bool on)
{
    // Caching can be switched only while the dataset is closed.
    if (active())
        throw Error(
            QStringLiteral("Нельзя переключить кэширование изменений у открытого набора данных %1.")
                .arg(objectName()));
    setCachedUpdatesFlag(on);
}

void DataSet::setGenerator(const QString& generator, const QString& field, int increment)
{
    m_generator = generator;
    m_generatorField = field;
    m_increment = increment;
}

// ---------------------------------------------------------------- transaction and statements

fb::Transaction* DataSet::readyTransaction()
{
    fb::Transaction* tr = transaction();
    if (!tr)
        throw Error(QStringLiteral("У набора данных %1 не задана транзакция.").arg(objectName()));
    fb::Database* db = tr->database();
    if (!db)
        throw Error(QStringLiteral("У транзакции набора данных %1 не задана база данных.")
                        .arg(objectName()));
    if (!db->connected())
        db->connect();
    // The transaction is started here when it is inactive; it is never ended here.
    tr->startIfInactive();
    watchTransaction(tr);
    return tr;
}

void DataSet::watchTransaction(fb::Transaction* tr)
{
    // The signals are rewired only when the dataset moves to another transaction.
    if (m_watched == tr)
        return;
    QObject::disconnect(m_trLink);
    QObject::disconnect(m_dbLink);
    m_watched = tr;
    // Both the transaction's end and the database's disconnect run transactionEnding, so a
    // statement prepared on a dead transaction is never reused.
    m_trLink = connect(tr, &fb::Transaction::aboutToEnd, this, &DataSet::transactionEnding);
    if (tr->database())
        m_dbLink = connect(tr->database(), &fb::Database::beforeDisconnect, this,
                           &DataSet::transactionEnding);
}

void DataSet::transactionEnding()
{
    // The statements are dropped first, so doClose finds no select statement left to close.
    dropStatements();
    close();
}

void DataSet::dropStatements()
{
    for (auto& p : m_prepared)
        p.reset();
}

DataSet::Prepared& DataSet::prepared(SqlKind kind)
{
    // These names follow SqlKind's order and serve only the error message.
    static const char* const names[] = {"select", "refresh", "insert", "modify", "delete"};
    const QString& sql = m_sql[kind];
    if (sql.trimmed().isEmpty())
        throw Error(QStringLiteral("У набора данных %1 не задан запрос %2.")
                        .arg(objectName(), QLatin1String(names[kind])));
    fb::Transaction* tr = readyTransaction();
    std::unique_ptr<Prepared>& p = m_prepared[kind];
    // A statement is prepared again when there is none yet, when its text has changed, or when it
    // was prepared on another transaction; otherwise the prepared one is reused.
    if (!p || p->sql != sql || p->transaction != tr) {
        auto fresh = std::make_unique<Prepared>();
        fresh->statement = std::make_unique<fb::Statement>(tr);
        fresh->statement->prepare(sql);
        fresh->sql = sql;
        fresh->transaction = tr;
        p = std::move(fresh);
    }
    return *p;
}

// ---------------------------------------------------------------- opening

QVariantList DataSet::masterValues() const
{
    QVariantList values;
    const Prepared* p = m_prepared[Select].get();
    DataSetBase* master = m_master ? m_master->dataSet() : nullptr;
    // Before the first open, or without a master, the list is empty.
    if (!p || !master)
        return values;
    for (const QString& name : p->statement->paramNames()) {
        // An inactive master gives NULL for each parameter, as bindSelect does, so the two lists
        // stay comparable.
        Field* f = master->active() ? master->findField(name) : nullptr;
        values.append(f ? f->value() : QVariant());
    }
    return values;
}

void DataSet::bindSelect(fb::Statement& st) const
{
    DataSetBase* master = m_master ? m_master->dataSet() : nullptr;
    const QStringList names = st.paramNames();
    for (const QString& name : names) {
        // A master field of the parameter's name wins over a value given by setParam.
        Field* f = master ? master->findField(name) : nullptr;
        QVariant v;
        if (f)
            v = master->active() ? f->value() : QVariant();
        else
            v = m_params.value(name.toUpper());
        st.setParam(name, toParam(v));
    }
}

void DataSet::fetchRows(fb::Statement& st)
{
    const int columns = st.columnCount();
    // Computed once per fetch, so a select with no deferred column never asks isDeferred for each
    // cell.
    const bool deferring =
        std::find(m_deferred.begin(), m_deferred.end(), true) != m_deferred.end();
    // The per-column type flags are taken once from the field types, not for every row.
    std::vector<bool> texts(size_t(columns), false);
    std::vector<bool> integers(size_t(columns), false);
    for (int c = 0; c < columns; ++c) {
        const FieldType t = store().type(c);
        texts[size_t(c)] = t == FieldType::Text || t == FieldType::Memo;
        integers[size_t(c)] = t == FieldType::Integer || t == FieldType::LargeInt;
    }
    qint64 number = 0;
    while (st.fetch()) {
        const int slot = loadSlot();
        for (int c = 0; c < columns; ++c) {
            // A NULL cell is skipped, and that cell of the new slot is left unset.
            if (st.isNull(c))
                continue;
            if (deferring && isDeferred(c)) {
                store().setUnread(c, slot);
                continue;
            }
            // A number and a text go from the row straight into their columns.
            if (integers[size_t(c)] && st.readInteger(c, &number)) {
                store().setInteger(c, slot, number);
                continue;
            }
            // A length below 0, whether for a non-text column or when none is reported, takes the
            // generic value() path.
            const qsizetype length = texts[size_t(c)] ? st.textLength(c) : -1;
            if (length >= 0)
                st.readText(c, store().placeText(c, slot, length));
            else
                store().setValue(c, slot, st.value(c));
        }
    }
}

std::vector<bool> DataSet::deferredColumns(const fb::Statement& st) const
{
    std::vector<bool> deferred(size_t(st.columnCount()), false);
    for (const QString& name : m_deferredNames) {
        // Every deferred name must be a column of the select and must be a blob, or opening fails
        // before the select runs.
        const int c = st.columnIndex(name);
        if (c < 0)
            throw Error(QStringLiteral("Поля \"%1\" нет в запросе выборки набора данных %2.")
                            .arg(name, objectName()));
        const fb::FieldType t = st.column(c).type;
        if (t != fb::FieldType::Blob && t != fb::FieldType::TextBlob)
            throw Error(QStringLiteral("Поле \"%1\" набора данных %2 не BLOB: отложить его "
                                       "чтение нельзя.")
                            .arg(name, objectName()));
        deferred[size_t(c)] = true;
    }
    // Deferred columns are loaded later through the refresh statement, so one is required.
    if (!m_deferredNames.isEmpty() && m_sql[Refresh].trimmed().isEmpty())
        throw Error(QStringLiteral("Для отложенного чтения полей набора данных %1 нужен запрос "
                                   "обновления записи.")
                        .arg(objectName()));
    return deferred;
}

void DataSet::doOpen()
{
    // A connection that went away while the program was idle (the server restarted) is found
    // lost by the first statement: a read that no unwritten work depends on is made again on
    // the connection attached anew, so that the server's return needs no second try.
    fb::Transaction* tr = transaction();
    fb::Database* db = tr ? tr->database() : nullptr;
    // Decided before the first attempt: a retry needs a connected database and no transaction
    // holding unwritten work. After a server restart, an idle read throws with connectionLost, and
    // the read runs once more only if db->lost() returns true; a second failure propagates.
    const bool retryable = db && db->connected() && !(tr->active() && tr->hasWork());
    try {
        readRows();
    } catch (const fb::ServerError& e) {
        if (!retryable || !e.connectionLost() || !db->lost())
            throw;
        readRows();
    }
}

void DataSet::readRows()
{
    Prepared& p = prepared(Select);
    fb::Statement& st = *p.statement;
    // The deferred columns are checked before the select runs, so a wrong name fails with no rows
    // fetched.
    std::vector<bool> deferred = deferredColumns(st);
    for (int c = 0; c < st.columnCount(); ++c)
        st.setBlobDeferred(c, deferred[size_t(c)]);
    bindSelect(st);
    st.execute();
    ++g_statements;

    QList<FieldDef> defs;
    QStringList taken;
    for (int c = 0; c < st.columnCount(); ++c) {
        const fb::ColumnInfo& info = st.column(c);
        FieldDef def;
        def.name = info.name;
        // Duplicate names are suffixed, ignoring case. Three columns named NAME become NAME,
        // NAME_1 and NAME_2: the third tries NAME, then NAME_1, and takes NAME_2.
        for (int n = 1; taken.contains(def.name, Qt::CaseInsensitive); ++n)
            def.name = info.name + QLatin1Char('_') + QString::number(n);
        taken.append(def.name);
        def.type = fieldTypeOf(info);
        // Only Text fields carry a size; all other types get 0.
        def.size = def.type == FieldType::Text ? info.size : 0;
        // Only a non-nullable column of a table is required; a computed column, which has no
        // relation, never is.
        def.required = !info.nullable && !info.relation.isEmpty();
        if (!info.relation.isEmpty())
            def.origin = info.relation + QLatin1Char('.') + info.field;
        defs.append(def);
    }
    beginLoad(defs);
    // Set before fetchRows, which reads isDeferred for each cell.
    m_deferred = std::move(deferred);
    fetchRows(st);
    finishLoad();
    // Kept for refresh: it uses the column count to check a reload and the select text to decide
    // whether to reopen.
    m_openedColumns = st.columnCount();
    m_openedSql = p.sql;
    // Kept so that masterChanged can skip a move to a master record with the same parameter
    // values.
    m_masterValues = masterValues();
    // The new field layout may differ, so each statement's bindings are rebuilt on its next use.
    for (auto& prepared : m_prepared)
        if (prepared)
            prepared->bindingsFor = -1;
}

void DataSet::doClose()
{
    // Only an open cursor is closed; the prepared statement itself stays.
    if (m_prepared[Select] && m_prepared[Select]->statement->isOpen())
        m_prepared[Select]->statement->close();
}

void DataSet::refresh()
{
    if (!active())
        throw Error(QStringLiteral("Нельзя обновить закрытый набор данных %1.").arg(objectName()));
    if (!checkBrowseMode())
        return;
    // With a refresh statement, only the current row is re-read, and its deferred blobs are marked
    // to be read again.
    if (!m_sql[Refresh].trimmed().isEmpty()) {
        const int slot = currentSlot();
        if (slot >= 0 && updateSlot(slot, [&] { return refreshFromDatabase(slot, true); })) {
            calculate(slot);
            notify(Event::RowUpdated, currentRow());
            notify(Event::RecordChange);
        }
        return;
    }
    // Without a refresh statement, all rows are reloaded, which would lose cached changes, so the
    // reload is refused while any are pending.
    if (updatesPending())
        throw Error(QStringLiteral(
                        "В наборе данных %1 есть неприменённые изменения: обновление их потеряет.")
                        .arg(objectName()));
    // A select text changed since opening gets a full reopen, which also rebuilds the fields.
    if (m_sql[Select] != m_openedSql) {
        close();
        open();
        return;
    }
    reloadRows([this] {
        Prepared& p = prepared(Select);
        bindSelect(*p.statement);
        p.statement->execute();
        ++g_statements;
        // A reload must return as many columns as the open did, because the rows go into the
        // existing field layout.
        if (p.statement->columnCount() != m_openedColumns)
            throw Error(QStringLiteral("Запрос выборки набора данных %1 вернул другие столбцы.")
                            .arg(objectName()));
        fetchRows(*p.statement);
    });
}

// ---------------------------------------------------------------- master-detail

void DataSet::setMasterSource(DataSource* master)
{
    // Links to the previous master are removed before the new master is attached, so one master
    // change is handled once.
    for (const auto& link : m_masterLinks)
        QObject::disconnect(link);
    m_masterLinks.clear();
    if (m_master)
        m_master->removeDetail(this);
    m_master = master;
    if (!master)
        return;
    master->addDetail(this);
    m_masterLinks.append(
        connect(master, &DataSource::currentRowChanged, this, [this] { masterChanged(); }));
    m_masterLinks.append(
        connect(master, &DataSource::rowsReset, this, [this] { masterChanged(); }));
    // A dataChanged with a null field is a change of the whole record and is checked; a single
    // field's change is ignored.
    m_masterLinks.append(connect(master, &DataSource::dataChanged, this, [this](Field* f) {
        if (!f)
            masterChanged();
    }));
}

void DataSet::masterChanged()
{
    if (!active() || !m_master)
        return;
    // Only the values the parameters take matter: a move to a record with the same values,
    // or a master reloaded or re-positioned on them, needs no new select.
    if (masterValues() == m_masterValues)
        return;
    close();
    open();
}

// ---------------------------------------------------------------- new records and writes

void DataSet::initNewRecord()
{
    // Without a generator, the new record's key is left as it is.
    if (m_generator.isEmpty())
        return;
    Field& f = fieldByName(m_generatorField);
    const qint64 value = fb::generatorValue(readyTransaction(), m_generator, m_increment);
    ++g_statements;
    // The generated number is converted to the key field's type and set in the record being
    // inserted.
    store().setValue(f.index(), activeSlot(), nativeForField(f.index(), QVariant(value)));
}

void DataSet::bindRow(Prepared& p, int newSlot, int oldSlot, bool readFirst)
{
    const int layout = fieldCount();
    // Bindings are built once per field layout. OLD_X binds field X as read; otherwise a parameter
    // named like a field binds its new value, and anything else comes from m_params. OLD_X with no
    // field X is then tried as a field named OLD_X.
    if (p.bindingsFor != layout) {
        p.bindings.clear();
        for (const QString& name : p.statement->paramNames()) {
            Prepared::Binding b;
            b.name = name;
            b.source = Prepared::Param;
            Field* f = nullptr;
            if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) &&
                (f = findField(name.mid(4)))) {
                b.source = Prepared::OldValue;
            } else if ((f = findField(name))) {
                b.source = Prepared::NewValue;
            }
            if (f)
                b.column = f->index();
            p.bindings.push_back(b);
        }
        p.bindingsFor = layout;
    }
    fb::Statement& st = *p.statement;
    if (readFirst) {
        // A blob not read yet is written back as stored, never as the empty value it holds.
        for (const Prepared::Binding& b : p.bindings) {
            const int slot = b.source == Prepared::NewValue   ? newSlot
                             : b.source == Prepared::OldValue ? oldSlot
                                                              : -1;
            // A deferred blob still unread in a slot being written is loaded first, so the
            // statement gets its stored content.
            if (slot >= 0 && isDeferred(b.column) && store().isUnread(b.column, slot))
                readUnread(slot);
        }
    }
    for (size_t i = 0; i < p.bindings.size(); ++i) {
        const Prepared::Binding& b = p.bindings[i];
        QVariant v;
        switch (b.source) {
        case Prepared::NewValue:
            v = store().value(b.column, newSlot);
            break;
        case Prepared::OldValue:
            v = store().value(b.column, oldSlot);
            break;
        case Prepared::Param:
            v = m_params.value(b.name.toUpper());
            break;
        }
        // Parameters are bound by position, in the order of paramNames.
        st.setParam(int(i), toParam(v));
    }
}

void DataSet::writeRecord(RowOp op, int newSlot, int oldSlot)
{
    const SqlKind kind = op == RowOp::Insert ? Insert : op == RowOp::Modify ? Modify : Delete;
    // The stored values are merged into the record before the modify statement is bound.
    if (op == RowOp::Modify)
        takeStoredValues(newSlot, oldSlot);
    Prepared& p = prepared(kind);
    bindRow(p, newSlot, oldSlot);
    p.statement->execute();
    ++g_statements;
    // A change or delete that found no row changed nothing: the record is no longer there.
    if (op != RowOp::Insert && m_refusesMissingRows && p.statement->rowsAffected() == 0)
        throw RecordGone();
}

// The user's change is written over the row as it is stored now, not as it was read: the
// fields of the record that were not changed since it was read take the values the refresh
// statement reads under its key as read (another user's change to them stays), those that
// were changed keep what was typed. A record its key no longer finds is refused.
void DataSet::takeStoredValues(int newSlot, int oldSlot)
{
    if (m_sql[Refresh].trimmed().isEmpty())
        return;
    Prepared& p = prepared(Refresh);
    // Bound from the old slot, so the row is found by its key as it was read; readFirst is off, so
    // no blob is loaded for this.
    bindRow(p, oldSlot, oldSlot, false);
    fb::Statement& st = *p.statement;
    std::vector<int> kept; // per column: the unchanged field that takes the stored value, or -1
    for (int c = 0; c < st.columnCount(); ++c) {
        const Field* f = findField(st.column(c).name);
        // Calculated fields and columns with no field are never overwritten by the stored row.
        const int field = f && !f->isCalculated() ? f->index() : -1;
        const bool changed = field >= 0 && changedSinceRead(field, newSlot, oldSlot);
        kept.push_back(field >= 0 && !changed ? field : -1);
        // Only a blob that is written as stored is read.
        st.setBlobDeferred(c, field >= 0 && changed && isDeferred(field));
    }
    st.execute();
    ++g_statements;
    // When no row is found under the key as read, nothing is written and RecordGone is thrown.
    if (!st.fetch())
        throw RecordGone();
    for (int c = 0; c < st.columnCount(); ++c) {
        const int field = kept[size_t(c)];
        if (field >= 0)
            store().setValue(field, newSlot,
                             st.isNull(c) ? QVariant() : nativeForField(field, st.value(c)));
    }
    if (st.isOpen())
        st.close();
}

bool DataSet::changedSinceRead(int field, int newSlot, int oldSlot) const
{
    const RecordStore& cells = store();
    // A value never read was never changed; one read only into the record was set there.
    if (cells.isUnread(field, newSlot))
        return false;
    if (cells.isUnread(field, oldSlot))
        return true;
    // The comparison is case-sensitive, so an edit that changes only letter case counts as a
    // change.
    return cells.compare(field, newSlot, oldSlot, Qt::CaseSensitive) != 0;
}

bool DataSet::refreshRecord(int slot)
{
    return refreshFromDatabase(slot, false);
}

// Re-reads a record by its key. The deferred columns stay unread there; after a write they
// keep what they hold (what was written), on a refresh they are dropped to be read again.
bool DataSet::refreshFromDatabase(int slot, bool rereadDeferred)
{
    // Without a refresh statement, nothing is re-read and false is returned.
    if (m_sql[Refresh].trimmed().isEmpty())
        return false;
    Prepared& p = prepared(Refresh);
    bindRow(p, slot, slot, false);
    fb::Statement& st = *p.statement;
    std::vector<Field*> targets;
    for (int c = 0; c < st.columnCount(); ++c) {
        Field* f = findField(st.column(c).name);
        if (f && f->isCalculated())
            f = nullptr;
        targets.push_back(f);
        st.setBlobDeferred(c, f && isDeferred(f->index()));
    }
    st.execute();
    ++g_statements;
    // When no row is found, the record is left as it was and false is returned.
    if (!st.fetch())
        return false;
    for (int c = 0; c < st.columnCount(); ++c) {
        Field* f = targets[size_t(c)];
        if (!f)
            continue;
        if (isDeferred(f->index())) {
            if (!rereadDeferred)
                continue;
            // On a refresh, a NULL blob is stored as NULL and any other blob is marked unread, to
            // be loaded again when needed.
            if (st.isNull(c))
                store().setNull(f->index(), slot);
            else
                store().setUnread(f->index(), slot);
            continue;
        }
        store().setValue(f->index(), slot,
                         st.isNull(c) ? QVariant() : nativeForField(f->index(), st.value(c)));
    }
    if (st.isOpen())
        st.close();
    return true;
}

void DataSet::readDeferred(const std::vector<int>& targets, int keySlot)
{
    Prepared& p = prepared(Refresh);
    bindRow(p, keySlot, keySlot, false);
    fb::Statement& st = *p.statement;
    std::vector<std::pair<int, int>> feeds; // statement column -> deferred field
    for (int c = 0; c < st.columnCount(); ++c) {
        const Field* f = findField(st.column(c).name);
        // Here every blob column is fetched, because the deferred ones are the point of this read.
        st.setBlobDeferred(c, false);
        if (f && !f->isCalculated() && isDeferred(f->index()))
            feeds.emplace_back(c, f->index());
    }
    st.execute();
    ++g_statements;
    const bool found = st.fetch();
    for (const auto& [c, field] : feeds) {
        // When the key no longer finds a row, each target gets NULL.
        const QVariant v = found && !st.isNull(c) ? nativeForField(field, st.value(c)) : QVariant();
        for (int slot : targets)
            if (store().isUnread(field, slot))
                store().setValue(field, slot, v);
    }
    if (st.isOpen())
        st.close();
    // A deferred field still unread in the first target means the refresh statement does not read
    // that column, so this is an error; targets must not be empty.
    for (size_t f = 0; f < m_deferred.size(); ++f)
        if (m_deferred[f] && store().isUnread(int(f), targets.front()))
            throw Error(QStringLiteral("Запрос обновления записи набора данных %1 не читает "
                                       "поле \"%2\".")
                            .arg(objectName(), field(int(f))->name()));
}

void DataSet::beginApply()
{
    // Opens the savepoint that endApply releases or abortApply rolls back to.
    fb::executeImmediate(readyTransaction(), QStringLiteral("SAVEPOINT ") + Savepoint);
    ++g_statements;
}

void DataSet::endApply()
{
    // With ONLY, just this savepoint is released, not any savepoints set after it.
    fb::executeImmediate(readyTransaction(), QStringLiteral("RELEASE SAVEPOINT ") + Savepoint +
                                                 QStringLiteral(" ONLY"));
    ++g_statements;
}

void DataSet::abortApply()
{
    fb::Transaction* tr = transaction();
    // When there is no transaction or it is inactive, there is nothing to roll back to and nothing
    // is done.
    if (!tr || !tr->active())
        return;
    fb::executeImmediate(tr, QStringLiteral("ROLLBACK TO SAVEPOINT ") + Savepoint);
    fb::executeImmediate(tr, QStringLiteral("RELEASE SAVEPOINT ") + Savepoint +
                                 QStringLiteral(" ONLY"));
    // The rollback and the release are counted as two statements.
    g_statements += 2;
}

// ---------------------------------------------------------------- apply pattern

namespace {

DataSet& sqlDataSet(DataSetBase& dataSet)
{
    // Only a dataset of this class runs SQL; any other kind is refused with an error.
    auto* ds = qobject_cast<DataSet*>(&dataSet);
    if (!ds)
        throw Error(
            QStringLiteral("Набор данных %1 не связан с базой данных.").arg(dataSet.objectName()));
    return *ds;
}

} // namespace

void applyAndCommit(DataSetBase& dataSet)
{
    DataSet& ds = sqlDataSet(dataSet);
    fb::Transaction* tr = ds.transaction();
    if (!tr)
        throw Error(
            QStringLiteral("У набора данных %1 не задана транзакция.").arg(ds.objectName()));
    try {
        UnitOfWork work(tr, UnitOfWork::Begin::Join, UnitOfWork::End::Retaining);
        work.apply(ds);
        work.commit();
    } catch (...) {
        // The unit has undone what it wrote, as far as the connection lets it. What was posted
        // goes back into edit whatever that did; the database's error is the one to report.
        try {
            // Rows that were posted go back into edit. An error from takeBackPost is swallowed, so
            // the database's own error is the one rethrown.
            if (ds.active())
                ds.takeBackPost();
        } catch (...) {
        }
        throw;
    }
}

void cancelAndRollback(DataSetBase& dataSet)
{
    DataSet& ds = sqlDataSet(dataSet);
    // Cached changes are dropped first, then an active transaction is rolled back retaining, so it
    // stays open for the dataset.
    ds.cancelUpdates();
    if (fb::Transaction* tr = ds.transaction(); tr && tr->active())
        tr->rollbackRetaining();
}

} // namespace data
