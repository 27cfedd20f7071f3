#include "BaseFormUnit.h"
#include "DBGrid.h"
#include "DataSource.h"
#include "MemTable.h"
#include "SettingsKeeper.h"
#include "TestHost.h"
#include "TestMain.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Geometry every sample form is given before settings load, so it is also the expected result
// whenever nothing usable was stored.
const QRect kDesign(100, 80, 500, 400);

// Stands in for a data grid: keeps its layout in a child keeper named after it.
struct FakeGrid
{
    // The name is also the key of the child keeper, so its values land under "ehTest" in the
    // stored JSON, which newInstallation reads back.
    QString name = QStringLiteral("ehTest");
    int columnWidth = 64; // design value
    QString title = QStringLiteral("Тема");
    // Only restoreLayout sets this, so a test can tell whether a child keeper for the grid was
    // found at all.
    bool restored = false;

    void saveLayout(SettingsKeeper& keeper) const
    {
        keeper.setInt("ColumnWidth", columnWidth);
        keeper.setText("Title", title);
    }
    void restoreLayout(const SettingsKeeper& keeper)
    {
        // Each read falls back to the current value, so a child missing a key keeps the design
        // value for that key.
        columnWidth = keeper.intValue("ColumnWidth", columnWidth);
        title = keeper.text("Title", title);
        restored = true;
    }
};

// Records the order of its FormCreate and LoadSettings calls in steps. It stores the grid as a
// child keeper and the first pane of its splitter under index 1 through the base helpers. A ppi
// above zero stands in for the screen density.
class TfmSample : public TBaseForm
{
    Q_OBJECT

public:
    // A ppi of 0 leaves the base's density in place and an invalid minimum sets no minimum size;
    // finishCreate comes last, once the splitter the settings restore exists.
    explicit TfmSample(QWidget* owner = nullptr, int ppi = 0, QSize minimum = {})
        : TBaseForm(owner), m_ppi(ppi)
    {
        setGeometry(kDesign);
        if (minimum.isValid())
            setMinimumSize(minimum);
        auto* box = new QHBoxLayout(this);
        splitter = new QSplitter(Qt::Horizontal, this);
        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        // Only the right pane takes growth, so a restored left pane width is not spread out again
        // when the window is resized.
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        box->addWidget(splitter);
        finishCreate();
    }

    void LoadSettings(const SettingsKeeper& keeper) override
    {
        steps << "LoadSettings";
        // The base goes first, then the grid is restored only when its child was stored, so a
        // layout without "ehTest" leaves grid.restored false.
        TBaseForm::LoadSettings(keeper);
        if (keeper.hasChild(grid.name))
            grid.restoreLayout(*keeper.child(grid.name));
        // Index 1 is the one the tests read back as SplitterPosition1; splitterPosition sizes pane
        // 0 to 150 and finds 150 stored.
        restoreSplitter(keeper, 1, splitter, 0);
    }
    void SaveSettings(SettingsKeeper& keeper) override
    {
        TBaseForm::SaveSettings(keeper);
        grid.saveLayout(keeper.addChild(grid.name));
        storeSplitter(keeper, 1, splitter, 0);
    }

    QStringList steps;
    FakeGrid grid;
    QSplitter* splitter = nullptr;

protected:
    // Only records the call; newInstallation expects FormCreate before LoadSettings once the form
    // is shown.
    void FormCreate() override { steps << "FormCreate"; }
    int pixelsPerInch() const override { return m_ppi > 0 ? m_ppi : TBaseForm::pixelsPerInch(); }

private:
    int m_ppi;
};

