#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace data {
class Field;
}
class DBGrid;

// What the grid draws in one cell. The grid fills every member, then runs its own cell
// handler and the column's; a handler may change the output members.
struct DBGridCellParams
{
    // the cell
    int row = -1;                 // 0-based row of the dataset
    int column = -1;              // index of the column in the grid's column list
    data::Field* field = nullptr; // nullptr for a column without a field of the dataset
    QVariant value;               // the stored value (null when none)
    bool currentRow = false;      // the dataset's current record
    bool editingRow = false;      // the current record while it is edited or inserted

    // what is drawn
    QString text;
    QColor background; // invalid: the grid's own colours
    QColor foreground;
    QFont font;
    Qt::Alignment alignment;
    // The mouse cursor while the pointer is over this cell.
    Qt::CursorShape cursor = Qt::ArrowCursor;
};

using DBGridCellParamsHandler = std::function<void(DBGridCellParams& params)>;

// A small button drawn at the right edge of every cell of a column.
struct DBGridCellButton
{
    enum class Style
    {
        Ellipsis, // "..."
        Glyph     // the icon given
    };
    Style style = Style::Ellipsis;
    QIcon glyph;
    QString hint;
    // Whether the button of a row (0-based) may be pressed; unset: always.
    std::function<bool(int row)> enabledHandler;
    // Runs after the grid has moved to the row of the pressed button.
    std::function<void(int row)> clickHandler;
};

// One column of a DBGrid, bound to a field of the dataset by name. A column whose field the
// dataset lacks shows the text its cell handlers give it. Changes show at once.
class DBGridColumn
{
public:
    enum class Footer
    {
        None,
        Count, // the number of records
        Sum,   // the sum of the column's values, in the column's display format
        Text   // the text given (a footer handler may change it while painting)
    };

    QString fieldName() const { return m_fieldName; }

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    int width() const { return m_width; }
    void setWidth(int pixels);
    // Unset: numbers to the right, everything else to the left.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // See DisplayFormat.h ("DD.MM.YYYY", "##.##").
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);

    // The texts offered by the cell's editor. With a key list as well, the stored value is
    // the key at the same position and the cell shows its text (a value without a key shows
    // an empty cell).
    QStringList pickList() const { return m_pickList; }
    void setPickList(const QStringList& texts);
    QStringList keyList() const { return m_keyList; }
    void setKeyList(const QStringList& keys);

    // Shows the cell as a check box: ticked while the value reads checkedValue; ticking
    // stores checkedValue, unticking uncheckedValue.
    bool isCheckBox() const { return m_checkBox; }
    void setCheckBox(const QString& checkedValue = QStringLiteral("1"),
                     const QString& uncheckedValue = QStringLiteral("0"));
    QString checkedValue() const { return m_checked; }
    QString uncheckedValue() const { return m_unchecked; }

    Footer footer() const { return m_footer; }
    QString footerText() const { return m_footerText; }
    void setFooter(Footer footer, const QString& text = QString());

    QList<DBGridCellButton>& cellButtons() { return m_buttons; }
    const QList<DBGridCellButton>& cellButtons() const { return m_buttons; }
    DBGridCellButton&
    addCellButton(DBGridCellButton::Style style = DBGridCellButton::Style::Ellipsis,
                  const QString& hint = QString());

    // Runs after the grid's own cell handler for every cell of the column.
    void setCellParamsHandler(DBGridCellParamsHandler handler);
    const DBGridCellParamsHandler& cellParamsHandler() const { return m_cellParams; }

    // Runs when an edited value of the column is about to be stored: it may change the value
    // (the text typed, or the key chosen), or store it itself and set handled.
    using UpdateDataHandler = std::function<void(QVariant& value, bool& handled)>;
    void setUpdateDataHandler(UpdateDataHandler handler) { m_updateData = std::move(handler); }
    const UpdateDataHandler& updateDataHandler() const { return m_updateData; }

private:
    friend class DBGrid;
    DBGridColumn(DBGrid* grid, const QString& fieldName, const QString& title);
    void changed(bool headerOnly = false);

    DBGrid* m_grid;
    QString m_fieldName;
    QString m_title;
    int m_width = 100;
    Qt::Alignment m_alignment;
    bool m_visible = true;
    bool m_readOnly = false;
    QString m_displayFormat;
    QStringList m_pickList;
    QStringList m_keyList;
    bool m_checkBox = false;
    QString m_checked;
    QString m_unchecked;
    Footer m_footer = Footer::None;
    QString m_footerText;
    QList<DBGridCellButton> m_buttons;
    DBGridCellParamsHandler m_cellParams;
    UpdateDataHandler m_updateData;
};
