#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class DBGrid;
struct DBGridCellParams;
namespace data {
class DataSetBase;
class Field;
} // namespace data

// The rule for rows written by an installation of a higher level (theme, document and
// programme lists): a row whose level field is below CurLevel is painted in grey text, and
// while such a row is current and not being edited the grid allows neither update nor
// delete. Insert stays allowed, since new rows take CurLevel.
//
// Made once per grid, after the grid has its data source:
//     m_levels = new LevelRule(ui->ehTemaList, QStringLiteral("TemaLevel"));
// it follows every data change of the grid's source; the form's cell handler calls paint().
class LevelRule : public QObject
{
    Q_OBJECT
public:
    LevelRule(DBGrid* grid, const QString& levelField);

    // Grey text for a cell whose row's level is below CurLevel.
    void paint(DBGridCellParams& params) const;
    // Whether the row (0-based) lies below CurLevel.
    bool belowAt(int row) const;
    // The grid's allowed operations for the current row; run on every data change.
    void update();

    // Whether a level lies below the installation's.
    static bool below(int level);
    // The system's grey text, in which rows below the installation's level are painted.
    static QColor greyText();

private:
    DBGrid* m_grid;
    QString m_levelField;
};