// A form that keeps its grids and its splitter through the base alone: no override, no
// destructor of its own. The form it opened has a grid of its own.
class TfmGrids : public TBaseForm
{
    Q_OBJECT

public:
    // keptGivesWay picks how the kept pane shrinks when the window is fitted to a smaller screen,
    // which keptPaneInAFittedWindow measures both ways. Only ehKept should be stored: ehNotKept
    // opts out and ehOpened belongs to another form.
    explicit TfmGrids(QWidget* owner = nullptr, bool keptGivesWay = false) : TBaseForm(owner)
    {
        setGeometry(kDesign);
        auto* box = new QVBoxLayout(this);
        splitter = new QSplitter(Qt::Vertical, this);
        kept = new DBGrid(splitter);
        kept->setObjectName("ehKept");
        kept->addColumn("A", "A");
        auto* notKept = new DBGrid(splitter);
        notKept->setObjectName("ehNotKept");
        notKept->setStoresLayout(false);
        notKept->addColumn("A", "A");
        box->addWidget(splitter);
        // Registers the splitter with the base under index 1 and pane 0, so it is saved and
        // restored without an override.
        keepSplitter(1, splitter, 0, keptGivesWay ? PaneFit::GivesWay : PaneFit::Share);
        // A TBaseForm of its own with a grid inside; gridsAndNamedSplittersKeptByTheBase checks
        // its grid does not show up in this form's layout.
        opened = new TfmSample(this);
        auto* openedGrid = new DBGrid(opened);
        openedGrid->setObjectName("ehOpened");
        finishCreate();
    }

    QSplitter* splitter = nullptr;
    DBGrid* kept = nullptr;
    TfmSample* opened = nullptr;
};

// Two grids, each over a list of codes 1..3, with the sort marks a restored layout would
// give: descending. What the first showing did is recorded.
class TfmFirstShowing : public TBaseForm
{
    Q_OBJECT

public:
    // Each table holds codes 1 to 3 and is left on its first record, so an unsorted grid shows 1
    // in row 0. The sort mark {0, true} is the descending order the class comment names, so a
    // sorted grid shows 3. namesGrids limits sorting to the down grid, and otherwise the base's
    // kept grids are sorted.
    TfmFirstShowing(bool firstShowingWork, bool namesGrids) : m_work(firstShowingWork)
    {
        for (auto* table : {&m_down, &m_up}) {
            table->addField("Code", data::FieldType::Integer);
            table->open();
            for (int code = 1; code <= 3; ++code) {
                table->append();
                table->fieldByName("Code").setAsInteger(code);
                table->post();
            }
            table->first();
        }
        auto* box = new QVBoxLayout(this);
        for (DBGrid** grid : {&down, &up}) {
            *grid = new DBGrid(this);
            (*grid)->addColumn("Code", "Code");
            box->addWidget(*grid);
        }
        down->setObjectName("ehDown");
        up->setObjectName("ehUp");
        down->setDataSource(&m_downSource);
        up->setDataSource(&m_upSource);
        down->setSortMarks({{0, true}});
        up->setSortMarks({{0, true}});
        // With only down named, the first rows read "31"; with all kept grids, "33".
        if (namesGrids)
            m_sorted = {down};
        else
            m_sorted = keptGrids();
        finishCreate();
    }
    // The grids go before the lists they show.
    ~TfmFirstShowing() override
    {
        delete down;
        delete up;
    }

    DBGrid* down = nullptr;
    DBGrid* up = nullptr;
    int activations = 0;
    QString firstRowsAtActivation;

    static QString firstRows(const DBGrid* a, const DBGrid* b)
    {
        // Joins row 0, column 0 of both grids, for example "3" and "1" give "31".
        return a->displayText(0, 0) + b->displayText(0, 0);
    }

protected:
    // With FirstActivation off the test expects no sorting and no FormActivate call at all.
    void FormCreate() override { FirstActivation = m_work; }
    QList<DBGrid*> sortedGrids() const override { return m_sorted; }
    void FormActivate() override
    {
        ++activations;
        // Snapshot taken inside FormActivate, so the test can show that sorting had already
        // happened when the form's own work ran.
        firstRowsAtActivation = firstRows(down, up);
    }

private:
    bool m_work;
    QList<DBGrid*> m_sorted;
    data::MemTable m_down;
    data::MemTable m_up;
    // Declared after the tables, so each source is built after the table it points at and
    // destroyed before it.
    data::DataSource m_downSource{&m_down};
    data::DataSource m_upSource{&m_up};
};

// The frame the platform puts around a window.
QMargins frameMargins()
{
    // Shows a plain probe window at the design geometry and compares its frame with its client
    // area. Because QRect right() and bottom() are inclusive, outer.right() - inner.right() is the
    // width of the right border.
    QWidget probe;
    probe.setGeometry(kDesign);
    probe.show();
    if (!QTest::qWaitForWindowExposed(&probe))
        qWarning("probe not exposed");
    const QRect outer = probe.frameGeometry();
    const QRect inner = probe.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

} // namespace

