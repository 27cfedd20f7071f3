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

// The search panel: typing finds the text in the grid's visible columns from the current row
// on; Enter and the arrows find the next or previous match.
class DBGridSearchPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DBGridSearchPanel(DBGrid* grid);
    QLineEdit* edit() const { return m_edit; }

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
