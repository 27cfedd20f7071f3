#pragma once

#include "DBGridColumn.h"
#include "DBNavigator.h"
#include "DataSetBase.h"
#include "DataSource.h"

#include <QFlags>
#include <QFrame>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QLabel;
class QTableView;
class SettingsKeeper;
class DBGridView;
class DBGridModel;
class DBGridFooterBar;
class DBGridSearchPanel;
class DBGridPanelRow;
class DBGridFindDialog;

// The data grid: a table view over the dataset of a DataSource, one row per record, with
// columns bound to fields (see DBGridColumn), in-place editing that is switched on and off,
// a footer row, title clicks that sort the records held, check boxes in the indicator
// column that tick whole rows, cell buttons, a navigator panel and a search panel.
//
// The grid reads values by row without moving the dataset's cursor, creates no widget per
// cell and does no work per record when the dataset opens: it suits datasets of any size.
// A column of a binary blob field shows no text and never reads the field's bytes (its cell
// handlers and buttons show what it stands for).
// The grid's current row is the dataset's current record, both ways. The table takes the
// focus; in a form's tab order the grid stands for all its parts.
//
// Editing: typing into a cell needs the editing option on, the grid not read-only, the
// column and field writable, and the operation allowed (Update for a stored record, Insert
// for a new one); the cell's change asks the data source for edit state (its auto-edit).
//
// With setEditingFromNavigator() on, the navigator's buttons follow the convention of the
// forms: Insert appends a record at the end, switches editing on and puts the cursor in the
// first column shown that takes typing; Edit switches it on; Post, Cancel and Refresh switch
// it off, and so does the dataset's return to browse state. The navigator's Insert, however
// the form carries it out, and its Edit give the grid the keyboard, at the first column of the
// record that takes typing (Edit keeps the current one when it does).
//
// Keyboard: Tab and Shift+Tab (Ctrl+Tab and Ctrl+Shift+Tab as well) leave the grid for the next
// or previous control, from a cell being edited too, whose value stays in the record as when
// the cell is left; the arrows move between the cells, and in a cell being edited Left at the
// text's start and Right at its end go on to the next cell. Where the grid shows its navigator,
// the usual keys of a data grid press its buttons, through the same handlers, and only where the
// button is shown and enabled: Insert and Ctrl+N insert, and so does Down on the last row
// (after posting it; nothing while it is a new record still untouched); Ctrl+Delete deletes;
// F2 edits; Enter posts the record being edited or inserted and Esc cancels it (in a cell being
// edited, Esc first takes back what was typed there). A new record nobody typed into is never
// stored: Enter drops it (as the navigator's Post does), and so does the keyboard's leaving the
// grid for another control of the window; a record typed into stays until it is posted.
// Ctrl+Enter presses the current cell's button, or offers its enabled buttons in a menu where
// it has several. Ctrl+V pastes into a cell that takes typing. A character typed while the
// record is edited or inserted never looks for another record. The navigator's hints name
// these keys.
//
// Layout: saveLayout()/restoreLayout() write and read the column order, widths, visibility
// and sort marks in a settings keeper; storeLayout()/loadLayout() use the child of a form's
// keeper named after the grid (objectName()). A form keeps the layouts of its grids by
// itself unless a grid's storesLayout is off (set in the form's .ui file).
class DBGrid : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool storesLayout READ storesLayout WRITE setStoresLayout)