class tst_BaseForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newInstallation();
    void windowState_data();
    void windowState();
    void exactSizeAtDensity_data();
    void exactSizeAtDensity();
    void keptOnScreen_data();
    void keptOnScreen();
    void fittedLayoutKeptUnlessChanged_data();
    void fittedLayoutKeptUnlessChanged();
    void keptPaneInAFittedWindow_data();
    void keptPaneInAFittedWindow();
    void gridOnlyLayout();
    void textWithCommasAndQuotesSurvives();
    void splitterPosition();
    void deletedSettingsFile();
    void unreadableLayout_data();
    void unreadableLayout();
    void unwritableSettingsFile_data();
    void unwritableSettingsFile();
    void noHostReadsAndWritesNothing();
    void savedWithOwner();
    void savedAfterExec();
    void directDeleteKeepsGridLayout();
    void gridsAndNamedSplittersKeptByTheBase();
    void firstShowingSortsAndActivatesOnce_data();
    void firstShowingSortsAndActivatesOnce();

private:
    // Opens a form, shown, as a user would see it.
    TfmSample* open(QWidget* owner = nullptr, int ppi = 0, QSize minimum = {});
    // Closes the form and lets it free itself; it is gone afterwards.
    void closeAndFree(TBaseForm* form);
    QString storedText(const QString& key = "TfmSample");
    QJsonObject stored(const QString& key = "TfmSample");
    void store(const QString& json, const QString& key = "TfmSample");

    // Replaced in every init, which also removes the previous test's folder and its settings file.
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<TestHost> m_host;
};

void tst_BaseForm::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_host.reset(new TestHost);
    // The folders of the settings file do not exist yet.
    m_host->paths().CfgFile = m_dir->filePath("user/Config/Test.cfg");
}

void tst_BaseForm::cleanup()
{
    // Destroys the host before the next init builds a new one, so no test sees another's settings
    // path.
    m_host.reset();
}

// Shows the form and waits for exposure, so geometry and splitter sizes read afterwards are the
// ones the window manager applied.
TfmSample* tst_BaseForm::open(QWidget* owner, int ppi, QSize minimum)
{
    auto* form = new TfmSample(owner, ppi, minimum);
    form->show();
    if (!QTest::qWaitForWindowExposed(form))
        qWarning("form not exposed");
    return form;
}

void tst_BaseForm::closeAndFree(TBaseForm* form)
{
    // The QPointer goes null once the form is deleted. Flushing DeferredDelete events makes the
    // deletion, and the save it triggers, happen before the test reads the file.
    QPointer<TBaseForm> global(form);
    QVERIFY(form->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(global.isNull());
}

QString tst_BaseForm::storedText(const QString& key)
{
    // Reads the raw value; an absent key gives an empty string.
    QSettings settings(m_host->paths().CfgFile, QSettings::IniFormat);
    return settings.value("FormSettings/" + key).toString();
}

QJsonObject tst_BaseForm::stored(const QString& key)
{
    // Unparsable or non-object text yields an empty object, so lookups on it return zero or empty
    // values.
    return QJsonDocument::fromJson(storedText(key).toUtf8()).object();
}

void tst_BaseForm::store(const QString& json, const QString& key)
{
    // The folders do not exist after init, so they are created before QSettings writes.
    QDir().mkpath(QFileInfo(m_host->paths().CfgFile).absolutePath());
    QSettings settings(m_host->paths().CfgFile, QSettings::IniFormat);
    settings.setValue("FormSettings/" + key, json);
}

void tst_BaseForm::newInstallation()
{
    // With nothing stored, the form keeps its design geometry and the grid is not restored. After
    // closing, the file holds exactly one key, a one-line JSON string. In it, Left/Top are the
    // frame corner and Width/Height the client size.
    TfmSample* form = open();
    QCOMPARE(form->steps, (QStringList{"FormCreate", "LoadSettings"}));
    QCOMPARE(form->geometry().size(), kDesign.size());
    QCOMPARE(form->geometry().topLeft(), kDesign.topLeft());
    QVERIFY(!form->grid.restored);
    QCOMPARE(form->SettingsKey(), QString("TfmSample"));
    const QPoint windowPos = form->pos(); // the frame's corner, where move() puts it
    closeAndFree(form);

    QSettings settings(m_host->paths().CfgFile, QSettings::IniFormat);
    QCOMPARE(settings.childGroups(), QStringList{"FormSettings"});
    QCOMPARE(settings.allKeys(), QStringList{"FormSettings/TfmSample"});
    const QString text = storedText();
    QVERIFY(!text.contains('\n'));
    const QJsonObject bounds = stored()["Bounds"].toObject();
    QCOMPARE(bounds["Left"].toInt(), windowPos.x());
    QCOMPARE(bounds["Top"].toInt(), windowPos.y());
    QCOMPARE(bounds["Width"].toInt(), kDesign.width());
    QCOMPARE(bounds["Height"].toInt(), kDesign.height());
    QCOMPARE(bounds["WindowState"].toString(), QString("wsNormal"));
    QCOMPARE(stored()["ehTest"].toObject()["ColumnWidth"].toInt(), 64);
}

void tst_BaseForm::windowState_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("reopensMaximised");
    // A minimised window is stored as wsNormal and reopens normal; only maximised is kept.
    QTest::newRow("maximised") << Qt::WindowMaximized << "wsMaximized" << true;
    QTest::newRow("minimised") << Qt::WindowMinimized << "wsNormal" << false;
    QTest::newRow("normal") << Qt::WindowNoState << "wsNormal" << false;
}

