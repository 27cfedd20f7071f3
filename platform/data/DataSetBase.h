#pragma once

#include "DataError.h"
#include "Field.h"
#include "RecordStore.h"
#include "RowOrder.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace data {

class DataSource;

// A saved position: names one record for as long as that record stays in the dataset.
// A value type: "freeing" a bookmark is assigning a default one (or clear()).
class Bookmark
{
public:
    bool isNull() const { return m_id == 0; }
    void clear() { *this = Bookmark(); }
    bool operator==(const Bookmark& other) const { return m_id == other.m_id; }
    bool operator!=(const Bookmark& other) const { return !(*this == other); }

private:
    friend class DataSetBase;
    int m_slot = -1;
    qint64 m_id = 0;
};

struct SortKey
{
    QString field;
    bool descending = false;
};

enum class LocateOption
{
    CaseInsensitive = 0x1,
    PartialKey = 0x2
};
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// The status of a fetched row in the cache of updates not yet applied.
enum class RowStatus
{
    Unmodified,
    Modified,
    Inserted
};

// The in-memory core of every dataset (DataSet over SQL, MemTable in code): the records,
// the cursor, the states, editing, events, bookmarks, locate, sorting, calculated fields and
// the cache of updates.
//
// States: Inactive (closed), Browse, Edit, Insert, and CalcFields while the calc-fields
// handler runs. Navigating, sorting or locating while a record is edited or inserted first
// posts it when a field was changed, otherwise cancels it (checkBrowseMode()).
//
// A record counts as changed (modified()) once a field of it changes after it was made: what
// the program gives a new record (generator values, onNewRecord, afterInsert) leaves it
// untouched, so that a record nobody typed into is never stored by leaving it.
//
// Details (datasets whose master source shows this one, see DataSet::setMasterSource) keep
// what was typed into them when this dataset moves to another record (navigation, locate,
// sort, insert, applyUpdates(): whatever goes through checkBrowseMode()): checkBrowseMode()
// first settles them, their own details first, as it settles this one (a changed record
// posted, an untouched one cancelled). A post a detail refuses (a required field left empty,
// a before-post abort, an error handled by its onPostError) makes checkBrowseMode() false, so
// the move does not happen; an error no handler takes propagates, and the move does not
// happen either. remove() does not settle them: the details of a record deleted reopen for
// the record that becomes current, and what was in edit there is dropped with them.
//
// Required fields (Field::required(): the table's not-null columns, and those a form
// declares): a post refuses a record while one is null or, for a text, empty or blank,
// naming the field by its displayLabel().
//
// Cursor: recNo() counts from 1 (0 when the dataset is empty); eof() is true after next() at
// the last record (and on an empty dataset), bof() after prior() at the first one; first()
// sets bof(), last() sets eof().
//
// Events. Attach a handler with the setter named after the event, e.g.
//     ds->setAfterInsert([](data::DataSetBase& ds) { ds.fieldByName("Level").setAsInteger(1); });
// One handler per event; a new one replaces the old, an empty std::function removes it.
//   beforeOpen, afterOpen        around open(); afterOpen is followed by afterScroll
//   beforeClose, afterClose      around close()
//   beforeInsert, afterInsert    around insert()/append(); between them the new record is
//                                made: generator fields drawn, then onNewRecord (changes made
//                                there do not count as modifications); then afterScroll
//   beforeEdit, afterEdit        around edit()
//   beforePost, afterPost        around post(); a failure in between (a required field left
//                                null, a server error of a write-through dataset) goes to
//                                onPostError first
//   beforeCancel, afterCancel    around cancel()
//   beforeDelete, afterDelete    around remove(); afterDelete is followed by afterScroll
//   beforeScroll, afterScroll    around every change of the current record by navigation
//                                (first, last, next, prior, moveBy, setRecNo, gotoBookmark,
//                                locate), and after open, insert, delete and a cancelled insert
//   onCalcFields                 computes the calculated fields of one record (state
//                                CalcFields): for every record when the dataset opens, after
//                                a post or refresh, and on every field change while editing
// A before-event handler refuses its operation by calling data::abortOperation(): the
// dataset catches the Abort, changes nothing and the operation returns false. An Abort from
// any other handler is swallowed too; every other exception propagates to the caller.
// onPostError receives the failure and an action: leave it Fail to let the error propagate,
// or set Abort to end the post silently (the record stays in edit or insert state).
class DataSetBase : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert,
        CalcFields
    };
    enum class ErrorAction
    {
        Fail,
        Abort
    };
    using Handler = std::function<void(DataSetBase&)>;
    using ErrorHandler =
        std::function<void(DataSetBase&, const std::exception& error, ErrorAction& action)>;

    explicit DataSetBase(QObject* parent = nullptr);
    ~DataSetBase() override;

    // --- opening
    void open();
    void close();
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }

    // --- fields
    int fieldCount() const { return int(m_fields.size()); }
    Field* field(int index) const { return m_fields.at(size_t(index)).get(); }
    Field* findField(const QString& name) const;   // case-insensitive; nullptr when absent
    Field& fieldByName(const QString& name) const; // data::Error when absent
    QList<Field*> fields() const;
    QStringList fieldNames() const;
    // Declares a calculated field (only while closed); it keeps across opens.
    Field& addCalcField(const QString& name, FieldType type, int size = 0);

    // --- navigation
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance); // the distance actually moved
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const { return int(m_order.size()); }
    bool isEmpty() const { return m_order.empty(); }
    int recNo() const { return m_cur + 1; }
    void setRecNo(int recNo); // clamped to 1..recordCount()

    // --- editing
    bool insert(); // a new record before the current one
    bool append(); // a new record after the last one
    bool edit();   // on an empty dataset: append()
    bool post();
    bool cancel();
    bool remove(); // deletes the current record (cancels an insert)
    bool modified() const { return m_modified; }
    // A new record nobody typed into (see above): leaving it stores nothing.
    bool untouchedInsert() const { return m_state == State::Insert && !m_modified; }
    // Settles the details (see above), then posts a changed record or cancels an unchanged one;
    // false when a post was refused.
    bool checkBrowseMode();
    // Whether checkBrowseMode() would post: this record or a detail's is edited and changed.
    bool postsOnLeave() const;

    // --- cache of updates (see DataSet; a MemTable keeps none)
    bool cachedUpdates() const { return m_cached; }
    bool updatesPending() const { return !m_changes.empty(); }
    // Writes the cached changes in the order they were first made, in the transaction. On any
    // failure nothing of this apply remains in the transaction and the error propagates. The
    // cache keeps every change until commitUpdates(): a transaction that then fails to commit
    // (or is rolled back) loses nothing of what was posted, which cancelUpdates() or
    // takeBackPost() then settles. Never commits: data::UnitOfWork::apply() pairs it with the
    // commit and commitUpdates().
    void applyUpdates();
    // After the transaction that holds the writes of applyUpdates() committed: the cache
    // forgets the changes written.
    void commitUpdates();
    // Returns the cache to the state of the last commitUpdates() (or open): inserted records
    // vanish, modified ones get their read values back, deleted ones return to their places.
    // The current record stays current; when the cancel undoes a delete and the cursor has
    // not moved since, the record deleted becomes current again.
    void cancelUpdates();
    // After a write or its commit failed: takes the current record's cached insert or change
    // back out of the cache, so that the record is in insert or edit state again with every
    // value it was posted with (blobs included; changed), to be posted again or cancelled;
    // the data sources hear editResumed(). True when it did. Anything else in the cache (a
    // delete, several changes) is cancelled instead (false).
    bool takeBackPost();
    RowStatus rowStatus(int row) const;

    // --- bookmarks
    Bookmark bookmark() const; // of the current record; null on an empty dataset
    bool bookmarkValid(const Bookmark& bookmark) const;
    bool gotoBookmark(const Bookmark& bookmark); // false when it is no longer valid
    int rowOf(const Bookmark& bookmark) const;   // 0-based row, -1 when not valid
    Bookmark bookmarkAt(int row) const;

    // --- locate: moves to the first record whose fields equal the values; false (and no
    // move) when there is none. Fields are named "A;B"; a null value matches a null field.
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});

    // --- keyed lookup: an index on the data fields "A;B" serves every locate() on exactly
    // those fields (in any order) that compares exactly (no case folding or prefix on a text
    // field), finding the record without a scan. Declared once, it keeps across opens; it is
    // built at its first use and kept through inserts, deletes, posts (also of a key change),
    // refreshes, reloads and cancelled updates.
    void addIndex(const QString& fields);

    // --- sorting of the records held (no statement runs); the current record stays current
    void sort(const QList<SortKey>& keys);
    void sort(const QString& field, bool descending = false);
    // The order of the records as they are read: each open and reload puts them in the order
    // of the data fields "A;B" (ascending, as sort() orders them), so that a select need not
    // have the database sort whole rows. Records inserted or changed later stay where they
    // are, as in a select's own order. Empty: the order they are read in.
    void setLoadOrder(const QString& fields) { m_loadOrder = fields; }

    // --- access by row without moving the cursor (0-based rows)
    int currentRow() const { return m_cur; }
    QVariant valueAt(int row, int field) const;
    bool isNullAt(int row, int field) const;
    // The sum of a field's values over every row as numbers (valueAt(...).toDouble()).
    double sumAt(int field) const;

    // --- controls
    void disableControls();
    void enableControls(); // tells the data sources that everything may have changed
    bool controlsDisabled() const { return m_disabled > 0; }

    // Bytes held for the records (columns, texts, row order, cache).
    qint64 memoryUsage() const;

    // --- events
    void setBeforeOpen(Handler h) { m_beforeOpen = std::move(h); }
    void setAfterOpen(Handler h) { m_afterOpen = std::move(h); }
    void setBeforeClose(Handler h) { m_beforeClose = std::move(h); }
    void setAfterClose(Handler h) { m_afterClose = std::move(h); }
    void setBeforeInsert(Handler h) { m_beforeInsert = std::move(h); }
    void setAfterInsert(Handler h) { m_afterInsert = std::move(h); }
    void setBeforeEdit(Handler h) { m_beforeEdit = std::move(h); }
    void setAfterEdit(Handler h) { m_afterEdit = std::move(h); }
    void setBeforePost(Handler h) { m_beforePost = std::move(h); }
    void setAfterPost(Handler h) { m_afterPost = std::move(h); }
    void setBeforeCancel(Handler h) { m_beforeCancel = std::move(h); }
    void setAfterCancel(Handler h) { m_afterCancel = std::move(h); }
    void setBeforeDelete(Handler h) { m_beforeDelete = std::move(h); }
    void setAfterDelete(Handler h) { m_afterDelete = std::move(h); }
    void setBeforeScroll(Handler h) { m_beforeScroll = std::move(h); }
    void setAfterScroll(Handler h) { m_afterScroll = std::move(h); }
    void setOnCalcFields(Handler h) { m_onCalcFields = std::move(h); }
    void setOnNewRecord(Handler h) { m_onNewRecord = std::move(h); }
    void setOnPostError(ErrorHandler h) { m_onPostError = std::move(h); }

    // A field the program requires whatever its column allows (see "Required fields" above),
    // named by label in the refusal; declared at any time, kept across opens. Off leaves the
    // field to its column's rule.
    void requireField(const QString& field, const QString& label, bool on = true);
    // Refuses the record being edited or inserted as a post would while a required field is
    // empty (data::Error naming it); nothing while no record is edited.
    void validateRequired() const;

    // What the data sources are told (DataSource turns it into signals).
    enum class Event
    {
        FieldChange,  // a field of the current record changed (field given)
        RecordChange, // the whole current record may have changed
        Scroll,       // the current record is another one (row given)
        StateChange,
        AboutToReset, // every row may change (open, close, sort, reload, cancelUpdates)
        Reset,
        AboutToInsertRow,
        RowInserted,
        AboutToRemoveRow,
        RowRemoved,
        RowUpdated, // the values of one row changed (row given)
        EditResumed // a record whose write failed is in edit or insert state again
    };

