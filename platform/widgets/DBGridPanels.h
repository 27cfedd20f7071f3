#pragma once

#include "DBGrid.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;
class QComboBox;
class QCheckBox;

// The footer row of a DBGrid: one cell under each shown column, following the column
// widths, order and horizontal scrolling.
class DBGridFooterBar : public QWidget
{
    Q_OBJECT

public:
    explicit DBGridFooterBar(DBGrid* grid);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DBGrid* m_grid;
};

// The row below the footer: the record count, the navigator and the search panel, side by
// side from the left. It never holds the grid wider than its table needs: given less room
// than its parts want, the search panel narrows down to its minimum and then hides, the
// record count hides next, and the navigator keeps every button, narrowing them to their
// glyphs (the grid's edge cuts it only where the grid is narrower than even that).
class DBGridPanelRow : public QWidget
{
    Q_OBJECT

public:
    // The parts in the row's order; each starts hidden.
    DBGridPanelRow(QWidget* recordCount, QWidget* navigator, QWidget* search, QWidget* parent);

    // Whether the grid shows a part; a part shown gets its place while there is room for it.
    void setShown(QWidget* part, bool shown);
    bool isShown(QWidget* part) const;
    bool anyShown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QWidget* m_recordCount;
    QWidget* m_navigator;
    QWidget* m_search;
    QList<QWidget*> m_shown;
};

// The search panel: typing finds the text in the grid's visible columns from the current row
// on; Enter and the arrows find the next or previous match. Enter goes no further (it does not
// press the default button of the grid's window).
class DBGridSearchPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DBGridSearchPanel(DBGrid* grid);
    QLineEdit* edit() const { return m_edit; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(bool forward, bool fromCurrent);

    DBGrid* m_grid;
    QLineEdit* m_edit;
};

// The grid's find dialog: text, column, match, case and direction; "Найти далее" moves to
// the next matching row.
class DBGridFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DBGridFindDialog(DBGrid* grid);
    // Fills the column list from the grid's visible columns.
    void refreshColumns();
    DBGrid::FindOptions options() const;
    bool findNext();

private:
    DBGrid* m_grid;
    QLineEdit* m_text;
    QComboBox* m_column;
    QComboBox* m_match;
    QCheckBox* m_case;
    QCheckBox* m_backward;
};