void tst_BaseForm::windowState()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(QString, stored);
    QFETCH(bool, reopensMaximised);

    TfmSample* form = open();
    form->resize(520, 410);
    form->setWindowState(state);
    // Gives the window system time to apply the state before closing.
    QTest::qWait(20);
    closeAndFree(form);
    QCOMPARE(this->stored()["Bounds"].toObject()["WindowState"].toString(), stored);
    // The size it returns to, not the size of the screen.
    QCOMPARE(this->stored()["Bounds"].toObject()["Width"].toInt(), 520);

    form = open();
    QCOMPARE(form->isMaximized(), reopensMaximised);
    // Even when maximised, the normal geometry restores to the 520 by 410 the user left.
    QCOMPARE(form->normalGeometry().size(), QSize(520, 410));
    closeAndFree(form);
}

void tst_BaseForm::exactSizeAtDensity_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<int>("storedWidth");
    QTest::addColumn<int>("storedHeight");
    // At 96 ppi sizes are stored as they are; at 144 they are turned into design pixels, 613 * 96
    // / 144 = 408.67 becomes 409 and 457 * 96 / 144 = 304.67 becomes 305.
    QTest::newRow("design density") << 96 << 613 << 457;
    QTest::newRow("150 percent") << 144 << 409 << 305; // 613 * 96 / 144 = 408.67
}

void tst_BaseForm::exactSizeAtDensity()
{
    QFETCH(int, ppi);
    QFETCH(int, storedWidth);
    QFETCH(int, storedHeight);

    TfmSample* form = open(nullptr, ppi);
    form->move(37, 51);
    form->resize(613, 457);
    closeAndFree(form);
    const QJsonObject bounds = stored()["Bounds"].toObject();
    QCOMPARE(bounds["Width"].toInt(), storedWidth);
    QCOMPARE(bounds["Height"].toInt(), storedHeight);
    QCOMPARE(bounds["Left"].toInt(), 37); // screen pixels as they are
    QCOMPARE(bounds["Top"].toInt(), 51);

    form = open(nullptr, ppi);
    QCOMPARE(form->pos(), QPoint(37, 51));
    // Back at 144 ppi, 409 * 144 / 96 = 613.5 and 305 * 1.5 = 457.5, so the restored size may be
    // one pixel off.
    if (ppi == TBaseForm::DesignPixelsPerInch) {
        QCOMPARE(form->size(), QSize(613, 457));
    } else { // within the rounding of the design pixels
        QVERIFY(qAbs(form->width() - 613) <= 1);
        QVERIFY(qAbs(form->height() - 457) <= 1);
    }
    closeAndFree(form);
}

