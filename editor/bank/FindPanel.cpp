/*
 * Builds a row of four buttons and a counter label, runs item searches through a QuestSearch, and
 * steps through what a search found. setup must come first, because until it creates m_search, the
 * find and step handlers do nothing. Each search or step refreshes the label from the search's
 * counter and the arrows from its position. locateCurrent then hands the found item to the form's
 * locate callback. It reports an item that could not be reached through the message callback, and
 * then emits located.
 */
#include "FindPanel.h"

#include "Dialogs.h"
#include "ErrorBox.h"
#include "Find.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// These buttons have a fixed width and never become the auto-default button, so focus on them does
// not change what Enter presses.
QPushButton* panelButton(QWidget* panel, const char* name, const QString& text, const QString& hint,
                         int width)
{
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    b->setMinimumWidth(width);
    b->setMaximumWidth(width);
    return b;
}

} // namespace

FindPanel::FindPanel(QWidget* parent) : QWidget(parent)
{
    bPrev = panelButton(this, "bPrev", QStringLiteral("<"), QStringLiteral("Назад"), 28);
    bFind = panelButton(this, "bFind", QStringLiteral("Поиск"),
                        QStringLiteral("Глобальный поиск тестового задания"), 70);
    bNext = panelButton(this, "bNext", QStringLiteral(">"), QStringLiteral("Вперёд"), 28);
    bClear = panelButton(this, "bClear", QStringLiteral("x"),
                         QStringLiteral("Очистить строку поиска"), 28);
    lbFoundCnt = new QLabel(this);
    lbFoundCnt->setObjectName(QStringLiteral("lbFoundCnt"));
    lbFoundCnt->setMinimumWidth(80);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget* w : {static_cast<QWidget*>(bPrev), static_cast<QWidget*>(bFind),
                       static_cast<QWidget*>(bNext), static_cast<QWidget*>(bClear)})
        layout->addWidget(w);
    layout->addSpacing(6);
    layout->addWidget(lbFoundCnt);
    // Only Find starts enabled; the other buttons wait for results.
    for (QPushButton* b : {bPrev, bNext, bClear})
        b->setEnabled(false);

    connect(bFind, &QPushButton::clicked, this, &FindPanel::bFindClick);
    connect(bNext, &QPushButton::clicked, this, &FindPanel::bNextClick);
    connect(bPrev, &QPushButton::clicked, this, &FindPanel::bPrevClick);
    connect(bClear, &QPushButton::clicked, this, &FindPanel::bClearClick);

    // This is the default message for unreachable items, which setUnreachableMessage can replace
    // or set to null.
    m_unreachable = [](const bank::FoundQuest& found) { return bank::unlinkedMessage(found); };
}

void FindPanel::setup(fb::Database* database, fb::Transaction* transaction, Statements statements,
                      Locate locate)
{
    // A second call to setup drops the earlier search together with its results.
    delete m_search;
    m_search = new bank::QuestSearch(database, transaction, this);
    m_statements = std::move(statements);
    m_locate = std::move(locate);
}

void FindPanel::bFindClick()
{
    if (!m_search)
        return;
    // An empty text means no search is wanted, and the previous results then stay as they were.
    const QString text = TfmFind::Execute(window());
    if (text.isEmpty())
        return;
    // The old results leave the view before the new search runs, so a failed or empty search
    // leaves no stale counter or arrows behind.
    for (QPushButton* b : {bPrev, bNext, bClear})
        b->setEnabled(false);
    lbFoundCnt->clear();
    bank::QuestSearch::Outcome outcome;
    try {
        // Without a statements callback, the whole bank is searched; the callback is asked at
        // every search, so it follows the form's current mode.
        outcome = m_search->run(text, m_statements ? m_statements() : bank::wholeBankSearch());
    } catch (const std::exception& error) {
        dlg::showError(error, window());
        return;
    }
    if (outcome == bank::QuestSearch::Outcome::NotFound) {
        dlg::message(dlg::NoticeCaption, bank::notFoundMessage(text), dlg::Icon::Information,
                     dlg::Buttons::Ok, window());
        return;
    }
    lbFoundCnt->setText(m_search->counter());
    bClear->setEnabled(true);
    // With one hit, both arrows stay off; with three, only ">" turns on, since "<" was disabled
    // above.
    bNext->setEnabled(m_search->count() > 1);
    locateCurrent();
}

void FindPanel::bNextClick()
{
    // When next() fails, the panel stays exactly as it is.
    if (!m_search || !m_search->next())
        return;
    lbFoundCnt->setText(m_search->counter());
    bNext->setEnabled(!m_search->atLast());
    bPrev->setEnabled(true);
    locateCurrent();
}

void FindPanel::bPrevClick()
{
    if (!m_search || !m_search->prior())
        return;
    lbFoundCnt->setText(m_search->counter());
    bPrev->setEnabled(!m_search->atFirst());
    bNext->setEnabled(true);
    locateCurrent();
}

void FindPanel::bClearClick()
{
    if (m_search)
        m_search->clear();
    lbFoundCnt->clear();
    for (QPushButton* b : {bPrev, bNext, bClear})
        b->setEnabled(false);
}

void FindPanel::locateCurrent()
{
    const bank::FoundQuest found = m_search->current();
    // A message is shown only when locate exists and fails and a message callback is set, and even
    // then an empty text shows nothing.
    if (m_locate && !m_locate(found) && m_unreachable) {
        const QString text = m_unreachable(found);
        if (!text.isEmpty())
            dlg::message(dlg::NoticeCaption, text, dlg::Icon::Information, dlg::Buttons::Ok,
                         window());
    }
    // located is emitted after every attempt, whether or not the lists moved.
    emit located();
}
