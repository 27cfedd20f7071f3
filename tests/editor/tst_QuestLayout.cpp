// The layout of the test-item editor as a user meets it: the first opening without a stored
// layout, the matching codes within the answer grids, and splitter panes dragged narrow and
// found again after reopening.
#include "DBGrid.h"
#include "DataSet.h"
#include "EditorDataModule.h"
#include "EditorHost.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "Quest.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The rows a grid shows whole.
int wholeRows(DBGrid* grid)
{
    QTableView* view = grid->view();
    int rows = 0;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->rowViewportPosition(r) >= 0 &&
            view->rowViewportPosition(r) + view->rowHeight(r) <= view->viewport()->height())
            ++rows;
    return rows;
}

// Drags the handle before pane `pane` of a splitter by `distance` pixels, as a user does.
void dragHandle(QSplitter* splitter, int pane, int distance)
{
    QWidget* handle = splitter->handle(pane);
    const QPoint from = handle->rect().center();
    const QPoint to = splitter->orientation() == Qt::Horizontal ? from + QPoint(distance, 0)
                                                                : from + QPoint(0, distance);
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

} // namespace

class TestQuestLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpeningGivesTheItemsRoom();
    void matchingCodesLieInView();
    void narrowPanesComeBack();
    void numericAnswerOffTheEdge();

private:
    FreshDb m_fresh;
    std::unique_ptr<QTemporaryDir> m_files; // the user's settings file, one per test
    QString m_path;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<EditorHost> m_host;
    std::unique_ptr<ScriptedResponder> m_dialogs;
    QPointer<TfmQuest> m_form;

    void openEditor()
    {
        m_form = new TfmQuest(nullptr);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }
    void closeEditor()
    {
        m_form->close();
        QTRY_VERIFY(!m_form);
    }
    QSplitter* splitter(const char* name) { return m_form->findChild<QSplitter*>(name); }
    // Makes the matching item current, so that its two grids show.
    void showMatchingItem()
    {
        QVERIFY(m_form->dstQuest->locate(QStringLiteral("SYSQUESTCODE"), 12));
        QTRY_VERIFY(drive::grid(m_form, "ehAnsAssociative")->isVisible());
    }
};

void TestQuestLayout::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    QStringList rows = {
        "insert into Tema values (1, 1, 'Электробезопасность')",
        "insert into Tema values (2, 1, 'Пожарная безопасность')",
        "insert into Tema values (3, 1, 'Охрана труда')",
        "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Правила по охране труда "
        "при эксплуатации электроустановок')",
        "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Инструкция')",
        "insert into TemaDoc values (1, 1, 1, 1)",
        "insert into TemaDoc values (1, 1, 2, 1)",
    };
    for (int code = 10; code < 18; ++code)
        rows << QStringLiteral("insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, "
                               "TemaLevel, DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, "
                               "QuestCode, QuestType, QuestText) values (%1, 1, 1, 1, 1, 1, 1, "
                               "1, 1, %1, %2, 'Задание %1')")
                    .arg(code)
                    .arg(code == 12   ? 3
                         : code == 13 ? 4
                                      : 1);
    // A matching item whose codes are long numbers.
    rows << "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, "
            "AnsType) values (12, 1, 1, 'Лёгкий несчастный случай', 123456, 1)"
         << "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct, "
            "AnsType) values (12, 1, 2, 'В течение трёх календарных дней со дня несчастного "
            "случая', 123456, 2)";
    testenv::execute(m_path, rows);
    m_dm = openEditorDataModule(m_path);
    m_host = std::make_unique<EditorHost>();
    setHost(m_host.get());
    dmPaths().CfgFile = m_files->filePath(QStringLiteral("user/RiduZuzuvu.cfg"));
    CurLevel = 1;
    GotoCurTema = GotoCurDoc = false;
    m_dialogs = std::make_unique<ScriptedResponder>(true);
}