void tst_BaseForm::keptOnScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected"); // the window with its frame, as it returns to
    // Expectations are built from the primary screen's available area and the platform frame.
    // outer is the design size with its frame, and corner is that frame pushed into the
    // bottom-right corner; the +1 makes up for right() and bottom() being inclusive. A window
    // partly off screen is pushed in, one entirely off screen goes to the corner, and one larger
    // than the area, even against its own minimum, is cut to the area. A maximised window's normal
    // geometry is kept on screen the same way.
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins m = frameMargins();
    const QSize s = kDesign.size();
    const QSize outer = s.grownBy(m);
    const QRect corner(QPoint(a.right() + 1 - outer.width(), a.bottom() + 1 - outer.height()),
                       outer);
    QTest::newRow("inside") << QRect(a.topLeft() + QPoint(10, 20), s) << "wsNormal" << QSize()
                            << QRect(a.topLeft() + QPoint(10, 20), outer);
    QTest::newRow("past right and bottom")
        << QRect(a.right() - 100, a.bottom() - 50, s.width(), s.height()) << "wsNormal" << QSize()
        << corner;
    QTest::newRow("above and left") << QRect(a.topLeft() - QPoint(300, 200), s) << "wsNormal"
                                    << QSize() << QRect(a.topLeft(), outer);
    QTest::newRow("off every screen")
        << QRect(a.bottomRight() + QPoint(3000, 2000), s) << "wsNormal" << QSize() << corner;
    QTest::newRow("larger than the screen")
        << QRect(a.left() + 50, a.top() + 40, a.width() * 2, a.height() + 100) << "wsNormal"
        << QSize() << a;
    QTest::newRow("its minimum too")
        << QRect(a.topLeft(), a.size() * 2) << "wsNormal" << a.size() + QSize(100, 50) << a;
    QTest::newRow("maximised") << QRect(a.right() - 100, a.bottom() - 50, s.width(), s.height())
                               << "wsMaximized" << QSize() << corner;
}

// A window stored on another screen or at another scale factor opens on this screen, all
// of it within reach.
void tst_BaseForm::keptOnScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QString, state);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);
    // Writes only Bounds, as an earlier session on another screen might have left them.
    store(QString(R"({"Bounds":{"Left":%1,"Top":%2,"Width":%3,"Height":%4,"WindowState":"%5"}})")
              .arg(stored.left())
              .arg(stored.top())
              .arg(stored.width())
              .arg(stored.height())
              .arg(state));
    QWidget owner;
    owner.setGeometry(kDesign);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    // Design density, so the stored pixels are taken as they are and only the screen limits change
    // them.
    TfmSample* form = open(&owner, TBaseForm::DesignPixelsPerInch, minimum);
    QCOMPARE(form->isMaximized(), state == "wsMaximized");
    // For a maximised form the size it returns to is compared, with the frame added back.
    const QRect window = form->isMaximized() ? form->normalGeometry().marginsAdded(frameMargins())
                                             : form->frameGeometry();
    QCOMPARE(window, expected);
    closeAndFree(form);
}

void tst_BaseForm::fittedLayoutKeptUnlessChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("left as fitted") << "";
    QTest::newRow("window resized") << "window";
    QTest::newRow("splitter moved") << "splitter";
}

// A window made smaller only to fit this screen (a high scale factor) reopens on a larger
// screen as it was before, its splitters too; what the user changes here is kept.
void tst_BaseForm::fittedLayoutKeptUnlessChanged()
{
    QFETCH(QString, change);
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    // Stored 300 by 200 larger than the screen, so the form has to shrink to fit.
    const QSize wanted = a.size() + QSize(300, 200);
    const int pane = a.height(); // more than the window has room for once it fits
    store(
        QString(R"({"Bounds":{"Left":%1,"Top":%2,"Width":%3,"Height":%4,"WindowState":"wsNormal"},)"
                R"("SplitterPosition1":%5})")
            .arg(a.left())
            .arg(a.top())
            .arg(wanted.width())
            .arg(wanted.height())
            .arg(pane),
        "TfmGrids");
    auto* form = new TfmGrids;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QVERIFY(form->width() <= a.width() && form->height() <= a.height());
    if (change == "window")
        form->resize(form->size() - QSize(40, 30));
    if (change == "splitter") {
        QSplitterHandle* handle = form->splitter->handle(1);
        const QPoint grip = handle->rect().center();
        // Drags the splitter handle 20 pixels up, as a user would, rather than setting sizes from
        // code.
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip - QPoint(0, 20));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(0, 20));
    }
    const QSize shown = form->size();
    const int shownPane = form->splitter->sizes().value(0);
    QVERIFY(shownPane < pane);
    closeAndFree(form);

    const QJsonObject layout = stored("TfmGrids");
    const QJsonObject bounds = layout["Bounds"].toObject();
    // Left alone or with only the splitter moved, the stored size stays the wanted one; a resize
    // by the user replaces it with the size shown.
    QCOMPARE(QSize(bounds["Width"].toInt(), bounds["Height"].toInt()),
             change == "window" ? shown : wanted);
    if (change != "splitter") {
        // Without any change the stored pane is kept as it was; after a window resize it is the
        // pane shown.
        QCOMPARE(layout["SplitterPosition1"].toInt(), change.isEmpty() ? pane : shownPane);
        return;
    }
    // A pane the user sized in the window made smaller comes back as the user left it when the
    // window is made as small again.
    form = new TfmGrids;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The wanted size is fitted to the screen the same way again, so the window comes back at the
    // size shown and the pane as the user dragged it.
    QCOMPARE(form->size(), shown);
    QVERIFY(qAbs(form->splitter->sizes().value(0) - shownPane) <= 1);
    closeAndFree(form);
}

