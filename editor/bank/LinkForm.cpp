/*
 * Implements the shared base of the two link forms: setLists() wires each list's grid, row
 * colouring and button, and FormCreate() opens both lists. bAddClick() and bReduceClick() take the
 * key of the current entry and ask the user to confirm. They then run the change through
 * links::runChange() and pass the outcome to showChange(), which reads the lists again and
 * positions them. The subclass supplies linkOf(), rowGrey() and updateButtons(), and
 * updateButtons() runs again after every data change of either list and after every change.
 */
#include "LinkForm.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "LevelRule.h"
#include "LinkChanges.h"
#include "ListColumns.h"
#include "ListReopen.h"
#include "Quest.h"

#include <QPushButton>

namespace {

// Shown only when a list cannot be read again after a change that was committed.
const QString ListsNotRead = QStringLiteral("Списки не обновлены.");

} // namespace

TLinkForm::TLinkForm(QWidget* owner, const QString& entry, const QString& nameField,
                     const QString& keyFields)
    : TBaseForm(owner), m_entry(entry), m_nameField(nameField), m_keyFields(keyFields)
{
    // Any way the dialog ends, both lists are closed here.
    connect(this, &QDialog::finished, this, &TLinkForm::FormClose);
}

void TLinkForm::setLists(const List& upper, const List& lower, QPushButton* bExit)
{
    m_upper = upper;
    m_lower = lower;
    for (const List& list : {upper, lower}) {
        DBGrid* grid = list.grid;
        listcols::viewGrid(grid, grid->dataSource());
        const data::DataSet* ds = list.dataSet;
        // Each grid's handler captures its own dataset, so rowGrey() is asked about the list that
        // grid shows, row by row.
        grid->setCellParamsHandler([this, ds](DBGridCellParams& p) {
            if (rowGrey(ds, p.row))
                p.foreground = LevelRule::greyText();
        });
        // Any data change in either list re-evaluates the buttons, including the reopen after a
        // change.
        connect(grid->dataSource(), &data::DataSource::dataChanged, this,
                &TLinkForm::updateButtons);
    }
    // The upper list's button removes a link and the lower list's button adds one.
    connect(upper.button, &QPushButton::clicked, this, &TLinkForm::bReduceClick);
    connect(lower.button, &QPushButton::clicked, this, &TLinkForm::bAddClick);
    connect(bExit, &QPushButton::clicked, this, &QWidget::close);
}

void TLinkForm::FormCreate()
{
    FirstActivation = true;
    m_lower.dataSet->open();
    m_upper.dataSet->open();
    updateButtons();
}

QList<DBGrid*> TLinkForm::sortedGrids() const
{
    return {m_upper.grid, m_lower.grid};
}

void TLinkForm::FormClose()
{
    m_upper.dataSet->close();
    m_lower.dataSet->close();
}

QVariantList TLinkForm::currentEntry(const data::DataSet* list) const
{
    // An empty result means nothing to act on; both click handlers return on it.
    QVariantList key;
    if (list->active() && !list->isEmpty())
        for (const QString& name : m_keyFields.split(QLatin1Char(';')))
            key << list->fieldByName(name).value();
    return key;
}

void TLinkForm::showChange(bool done, const QVariantList& upperEntry,
                           const QVariantList& lowerEntry)
{
    try {
        // After a committed change both lists are read again. After a failed one, only a list the
        // rollback closed is reopened; the other keeps its rows and cursor.
        for (const auto& [list, entry] :
             {std::pair{m_lower.dataSet, lowerEntry}, std::pair{m_upper.dataSet, upperEntry}})
            if (done || !list->active())
                reopenAt(*list, m_keyFields, entry);
    } catch (const std::exception& error) {
        // A failed change has already shown the database's message through runChange(), so a read
        // error then stays silent.
        if (done)
            dlg::showError(error, this, ListsNotRead);
    }
    updateButtons();
}

void TLinkForm::showQuests(const QVariantList& entry)
{
    // This call is modal and returns only after the item editor closes.
    TfmQuest::ExecuteAt(this);
    // Items may have been added or deleted there, so the upper list is read again for its counts
    // and put back on the entry.
    reopenAt(*m_upper.dataSet, m_keyFields, entry);
}

void TLinkForm::bAddClick()
{
    const QVariantList entry = currentEntry(m_lower.dataSet);
    if (entry.isEmpty())
        return;
    const QString name = m_lower.dataSet->fieldByName(m_nameField).asString();
    if (!dlg::ask(dlg::WarningCaption,
                  QStringLiteral("Добавить ") + m_entry + QStringLiteral(" \"") + name +
                      QStringLiteral("\"?"),
                  dlg::Icon::Question, this, dlg::DefaultButton::Positive))
        return;
    const bank::TemaDocPair link = linkOf(entry);
    // runChange() calls the lambda before it returns, so capturing link by reference holds.
    const bool done = links::runChange(this, [&] { links::addLink(link); });
    // On success the upper list lands on the added entry and the lower one on its first row. On
    // failure the lower list keeps the entry.
    showChange(done, done ? entry : QVariantList(), done ? QVariantList() : entry);
}

// The pair's items stay in the database although the warning says otherwise; they come back
// when the link is added again.
void TLinkForm::bReduceClick()
{
    const QVariantList entry = currentEntry(m_upper.dataSet);
    if (entry.isEmpty())
        return;
    // The extra stop question appears only when the pair has items (qCnt above 0). The second
    // question is asked either way.
    if (m_upper.dataSet->fieldByName(QStringLiteral("qCnt")).asInteger() > 0 &&
        !dlg::ask(dlg::WarningCaption,
                  QStringLiteral("Пара \"Тема-Документ\" содержит тестовые задания.\r\nВсе "
                                 "тестовые задания будут удалены.\r\nВсе равно убрать ") +
                      m_entry + QStringLiteral("?"),
                  dlg::Icon::Stop, this))
        return;
    const QString name = m_upper.dataSet->fieldByName(m_nameField).asString();
    if (!dlg::ask(dlg::WarningCaption,
                  QStringLiteral("Убрать ") + m_entry + QStringLiteral(" \"") + name +
                      QStringLiteral("\"?"),
                  dlg::Icon::Question, this))
        return;
    const bank::TemaDocPair link = linkOf(entry);
    const bool done = links::runChange(this, [&] { links::removeLink(link); });
    // This mirrors bAddClick(): on success the lower list lands on the removed entry, and on
    // failure the upper list keeps it.
    showChange(done, done ? QVariantList() : entry, done ? entry : QVariantList());
}
