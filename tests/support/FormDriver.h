#pragma once

#include "ScriptedResponder.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

class DBGrid;
class QLabel;
class QLineEdit;

// Drives the forms of a suite as a user would. A form shown modally (exec(), pick()) runs
// its own event loop, so what the user does on it is set up before the step that opens it:
//
//     drive::WhenModal picker([](QWidget* form) {
//         QVERIFY(drive::grid(form, "ehFirm")->dataSet()->locate("FIRMCODE", 2));
//         drive::click(form, "bSelect");
//     });
//     QVERIFY(grid->clickCellButton(row, ColFirm)); // opens the firm list modally
//     QVERIFY(picker.shown());
//
// The boxes the forms show are answered by a ScriptedResponder (answer(), answers()): the
// answer to the next box is scripted before the step that shows it.
namespace drive {

// Runs an action once on the next modal form that comes up after it is made (not the one
// modal now, when there is one); a form the action leaves open is closed afterwards, so the
// step that opened it returns. It waits for the form from within the event loops that run
// meanwhile and stops waiting when destroyed.
class WhenModal
{
public:
    explicit WhenModal(std::function<void(QWidget* form)> action);
    ~WhenModal();
    WhenModal(const WhenModal&) = delete;
    WhenModal& operator=(const WhenModal&) = delete;

    // The form came up and the action ran.
    bool shown() const { return m_shown; }
    // The class of the form (its meta-object's name).
    QString formClass() const { return m_formClass; }

private:
    void poll();

    std::function<void(QWidget*)> m_action;
    QPointer<QWidget> m_before;
    QTimer m_timer;
    bool m_shown = false;
    QString m_formClass;
};

// A child of the form by object name; fails the running test when there is none.
template <class T> T* child(const QWidget* form, const char* name)
{
    T* found = form ? form->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no %1 on the form").arg(QLatin1String(name))),
                     __FILE__, __LINE__);
    return found;
}

DBGrid* grid(const QWidget* form, const char* name);

// Clicks a button of the form; a user can click it only while it is visible and enabled,
// and the running test fails when it is not.
void click(QWidget* form, const char* button);

// Types text into a cell of the grid and leaves the cell, as a user does; false when the
// grid does not take it (editing off, a read-only column, a value of the wrong type).
bool setCell(DBGrid* grid, int row, int column, const QString& text);

// Types text at the grid's current cell, key by key, as a user does; the value stays in the
// cell's editor until the cell is left (a navigator button, another cell). False when no
// editor took it (editing off, a read-only column).
bool typeText(DBGrid* grid, const QString& text);

// The widgets Tab visits on the form, in order from the form's start, by object name: those
// that take focus by Tab, are shown and enabled; a widget without a name of its own (a grid's
// view) goes by its nearest named parent's.
QStringList tabOrder(const QWidget* form);

// Keys where the focus is, QApplication::focusWidget(), as a user's go: text typed key by key
// (the first key typed into a grid's cell opens the cell's editor, which takes the keys after
// it), and one key pressed.
void typeKeys(const QString& text);
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types the texts into the current cell and the cells to its right, one after another (Right
// at a text's end goes on to the next cell; "" passes a cell).
void typeCells(const QStringList& cells);
// Clicks the navigator's "+" of a grid with the mouse, which leaves the focus where it is
// until the grid takes it.
void clickPlus(DBGrid* grid);
// Clicks a row of a grid with the mouse, as a user moves to it.
void clickRow(DBGrid* grid, int row);
// The widget that has the focus, by object name as tabOrder() gives it; empty when none has.
QString focusName();

// The widgets the focus visits when the user presses Tab again and again on the form, by
// object name as tabOrder() gives them: each press goes to QApplication::focusWidget() (Shift+Tab
// with backwards, with the modifiers added, say Ctrl). The first name is the widget that has the
// focus at the start, the form's first in the tab order when none of its widgets has it. The walk
// stops when the focus is back where it started, when a press leaves it on the widget it was on
// (the last name is then that widget), or after `limit` presses.
QStringList tabWalk(QWidget* form, bool backwards = false,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier, int limit = 200);

// Whether a label shows all its text, as a user sees it: it lies within its window and is as
// wide (one line) or as high (wrapped) as its text needs.
bool shownWhole(const QLabel* label);
// The same for a line edit: it lies within its window and shows its text without scrolling
// it (its cursor is moved to the end to see whether the text scrolls, then put back).
bool shownWhole(QLineEdit* edit);

} // namespace drive
