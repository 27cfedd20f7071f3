/*
 * Sets up an offscreen screen of fixed size at a scale factor and checks shown windows for what a
 * user could not reach. The checks are: a frame past the screen, a layout squeezed below its
 * minimum, and buttons that are cut or covered, found by hit-testing points through the child
 * stacking. Tour walks a program's windows through drive::WhenModal, collecting misfits per window
 * class. A walk succeeds only when at least one window was looked at and none misfit. addWalks()
 * and addWalk() build the data table of a data-driven test.
 */
#include "ScreenFit.h"

#include "DBGrid.h"
#include "DbCreator.h"
#include "FormDriver.h"
#include "TestEnv.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QTemporaryFile>
#include <QWidget>

namespace screenfit {

namespace {

QString describe(const QRect& r)
{
    // Example: QRect(10, 20, 300, 40) gives "10,20 300x40".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A button of a grid's cell scrolls with its rows: it is reached by scrolling to it.
bool inItemView(const QWidget* widget)
{
    // Only parents below the window are checked, so an item view in another window does not count.
    for (const QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

// The widget shown at a point of a widget: the topmost of its shown children there, or the
// widget itself (controls that only show, transparent for the mouse, count as well).
const QWidget* shownAt(const QWidget* widget, const QPoint& p)
{
    const QObjectList& children = widget->children();
    // Children are scanned from last to first because later siblings are stacked on top.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const auto* child = qobject_cast<const QWidget*>(*it);
        // The search recurses with the point moved into the child's coordinates; hidden children
        // and separate windows are skipped.
        if (child && !child->isWindow() && child->isVisible() && child->geometry().contains(p))
            return shownAt(child, p - child->pos());
    }
    return widget;
}

// The button is what shows at each corner and at the centre of it: nothing covers it and no
// parent cuts it.
bool shownWhole(const QAbstractButton* button, const QWidget* window)
{
    // The rectangle is pulled in from the edges: an 80x24 button at 0,0 is probed from 1,1 to
    // 77,21.
    const QRect r = QRect(button->mapTo(window, QPoint()), button->size()).adjusted(1, 1, -2, -2);
    for (const QPoint& p :
         {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()}) {
        // A point outside the window gives null, which counts as not shown.
        const QWidget* found = window->rect().contains(p) ? shownAt(window, p) : nullptr;
        // A child of the button, such as its own label, still counts as the button.
        if (found != button && !button->isAncestorOf(found))
            return false;
    }
    return true;
}

} // namespace

void useScreen()
{
    const QByteArray factor = qgetenv("DODO_TEST_SCALE");
    // An unset or empty DODO_TEST_SCALE means a factor of 1.
    qputenv("QT_SCALE_FACTOR", factor.isEmpty() ? QByteArray("1") : factor);
    QJsonObject screen{{"name", "fit"},
                       {"x", 0},
                       {"y", 0},
                       {"width", ScreenPixels.width()},
                       {"height", ScreenPixels.height()},
                       {"logicalDpi", 96},
                       {"dpr", 1}};
    const QJsonObject config{{"screens", QJsonArray{screen}}, {"windowFrameMargins", true}};
    // The file is static so it stays on disk for the platform to read when the application is
    // built later.
    static QTemporaryFile file(QDir::tempPath() + QStringLiteral("/screenfit-XXXXXX.json"));
    if (!file.open())
        qFatal("screenfit: cannot write the platform's screen");
    file.write(QJsonDocument(config).toJson());
    file.flush();
    // The platform reads this only when the application object is made, which is why this must run
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
}

QString demoHome(const QString& home)
{
    // Moving the configuration and runtime folders into home keeps the program's settings off the
    // real user's.
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.toUtf8());
    const QString demo = home + QStringLiteral("/demo");
    // The lock is set up before the demo databases are created.
    testenv::ensureFirebirdLock();
    dbcreate::createDemoFolder(demo);
    return demo;
}

double scale()
{
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    // An unset or unparsable value reads as 0 and is taken as 1.0.
    return factor > 0 ? factor : 1.0;
}

QRect inScreenPixels(const QRect& rect)
{
    const double s = scale();
    // Example: at scale 1.5, the rectangle 10,10 100x50 becomes 15,15 150x75.
    return QRect(qRound(rect.x() * s), qRound(rect.y() * s), qRound(rect.width() * s),
                 qRound(rect.height() * s));
}

QStringList misfits(QWidget* window)
{
    QStringList found;
    // The frame geometry includes the window frame, so the frame too must fit on the screen.
    const QRect frame = inScreenPixels(window->frameGeometry());
    if (!QRect(QPoint(), ScreenPixels).contains(frame))
        found << QStringLiteral("the window lies at %1 (screen pixels) past the screen")
                     .arg(describe(frame));
    // The window, and each panel in it, at least as large as its layout needs.
    QList<QWidget*> panels = window->findChildren<QWidget*>();
    // The window itself is checked first, together with every panel under it.
    panels.prepend(window);
    for (const QWidget* panel : panels) {
        const QLayout* layout = panel->layout();
        // (Qt's own parts, such as a scroll bar's box in a memo made small, are its own affair.)
        if (!layout || panel->window() != window || !panel->isVisibleTo(window) ||
            inItemView(panel) || panel->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The minimum size includes the layout's margins; a panel short in either width or height
        // is reported.
        const QSize least = layout->totalMinimumSize();
        if (panel->width() < least.width() || panel->height() < least.height())
            found << QStringLiteral("%1 is %2x%3, below its layout's minimum %4x%5")
                         .arg(panel == window
                                  ? QStringLiteral("the window")
                                  : QString::fromLatin1(panel->metaObject()->className()) +
                                        QLatin1Char(' ') + panel->objectName())
                         .arg(panel->width())
                         .arg(panel->height())
                         .arg(least.width())
                         .arg(least.height());
    }
    // Buttons in other windows, hidden buttons and buttons inside item views are left out.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || !button->isVisibleTo(window) || inItemView(button))
            continue;
        if (!shownWhole(button, window))
            found << QStringLiteral("button %1 \"%2\" at %3 is cut or covered")
                         .arg(button->objectName(), button->text(),
                              describe(QRect(button->mapTo(window, QPoint()), button->size())));
    }
    return found;
}

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint()), widget->size());
}

