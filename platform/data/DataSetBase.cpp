/*
 * Keeps a result set in memory and gives it a cursor, editing, cached updates, bookmarks, locate,
 * sort and keyed lookup, while the subclass hooks (doOpen, writeRecord, refreshRecord,
 * readDeferred, beginApply/endApply/abortApply) do the reading and writing. Records live in slots
 * of m_store, and m_order maps each visible row number to its slot, so sorting, inserting and
 * deleting move slot numbers and never values. Editing works in a separate buffer slot (the
 * scratch slot for an edit, the new row's own slot for an insert) until post() copies it into
 * place. With cached updates, m_changes lists changed slots in order of first change, m_status
 * marks each one, m_original keeps the values as read, and m_appliedOrder holds the row order from
 * before the first change so cancelUpdates() can put it back. Each change is reported to the
 * attached data sources through notify(), which disableControls()/enableControls() can hold back.
 */
#include "DataSetBase.h"

#include "DataSource.h"

#include <algorithm>

namespace data {

namespace {

// Restores a value when the scope ends, also on an exception.
template <typename T> class Restore
{
public:
    // Saves the current value and assigns the new one; the destructor puts the saved value back,
    // so calculate() leaves the state and the calc slot as they were even when the handler throws.
    Restore(T& ref, T value) : m_ref(ref), m_old(ref) { ref = value; }
    ~Restore() { m_ref = m_old; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_ref;
    T m_old;
};

} // namespace

DataSetBase::DataSetBase(QObject* parent) : QObject(parent) {}

// Clears each source's link back to this dataset, so a source that outlives it does not reach a
// deleted object.
DataSetBase::~DataSetBase()
{
    for (DataSource* s : std::as_const(m_sources))
        s->m_dataSet = nullptr;
}

// ---------------------------------------------------------------- events and notifications

bool DataSetBase::fire(const Handler& handler)
{
    // An empty handler allows the step. An Abort thrown by the handler turns into false, which
    // callers treat as a veto; any other exception propagates.
    if (!handler)
        return true;
    try {
        handler(*this);
    } catch (const Abort&) {
        return false;
    }
    return true;
}

void DataSetBase::notify(Event event, int row, Field* field)
{
    // While the disable count is above zero nothing is sent; enableControls() sends a full reset
    // once the count is back at zero.
    if (m_disabled > 0)
        return;
    // A data source may be detached or deleted while the others are told.
    const QList<DataSource*> sources = m_sources;
    // Iterates the copy but skips any source that was detached during an earlier source's
    // handling.
    for (DataSource* s : sources)
        if (m_sources.contains(s))
            s->dataEvent(event, row, field);
}

void DataSetBase::attachSource(DataSource* source)
{
    // Attaching the same source twice keeps a single entry, so it is told each event once.
    if (!m_sources.contains(source))
        m_sources.append(source);
}

void DataSetBase::detachSource(DataSource* source)
{
    m_sources.removeAll(source);
}

void DataSetBase::disableControls()
{
    ++m_disabled;
}

void DataSetBase::enableControls()
{
    // A call without a matching disableControls() does nothing. Only the outermost call sends, and
    // it sends a whole reset sequence because the views missed every event in between.
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    notify(Event::AboutToReset);
    notify(Event::Reset);
    notify(Event::StateChange);
    notify(Event::Scroll, m_cur);
    notify(Event::RecordChange);
}

// ---------------------------------------------------------------- checks

void DataSetBase::checkActive() const
{
    if (!active())
        throw Error(
            QStringLiteral("Операция невозможна: набор данных %1 закрыт.").arg(objectName()));
}

void DataSetBase::checkNotReadOnly() const
{
    if (m_readOnly)
        throw Error(QStringLiteral("Набор данных %1 открыт только для чтения: изменять его нельзя.")
                        .arg(objectName()));
}

// Ignores the operation and checks only the read-only flag.
void DataSetBase::checkCanModify(RowOp) const
{
    checkNotReadOnly();
}

// ---------------------------------------------------------------- fields

Field* DataSetBase::findField(const QString& name) const
{
    // Linear search, names compared without case; the first match wins, null when no field has the
    // name.
    for (const auto& f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& DataSetBase::fieldByName(const QString& name) const
{
    // Same lookup as findField(), but an unknown name throws data::Error naming the field and the
    // dataset.
    Field* f = findField(name);
    if (!f)
        throw Error(
            QStringLiteral("Поле \"%1\" не найдено в наборе данных %2.").arg(name, objectName()));
    return *f;
}

QList<Field*> DataSetBase::fields() const
{
    QList<Field*> list;
    for (const auto& f : m_fields)
        list.append(f.get());
    return list;
}

QStringList DataSetBase::fieldNames() const
{
    QStringList names;
    for (const auto& f : m_fields)
        names.append(f->name());
    return names;
}

Field& DataSetBase::addCalcField(const QString& name, FieldType type, int size)
{
    // Calculated fields can be added only while closed. The definition is also kept in m_calcDefs,
    // so every beginLoad() creates the field again after the data fields.
    if (active())
        throw Error(
            QStringLiteral("Нельзя добавить поле \"%1\" в открытый набор данных.").arg(name));
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    m_calcDefs.push_back(def);
    const int index = int(m_fields.size());
    m_fields.push_back(std::make_unique<Field>(this, index, def, Field::Kind::Calculated));
    return *m_fields.back();
}

int DataSetBase::activeSlot() const
{
    // Chooses the slot that field reads and writes use: the slot being calculated during
    // onCalcFields, the edit buffer while editing, otherwise the current row's slot; -1 when there
    // is none.
    if (m_calcSlot >= 0)
        return m_calcSlot;
    if (m_state == State::Edit || m_state == State::Insert)
        return m_editSlot;
    return currentSlot();
}

int DataSetBase::currentSlot() const
{
    // Maps the cursor's row through m_order; a cursor outside the rows (-1 on an empty set) gives
    // -1.
    return m_cur >= 0 && m_cur < int(m_order.size()) ? m_order[size_t(m_cur)] : -1;
}

QVariant DataSetBase::fieldValue(const Field* field) const
{
    // A closed set or a missing record gives an invalid QVariant. ensureRead() fetches deferred
    // content before the value is returned.
    const int slot = active() ? activeSlot() : -1;
    if (slot < 0 || field->index() >= m_store.columnCount())
        return QVariant();
    ensureRead(field->index(), slot);
    return m_store.value(field->index(), slot);
}

bool DataSetBase::fieldIsNull(const Field* field) const
{
    const int slot = active() ? activeSlot() : -1;
    if (slot < 0 || field->index() >= m_store.columnCount())
        return true;
    return m_store.isNull(field->index(), slot);
}

void DataSetBase::setFieldValue(Field* field, const QVariant& nativeValue)
{
    // While calculated fields are computed, only calculated fields may be set. The value goes into
    // the slot being calculated, and nothing is marked modified or notified.
    if (m_state == State::CalcFields) {
        if (!field->isCalculated())
            throw Error(
                QStringLiteral("Поле \"%1\" нельзя изменить во время расчёта вычисляемых полей.")
                    .arg(field->name()));
        m_store.setValue(field->index(), m_calcSlot, nativeValue);
        return;
    }
    if (m_state != State::Edit && m_state != State::Insert)
        throw Error(QStringLiteral("Набор данных %1 не находится в режиме редактирования: "
                                   "поле \"%2\" нельзя изменить.")
                        .arg(objectName(), field->name()));
    // Writes into the edit buffer, marks the record modified, recomputes the calculated fields
    // from the new value, and tells the views which field and row changed.
    if (field->isCalculated() || field->readOnly())
        throw Error(QStringLiteral("Поле \"%1\" нельзя изменить.").arg(field->name()));
    m_store.setValue(field->index(), m_editSlot, nativeValue);
    m_modified = true;
    calculate(m_editSlot);
    notify(Event::FieldChange, m_cur, field);
    notify(Event::RowUpdated, m_cur);
}

QVariant DataSetBase::nativeForField(int fieldIndex, const QVariant& value) const
{
    // Converts through the field's own toNative(); the index is not range-checked, so callers pass
    // a valid field index.
    return m_fields[size_t(fieldIndex)]->toNative(value);
}

int DataSetBase::shownSlot(int row) const
{
    // The current row shows the edit buffer while it is being edited, so grids display what is
    // typed before it is posted; every other row shows its stored slot.
    return (row == m_cur && isEditing()) ? m_editSlot : m_order[size_t(row)];
}

QVariant DataSetBase::valueAt(int row, int field) const
{
    if (row < 0 || row >= int(m_order.size()) || field < 0 || field >= m_store.columnCount())
        return QVariant();
    const int slot = shownSlot(row);
    ensureRead(field, slot);
    return m_store.value(field, slot);
}

bool DataSetBase::isNullAt(int row, int field) const
{
    if (row < 0 || row >= int(m_order.size()) || field < 0 || field >= m_store.columnCount())
        return true;
    const int slot = shownSlot(row);
    return m_store.isNull(field, slot);
}

double DataSetBase::sumAt(int field) const
{
    // A field out of range sums to 0. The sum uses the values shown, so a pending edit counts with
    // what was typed.
    if (field < 0 || field >= m_store.columnCount())
        return 0;
    double sum = 0;
    for (int row = 0; row < int(m_order.size()); ++row) {
        const int slot = shownSlot(row);
        ensureRead(field, slot);
        sum += m_store.number(field, slot);
    }
    return sum;
}

void DataSetBase::calculate(int slot)
{
    // Does nothing without calculated fields, without an onCalcFields handler, or without a slot.
    // Calculated columns come after the data columns and are set to null first, so a value the
    // handler does not set is never left over from an earlier calculation.
    if (m_calcDefs.empty() || !m_onCalcFields || slot < 0)
        return;
    for (int col = m_dataFields; col < m_store.columnCount(); ++col)
        m_store.setNull(col, slot);
    Restore<State> state(m_state, State::CalcFields);
    Restore<int> calcSlot(m_calcSlot, slot);
    fire(m_onCalcFields);
}

void DataSetBase::recalcAll()
{
    // Only the visible rows are recalculated; original copies and the scratch slot are left alone.
    if (m_calcDefs.empty() || !m_onCalcFields)
        return;
    for (int slot : m_order)
        calculate(slot);
}

// ---------------------------------------------------------------- opening and loading

void DataSetBase::beginLoad(const QList<FieldDef>& dataFields)
{
    // Keep the Field objects whose name and type stay (settings made on them survive).
    std::vector<std::unique_ptr<Field>> old;
    // Field objects are matched by kind, type and name, compared without case. Example: the old
    // fields ID (int) and NAME (text), reopened as NAME, ID, keep both objects, with NAME
    // renumbered to 0; if NAME came back with another type, a new Field would be made.
    old.swap(m_fields);
    const auto take = [&](const FieldDef& def, Field::Kind kind) {
        for (auto& f : old) {
            if (f && f->kind() == kind && f->type() == def.type &&
                f->name().compare(def.name, Qt::CaseInsensitive) == 0) {
                std::unique_ptr<Field> kept = std::move(f);
                kept->redefine(int(m_fields.size()), def);
                m_fields.push_back(std::move(kept));
                return;
            }
        }
        m_fields.push_back(std::make_unique<Field>(this, int(m_fields.size()), def, kind));
    };
    QList<FieldType> types;
    for (const FieldDef& def : dataFields) {
        take(def, Field::Kind::Data);
        types.append(def.type);
    }
    // The data fields occupy indexes 0 to m_dataFields-1 and the calculated fields follow, which
    // is the range calculate() clears.
    m_dataFields = int(dataFields.size());
    for (int i = 0; i < m_dataFields; ++i)
        applyRequired(*m_fields[size_t(i)]);
    for (const FieldDef& def : m_calcDefs) {
        take(def, Field::Kind::Calculated);
        types.append(def.type);
    }
    // The store gets one column per field in field order. Indexes are invalidated with
    // fieldsChanged so their names resolve again against the new numbering, and every trace of
    // cached changes from the previous rows is dropped.
    m_store.reset(types);
    invalidateIndexes(true);
    m_order.clear();
    m_status.clear();
    m_original.clear();
    m_changes.clear();
    m_appliedOrder.clear();
    m_haveSnapshot = false;
    m_lastDelete = {};
}

int DataSetBase::loadSlot()
{
    // Adds a row at the end of the order and returns its slot for the caller to fill.
    const int slot = m_store.allocSlot();
    m_order.push_back(slot);
    return slot;
}

void DataSetBase::finishLoad()
{
    // The scratch slot is allocated after all rows; edit() copies the current record into it and
    // uses it as the edit buffer.
    m_scratch = m_store.allocSlot();
    m_store.squeeze();
    // With a load order set (field names separated by ';'), rows are sorted ascending by those
    // fields; an unknown name throws from fieldByName().
    if (!m_loadOrder.isEmpty() && m_order.size() > 1) {
        std::vector<std::pair<int, bool>> cols;
        for (int col : resolveFields(m_loadOrder))
            cols.emplace_back(col, false);
        std::vector<int> rows = m_order.toVector();
        m_store.sorter(cols).sort(rows);
        m_order.assign(rows);
    }
    m_order.shrink_to_fit();
}

void DataSetBase::resetCursorAfterLoad()
{
    // Puts the cursor on the first row with bof set; eof is set only when there are no rows.
    m_cur = m_order.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_order.empty();
    m_editSlot = -1;
    m_modified = false;
}

void DataSetBase::open()
{
    // Opening an open set is a no-op, and beforeOpen may veto. If doOpen() fails, everything
    // loaded is dropped and Reset is sent to pair with the AboutToReset already sent before the
    // error is rethrown.
    if (active())
        return;
    if (!fire(m_beforeOpen))
        return;
    notify(Event::AboutToReset);
    try {
        doOpen();
    } catch (...) {
        dropAll();
        notify(Event::Reset);
        throw;
    }
    resetCursorAfterLoad();
    m_state = State::Browse;
    recalcAll();
    notify(Event::Reset);
    notify(Event::StateChange);
    notify(Event::Scroll, m_cur);
    notify(Event::RecordChange);
    fire(m_afterOpen);
    fire(m_afterScroll);
}

// Returns to the Inactive state with no slots, rows, cached changes or cursor.
void DataSetBase::dropAll()
{
    m_store.clear();
    invalidateIndexes(false);
    m_order.clear();
    m_order.shrink_to_fit();
    m_status.clear();
    m_original.clear();
    m_changes.clear();
    m_appliedOrder.clear();
    m_haveSnapshot = false;
    m_state = State::Inactive;
    m_cur = -1;
    m_bof = m_eof = true;
    m_editSlot = m_scratch = m_calcSlot = m_postedCopy = -1;
    m_modified = false;
}

void DataSetBase::close()
{
    if (!active())
        return;
    if (!fire(m_beforeClose))
        return;
    notify(Event::AboutToReset);
    // doClose() runs before the data is dropped, so the subclass still sees the records while it
    // closes.
    doClose();
    dropAll();
    notify(Event::Reset);
    notify(Event::StateChange);
    notify(Event::Scroll, -1);
    notify(Event::RecordChange);
    fire(m_afterClose);
}

// Reloads in place and keeps the row number, not the record. Example: with the cursor at row 7 and
// 5 rows read back, the cursor lands on row 4. Any edit and all cached changes are lost.
void DataSetBase::reloadRows(const std::function<void()>& fill)
{
    const int keep = m_cur;
    notify(Event::AboutToReset);
    m_store.clear();
    invalidateIndexes(false);
    m_order.clear();
    m_status.clear();
    m_original.clear();
    m_changes.clear();
    m_appliedOrder.clear();
    m_haveSnapshot = false;
    m_lastDelete = {};
    m_postedCopy = -1;
    m_state = State::Browse;
    try {
        // On failure, the rows read so far are still finished and positioned so the set stays
        // usable, and Reset pairs with AboutToReset before the error is rethrown.
        fill();
    } catch (...) {
        finishLoad();
        resetCursorAfterLoad();
        notify(Event::Reset);
        throw;
    }
    finishLoad();
    resetCursorAfterLoad();
    if (!m_order.empty())
        m_cur = std::clamp(keep, 0, int(m_order.size()) - 1);
    m_bof = m_cur <= 0;
    recalcAll();
    notify(Event::Reset);
    notify(Event::StateChange);
    notify(Event::Scroll, m_cur);
    notify(Event::RecordChange);
}

// ---------------------------------------------------------------- navigation

bool DataSetBase::moveTo(int row)
{
    // Moving to the current row succeeds without events. beforeScroll may veto. Any move forgets
    // the last delete, so cancelUpdates() no longer returns the cursor to it. bof/eof are left for
    // the caller to set.
    if (row == m_cur)
        return true;
    if (!fire(m_beforeScroll))
        return false;
    m_lastDelete = {};
    m_cur = row;
    notify(Event::Scroll, m_cur);
    notify(Event::RecordChange);
    fire(m_afterScroll);
    return true;
}

bool DataSetBase::checkBrowseMode()
{
    // Details are settled before this record, and false from either means a post or cancel was
    // vetoed and the caller must not move.
    return settleDetails() && leaveRecord();
}

bool DataSetBase::settleDetails()
{
    const QList<DataSource*> sources = m_sources;
    for (DataSource* source : sources) {
        if (!m_sources.contains(source))
            continue;
        // What the user typed into a detail is never dropped because its master moves, and
        // a record nobody touched is never stored for it.
        for (DataSetBase* detail : source->details())
            if (detail->active() && !detail->checkBrowseMode())
                return false;
    }
    return true;
}

bool DataSetBase::postsOnLeave() const
{
    // True when leaving would post: this set has modified typed values, or any active detail (at
    // any depth) has.
    if (isEditing() && m_modified)
        return true;
    for (const DataSource* source : m_sources)
        for (const DataSetBase* detail : source->details())
            if (detail->active() && detail->postsOnLeave())
                return true;
    return false;
}

bool DataSetBase::leaveRecord()
{
    if (!isEditing())
        return true;
    // A modified edit is posted; an untouched one is cancelled so no write happens for it.
    return m_modified ? post() : cancel();
}

void DataSetBase::first()
{
    checkActive();
    if (!checkBrowseMode())
        return;
    // On an empty set the flags are set without a move; a vetoed move leaves them as they were.
    if (!m_order.empty() && !moveTo(0))
        return;
    m_bof = true;
    m_eof = m_order.empty();
}

void DataSetBase::last()
{
    checkActive();
    if (!checkBrowseMode())
        return;
    if (!m_order.empty() && !moveTo(int(m_order.size()) - 1))
        return;
    m_eof = true;
    m_bof = m_order.empty();
}

void DataSetBase::next()
{
    moveBy(1);
}

void DataSetBase::prior()
{
    moveBy(-1);
}

int DataSetBase::moveBy(int distance)
{
    checkActive();
    if (!checkBrowseMode())
        return 0;
    // Clamps the target to the rows and returns how far the cursor really moved. Example: 10 rows,
    // cursor on row 8, moveBy(5) moves to row 9, returns 1, and sets eof because 1 < 5.
    const int count = int(m_order.size());
    if (count == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    const int target = std::clamp(m_cur + distance, 0, count - 1);
    const int moved = target - m_cur;
    if (!moveTo(target))
        return 0;
    if (distance > 0) {
        m_bof = false;
        m_eof = moved < distance;
    } else if (distance < 0) {
        m_eof = false;
        m_bof = moved > distance;
    }
    return moved;
}

void DataSetBase::setRecNo(int recNo)
{
    checkActive();
    if (!checkBrowseMode())
        return;
    if (m_order.empty())
        return;
    // The record number is 1-based and clamped, so 0 goes to the first row and a number past the
    // end goes to the last.
    if (moveTo(std::clamp(recNo, 1, int(m_order.size())) - 1))
        m_bof = m_eof = false;
}

// ---------------------------------------------------------------- editing

bool DataSetBase::insert()
{
    return insertRecord(false);
}

bool DataSetBase::append()
{
    return insertRecord(true);
}

bool DataSetBase::insertRecord(bool atEnd)
{
    checkActive();
    checkCanModify(RowOp::Insert);
    if (!checkBrowseMode())
        return false;
    if (!fire(m_beforeInsert))
        return false;
    if (!fire(m_beforeScroll))
        return false;
    // The order snapshot is taken before the new row enters m_order, so cancelUpdates() can
    // restore the order without it.
    if (m_cached)
        ensureSnapshot();
    m_lastDelete = {};
    // insert() goes before the current row; append(), or any insert without a current row, goes
    // after the last.
    const int row = (atEnd || m_cur < 0) ? int(m_order.size()) : m_cur;
    const int slot = m_store.allocSlot();
    // A reused slot may still carry a status from a former record, so it is reset.
    setStatus(slot, StNone);
    notify(Event::AboutToInsertRow, row);
    m_order.insert(size_t(row), slot);
    m_cur = row;
    // An inserted record is edited in its own slot, not in the scratch buffer, and already appears
    // in the order.
    m_editSlot = slot;
    m_state = State::Insert;
    m_bof = m_eof = false;
    notify(Event::RowInserted, row);
    try {
        initNewRecord();
        fire(m_onNewRecord);
    } catch (...) {
        // If initialisation or onNewRecord throws, the new row is taken out again before the error
        // propagates.
        discardEdit();
        throw;
    }
    m_modified = false;
    calculate(slot);
    notify(Event::StateChange);
    notify(Event::Scroll, m_cur);
    notify(Event::RecordChange);
    fire(m_afterInsert);
    // What the program gave the new record (generator values, onNewRecord, afterInsert) is no
    // change of the user's: until a field changes now, the record is untouched.
    if (m_state == State::Insert && m_editSlot == slot)
        m_modified = false;
    fire(m_afterScroll);
    return true;
}

bool DataSetBase::edit()
{
    checkActive();
    if (isEditing())
        return true;
    // Editing an empty set starts a new record instead.
    if (m_order.empty())
        return append();
    checkCanModify(RowOp::Modify);
    if (!fire(m_beforeEdit))
        return false;
    // The row's stored values stay untouched while the copy in the scratch slot is edited, so
    // cancel only has to drop the buffer.
    m_store.copySlot(currentSlot(), m_scratch);
    m_editSlot = m_scratch;
    m_state = State::Edit;
    m_modified = false;
    notify(Event::StateChange);
    notify(Event::RecordChange);
    fire(m_afterEdit);
    return true;
}

void DataSetBase::requireField(const QString& field, const QString& label, bool on)
{
    // Names are stored upper-cased, so requiring ID and id is the same rule. An existing data
    // field takes the rule at once; others take it at the next load.
    if (on)
        m_requiredFields.insert(field.toUpper(), label);
    else
        m_requiredFields.remove(field.toUpper());
    if (Field* f = findField(field); f && !f->isCalculated())
        applyRequired(*f);
}

void DataSetBase::applyRequired(Field& field) const
{
    const auto declared = m_requiredFields.constFind(field.name().toUpper());
    // A field is required when declared so or when its column is (m_columnRequired); only a
    // non-empty declared label replaces the field's label.
    field.m_required = declared != m_requiredFields.cend() || field.m_columnRequired;
    if (declared != m_requiredFields.cend() && !declared->isEmpty())
        field.m_label = *declared;
}

void DataSetBase::validateRequired() const
{
    if (!isEditing())
        return;
    // Only data fields are checked, and the first empty required field throws data::Error with its
    // display label.
    for (int i = 0; i < m_dataFields; ++i) {
        const Field& f = *m_fields[size_t(i)];
        if (!f.required())
            continue;
        // A text of blanks is as empty as none.
        const bool text = f.type() == FieldType::Text || f.type() == FieldType::Memo;
        if (m_store.isNull(i, m_editSlot) ||
            (text && m_store.value(i, m_editSlot).toString().trimmed().isEmpty()))
            throw Error(
                QStringLiteral("Поле \"%1\" должно быть заполнено.").arg(f.displayLabel()));
    }
}

bool DataSetBase::post()
{
    checkActive();
    if (!isEditing())
        return true;
    if (!fire(m_beforePost))
        return false;
    const bool inserting = m_state == State::Insert;
    // For an insert this is the edit slot itself; for an edit it is the row's stored slot, which
    // keeps its old values until the copy below.
    const int slot = currentSlot();
    try {
        validateRequired();
        // Without cached updates the record is written and read back into the edit buffer before
        // anything local changes, so a failed write leaves the set still editing with what was
        // typed.
        if (writesThrough()) {
            writeRecord(inserting ? RowOp::Insert : RowOp::Modify, m_editSlot, slot);
            refreshRecord(m_editSlot);
        }
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& e) {
        // An onPostError handler may turn the failure into an Abort, which keeps the edit and
        // returns false; otherwise the original exception is rethrown. Exceptions not derived from
        // std::exception propagate without the handler.
        ErrorAction action = ErrorAction::Fail;
        if (m_onPostError) {
            try {
                m_onPostError(*this, e, action);
            } catch (const Abort&) {
                action = ErrorAction::Abort;
            }
        }
        if (action == ErrorAction::Abort)
            return false;
        throw;
    }
    if (inserting) {
        if (m_cached)
            recordChange(slot, StInserted);
    } else {
        // Only the first change of a row saves its values as read: that copy is what
        // cancelUpdates() restores and what writes use as the key. A row changed again keeps its
        // first original.
        if (m_cached && status(slot) == StNone) {
            ensureSnapshot();
            const int orig = m_store.allocSlot();
            m_store.copySlot(slot, orig);
            m_original[slot] = orig;
            recordChange(slot, StModified);
        }
        // The index entry is removed while the slot still holds the old values, because the entry
        // is found by the hash of those values.
        indexRemove(slot);
        m_store.copySlot(m_editSlot, slot);
    }
    // An inserted row is indexed only now, since buildIndex() skips a record still being inserted.
    indexAdd(slot);
    m_state = State::Browse;
    m_editSlot = -1;
    m_modified = false;
    calculate(slot);
    notify(Event::RowUpdated, m_cur);
    notify(Event::StateChange);
    notify(Event::RecordChange);
    fire(m_afterPost);
    return true;
}

// Sends only the row-removal events; callers send the state and cursor events.
void DataSetBase::discardEdit()
{
    const bool inserting = m_state == State::Insert;
    const int slot = m_editSlot;
    m_state = State::Browse;
    m_editSlot = -1;
    m_modified = false;
    if (inserting) {
        const int row = m_cur;
        notify(Event::AboutToRemoveRow, row);
        m_order.erase(size_t(row));
        m_store.freeSlot(slot);
        // The cursor stays on the same row number, or moves to the new last row; on an empty set
        // it becomes -1.
        m_cur = std::min(row, int(m_order.size()) - 1);
        notify(Event::RowRemoved, row);
        // With no other cached change, the snapshot taken for this insert is no longer needed.
        if (m_changes.empty())
            m_haveSnapshot = false;
    }
    m_bof = m_eof = m_order.empty();
}

bool DataSetBase::cancel()
{
    checkActive();
    if (!isEditing())
        return true;
    if (!fire(m_beforeCancel))
        return false;
    const bool inserting = m_state == State::Insert;
    discardEdit();
    notify(Event::StateChange);
    if (inserting)
        notify(Event::Scroll, m_cur);
    else
        notify(Event::RowUpdated, m_cur);
    notify(Event::RecordChange);
    fire(m_afterCancel);
    if (inserting)
        fire(m_afterScroll);
    return true;
}

bool DataSetBase::remove()
{
    checkActive();
    // Deleting a record still being inserted cancels it.
    if (m_state == State::Insert)
        return cancel();
    if (m_order.empty())
        throw Error(
            QStringLiteral("Нельзя удалить запись из пустого набора данных %1.").arg(objectName()));
    checkCanModify(RowOp::Delete);
    if (!fire(m_beforeDelete))
        return false;
    if (!fire(m_beforeScroll))
        return false;
    const int row = m_cur;
    const int slot = currentSlot();
    // Without cached updates the delete is written first, so a failed write leaves the row in
    // place.
    if (writesThrough())
        writeRecord(RowOp::Delete, slot, slot);
    if (m_state == State::Edit) {
        m_state = State::Browse;
        m_editSlot = -1;
        m_modified = false;
    }
    if (m_cached)
        ensureSnapshot();
    indexRemove(slot);
    notify(Event::AboutToRemoveRow, row);
    m_order.erase(size_t(row));
    m_cur = std::min(row, int(m_order.size()) - 1);
    notify(Event::RowRemoved, row);
    // Remembers the deleted slot and the slot that became current, so cancelUpdates() can bring
    // the cursor back to the deleted record if it has not moved since.
    m_lastDelete = {slot, currentSlot()};
    if (!m_cached) {
        m_store.freeSlot(slot);
    } else if (status(slot) == StInserted) {
        m_changes.erase(std::find(m_changes.begin(), m_changes.end(), slot));
        setStatus(slot, StNone);
        m_store.freeSlot(slot);
        if (m_changes.empty())
            m_haveSnapshot = false;
    } else {
        // A deleted row keeps its slot until commitUpdates() or cancelUpdates(); only its row
        // leaves the order.
        recordChange(slot, StDeleted);
    }
    m_bof = m_eof = m_order.empty();
    notify(Event::StateChange);
    notify(Event::Scroll, m_cur);
    notify(Event::RecordChange);
    fire(m_afterDelete);
    fire(m_afterScroll);
    return true;
}

// ---------------------------------------------------------------- cache

quint8 DataSetBase::status(int slot) const
{
    // Slots beyond the status vector count as unchanged, so the vector only grows when a slot gets
    // a real status.
    return size_t(slot) < m_status.size() ? m_status[size_t(slot)] : quint8(StNone);
}

void DataSetBase::setStatus(int slot, quint8 st)
{
    if (size_t(slot) >= m_status.size()) {
        if (st == StNone)
            return;
        m_status.resize(size_t(slot) + 1, StNone);
    }
    m_status[size_t(slot)] = st;
}

int DataSetBase::originalOf(int slot) const
{
    const auto it = m_original.find(slot);
    // Inserted and unchanged rows have no separate original, and their own slot serves as the key.
    return it == m_original.end() ? slot : it->second;
}

void DataSetBase::ensureSnapshot()
{
    // The order is captured once, before the first change, and later changes do not overwrite it.
    if (m_haveSnapshot)
        return;
    m_appliedOrder = m_order.toVector();
    m_haveSnapshot = true;
}

// A slot joins m_changes once, at its first change. Example: a row modified and then deleted stays
// listed once, with status StDeleted and its original kept.
void DataSetBase::recordChange(int slot, quint8 st)
{
    ensureSnapshot();
    if (status(slot) == StNone)
        m_changes.push_back(slot);
    setStatus(slot, st);
}

RowStatus DataSetBase::rowStatus(int row) const
{
    if (row < 0 || row >= int(m_order.size()))
        return RowStatus::Unmodified;
    // Deleted rows are not in the order, so a visible row is only modified, inserted or
    // unmodified.
    switch (status(m_order[size_t(row)])) {
    case StModified:
        return RowStatus::Modified;
    case StInserted:
        return RowStatus::Inserted;
    default:
        return RowStatus::Unmodified;
    }
}

// The base dataset writes, refreshes and reads nothing; the subclass provides these.
void DataSetBase::writeRecord(RowOp, int, int) {}

bool DataSetBase::refreshRecord(int)
{
    return false;
}

void DataSetBase::readDeferred(const std::vector<int>&, int) {}

void DataSetBase::ensureRead(int column, int slot) const
{
    // mayHaveUnread() is the cheap test that skips the per-cell check when no cell is unread.
    // Reading fills the cache, so the const method casts away const to do it.
    if (m_store.mayHaveUnread() && m_store.isUnread(column, slot))
        const_cast<DataSetBase*>(this)->readUnread(slot);
}

void DataSetBase::readUnread(int slot)
{
    // The edit buffer reads for its row; every copy of a value not read is the value stored
    // under the record's key as read, so the cells of the row and its read values take it too.
    const int rowSlot = (slot == m_editSlot && m_state == State::Edit) ? currentSlot() : slot;
    const int keySlot = originalOf(rowSlot);
    std::vector<int> targets{slot};
    // Example: editing row slot 7 in scratch slot 50, with its original in slot 30, reads into
    // {50, 7, 30} with key 30; an unchanged row being browsed reads into {7} with key 7.
    for (int s : {rowSlot, keySlot})
        if (std::find(targets.begin(), targets.end(), s) == targets.end())
            targets.push_back(s);
    readDeferred(targets, keySlot);
}

void DataSetBase::applyUpdates()
{
    checkActive();
    // A pending edit is posted first; with nothing cached there is nothing to write.
    if (!checkBrowseMode())
        return;
    if (m_changes.empty())
        return;
    // One record posted: what was typed is kept aside, for the take-back of a write or commit
    // refused (the writes below read the record back from the database into its slot).
    freePostedCopy();
    // The copy is kept only for a single insert or modify, the one case takeBackPost() can put
    // back into editing.
    if (m_changes.size() == 1 && status(m_changes.front()) != StDeleted) {
        m_postedCopy = m_store.allocSlot();
        m_store.copySlot(m_changes.front(), m_postedCopy);
    }
    std::vector<int> refreshed;
    beginApply();
    try {
        // Each change is written in order of first change, with the original slot as the key for
        // modifies and deletes.
        for (int slot : m_changes) {
            const quint8 st = status(slot);
            const RowOp op = st == StInserted   ? RowOp::Insert
                             : st == StModified ? RowOp::Modify
                                                : RowOp::Delete;
            writeRecord(op, slot, originalOf(slot));
        }
        for (int slot : m_changes)
            if (status(slot) != StDeleted && updateSlot(slot, [&] { return refreshRecord(slot); }))
                refreshed.push_back(slot);
    } catch (...) {
        try {
            // An error from abortApply is swallowed so the write's own error is the one that
            // propagates. The changes stay pending either way; only commitUpdates() clears them.
            abortApply();
        } catch (...) {
        }
        // The values written stay in the slots; the take-back brings back the posted copy.
        throw;
    }
    endApply();

    if (!refreshed.empty()) {
        // One pass over the order finds the rows of all refreshed slots instead of a search per
        // slot; a slot no longer in the order keeps -1 and sends no row event.
        std::unordered_map<int, int> rowOfSlot;
        for (int slot : refreshed)
            rowOfSlot[slot] = -1;
        for (size_t row = 0; row < m_order.size(); ++row) {
            const auto it = rowOfSlot.find(m_order[row]);
            if (it != rowOfSlot.end())
                it->second = int(row);
        }
        for (int slot : refreshed) {
            calculate(slot);
            if (rowOfSlot[slot] >= 0)
                notify(Event::RowUpdated, rowOfSlot[slot]);
        }
        notify(Event::RecordChange);
    }
}

// Makes the written changes the new baseline: originals and deleted slots are freed and every
// status cleared. The order stays as it is.
void DataSetBase::commitUpdates()
{
    checkActive();
    freePostedCopy();
    for (int slot : m_changes) {
        const auto orig = m_original.find(slot);
        if (orig != m_original.end()) {
            m_store.freeSlot(orig->second);
            m_original.erase(orig);
        }
        if (status(slot) == StDeleted)
            m_store.freeSlot(slot);
        setStatus(slot, StNone);
    }
    m_changes.clear();
    m_appliedOrder.clear();
    m_haveSnapshot = false;
    m_lastDelete = {};
}

void DataSetBase::freePostedCopy()
{
    if (m_postedCopy >= 0)
        m_store.freeSlot(m_postedCopy);
    m_postedCopy = -1;
}

void DataSetBase::cancelUpdates()
{
    checkActive();
    // An edit in progress is dropped, not posted.
    if (isEditing())
        discardEdit();
    freePostedCopy();
    if (m_changes.empty())
        return;
    // A delete undone brings the cursor back to its record, unless the cursor moved since.
    const bool undoesDelete = m_lastDelete.slot >= 0 && status(m_lastDelete.slot) == StDeleted &&
                              currentSlot() == m_lastDelete.currentAfter;
    const int keepSlot = undoesDelete ? m_lastDelete.slot : currentSlot();
    const int keepRow = m_cur;
    m_lastDelete = {};
    notify(Event::AboutToReset);
    // Modified and deleted rows get their values as read back; inserted slots are freed.
    for (int slot : m_changes) {
        if (status(slot) == StInserted) {
            m_store.freeSlot(slot);
        } else {
            const auto orig = m_original.find(slot);
            if (orig != m_original.end()) {
                m_store.copySlot(orig->second, slot);
                m_store.freeSlot(orig->second);
                m_original.erase(orig);
                calculate(slot);
            }
        }
        setStatus(slot, StNone);
    }
    m_changes.clear();
    // Restoring the snapshot brings deleted rows back and removes inserted ones in one step.
    m_order.assign(m_appliedOrder);
    m_appliedOrder.clear();
    invalidateIndexes(false);
    m_haveSnapshot = false;
    // The cursor goes to the deleted record when undoing the delete, else to the record it was on,
    // else to the same row number clamped to the rows.
    int row = keepSlot >= 0 ? findRow(keepSlot) : -1;
    if (row < 0 && !m_order.empty())
        row = std::clamp(keepRow, 0, int(m_order.size()) - 1);
    m_cur = m_order.empty() ? -1 : row;
    m_bof = m_eof = m_order.empty();
    notify(Event::Reset);
    notify(Event::StateChange);
    notify(Event::Scroll, m_cur);
    notify(Event::RecordChange);
}

bool DataSetBase::takeBackPost()
{
    checkActive();
    // Already editing means nothing was posted that needs taking back.
    if (isEditing())
        return true;
    const int slot = currentSlot();
    const quint8 st = slot >= 0 ? status(slot) : quint8(StNone);
    // Only a single pending insert or modify on the current row can be taken back; any other state
    // cancels every cached change and returns false.
    if ((st != StInserted && st != StModified) || m_changes.size() != 1) {
        cancelUpdates();
        return false;
    }
    // What was posted, whatever the write read back into the slot since.
    const int posted = m_postedCopy >= 0 ? m_postedCopy : slot;
    m_changes.clear();
    setStatus(slot, StNone);
    if (st == StInserted) {
        // As insertRecord() leaves it: the row in its place, the snapshot of the rows before.
        indexRemove(slot);
        // The slot may hold what the failed write read back; the posted copy restores what was
        // typed. The snapshot is kept, so cancelling the insert removes the row again.
        if (posted != slot)
            m_store.copySlot(posted, slot);
        m_state = State::Insert;
        m_editSlot = slot;
    } else {
        const int orig = m_original.at(slot);
        // The scratch buffer gets what was typed and the row slot gets its values as read, with
        // the indexes following the slot's change.
        updateSlot(slot, [&] {
            m_store.copySlot(posted, m_scratch);
            m_store.copySlot(orig, slot);
            return true;
        });
        m_store.freeSlot(orig);
        m_original.erase(slot);
        m_appliedOrder.clear();
        m_haveSnapshot = false;
        calculate(slot);
        m_state = State::Edit;
        m_editSlot = m_scratch;
    }
    freePostedCopy();
    // Marked modified so that leaving the record posts it again instead of cancelling.
    m_modified = true;
    calculate(m_editSlot);
    notify(Event::StateChange);
    notify(Event::RowUpdated, m_cur);
    notify(Event::RecordChange);
    notify(Event::EditResumed);
    return true;
}

// ---------------------------------------------------------------- bookmarks

int DataSetBase::findRow(int slot) const
{
    return m_order.rowOf(slot);
}

Bookmark DataSetBase::bookmark() const
{
    return bookmarkAt(m_cur);
}

// A bookmark holds the slot and the store's row id for it; the id tells whether the slot still
// holds the same record after slots are freed and reused. Inactive sets and rows out of range give
// an empty bookmark.
Bookmark DataSetBase::bookmarkAt(int row) const
{
    Bookmark b;
    if (!active() || row < 0 || row >= int(m_order.size()))
        return b;
    b.m_slot = m_order[size_t(row)];
    b.m_id = m_store.rowId(b.m_slot);
    return b;
}

int DataSetBase::rowOf(const Bookmark& bookmark) const
{
    // A freed slot reused by another record has another id, so the bookmark no longer finds a row.
    if (bookmark.isNull() || !active() || bookmark.m_slot < 0 ||
        m_store.rowId(bookmark.m_slot) != bookmark.m_id)
        return -1;
    // The current record is the usual target: look there first.
    if (currentSlot() == bookmark.m_slot)
        return m_cur;
    return findRow(bookmark.m_slot);
}

bool DataSetBase::bookmarkValid(const Bookmark& bookmark) const
{
    return rowOf(bookmark) >= 0;
}

bool DataSetBase::gotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    if (!checkBrowseMode())
        return false;
    const int row = rowOf(bookmark);
    if (row < 0)
        return false;
    if (!moveTo(row))
        return false;
    m_bof = m_eof = false;
    return true;
}

// ---------------------------------------------------------------- locate and sort

std::vector<int> DataSetBase::resolveFields(const QString& names) const
{
    std::vector<int> cols;
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        cols.push_back(fieldByName(name.trimmed()).index());
    return cols;
}

bool DataSetBase::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    checkActive();
    const std::vector<int> cols = resolveFields(fields);
    // A count of values that differs from the count of fields is a caller error and throws.
    if (cols.empty() || int(cols.size()) != values.size())
        throw Error(QStringLiteral("Для поиска по полям %1 нужно значений: %2, передано: %3.")
                        .arg(fields)
                        .arg(cols.size())
                        .arg(values.size()));
    // Values are converted before the current record is left, so a value that cannot be converted
    // does not post or cancel an edit.
    std::vector<QVariant> wanted;
    for (size_t i = 0; i < cols.size(); ++i) {
        try {
            wanted.push_back(m_fields[size_t(cols[i])]->toNative(values[qsizetype(i)]));
        } catch (const Error&) {
            return false; // a value the field cannot hold matches no record
        }
    }
    if (!checkBrowseMode())
        return false;
    const bool ci = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    // Case-insensitive or partial matching on a text column cannot use hashed lookup, so only
    // exact searches try an index.
    bool exact = true;
    for (int col : cols) {
        const FieldType t = m_store.type(col);
        if ((t == FieldType::Text || t == FieldType::Memo) && (ci || partial))
            exact = false;
    }
    if (exact) {
        bool indexed = false;
        const int row = indexedRow(cols, wanted, &indexed);
        // Once an index fits, its answer is final: no match returns false without a scan.
        if (indexed) {
            if (row < 0 || !moveTo(row))
                return false;
            m_bof = m_eof = false;
            return true;
        }
    }
    // Linear scan in row order, reading deferred values as needed; the first matching row wins.
    for (size_t row = 0; row < m_order.size(); ++row) {
        const int slot = m_order[row];
        bool match = true;
        for (size_t i = 0; i < cols.size() && match; ++i) {
            const FieldType t = m_store.type(cols[i]);
            const bool text = t == FieldType::Text || t == FieldType::Memo;
            ensureRead(cols[i], slot);
            match = m_store.matches(cols[i], slot, wanted[i], text && ci, text && partial);
        }
        if (match) {
            if (!moveTo(int(row)))
                return false;
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

bool DataSetBase::locate(const QString& field, const QVariant& value, LocateOptions options)
{
    return locate(field, QVariantList{value}, options);
}

void DataSetBase::sort(const QList<SortKey>& keys)
{
    checkActive();
    if (!checkBrowseMode())
        return;
    std::vector<std::pair<int, bool>> cols;
    for (const SortKey& k : keys)
        cols.emplace_back(fieldByName(k.field).index(), k.descending);
    if (cols.empty())
        return;
    // Deferred values of the sort columns are read first, because the sorter compares what is in
    // the store.
    for (const auto& [col, desc] : cols)
        for (int slot : m_order)
            ensureRead(col, slot);
    const int keepSlot = currentSlot();
    notify(Event::AboutToReset);
    const RowSorter sorter = m_store.sorter(cols);
    std::vector<int> sorted = m_order.toVector();
    sorter.sort(sorted);
    m_order.assign(sorted);
    // The order snapshot is sorted the same way, so cancelUpdates() restores the rows in the
    // current sort.
    if (m_haveSnapshot)
        sorter.sort(m_appliedOrder);
    // The cursor follows its record, not its row number.
    if (keepSlot >= 0)
        m_cur = findRow(keepSlot);
    notify(Event::Reset);
    notify(Event::Scroll, m_cur);
}

void DataSetBase::sort(const QString& field, bool descending)
{
    sort(QList<SortKey>{SortKey{field, descending}});
}

// ---------------------------------------------------------------- keyed lookup

void DataSetBase::addIndex(const QString& fields)
{
    // Names are separated by ';' and blanks are skipped. They are resolved to columns only when
    // the index is first used, so an index can be added before the set is opened.
    KeyIndex index;
    for (const QString& name : fields.split(QLatin1Char(';')))
        if (!name.trimmed().isEmpty())
            index.names.append(name.trimmed());
    if (index.names.isEmpty())
        throw Error(
            QStringLiteral("Для индекса набора данных %1 не заданы поля.").arg(objectName()));
    m_indexes.push_back(std::move(index));
}

// Entries are dropped and rebuilt on next use; with fieldsChanged the names are also resolved
// again against the new field numbering.
void DataSetBase::invalidateIndexes(bool fieldsChanged)
{
    for (KeyIndex& index : m_indexes) {
        index.built = false;
        index.entries.clear();
        if (fieldsChanged) {
            index.resolved = false;
            index.columns.clear();
        }
    }
}

void DataSetBase::resolveIndex(KeyIndex& index) const
{
    if (index.resolved)
        return;
    index.resolved = true;
    index.columns.clear();
    for (const QString& name : std::as_const(index.names)) {
        const Field* f = findField(name);
        // An unknown, calculated or repeated field makes the index unusable (no columns), and this
        // stays so until the fields change.
        if (!f || f->isCalculated() ||
            std::find(index.columns.begin(), index.columns.end(), f->index()) !=
                index.columns.end()) {
            index.columns.clear(); // not usable with these fields
            return;
        }
        index.columns.push_back(f->index());
    }
}

namespace {

size_t combineHash(size_t seed, size_t h)
{
    // Combines hashes in order, so the same column order must be used when hashing stored rows and
    // wanted values.
    return seed ^ (h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

} // namespace

size_t DataSetBase::keyHash(const KeyIndex& index, int slot) const
{
    size_t h = 0;
    for (int col : index.columns) {
        // Deferred content is read before hashing so the key hashes its real value.
        ensureRead(col, slot);
        h = combineHash(h, m_store.hash(col, slot));
    }
    return h;
}

void DataSetBase::buildIndex(KeyIndex& index)
{
    index.entries.clear();
    index.entries.reserve(m_order.size());
    for (int slot : m_order)
        if (!(m_state == State::Insert && slot == m_editSlot))
            index.entries.emplace(keyHash(index, slot), slot);
    index.built = true;
}

void DataSetBase::indexAdd(int slot)
{
    // Unbuilt indexes are skipped, since building takes every row.
    for (KeyIndex& index : m_indexes)
        if (index.built)
            index.entries.emplace(keyHash(index, slot), slot);
}

// Must run while the slot still holds the values it was indexed under, because the entry is found
// by their hash; only that slot's entry is erased.
void DataSetBase::indexRemove(int slot)
{
    for (KeyIndex& index : m_indexes) {
        if (!index.built)
            continue;
        auto [it, end] = index.entries.equal_range(keyHash(index, slot));
        for (; it != end; ++it) {
            if (it->second == slot) {
                index.entries.erase(it);
                break;
            }
        }
    }
}

// Keeps built indexes in step with a slot whose values change. If the change throws, every index
// is invalidated instead, since the slot may be half changed.
bool DataSetBase::updateSlot(int slot, const std::function<bool()>& update)
{
    indexRemove(slot);
    bool done = false;
    try {
        done = update();
    } catch (...) {
        invalidateIndexes(false); // values may be half changed: build again when used
        throw;
    }
    indexAdd(slot);
    return done;
}

// Uses the first index whose columns are exactly the searched columns, in any order. used tells
// the caller whether an index decided the answer.
int DataSetBase::indexedRow(const std::vector<int>& cols, const std::vector<QVariant>& wanted,
                            bool* used)
{
    *used = false;
    for (KeyIndex& index : m_indexes) {
        resolveIndex(index);
        if (index.columns.empty() || index.columns.size() != cols.size())
            continue;
        // Where each indexed column's value stands among the wanted ones.
        std::vector<size_t> at;
        for (int col : index.columns) {
            const auto it = std::find(cols.begin(), cols.end(), col);
            if (it == cols.end())
                break;
            at.push_back(size_t(it - cols.begin()));
        }
        // Example: index "NAME;ID" has columns [1, 0]; a search on cols [0, 1] gives at = [1, 0],
        // so the wanted values are hashed in the index's column order.
        if (at.size() != cols.size())
            continue;
        if (!index.built)
            buildIndex(index);
        *used = true;
        size_t h = 0;
        for (size_t k = 0; k < at.size(); ++k)
            h = combineHash(h, m_store.hashOf(index.columns[k], wanted[at[k]]));
        // Hash collisions are filtered by comparing values, and among equal keys the lowest row
        // wins, the same row the linear scan would find.
        int best = -1;
        auto [it, end] = index.entries.equal_range(h);
        for (; it != end; ++it) {
            const int slot = it->second;
            bool match = true;
            for (size_t k = 0; k < at.size() && match; ++k)
                match = m_store.matches(index.columns[k], slot, wanted[at[k]], false, false);
            if (!match)
                continue;
            const int row = slot == currentSlot() ? m_cur : findRow(slot);
            if (row >= 0 && (best < 0 || row < best))
                best = row;
        }
        return best;
    }
    return -1;
}

// ---------------------------------------------------------------- memory

qint64 DataSetBase::memoryUsage() const
{
    // An estimate: entries, buckets, the row and change vectors, statuses and original pairs are
    // counted by size, on top of the store's own usage.
    qint64 indexes = 0;
    for (const KeyIndex& index : m_indexes) // a node and a bucket per entry, about
        indexes += qint64(index.entries.size() * (sizeof(void*) + sizeof(size_t) + sizeof(int)) +
                          index.entries.bucket_count() * sizeof(void*));
    return m_store.memoryUsage() + indexes +
           qint64((m_order.capacity() + m_appliedOrder.capacity() + m_changes.capacity()) *
                      sizeof(int) +
                  m_status.capacity() + m_original.size() * 2 * sizeof(int));
}

} // namespace data