protected:
    enum class RowOp
    {
        Insert,
        Modify,
        Delete
    };

    // Fills the records: call beginLoad() with the columns, then loadRow() per record.
    virtual void doOpen() = 0;
    virtual void doClose() {}
    // A new record was made (its slot is the edit slot); e.g. draw generator values.
    virtual void initNewRecord() {}
    // Write-through datasets (no cache) write every post and delete at once.
    virtual bool writesThrough() const { return false; }
    // Writes one change: new values from newSlot, OLD_ values from oldSlot.
    virtual void writeRecord(RowOp op, int newSlot, int oldSlot);
    // Re-reads a written record (an insert or modify) into its slot; true when it did.
    virtual bool refreshRecord(int slot);
    // Reads the cells left unread at the fetch (RecordStore::setUnread) into those of the
    // slots that are still unread; keySlot holds the record's values as read from the
    // database. A cell whose record is gone becomes null.
    virtual void readDeferred(const std::vector<int>& targets, int keySlot);
    // Around the writes of applyUpdates(): undo everything written by this apply on failure.
    virtual void beginApply() {}
    virtual void endApply() {}
    virtual void abortApply() {}
    // Whether a write of this kind is possible at all (checked by insert/edit/remove).
    virtual void checkCanModify(RowOp op) const;

    void setCachedUpdatesFlag(bool on) { m_cached = on; }

    // Loading support for doOpen() and reloads.
    void beginLoad(const QList<FieldDef>& dataFields);
    int loadSlot(); // a new slot appended as the last row
    void finishLoad();
    void reloadRows(const std::function<void()>& fill); // replaces every row, keeps fields
    RecordStore& store() { return m_store; }
    const RecordStore& store() const { return m_store; }
    int currentSlot() const; // slot of the current row (the stored values), -1 if none
    int activeSlot() const;  // slot the fields read (edit buffer while editing)
    int shownSlot(int row) const; // slot a row shows: the edit buffer for the row in edit
    int dataFieldCount() const { return m_dataFields; }
    void calculate(int slot);
    void notify(Event event, int row = -1, Field* field = nullptr);
    // Sets one column of a slot from outside the edit buffer (refreshes).
    QVariant nativeForField(int fieldIndex, const QVariant& value) const;
    // Runs a change of the stored values of a row's slot (a refresh), keeping the indexes.
    bool updateSlot(int slot, const std::function<bool()>& update);
    // Reads the unread cells of a slot (see readDeferred()).
    void readUnread(int slot);

