/*
 * Wires the numeric answer panel to its navigator. Edit makes both editors writable, and Post,
 * Cancel or Refresh make them read-only again. followLevel() and lock() hide Edit and disable the
 * editors for items below the level or while the item is edited.
 */
#include "NumericAnswer.h"

#include "DBEdit.h"
#include "DBFieldLink.h"

NumericAnswer::NumericAnswer(QWidget* pnlNumber, DBNavigator* navNumber, DBEdit* edAnsNumber,
                             DBEdit* edPrec, data::DataSource* dsAnswer)
    : QObject(pnlNumber), m_nav(navNumber), m_number(edAnsNumber), m_prec(edPrec)
{
    bindDataControls(pnlNumber, dsAnswer);
    m_nav->setDataSource(dsAnswer);
    // Edit is visible until followLevel() first reports the item's level.
    m_nav->setVisibleButtons({DBNavigator::Button::Edit, DBNavigator::Button::Post,
                              DBNavigator::Button::Cancel, DBNavigator::Button::Refresh});
    m_nav->setHint(DBNavigator::Button::Edit, QStringLiteral("Редактировать запись"));
    m_nav->setHint(DBNavigator::Button::Post, QStringLiteral("Подтвердить изменения"));
    m_nav->setHint(DBNavigator::Button::Cancel, QStringLiteral("Отменить редактирование"));
    m_nav->setHint(DBNavigator::Button::Refresh, QStringLiteral("Обновить данные"));
    m_nav->setBeforeAction(
        [this](DBNavigator::Button b, bool& handled) { navNumberBeforeAction(b, handled); });
    m_nav->setOnClick([this](DBNavigator::Button b) { navNumberClick(b); });
}

void NumericAnswer::followLevel(bool below)
{
    QList<DBNavigator::Button> buttons{DBNavigator::Button::Post, DBNavigator::Button::Cancel,
                                       DBNavigator::Button::Refresh};
    // For an item below the level there is no Edit and no editor, so the answer can only be
    // refreshed.
    if (!below)
        buttons.prepend(DBNavigator::Button::Edit);
    m_nav->setVisibleButtons(buttons);
    m_number->setEnabled(!below);
    m_prec->setEnabled(!below);
}

void NumericAnswer::lock(bool locked, bool below)
{
    // Locking disables the whole navigator, so Edit cannot be reached and the editors stay
    // read-only.
    m_nav->setEnabled(!locked);
    m_number->setEnabled(!locked && !below);
    m_prec->setEnabled(!locked && !below);
}

void NumericAnswer::navNumberBeforeAction(DBNavigator::Button button, bool&)
{
    // handled is left untouched, so the navigator still performs Edit itself after the editors are
    // unlocked.
    if (button != DBNavigator::Button::Edit)
        return;
    m_number->setReadOnly(false);
    m_prec->setReadOnly(false);
    m_number->setFocus();
}

void NumericAnswer::navNumberClick(DBNavigator::Button button)
{
    // These three buttons end or discard an edit, so the editors go back to read-only.
    if (button == DBNavigator::Button::Post || button == DBNavigator::Button::Cancel ||
        button == DBNavigator::Button::Refresh) {
        m_number->setReadOnly(true);
        m_prec->setReadOnly(true);
    }
}