void TestQuestLayout::cleanup()
{
    delete m_form;
    m_dialogs.reset();
    setHost(nullptr);
    m_host.reset();
    m_dm.reset();
    dmPaths() = HostPaths();
}

// Without a stored layout the item grid has room for five rows of three lines, the theme and
// document grids show their first rows whole, and the answers take what is left.
void TestQuestLayout::firstOpeningGivesTheItemsRoom()
{
    openEditor();
    // The test screen is 800 px wide: the form keeps its design height only.
    QCOMPARE(m_form->height(), 768);
    DBGrid* items = drive::grid(m_form, "ehQuestList");
    QTRY_VERIFY(items->view()->viewport()->height() >=
                5 * items->view()->verticalHeader()->defaultSectionSize());
    QTRY_COMPARE(wholeRows(drive::grid(m_form, "ehTemaList")), 3);
    QCOMPARE(wholeRows(drive::grid(m_form, "ehDocList")), 2);
    DBGrid* answers = drive::grid(m_form, "ehAnswerList");
    QVERIFY(answers->isVisible());
    QVERIFY(answers->height() >= items->height() / 2);
}

// The matching codes stand inside the visible part of both grids, not beyond their edge, also
// after a session that never showed them.
void TestQuestLayout::matchingCodesLieInView()
{
    openEditor();
    closeEditor();
    openEditor();
    showMatchingItem();
    // The association grid's design width, shared with the form made narrower to fit the screen.
    QVERIFY(qAbs(splitter("Splitter5")->sizes().at(1) - qRound(412.0 * m_form->width() / 1024)) <=
            1);
    for (const char* name : {"ehAnsStatement", "ehAnsAssociative"}) {
        DBGrid* grid = drive::grid(m_form, name);
        const int code = grid->columnIndex(grid->columnByField(QStringLiteral("CORRECT")));
        QHeaderView* h = grid->view()->horizontalHeader();
        QVERIFY2(h->sectionViewportPosition(code) + h->sectionSize(code) <=
                     grid->view()->viewport()->width(),
                 name);
        QVERIFY2(h->sectionSize(code) >= grid->view()->fontMetrics().horizontalAdvance("123456"),
                 name);
    }
}

// The theme list and the association grid dragged to 200 pixels keep that width, and have it
// again when the editor is opened the next times, also after a session that never showed the
// association grid.
void TestQuestLayout::narrowPanesComeBack()
{
    openEditor();
    showMatchingItem();
    dragHandle(splitter("Splitter1"), 1, 200 - splitter("Splitter1")->sizes().at(0));
    QCOMPARE(splitter("Splitter1")->sizes().at(0), 200);
    dragHandle(splitter("Splitter5"), 1, splitter("Splitter5")->sizes().at(1) - 200);
    QCOMPARE(splitter("Splitter5")->sizes().at(1), 200);
    closeEditor();

    openEditor();
    QCOMPARE(splitter("Splitter1")->sizes().at(0), 200);
    QCOMPARE(drive::grid(m_form, "ehTemaList")->width(), 200);
    closeEditor();

    openEditor();
    showMatchingItem();
    QCOMPARE(splitter("Splitter5")->sizes().at(1), 200);
    QCOMPARE(drive::grid(m_form, "ehAnsAssociative")->width(), 200);
}

// The numeric answer's labels and fields keep off the form's edge.
void TestQuestLayout::numericAnswerOffTheEdge()
{
    openEditor();
    QVERIFY(m_form->dstQuest->locate(QStringLiteral("SYSQUESTCODE"), 13));
    QWidget* panel = m_form->findChild<QWidget*>("pnlNumber");
    QTRY_VERIFY(panel->isVisible());
    for (const char* name : {"lbAnsNumber", "lbPrec", "navNumber"}) {
        const QWidget* control = panel->findChild<QWidget*>(name);
        QVERIFY2(control->mapTo(m_form, QPoint(0, 0)).x() >= 4, name);
    }
}

DODO_TEST_MAIN(TestQuestLayout)
#include "tst_QuestLayout.moc"