void tst_BaseForm::keptPaneInAFittedWindow_data()
{
    QTest::addColumn<bool>("givesWay");
    QTest::newRow("its share of the window") << false;
    QTest::newRow("giving way first") << true;
}

// A window made smaller to fit the screen gives its kept pane the share of the window it had
// in the window it was to have, or, for a pane that gives way first, what is left of it after
// the whole shortfall; the pane beside it is not left with nothing, and the layout keeps the
// pane's size as it was stored.
void tst_BaseForm::keptPaneInAFittedWindow()
{
    QFETCH(bool, givesWay);
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    // For example, a 1000-pixel-high screen gives wanted 1300 and pane 1300 * 2 / 3 = 866. If the
    // form fits at 1000, Share expects qRound(866 * 1000 / 1300) = 666, and GivesWay expects 866 -
    // 300 = 566.
    const QSize wanted(a.width(), a.height() + 300);
    const int pane = wanted.height() * 2 / 3;
    store(
        QString(R"({"Bounds":{"Left":%1,"Top":%2,"Width":%3,"Height":%4},"SplitterPosition1":%5})")
            .arg(a.left())
            .arg(a.top())
            .arg(wanted.width())
            .arg(wanted.height())
            .arg(pane),
        "TfmGrids");
    auto* form = new TfmGrids(nullptr, givesWay);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const int height = form->height();
    QVERIFY(height < wanted.height());
    const int expected = givesWay ? pane - (wanted.height() - height)
                                  : qRound(double(pane) * height / wanted.height());
    QVERIFY2(qAbs(form->splitter->sizes().value(0) - expected) <= 1,
             qPrintable(
                 QStringLiteral("%1, not %2").arg(form->splitter->sizes().value(0)).arg(expected)));
    // The pane beside it has at least its own share of the window (less the form's margins).
    const int margins = height - form->splitter->height();
    // The lower pane's share of the fitted height, less margins, the handle and a pixel of
    // rounding.
    QVERIFY(form->splitter->sizes().value(1) >=
            qRound(double(wanted.height() - pane) * height / wanted.height()) - margins -
                form->splitter->handleWidth() - 1);
    closeAndFree(form);
    // Closing without a change by the user stores the pane as it was stored, not as it was shown.
    QCOMPARE(stored("TfmGrids")["SplitterPosition1"].toInt(), pane);
}

void tst_BaseForm::gridOnlyLayout()
{
    // Only the grid's child, no Bounds: the grid is restored while the window keeps its design
    // place, size and state.
    store(R"({"ehTest":{"ColumnWidth":77,"Title":"Документ"}})");
    TfmSample* form = open();
    QVERIFY(form->grid.restored);
    QCOMPARE(form->grid.columnWidth, 77);
    QCOMPARE(form->grid.title, QString("Документ"));
    QCOMPARE(form->geometry().size(), kDesign.size());
    QCOMPARE(form->geometry().topLeft(), kDesign.topLeft());
    QVERIFY(!form->isMaximized());
    closeAndFree(form);
}