public:
    enum class Operation
    {
        Insert = 0x1,
        Update = 0x2,
        Delete = 0x4
    };
    Q_DECLARE_FLAGS(Operations, Operation)

    // The buttons of the navigator panel (a DBNavigator).
    using NavButton = DBNavigator::Button;

    struct SortMark
    {
        int column = -1; // index in the column list
        bool descending = false;
        bool operator==(const SortMark& other) const = default;
    };

    struct FindOptions
    {
        enum class Match
        {
            AnyPart,
            WholeCell,
            FromStart
        };
        QString text;
        int column = -1; // -1: every visible column
        bool caseSensitive = false;
        Match match = Match::AnyPart;
        bool forward = true;
        bool fromCurrent = false; // start at the current row rather than the next one
    };

    using NavButtonHandler = std::function<void(NavButton button, bool& handled)>;
    using FooterParamsHandler = std::function<void(int column, QString& text)>;

    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    data::DataSource* dataSource() const { return m_source; }
    void setDataSource(data::DataSource* source);
    data::DataSetBase* dataSet() const;
    QTableView* view() const;

    // --- columns (indexes in the order of definition; the user may show them in another)
    DBGridColumn& addColumn(const QString& fieldName, const QString& title = QString());
    int columnCount() const { return int(m_columns.size()); }
    DBGridColumn& column(int index) const { return *m_columns.at(size_t(index)); }
    DBGridColumn* columnByField(const QString& fieldName) const;
    int columnIndex(const DBGridColumn* column) const;
    data::Field* columnField(int column) const;
    // Columns in the order shown.
    QList<int> visualOrder() const;
    void moveColumn(int column, int visualIndex);

    int currentColumn() const;
    void setCurrentColumn(int column);
    data::Field* currentField() const { return columnField(currentColumn()); }
    int currentRow() const; // the dataset's current record, 0-based; -1 when none

    // --- options
    bool editing() const { return m_editing; }
    void setEditing(bool on);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    Operations allowedOperations() const { return m_allowed; }
    void setAllowedOperations(Operations operations);
    void setEditingFromNavigator(bool on);
    // Rows of this many text lines; long texts wrap.
    void setRowLines(int lines);
    // On: every row shown is as high as its wrapped text needs, at least its lines high. Only
    // the rows in view are measured (again when the grid scrolls, resizes or its data change),
    // so a large dataset costs no more than a small one. The grid then scrolls by pixels, so
    // that a row higher than the grid can be read to its end.
    void setRowHeightFitsText(bool on);
    bool footerVisible() const;
    void setFooterVisible(bool on);
    bool navigatorVisible() const;
    void setNavigatorVisible(bool on);
    bool searchPanelVisible() const;
    void setSearchPanelVisible(bool on);
    // The height of the row below the footer that holds the navigator and search panels (0
    // while neither is shown).
    int panelHeight() const;
    // The height that shows the title row and `rows` rows of their lines, with the
    // footer, the panel row and, unless the columns fit the width, a horizontal scroll bar.
    int heightForRows(int rows) const;
    // Title clicks sort (ctrl-click adds a column to the marks).
    bool titleSort() const { return m_titleSort; }
    void setTitleSort(bool on) { m_titleSort = on; }
    // Check boxes in the indicator column tick whole rows.
    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool on);
    // Fit mode: the shown columns share the grid's width in proportion to their widths, and
    // share it again whenever the grid is resized; no column is narrower than its title, nor
    // than its values where they cannot wrap (numbers, dates, choices). Until the user sizes
    // a column, text columns are as wide as their values too (measured when the grid is
    // filled) while there is room; where there is not, the longest texts are cut first. A
    // column the user widens or narrows takes its room from the columns to its right (or
    // gives it to them); the widths then shown become the columns' widths, so a stored layout
    // keeps the user's proportions.
    bool fitColumns() const { return m_fitColumns; }
    void setFitColumns(bool on);
    // The number of records, shown in the panel before the navigator.
    bool recordCountVisible() const;
    void setRecordCountVisible(bool on);
    QString recordCountText() const;

    // --- handlers
    void setCellParamsHandler(DBGridCellParamsHandler handler);
    // Runs first on every navigator click (and clickNavigatorButton()); a handler that sets
    // handled stops the button's own action.
    void setNavigatorButtonHandler(NavButtonHandler handler) { m_navHandler = std::move(handler); }
    // Runs while a footer cell is painted, with the text the column's footer gives.
    void setFooterParamsHandler(FooterParamsHandler handler);

    // --- what a user does
    void clickNavigatorButton(NavButton button);
    // Stores what is typed into an open cell editor and closes it, as leaving the cell does
    // (a key of the form that acts while the editor keeps the focus).
    void commitEditor();
    bool navigatorButtonEnabled(NavButton button) const;
    void clickTitle(int column, bool addToMarks = false);
    // Presses cell button `button` of a column in a row, as a mouse click does; false when
    // it is disabled there.
    bool clickCellButton(int row, int column, int button = 0);
    bool cellButtonEnabled(int row, int column, int button = 0) const;

    // --- what is shown
    DBGridCellParams cellParams(int row, int column) const;
    QString displayText(int row, int column) const; // the text before the cell handlers
    QString footerText(int column) const;
    bool cellEditable(int row, int column) const;
    // The column's alignment, or its default: numbers to the right, the rest to the left.
    Qt::Alignment columnAlignment(int column) const;

    // --- sort marks
    QList<SortMark> sortMarks() const { return m_sortMarks; }
    // Sets the marks without sorting.
    void setSortMarks(const QList<SortMark>& marks);
    void clearSortMarks() { setSortMarks({}); }
    // Sorts the dataset's records by the marks (the restored ones, say); nothing without.
    void applySorting();

    // --- multi-selection (rows ticked in the indicator column)
    QList<data::Bookmark> selectedBookmarks() const { return m_selected; }
    int selectedRowCount() const { return int(m_selected.size()); }
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    void clearRowSelection();

    // --- searching
    // Moves to the next row (after the current one, or before it backwards) with a cell
    // matching; false when there is none.
    bool find(const FindOptions& options);
    void showFindDialog();

    // --- layout
    void saveLayout(SettingsKeeper& keeper) const;
    void restoreLayout(const SettingsKeeper& keeper);
    void storeLayout(SettingsKeeper& formKeeper) const;
    bool storesLayout() const { return m_storesLayout; }
    void setStoresLayout(bool on) { m_storesLayout = on; }
    // Restores from the form keeper's child of the grid's name; false when there is none.
    bool loadLayout(const SettingsKeeper& formKeeper);

