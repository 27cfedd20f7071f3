/*
 * Drives forms from a test as a user would: clicking buttons, typing into grid cells and the
 * focused widget, walking the tab order, and checking that labels and line edits are shown whole.
 * WhenModal waits on a zero-interval timer for the next modal form to appear, runs an action on
 * it, and then closes it if the action left it open. Widgets are found by object name, and the
 * names of Qt's own inner widgets are skipped in favour of the nearest named parent.
 */
#include "FormDriver.h"

#include "DBGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace drive {

// Remembers the modal widget already active at construction, so that only a form shown afterwards
// triggers the action.
WhenModal::WhenModal(std::function<void(QWidget*)> action)
    : m_action(std::move(action)), m_before(QApplication::activeModalWidget())
{
    // An interval of 0 polls on every pass of the event loop, so the action runs as soon as the
    // form is up.
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

WhenModal::~WhenModal() = default;

void WhenModal::poll()
{
    QWidget* form = QApplication::activeModalWidget();
    // A form that is not yet visible is left for a later poll.
    if (!form || form == m_before || !form->isVisible())
        return;
    m_timer.stop();
    m_shown = true;
    m_formClass = QString::fromLatin1(form->metaObject()->className());
    // The action may close or delete the form; the guarded pointer then becomes null and nothing
    // more is done to it.
    QPointer<QWidget> alive(form);
    m_action(form);
    if (alive && alive->isVisible()) {
        // A dialog is rejected rather than closed, so its exec returns as it would after Cancel.
        if (auto* dialog = qobject_cast<QDialog*>(alive.data()))
            dialog->reject();
        else
            alive->close();
    }
}

DBGrid* grid(const QWidget* form, const char* name)
{
    return child<DBGrid>(form, name);
}

void click(QWidget* form, const char* button)
{
    auto* b = child<QAbstractButton>(form, button);
    if (!b)
        return;
    // A hidden or disabled button fails the test with the reason, instead of being clicked
    // silently.
    if (!b->isVisible() || !b->isEnabled()) {
        QTest::qFail(
            qPrintable(QStringLiteral("%1 cannot be clicked: %2")
                           .arg(QLatin1String(button), b->isVisible() ? QStringLiteral("disabled")
                                                                      : QStringLiteral("hidden"))),
            __FILE__, __LINE__);
        return;
    }
    b->click();
}

bool setCell(DBGrid* grid, int row, int column, const QString& text)
{
    QAbstractItemModel* model = grid->view()->model();
    const QModelIndex cell = model->index(row, column);
    // Out-of-range or read-only cells give false without changing anything.
    if (!cell.isValid() || !(model->flags(cell) & Qt::ItemIsEditable))
        return false;
    // The current index moves first, so the grid's current row is the one edited.
    grid->view()->setCurrentIndex(cell);
    return model->setData(cell, text, Qt::EditRole);
}

bool typeText(DBGrid* grid, const QString& text)
{
    QTableView* view = grid->view();
    const QModelIndex cell = view->currentIndex();
    if (!cell.isValid())
        return false;
    view->setFocus();
    // The first key opens the cell's editor, which takes the keys after it.
    for (QChar c : text) {
        QWidget* editor = view->indexWidget(cell);
        // The key code is the upper-case code point, with the character itself as the text; for
        // example, 'a' sends key A with the text "a".
        QTest::sendKeyEvent(QTest::Click, editor ? editor : view, Qt::Key(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
    }
    // True when a cell editor is still open after the last key.
    return view->indexWidget(cell) != nullptr;
}

namespace {

// A widget by its own name, or by its nearest parent's named by the form (a grid's view, a
// cell's editor): Qt's own names ("qt_scrollarea_viewport") do not count.
QString nameOf(const QWidget* w, const QWidget* form)
{
    // For example, a grid's viewport named qt_scrollarea_viewport gives the grid's name; reaching
    // the form stops the climb and gives the form's name.
    while (w && w != form &&
           (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

} // namespace

QStringList tabOrder(const QWidget* form)
{
    QStringList names;
    // Makes one lap of the focus chain; the chain is circular, so the walk ends when it comes back
    // to the form.
    for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
        // Skips widgets that Tab does not reach, widgets that pass focus to a proxy, and hidden or
        // disabled widgets.
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() ||
            !w->isVisibleTo(form) || !w->isEnabled())
            continue;
        names << nameOf(w, form);
    }
    return names;
}

void typeKeys(const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void typeCells(const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            pressKey(Qt::Key_Right);
        typeKeys(cells.at(i));
    }
}

void clickPlus(DBGrid* grid)
{
    QTest::mouseClick(grid->findChild<QToolButton*>(QStringLiteral("nbInsert")), Qt::LeftButton);
}

void clickRow(DBGrid* grid, int row)
{
    QTableView* view = grid->view();
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents(); // a refused move goes back to the row shown
}

QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? nameOf(w, w->window()) : QString();
}

QStringList tabWalk(QWidget* form, bool backwards, Qt::KeyboardModifiers modifiers, int limit)
{
    // A form that has just come up may not be the active window yet (and the offscreen
    // platform does not tell): the focus follows only then.
    form->activateWindow();
    if (!QTest::qWaitFor([form] { return form->isActiveWindow(); })) {
        QTest::qFail("the form does not become the active window", __FILE__, __LINE__);
        return {};
    }
    QPointer<QWidget> start = QApplication::focusWidget();
    // With no focus on this form, focus goes to the first widget that Tab can reach.
    if (!start || start->window() != form) {
        for (QWidget* w = form->nextInFocusChain(); w != form; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(form) &&
                w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        start = QApplication::focusWidget();
    }
    QStringList names;
    if (!start)
        return names;
    names << nameOf(start, form);
    const Qt::Key key = backwards ? Qt::Key_Backtab : Qt::Key_Tab;
    if (backwards)
        modifiers |= Qt::ShiftModifier;
    // Stops after limit presses, or when focus comes back to the start, is lost, or does not move;
    // a widget that keeps focus is listed a second time.
    for (int i = 0; i < limit; ++i) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, key, modifiers);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start)
            break;
        names << nameOf(now, form);
        if (now == before)
            break;
    }
    return names;
}

bool shownWhole(const QLabel* label)
{
    const QWidget* window = label->window();
    const QRect area(label->mapTo(window, QPoint()), label->size());
    if (!window->rect().contains(area))
        return false;
    // A wrapping label needs the height its width calls for; otherwise its size hint must fit in
    // both directions.
    if (label->wordWrap())
        return label->height() >= label->heightForWidth(label->width());
    return label->width() >= label->sizeHint().width() &&
           label->height() >= label->sizeHint().height();
}

bool shownWhole(QLineEdit* edit)
{
    const QWidget* window = edit->window();
    if (!window->rect().contains(QRect(edit->mapTo(window, QPoint()), edit->size())))
        return false;
    // The cursor is moved to the end only for the measurement and is restored afterwards.
    const int cursor = edit->cursorPosition();
    edit->end(false);
    edit->repaint(); // the edit scrolls its text to the cursor when it paints
    // With the end of the text in view, the first character is still the one at the left.
    const int first =
        edit->cursorPositionAt(QPoint(edit->contentsRect().left() + 4, edit->height() / 2));
    edit->setCursorPosition(cursor);
    edit->repaint();
    return first == 0;
}

} // namespace drive