void Tour::start()
{
    m_misfits.clear();
    m_seen = 0;
}

void Tour::look(QWidget* window)
{
    // A window is counted even when it fits; walk() needs at least one.
    ++m_seen;
    for (const QString& misfit : screenfit::misfits(window))
        m_misfits << QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(": ") +
                         misfit;
}

Tour::Look Tour::looking()
{
    // The lambda captures this, so the Tour must outlive the Look.
    return [this](QWidget* window) { look(window); };
}

void Tour::menu(const char* item, const Look& inside)
{
    // The watcher is made before the trigger so it catches the modal form the trigger opens;
    // trigger() returns only after that form closes.
    drive::WhenModal form(inside);
    auto* action = m_mainForm ? m_mainForm->findChild<QAction*>(QLatin1String(item)) : nullptr;
    if (action)
        action->trigger();
    // A missing action is also reported as having opened nothing.
    if (!action || !form.shown())
        fail(QStringLiteral("%1 opened nothing").arg(QLatin1String(item)));
}

void Tour::button(QWidget* form, const char* name, const Look& inside)
{
    drive::WhenModal opened(inside);
    drive::click(form, name);
    if (!opened.shown())
        fail(QStringLiteral("%1 opened nothing").arg(QLatin1String(name)));
}

void Tour::cellButton(QWidget* form, const char* grid, const char* field, const Look& inside)
{
    const DBGrid* g = drive::grid(form, grid);
    // For a missing grid, -1 is passed on and the other overload records the failure.
    cellButton(form, grid, g ? g->columnIndex(g->columnByField(QLatin1String(field))) : -1, inside);
}

void Tour::cellButton(QWidget* form, const char* grid, int column, const Look& inside)
{
    drive::WhenModal opened(inside);
    DBGrid* g = drive::grid(form, grid);
    // Only the first row's button is clicked.
    if (!g || !g->clickCellButton(0, column) || !opened.shown())
        fail(QStringLiteral("the cell button of %1 opened nothing").arg(QLatin1String(grid)));
}

void Tour::viewer(QWidget* window)
{
    // A viewer that is null or never exposed is reported and not looked at.
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        fail(QStringLiteral("a viewer did not come up"));
        return;
    }
    look(window);
    window->close();
}

Tour::Look Tour::press(const char* button, const Look& inside)
{
    // button is captured as a pointer, so its text must live as long as the Look.
    return [this, button, inside](QWidget* form) { this->button(form, button, inside); };
}

Tour::Look Tour::row(const char* grid, const char* field, const Look& inside)
{
    return [this, grid, field, inside](QWidget* form) { cellButton(form, grid, field, inside); };
}

bool Tour::walk(const std::function<void()>& open)
{
    start();
    open();
    // With no window looked at, the walk fails even when nothing was recorded.
    return m_misfits.isEmpty() && m_seen > 0;
}

QString Tour::report() const
{
    return m_seen > 0 ? m_misfits.join(QLatin1Char('\n')) : QStringLiteral("no window came up");
}

void addWalks()
{
    // The column's type is std::function, and every row given by addWalk() must supply that type.
    QTest::addColumn<std::function<void()>>("open");
}

void addWalk(const char* name, std::function<void()> open)
{
    QTest::newRow(name) << std::move(open);
}

} // namespace screenfit