void tst_BaseForm::textWithCommasAndQuotesSurvives()
{
    // Commas, quotes, semicolons, brackets, hashes, backslashes and percent signs are all
    // characters an INI value or JSON has to carry through.
    const QString title = QStringLiteral("Вопрос, \"ответ\"; a=b [x] #1 \\ 50%");
    TfmSample* form = open();
    form->grid.title = title;
    closeAndFree(form);
    // The stored value still has the JSON escape for the quotes, so the text went in as JSON
    // inside the INI value.
    QVERIFY(storedText().contains(R"(\"ответ\")"));

    form = open();
    QCOMPARE(form->grid.title, title);
    closeAndFree(form);
}

void tst_BaseForm::splitterPosition()
{
    TfmSample* form = open();
    QList<int> sizes = form->splitter->sizes();
    const int total = sizes[0] + sizes[1];
    form->splitter->setSizes({150, total - 150});
    QCOMPARE(form->splitter->sizes()[0], 150);
    closeAndFree(form);
    QCOMPARE(stored()["SplitterPosition1"].toInt(), 150);

    form = open();
    QCOMPARE(form->splitter->sizes()[0], 150);
    closeAndFree(form);
}

void tst_BaseForm::deletedSettingsFile()
{
    TfmSample* form = open();
    form->setGeometry(10, 20, 300, 200);
    form->grid.columnWidth = 99;
    closeAndFree(form);
    // Removed after a save; reopening must fall back to design values, and closing must write the
    // file again.
    QVERIFY(QFile::remove(m_host->paths().CfgFile));

    form = open();
    QCOMPARE(form->geometry().size(), kDesign.size());
    QCOMPARE(form->grid.columnWidth, 64);
    closeAndFree(form);
    QVERIFY(QFile::exists(m_host->paths().CfgFile));
    QCOMPARE(stored()["Bounds"].toObject()["Width"].toInt(), kDesign.width());
}

void tst_BaseForm::unreadableLayout_data()
{
    QTest::addColumn<QString>("json");
    // Cut-off JSON, a JSON array and members of the wrong types each leave the design geometry in
    // place and are overwritten with fresh bounds on close.
    QTest::newRow("not json") << "{\"Bounds\":{\"Left\":1,";
    QTest::newRow("not an object") << "[1,2,3]";
    QTest::newRow("wrong member types") << R"({"Bounds":{"Left":"x","Width":1.5,"Height":null}})";
}

void tst_BaseForm::unreadableLayout()
{
    QFETCH(QString, json);
    store(json);
    TfmSample* form = open();
    QCOMPARE(form->geometry().size(), kDesign.size());
    QCOMPARE(form->geometry().topLeft(), kDesign.topLeft());
    closeAndFree(form);
    QCOMPARE(stored()["Bounds"].toObject()["Width"].toInt(), kDesign.width());
}

void tst_BaseForm::unwritableSettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder in the way") << "folder";
    QTest::newRow("parent is a file") << "file";
}

