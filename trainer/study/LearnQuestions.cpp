/*
 * Runs the question grid shared by the two training forms. The constructor makes a refresh re-read
 * one question, defers the picture body, and lays out the grid. It then binds the cell buttons,
 * the form's buttons and the dataset's scroll to the same handlers. Each scroll goes through
 * questionChanged to trackDocument and trackPicture. These enable bbLib and bbPict from the
 * current row and call the click handler when the matching box is ticked.
 */
#include "LearnQuestions.h"

#include "CurrentItemViews.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "ListColumns.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// A question again after it was read, with its picture.
const QString QuestRefreshSql = QStringLiteral(
    "Select * from Quest where SysQuestCode= :SysQuestCode AND SysQuestLevel= :SysQuestLevel");

} // namespace

TLearnQuestions::TLearnQuestions(QWidget* form, data::DataSet* quest, const Controls& controls,
                                 Order order)
    : m_form(form), m_quest(quest), m_controls(controls), m_order(order)
{
    // A refresh re-reads only the current question by its system code and level.
    quest->setRefreshSql(QuestRefreshSql);
    quest->setDeferredBlobs({QStringLiteral("PICTBODY")});

    DBGrid* grid = controls.grid;
    listcols::viewGrid(grid, grid->dataSource(), listcols::Part::Footer | listcols::Part::Fit);
    grid->setRowLines(3);
    // Each button acts only on the current row, and only when the question has what it shows.
    DBGridColumn& text =
        listcols::addItemColumns(grid, QStringLiteral("Задание"), {60, 35, 55, 50, 70, 50, 0, 500});
    listcols::addItemViewButtons(
        text, quest, [this] { bbLibClick(); }, [this] { bbPictClick(); });

    // The form is the context object, so Qt drops these connections when the form is destroyed.
    QObject::connect(controls.bbLib, &QPushButton::clicked, form, [this] { bbLibClick(); });
    QObject::connect(controls.bbPict, &QPushButton::clicked, form, [this] { bbPictClick(); });
    // This replaces any after-scroll handler already set on the dataset.
    quest->setAfterScroll([this](data::DataSetBase&) { questionChanged(); });
}

void TLearnQuestions::questionChanged()
{
    // Nothing happens while the dataset is closed; the buttons keep their last state.
    if (!m_quest->active())
        return;
    // Only the order differs between the branches; both fields are checked on every move.
    if (m_order == Order::DocumentFirst) {
        trackDocument();
        trackPicture();
    } else {
        trackPicture();
        trackDocument();
    }
}

void TLearnQuestions::trackDocument()
{
    const bool has = questionHas(m_quest->currentRow(), QStringLiteral("HELPFILE"));
    m_controls.bbLib->setEnabled(has);
    // A button is never clicked automatically while it is disabled, because has gates both the
    // enabling and the call.
    if (has && m_controls.cbLib->isChecked())
        bbLibClick();
}

void TLearnQuestions::trackPicture()
{
    const bool has = questionHas(m_quest->currentRow(), QStringLiteral("PICTFILE"));
    m_controls.bbPict->setEnabled(has);
    if (has && m_controls.cbPict->isChecked())
        bbPictClick();
}

bool TLearnQuestions::questionHas(int row, const QString& fieldName) const
{
    return listcols::currentRowHas(m_quest, row, fieldName);
}

void TLearnQuestions::bbLibClick()
{
    showCurrentItemLibRef(m_form, m_quest, false);
}

void TLearnQuestions::bbPictClick()
{
    showCurrentItemPicture(m_form, m_quest);
}
