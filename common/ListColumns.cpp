/*
 * Builds the read-only lists that forms share: datasets that only read, grids that neither edit
 * nor insert, and the column sets for programmes, themes, documents and items. A caller creates a
 * dataset with viewDataSet, wraps it with sourceOf and shows it with viewGrid, then adds columns.
 * addItemColumns returns the text column, which addItemViewButtons decorates with buttons enabled
 * through currentRowHas. Each object is created with the given owner as its QObject parent.
 */
#include "ListColumns.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "QuestionType.h"

#include <QApplication>
#include <QStyle>

namespace listcols {

void setUpViewDataSet(data::DataSet& dataSet, const char* name, const QString& sql,
                      const Connection& on, data::DataSource* master)
{
    dataSet.setObjectName(QLatin1String(name));
    dataSet.setDatabase(on.database);
    dataSet.setTransaction(on.transaction);
    dataSet.setSelectSql(sql);
    dataSet.setReadOnly(true);
    // The master link is set only when one is given; otherwise the dataset stands alone.
    if (master)
        dataSet.setMasterSource(master);
}

data::DataSet* viewDataSet(QObject* owner, const char* name, const QString& sql,
                           const Connection& on, data::DataSource* master)
{
    // The owner deletes the dataset.
    auto* ds = new data::DataSet(owner);
    setUpViewDataSet(*ds, name, sql, on, master);
    return ds;
}

data::DataSource* sourceOf(QObject* owner, data::DataSet* dataSet, const char* name)
{
    auto* source = new data::DataSource(dataSet, owner);
    source->setObjectName(QLatin1String(name));
    return source;
}

void viewGrid(DBGrid* grid, data::DataSource* source, Parts parts)
{
    grid->setDataSource(source);
    grid->setReadOnly(true);
    // An empty set of operations means the grid offers no edit, insert or delete.
    grid->setAllowedOperations({});
    // Each part shows only when its flag is set; ListParts sets all four.
    grid->setFooterVisible(parts.testFlag(Part::Footer));
    grid->setNavigatorVisible(parts.testFlag(Part::Navigator));
    grid->setSearchPanelVisible(parts.testFlag(Part::Search));
    grid->setFitColumns(parts.testFlag(Part::Fit));
}

void addProgrammeColumns(DBGrid* grid, const QString& nameTitle, const QString& countTitle,
                         const Widths& widths)
{
    DBGridColumn& code = grid->addColumn(QStringLiteral("PROGCODE"), QStringLiteral("Код"));
    // The footer counts rows under the code column.
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(widths.code);
    grid->addColumn(QStringLiteral("PROGLEVEL"), QStringLiteral("Ур.")).setWidth(widths.level);
    // PROGNUM is present but hidden.
    grid->addColumn(QStringLiteral("PROGNUM"), QStringLiteral("Номер")).setVisible(false);
    grid->addColumn(QStringLiteral("PROGNAME"), nameTitle).setWidth(widths.name);
    grid->addColumn(QStringLiteral("QCNT"), countTitle).setWidth(widths.count);
}

void addCountedColumns(DBGrid* grid, const QString& prefix, const QString& nameTitle,
                       const Widths& widths)
{
    // With prefix "TEMA" the fields are TEMACODE, TEMALEVEL and TEMANAME.
    DBGridColumn& code = grid->addColumn(prefix + QStringLiteral("CODE"), QStringLiteral("Код"));
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(widths.code);
    grid->addColumn(prefix + QStringLiteral("LEVEL"), QStringLiteral("Ур.")).setWidth(widths.level);
    grid->addColumn(prefix + QStringLiteral("NAME"), nameTitle).setWidth(widths.name);
    // QCNT takes no prefix, and its footer sums the counts instead of counting rows.
    DBGridColumn& count = grid->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий"));
    count.setFooter(DBGridColumn::Footer::Sum);
    count.setWidth(widths.count);
}

DBGridColumn& addItemColumns(DBGrid* grid, const QString& textTitle, const ItemWidths& widths,
                             bool place)
{
    DBGridColumn& code = grid->addColumn(QStringLiteral("SYSQUESTCODE"), QStringLiteral("Код"));
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(widths.code);
    grid->addColumn(QStringLiteral("SYSQUESTLEVEL"), QStringLiteral("Ур.")).setWidth(widths.level);
    // With place set, the four hidden theme and document columns sit between the level and the
    // section.
    if (place) {
        grid->addColumn(QStringLiteral("TEMACODE"), QStringLiteral("Тема")).setVisible(false);
        grid->addColumn(QStringLiteral("TEMALEVEL"), QStringLiteral("Ур. темы")).setVisible(false);
        grid->addColumn(QStringLiteral("DOCCODE"), QStringLiteral("Документ")).setVisible(false);
        grid->addColumn(QStringLiteral("DOCLEVEL"), QStringLiteral("Ур. док.")).setVisible(false);
    }
    grid->addColumn(QStringLiteral("RAZDCODE"), QStringLiteral("Раздел")).setWidth(widths.section);
    grid->addColumn(QStringLiteral("GLAVACODE"), QStringLiteral("Глава")).setWidth(widths.chapter);
    grid->addColumn(QStringLiteral("PARACODE"), QStringLiteral("Параграф"))
        .setWidth(widths.paragraph);
    grid->addColumn(QStringLiteral("QUESTCODE"), QStringLiteral("№ п/п")).setWidth(widths.number);
    // A type width of 0 leaves the type column out entirely.
    if (widths.type > 0)
        addQuestTypeColumn(grid).setWidth(widths.type);
    DBGridColumn& text = grid->addColumn(QStringLiteral("QUESTTEXT"), textTitle);
    text.setWidth(widths.text);
    // The text column is returned so that the caller can add buttons to it.
    return text;
}

DBGridColumn& addQuestTypeColumn(DBGrid* grid)
{
    DBGridColumn& type = grid->addColumn(QStringLiteral("QUESTTYPE"), QStringLiteral("Тип ТЗ"));
    const QString choice = QStringLiteral("Выбор");
    // Names and keys correspond by position: the first name goes with the first key, and so on.
    type.setPickList(
        {choice, QStringLiteral("Послед."), QStringLiteral("Соотв."), QStringLiteral("Число")});
    QStringList keys;
    for (int key : {qtChoice, qtSequence, qtMatching, qtNumeric})
        keys << QString::number(key);
    type.setKeyList(keys);
    // A stored value that is not qtChoice itself but that readQuestionType reads as a choice has
    // no key of its own, so its cell is shown as "Выбор". Null cells are left as they are.
    type.setCellParamsHandler([choice](DBGridCellParams& p) {
        if (!p.value.isNull() && p.value.toInt() != qtChoice &&
            readQuestionType(p.value.toInt()) == qtChoice)
            p.text = choice;
    });
    return type;
}

void addItemViewButtons(DBGridColumn& text, const data::DataSetBase* items,
                        std::function<void()> showDocument, std::function<void()> showPicture)
{
    const auto add = [&text, items](const QString& hint, QStyle::StandardPixmap icon,
                                    const QString& field, std::function<void()> show) {
        DBGridCellButton& button = text.addCellButton(DBGridCellButton::Style::Glyph, hint);
        button.glyph = QApplication::style()->standardIcon(icon);
        // The handler is asked per row, and the field name is copied into the closure.
        button.enabledHandler = [items, field](int row) {
            return currentRowHas(items, row, field);
        };
        // The row is ignored because the button is enabled only in the current row.
        button.clickHandler = [show = std::move(show)](int) { show(); };
    };
    add(QStringLiteral("Посмотреть документ"), QStyle::SP_FileDialogDetailedView,
        QStringLiteral("HELPFILE"), std::move(showDocument));
    add(QStringLiteral("Посмотреть рисунок"), QStyle::SP_FileDialogContentsView,
        QStringLiteral("PICTFILE"), std::move(showPicture));
}

bool currentRowHas(const data::DataSetBase* dataSet, int row, const QString& field)
{
    // Inactive data, a negative row or any row other than the current one give false.
    if (!dataSet->active() || row < 0 || row != dataSet->currentRow())
        return false;
    const data::Field* f = dataSet->findField(field);
    // A missing field, or a value made only of blanks, gives false.
    return f && !dataSet->valueAt(row, f->index()).toString().trimmed().isEmpty();
}

} // namespace listcols