private:
    friend class Field;
    friend class DataSource;

    enum : quint8
    {
        StNone = 0,
        StModified = 1,
        StInserted = 2,
        StDeleted = 3
    };

    struct KeyIndex
    {
        QStringList names;
        bool resolved = false;    // columns found for the current fields
        std::vector<int> columns; // empty when the names name no data fields
        bool built = false;
        std::unordered_multimap<size_t, int> entries; // key hash -> slot of a row
    };

    bool fire(const Handler& handler);
    // Ends the details' edits before this dataset leaves its record (see above).
    bool settleDetails();
    // Posts the record being edited or inserted when it changed; cancels it otherwise.
    bool leaveRecord();
    void ensureRead(int column, int slot) const;
    void resolveIndex(KeyIndex& index) const;
    void buildIndex(KeyIndex& index);
    size_t keyHash(const KeyIndex& index, int slot) const;
    void indexAdd(int slot);
    void indexRemove(int slot);
    void invalidateIndexes(bool fieldsChanged);
    int indexedRow(const std::vector<int>& cols, const std::vector<QVariant>& wanted, bool* used);
    void checkActive() const;
    void checkNotReadOnly() const;
    bool moveTo(int row);
    void resetCursorAfterLoad();
    void discardEdit();
    void freePostedCopy();
    void dropAll();
    void ensureSnapshot();
    void recordChange(int slot, quint8 status);
    quint8 status(int slot) const;
    void setStatus(int slot, quint8 status);
    int originalOf(int slot) const;
    int findRow(int slot) const;
    bool insertRecord(bool atEnd);
    void recalcAll();
    std::vector<int> resolveFields(const QString& names) const;

    QVariant fieldValue(const Field* field) const;
    bool fieldIsNull(const Field* field) const;
    void setFieldValue(Field* field, const QVariant& nativeValue);

    void attachSource(DataSource* source);
    void detachSource(DataSource* source);

    RecordStore m_store;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<FieldDef> m_calcDefs;
    int m_dataFields = 0;
    RowOrder m_order;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Inactive;
    int m_editSlot = -1; // the edit buffer while in Edit; the new record's slot in Insert
    int m_postedCopy = -1; // the one record posted, as posted, while its write is not committed
    int m_scratch = -1;  // slot reused as the edit buffer
    int m_calcSlot = -1;
    bool m_modified = false;
    bool m_readOnly = false;
    bool m_cached = false;

    std::vector<quint8> m_status;
    std::unordered_map<int, int> m_original; // changed slot -> slot with the values as read
    std::vector<int> m_changes;              // slots in the order of their first change
    std::vector<int> m_appliedOrder;         // the rows as of the last apply
    bool m_haveSnapshot = false;

    std::vector<KeyIndex> m_indexes;
    QHash<QString, QString> m_requiredFields; // upper-case names -> labels
    void applyRequired(Field& field) const;
    QString m_loadOrder;

    // The last record deleted and the one current after it, while the cursor stays there.
    struct LastDelete
    {
        int slot = -1;
        int currentAfter = -1;
    };
    LastDelete m_lastDelete;

    QList<DataSource*> m_sources; // each detaches itself when destroyed
    int m_disabled = 0;

    Handler m_beforeOpen, m_afterOpen, m_beforeClose, m_afterClose;
    Handler m_beforeInsert, m_afterInsert, m_beforeEdit, m_afterEdit;
    Handler m_beforePost, m_afterPost, m_beforeCancel, m_afterCancel;
    Handler m_beforeDelete, m_afterDelete, m_beforeScroll, m_afterScroll;
    Handler m_onCalcFields, m_onNewRecord;
    ErrorHandler m_onPostError;
};

} // namespace data
