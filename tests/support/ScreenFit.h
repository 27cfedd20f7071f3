#pragma once

#include "Application.h"
#include "DatabaseKind.h"
#include "DbCreator.h"
#include "FreshDb.h"
#include "Host.h"
#include "ScriptedResponder.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

class QWidget;

// Windows on a small screen: a suite that opens the programs' windows on one 1280 x 1024
// screen at a scale factor, and what of a window a user could not reach there.
//
// The scale factor must be set before the application is made: the suite calls useScreen()
// from its static initMain(), and CTest runs it once per scale factor (dodo_tests' SCALED
// suites, with DODO_TEST_SCALE set). Run by hand:
//     DODO_TEST_SCALE=2 build-test/tests/testing/testing_tests tst_WindowsFit
namespace screenfit {

// The screen, in its own (device) pixels.
inline constexpr QSize ScreenPixels{1280, 1024};

// Makes the offscreen platform show one screen of ScreenPixels (window frames of 2 pixels
// a side) at the scale factor DODO_TEST_SCALE names, 1 without it.
void useScreen();
// The scale factor in use.
double scale();

// The user's configuration and runtime folders moved into home, and the demo databases with
// their library made in home/demo; returns that folder.
QString demoHome(const QString& home);

// A program as its start-up builds it (its host, and its data module and main form in the
// program's globals, passed in) over the demo databases and library made in home, the boxes
// it shows answered by a scripted responder, its main form shown; freed in reverse order.
template <class ProgramHost, class Module, class MainForm> class DemoProgram
{
public:
    DemoProgram(const QString& home, const QString& title, const QList<DatabaseKind>& databases,
                Module*& module, MainForm*& mainForm)
        : m_module(module), m_mainForm(mainForm)
    {
        const QString demo = demoHome(home);
        dialogs = std::make_unique<ScriptedResponder>(true);
        setApplicationTitle(title);
        setHost(&host);
        module = new Module;
        mainForm = new MainForm;
        // DatabaseKind and the database tool's kinds number the three databases alike.
        for (DatabaseKind kind : databases)
            FreshDb::attach(host.database(kind),
                            demo + QLatin1Char('/') +
                                dbcreate::demoFileName(dbcreate::Kind(int(kind))));
        host.paths().LibIndexFile = demo + QStringLiteral("/Lib/Index.htm");
        host.paths().LibDir = demo + QStringLiteral("/Lib/");
        host.paths().TempDir = home + QLatin1Char('/');
        mainForm->show();
        shown = QTest::qWaitForWindowExposed(mainForm);
    }
    ~DemoProgram()
    {
        dialogs.reset();
        delete m_mainForm;
        m_mainForm = nullptr;
        delete m_module;
        m_module = nullptr;
        setHost(nullptr);
    }
    DemoProgram(const DemoProgram&) = delete;
    DemoProgram& operator=(const DemoProgram&) = delete;

    ProgramHost host;
    std::unique_ptr<ScriptedResponder> dialogs;
    bool shown = false; // the main form came up

private:
    Module*& m_module;
    MainForm*& m_mainForm;
};

// A window's frame in the screen's pixels, as the platform places it.
QRect inScreenPixels(const QRect& rect);

// What a user could not reach of a shown window, one line each; empty when nothing: the
// window (with its frame) lying past the screen's pixels, its layout squeezed below its
// minimum, a button shown on it that is cut or covered by another widget.
QStringList misfits(QWidget* window);

// The part of the screen a widget covers, in the screen's coordinates.
QRect onScreen(const QWidget* widget);

// A walk through a program's windows, opened as a user opens them (the modal ones through
// drive::WhenModal), that records what does not fit of each window it looks at.
class Tour
{
public:
    using Look = std::function<void(QWidget* window)>;

    // The main form whose menu the walk starts from.
    void setMainForm(QWidget* mainForm) { m_mainForm = mainForm; }
    // Starts a step: what was recorded is forgotten.
    void start();
    // Records what does not fit of a window that is shown.
    void look(QWidget* window);
    // look() as a step's last action.
    Look looking();
    // Triggers a menu item of the main form; inside runs on the modal form it opens.
    void menu(const char* item, const Look& inside);
    // Clicks a button of a form; inside runs on the modal form it opens.
    void button(QWidget* form, const char* name, const Look& inside);
    // Clicks the cell button of a grid's first row, in the column of a field (or, for a column
    // without one, of the index given); inside runs on the modal form it opens.
    void cellButton(QWidget* form, const char* grid, const char* field, const Look& inside);
    void cellButton(QWidget* form, const char* grid, int column, const Look& inside);
    // Looks at a modeless window a step brought up, and closes it.
    void viewer(QWidget* window);

    // Steps to be given as a Look: a button of the form, a cell button of its grid's first row.
    Look press(const char* button, const Look& inside);
    Look row(const char* grid, const char* field, const Look& inside);

    // Walks from the start: runs open, and answers whether every window it looked at fits;
    // report() then says what does not.
    bool walk(const std::function<void()>& open);
    QString report() const;
    // Records a failure of the walk itself.
    void fail(const QString& what) { m_misfits << what; }

    // What was recorded, one line each, naming the window's class; empty when all fit.
    const QStringList& misfits() const { return m_misfits; }
    // How many windows were looked at.
    int seen() const { return m_seen; }

private:
    QWidget* m_mainForm = nullptr;
    QStringList m_misfits;
    int m_seen = 0;
};

// The table of a suite's walks: a column "open" of the walk's steps, and one row a walk.
void addWalks();
void addWalk(const char* name, std::function<void()> open);

} // namespace screenfit
