#pragma once

#include "DataSource.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QToolButton;

// A row of record buttons over a data source: first, prior, next, last, insert, delete, edit,
// post, cancel and refresh, named "nbFirst", "nbPrior" ... "nbRefresh". All of them show
// unless visible buttons are chosen; each has a hint (its tool tip). Narrower than it asks
// for, the row narrows its buttons down to their glyphs (its minimum size). The buttons take
// the focus by Tab, not by a click (which leaves the keyboard where the user works), unless
// they are no tab stops (a grid's navigator, whose keys the grid gives).
//
// The dataset's state enables them: the moves where there is a record to move to; Insert on a
// writable dataset, and on a detail only while its master has a current record; Edit there
// while no record is edited (on an empty dataset it appends one, as Insert does); Delete there
// on a record; Post and Cancel while a record is edited or inserted; Refresh on
// an open dataset. A button filter may take more away (as the grid's allowed operations do).
//
// A click, by the mouse or click(), on a shown and enabled button of an enabled navigator runs
// the before-action hook, which may stop the action by setting handled (or by
// data::abortOperation()); then the action: the move, insert(), remove(), edit(), post()
// (cancel() of a new record nobody typed into, which is not stored), cancel(), or refresh() of
// a DataSet (other datasets end their edit); then, when the action went through, the click
// hook. An error on the way is shown in a message box ("Ошибка").
class DBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum class Button
    {
        First,
        Prior,
        Next,
        Last,
        Insert,
        Delete,
        Edit,
        Post,
        Cancel,
        Refresh
    };
    Q_ENUM(Button)

    using BeforeActionHandler = std::function<void(Button button, bool& handled)>;
    using ClickHandler = std::function<void(Button button)>;
    using ButtonFilter = std::function<bool(Button button)>;

    explicit DBNavigator(QWidget* parent = nullptr);

    data::DataSource* dataSource() const { return m_source; }
    void setDataSource(data::DataSource* source);

    static QList<Button> allButtons();
    QList<Button> visibleButtons() const { return m_visible; }
    void setVisibleButtons(const QList<Button>& buttons);
    QString hint(Button button) const;
    void setHint(Button button, const QString& hint);
    QToolButton* button(Button button) const { return m_buttons.value(button); }
    void setTabStops(bool on);

    void setBeforeAction(BeforeActionHandler handler) { m_beforeAction = std::move(handler); }
    void setOnClick(ClickHandler handler) { m_onClick = std::move(handler); }
    // Enabled buttons stay enabled only where the filter agrees; call updateButtons() when
    // what it decides by changes.
    void setButtonFilter(ButtonFilter filter);

    // Whether the button is shown and the dataset's state (and the filter) allow it.
    bool buttonEnabled(Button button) const;
    // Presses the button as a mouse click does; nothing when it is hidden or disabled.
    void click(Button button);
    void updateButtons();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool runAction(Button button);
    // Given less room than it asks for, the row keeps every button whole, each as narrow as
    // its glyph allows.
    void setCompactWidths();

    QPointer<data::DataSource> m_source;
    QList<QMetaObject::Connection> m_links;
    QHash<Button, QToolButton*> m_buttons;
    QList<Button> m_visible;
    BeforeActionHandler m_beforeAction;
    ClickHandler m_onClick;
    ButtonFilter m_filter;
};

inline size_t qHash(DBNavigator::Button button, size_t seed = 0)
{
    return ::qHash(int(button), seed);
}
