#pragma once

#include <QFlags>
#include <QString>
#include <functional>

class DBGrid;
class DBGridColumn;
class QObject;
namespace data {
class DataSet;
class DataSetBase;
class DataSource;
} // namespace data
namespace fb {
class Database;
class Transaction;
} // namespace fb

// The read-only lists of the forms: the dataset that only reads, the grid that only shows it,
// and the columns several lists share (programmes, themes and documents with their counts,
// items with their place, type and text).
namespace listcols {

// The database and transaction a list reads on.
struct Connection
{
    fb::Database* database;
    fb::Transaction* transaction;
};

// A read-only dataset named name ("dstTema") reading on, the detail of master when one is
// given.
data::DataSet* viewDataSet(QObject* owner, const char* name, const QString& sql,
                           const Connection& on, data::DataSource* master = nullptr);
// The same for a dataset the caller holds (a report's member datasets).
void setUpViewDataSet(data::DataSet& dataSet, const char* name, const QString& sql,
                      const Connection& on, data::DataSource* master = nullptr);
// The data source of a dataset, named name ("dsTema").
data::DataSource* sourceOf(QObject* owner, data::DataSet* dataSet, const char* name);

// What a read-only grid shows besides its rows.
enum class Part
{
    Footer = 0x1,    // the footer row (counts and sums)
    Navigator = 0x2, // the navigator, which only moves between the rows
    Search = 0x4,    // the search panel beside the navigator
    Fit = 0x8,       // the columns share the grid's width
};
Q_DECLARE_FLAGS(Parts, Part)
Q_DECLARE_OPERATORS_FOR_FLAGS(Parts)
// A list with its footer, navigator and search panel, its columns fitted.
inline constexpr Parts ListParts = Parts(Part::Footer) | Part::Navigator | Part::Search | Part::Fit;

// Shows source in the grid for reading only: nothing is edited, inserted or deleted from it.
// It shows the parts named and hides the others; titles sort as in every grid.
void viewGrid(DBGrid* grid, data::DataSource* source, Parts parts = ListParts);

// The design widths of a list's columns: its code, its level, its name or text, its count
// or type.
struct Widths
{
    int code;
    int level;
    int name;
    int count;
};

// "Код" (PROGCODE, counted), "Ур.", the hidden "Номер", the name under nameTitle and the
// count (QCNT) under countTitle.
void addProgrammeColumns(DBGrid* grid, const QString& nameTitle,
                         const QString& countTitle = QStringLiteral("Заданий"),
                         const Widths& widths = {60, 40, 500, 90});

// "Код" (<prefix>CODE, counted), "Ур." (<prefix>LEVEL), the name (<prefix>NAME) under
// nameTitle and "Заданий" (QCNT, summed); prefix is "TEMA" or "DOC".
void addCountedColumns(DBGrid* grid, const QString& prefix, const QString& nameTitle,
                       const Widths& widths = {50, 40, 250, 60});

// The design widths of an item list's columns.
struct ItemWidths
{
    int code;
    int level;
    int section;
    int chapter;
    int paragraph;
    int number;
    int type; // 0: the list has no type column
    int text;
};

// The columns of a list of items: "Код" (SYSQUESTCODE, counted), "Ур.", with place the hidden
// theme and document columns, "Раздел", "Глава", "Параграф", "№ п/п", "Тип ТЗ" (unless its
// width is 0) and the text (QUESTTEXT) under textTitle. Returns the text column.
DBGridColumn& addItemColumns(DBGrid* grid, const QString& textTitle, const ItemWidths& widths,
                             bool place = false);

// "Тип ТЗ" (QUESTTYPE) by name: "Выбор", "Послед.", "Соотв.", "Число" for the four types; an
// item stored with 0 is a choice item as well.
DBGridColumn& addQuestTypeColumn(DBGrid* grid);

// The two buttons of an item's text: "Посмотреть документ" (its library reference, HELPFILE)
// and "Посмотреть рисунок" (its picture, PICTFILE), each pressed only in the current row of
// items and only when the item has one.
void addItemViewButtons(DBGridColumn& text, const data::DataSetBase* items,
                        std::function<void()> showDocument, std::function<void()> showPicture);

// Whether row is the current row of dataSet and its field holds more than blanks.
bool currentRowHas(const data::DataSetBase* dataSet, int row, const QString& field);

} // namespace listcols