void tst_BaseForm::unwritableSettingsFile()
{
    QFETCH(QString, kind);
    if (kind == "folder") {
        // A folder sits where the settings file should be.
        QVERIFY(QDir().mkpath(m_host->paths().CfgFile));
    } else {
        // A file sits where a folder of the path is needed; it closes when the block ends.
        QFile blocker(m_dir->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        m_host->paths().CfgFile = m_dir->filePath("blocker/Config/Test.cfg");
    }
    TfmSample* form = open();
    QCOMPARE(form->geometry().size(), kDesign.size());
    closeAndFree(form);
    // The form still opens at its design size, and closing leaves no settings file behind.
    QVERIFY(!QFileInfo(m_host->paths().CfgFile).isFile());
}

void tst_BaseForm::noHostReadsAndWritesNothing()
{
    const QStringList before =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // First an empty settings path, then no host at all; neither may create anything in the
    // temporary folder.
    m_host->paths().CfgFile.clear();
    closeAndFree(open());
    m_host.reset();
    closeAndFree(open());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void tst_BaseForm::savedWithOwner()
{
    auto* owner = new QWidget;
    QPointer<TfmSample> form = open(owner);
    form->resize(333, 222);
    form->grid.columnWidth = 41;
    // Deleting the owner deletes the form as its child, and bounds and the grid from the override
    // are both stored during that deletion.
    delete owner;
    QVERIFY(form.isNull());
    QCOMPARE(stored()["Bounds"].toObject()["Width"].toInt(), 333);
    QCOMPARE(stored()["ehTest"].toObject()["ColumnWidth"].toInt(), 41);
}

void tst_BaseForm::savedAfterExec()
{
    QPointer<TfmSample> form = new TfmSample;
    // Runs inside exec's own event loop, changing the form and then rejecting it to end that loop.
    QTimer::singleShot(0, form, [form] {
        form->resize(345, 234);
        form->grid.columnWidth = 42;
        form->reject();
    });
    QCOMPARE(form->exec(), int(QDialog::Rejected));
    // The form is gone once exec returns, with its layout already stored.
    QVERIFY(form.isNull());
    QCOMPARE(stored()["Bounds"].toObject()["Width"].toInt(), 345);
    QCOMPARE(stored()["ehTest"].toObject()["ColumnWidth"].toInt(), 42);
}

void tst_BaseForm::directDeleteKeepsGridLayout()
{
    TfmSample* form = open();
    form->grid.columnWidth = 55;
    closeAndFree(form);

    form = new TfmSample;
    form->resize(456, 321);
    form->grid.columnWidth = 12; // not reachable any more when TBaseForm saves
    delete form;
    QCOMPARE(stored()["Bounds"].toObject()["Width"].toInt(), 456);
    // The grid child stored at the earlier close stays as it was, while the bounds are new.
    QCOMPARE(stored()["ehTest"].toObject()["ColumnWidth"].toInt(), 55);
}

void tst_BaseForm::gridsAndNamedSplittersKeptByTheBase()
{
    auto* form = new TfmGrids;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->kept->column(0).setWidth(123);
    const int total = form->splitter->sizes().value(0) + form->splitter->sizes().value(1);
    form->splitter->setSizes({90, total - 90});
    delete form; // directly: only the base is left when it saves

    QSettings settings(m_host->paths().CfgFile, QSettings::IniFormat);
    const QJsonObject layout =
        QJsonDocument::fromJson(settings.value("FormSettings/TfmGrids").toString().toUtf8())
            .object();
    QVERIFY(layout.contains("Bounds"));
    QVERIFY(layout.contains("ehKept"));
    // Opted out through setStoresLayout(false).
    QVERIFY(!layout.contains("ehNotKept"));
    // The grid of the form it opened is not stored under this form.
    QVERIFY(!layout.contains("ehOpened"));
    QCOMPARE(layout["SplitterPosition1"].toInt(), 90);

    form = new TfmGrids;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->kept->column(0).width(), 123);
    QCOMPARE(form->splitter->sizes().value(0), 90);
    delete form;
}

void tst_BaseForm::firstShowingSortsAndActivatesOnce_data()
{
    QTest::addColumn<bool>("work");
    QTest::addColumn<bool>("namesGrids");
    QTest::addColumn<QString>("firstRows"); // first codes of both grids once shown
    QTest::addColumn<int>("activations");
    // Both grids sorted give "33", only the named down grid "31", and without first-showing work
    // nothing is sorted, "11", and FormActivate never runs.
    QTest::newRow("all kept grids") << true << false << "33" << 1;
    QTest::newRow("the grids the form names") << true << true << "31" << 1;
    QTest::newRow("no first-showing work") << false << false << "11" << 0;
}

void tst_BaseForm::firstShowingSortsAndActivatesOnce()
{
    QFETCH(bool, work);
    QFETCH(bool, namesGrids);
    QFETCH(QString, firstRows);
    QFETCH(int, activations);
    TfmFirstShowing form(work, namesGrids);
    // The form lives on the stack, so closing must not delete it.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(TfmFirstShowing::firstRows(form.down, form.up), firstRows);
    QCOMPARE(form.activations, activations);
    if (activations) // the grids were sorted before the form's own work ran
        QCOMPARE(form.firstRowsAtActivation, firstRows);

    // Shown again with other marks: nothing is sorted or run a second time.
    form.hide();
    for (DBGrid* grid : {form.down, form.up})
        grid->setSortMarks({{0, false}});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The rows stay as the first showing left them, although the marks now ask for ascending.
    QCOMPARE(TfmFirstShowing::firstRows(form.down, form.up), firstRows);
    QCOMPARE(form.activations, activations);
}

DODO_TEST_MAIN(tst_BaseForm)
#include "tst_BaseForm.moc"