signals:
    // The focus came into the grid from another control.
    void gridEntered();
    // The current column changed.
    void columnEntered(int column);
    void editingChanged(bool on);
    // The ticked rows changed (after each change; once for a bulk change).
    void selectedRowsChanged();
    // One row was ticked or unticked (not sent for bulk changes such as clearing).
    void selectedRowChanged(int row, bool selected);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class DBGridColumn;
    friend class DBGridView;
    friend class DBGridModel;
    friend class DBGridFooterBar;
    friend class DBGridDelegate;

    // A key pressed in the table, or in a cell's editor (given); true when the grid acted on it.
    bool keyPressed(QKeyEvent* event, QWidget* editor);
    // Presses a navigator button from the keyboard: false when the navigator is not shown or
    // the button is hidden or disabled.
    bool navigatorKey(NavButton button);
    void takeKeyboard(bool firstColumn);
    void leaveGrid(bool forward);
    // Moves to the cell shown before or after the current one in its row.
    bool moveAcross(int step);
    bool pressCellButton();
    bool pasteIntoCell();

    void columnChanged(DBGridColumn* column, bool headerOnly);
    void applyColumnLayout();
    // Visible columns in the order shown, and their widths shared out over the view's width.
    QList<int> shownColumns() const;
    QList<int> fittedWidths(const QList<int>& shown) const;
    bool wrapsText(int column) const;
    std::vector<int> contentWidths() const;
    void userResizedColumn(int column, int oldSize, int newSize);
    void updatePanel();
    void dataSetChanged();
    void syncCurrentFromDataSet();
    void viewCurrentChanged(int row, int column, int previousRow, int previousColumn);
    void updateRowHeight();
    void scheduleRowFit();
    void fitVisibleRows();
    void updateNavigator();
    bool navigatorAllows(NavButton button) const;
    void navigatorBeforeAction(NavButton button, bool& handled);
    void markFooterDirty();
    void updateCursorAt(const QPoint& viewportPos);
    void focusChanged(QWidget* old, QWidget* now);
    void leftForAnotherControl();
    QList<data::SortKey> sortKeys() const;
    QString textOf(int column, const QVariant& value) const;
    void pruneSelection();
    void moveTo(int row, int column);

    QPointer<data::DataSource> m_source;
    QList<QMetaObject::Connection> m_links;
    std::vector<std::unique_ptr<DBGridColumn>> m_columns;
    QList<int> m_order; // columns in the order shown
    DBGridView* m_view = nullptr;
    DBGridModel* m_model = nullptr;
    DBGridFooterBar* m_footer = nullptr;
    DBGridPanelRow* m_panel = nullptr;
    DBNavigator* m_navigator = nullptr;
    DBGridSearchPanel* m_search = nullptr;
    QLabel* m_recordCount = nullptr;
    QPointer<DBGridFindDialog> m_findDialog;

    bool m_editing = true;
    bool m_readOnly = false;
    Operations m_allowed = Operations(Operation::Insert) | Operation::Update | Operation::Delete;
    bool m_editingFromNavigator = false;
    int m_rowLines = 1;
    bool m_fitRowHeight = false;
    bool m_rowFitPending = false;
    bool m_titleSort = true;
    bool m_storesLayout = true;
    bool m_multiSelect = false;
    bool m_fitColumns = false;
    bool m_userWidths = false; // the user sized the columns (or a stored layout says so)
    mutable bool m_contentDirty = true;
    mutable std::vector<int> m_contentWidths;
    bool m_syncing = false;
    bool m_applyingLayout = false;
    int m_lastColumn = -1;

    DBGridCellParamsHandler m_cellParams;
    NavButtonHandler m_navHandler;
    FooterParamsHandler m_footerParams;
    QList<SortMark> m_sortMarks;
    QList<data::Bookmark> m_selected;

    mutable bool m_footerDirty = true;
    mutable std::vector<double> m_sums;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DBGrid::Operations)
