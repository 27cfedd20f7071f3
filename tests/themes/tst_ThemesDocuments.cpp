// The theme and document lists of the content program and the forms of their links, driven
// through the main menu on a fresh question bank with scripted boxes; rows are read over a
// connection of their own.
#include "../mainform/MainFixture.h"
#include "TestMain.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DocList.h"
#include "DocMove.h"
#include "FormDriver.h"
#include "Quest.h"
#include "QuestGoto.h"
#include "SqlRows.h"
#include "TemaDoc.h"
#include "TemaList.h"
#include "TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QPushButton>
#include <QTest>

using dbcreate::Kind;
using dlg::Answer;
using Nav = DBGrid::NavButton;

namespace {

// This builds the insert for one item; its address is RazdCode.GlavaCode.ParaCode, with the last
// two fixed at 1, and number is QuestCode. For example, quest(102, 1, 1, 1, 2) is item 102 of
// theme 1 and document 1, at 1.1.1 with number 2. Both levels are 1.
QString quest(int code, int tema, int doc, int razd, int number)
{
    return QStringLiteral("insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel,"
                          " DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode)"
                          " values (%1, 1, %2, 1, %3, 1, %4, 1, 1, %5)")
        .arg(code)
        .arg(tema)
        .arg(doc)
        .arg(razd)
        .arg(number);
}

// Theme 1 holds documents 1 and 2; document 1 has four items there, two of them sharing
// address 1.1.1 and number 2. Theme 2 is not linked to document 1 but still holds two of
// its items (left from an earlier link). Theme 3 and document 3 are of level 2.
const QStringList Fixture = {
    "insert into Tema values (1, 1, 'Охрана труда')",
    "insert into Tema values (2, 1, 'Пожарная безопасность')",
    "insert into Tema values (3, 2, 'Электробезопасность')",
    "insert into Doc values (1, 1, 'Инструкция', 'ot/instr_ot.htm')",
    "insert into Doc values (2, 1, 'Правила', null)",
    "insert into Doc values (3, 2, 'Памятка', null)",
    "insert into TemaDoc values (1, 1, 1, 1)",
    "insert into TemaDoc values (1, 1, 2, 1)",
    quest(101, 1, 1, 1, 1),
    quest(102, 1, 1, 1, 2),
    quest(103, 1, 1, 1, 2),
    quest(104, 1, 1, 2, 1),
    quest(201, 2, 1, 1, 2),
    quest(202, 2, 1, 1, 5),
    "insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, Correct) values "
    "(102, 1, 1, 'Ответ', 1)",
    "insert into Programm values (1, 1, 1, 'Программа')",
    "insert into QuestProg values (1, 1, 103, 1)",
    "set generator GN_TEMACODE to 10",
    "set generator GN_DOCCODE to 10"};

} // namespace

class TestThemesDocuments : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    // This is the path of the fresh question bank; testenv opens it on its own to write rows and
    // to read them, apart from the program's datasets.
    QString m_path;

    // Menu commands are looked up on fmMain by object name, for example "nBTZTema".
    QAction* item(const char* name) { return fmMain->findChild<QAction*>(QLatin1String(name)); }
    // Each row comes back as its columns joined by '/', for example "1/2" for TemaCode 1 and
    // DocCode 2.
    QStringList rows(const char* sql) { return testenv::selectRows(m_path, QLatin1String(sql)); }
    static bool enabled(QWidget* form, const char* name)
    {
        return drive::child<QPushButton>(form, name)->isEnabled();
    }

    // Opens the theme (document) list from the menu and runs action on it.
    void onList(const char* command, const std::function<void(QWidget*)>& action)
    {
        // The watcher is made before trigger, so it can catch the modal list as it opens and run
        // action inside it.
        drive::WhenModal list(action);
        item(command)->trigger();
        QVERIFY(list.shown());
    }
    // From the document list, opens the themes of document code (level 1 unless given).
    void onDocMove(int code, const std::function<void(QWidget*)>& action, int level = 1)
    {
        onList("nBTZDocument", [&](QWidget* list) {
            DBGrid* grid = drive::grid(list, "ehDocList");
            QVERIFY(grid->dataSet()->locate("DocCode;DocLevel", {code, level}));
            drive::WhenModal form(action);
            // The cell button of the current row in the themes column opens the document's theme
            // form, and the inner watcher hands that form to action.
            QVERIFY(grid->clickCellButton(grid->currentRow(), TfmDocList::ColTemas));
            QVERIFY(form.shown());
        });
    }
    // This works like onDocMove from the theme list, but always on level 1 and through the
    // documents column.
    void onTemaDoc(int code, const std::function<void(QWidget*)>& action)
    {
        onList("nBTZTema", [&](QWidget* list) {
            DBGrid* grid = drive::grid(list, "ehTemaList");
            QVERIFY(grid->dataSet()->locate("TemaCode;TemaLevel", {code, 1}));
            drive::WhenModal form(action);
            QVERIFY(grid->clickCellButton(grid->currentRow(), TfmTemaList::ColDocs));
            QVERIFY(form.shown());
        });
    }

private slots:
    void init()
    {
        f = std::make_unique<MainFixture>();
        m_path = f->fresh.create(Kind::Btz);
        // The fixture rows go in before the program is pointed at the file.
        testenv::execute(m_path, Fixture);
        dm->DB_BTZ->setDatabaseName(m_path);
        // The responder answers any box that the database check raises while it is alive.
        ScriptedResponder quiet;
        QVERIFY(fmMain->CheckDB(DatabaseKind::QuestionBank));
        // Tests default to a user of level 2, and those that edit level-1 rows set CurLevel back
        // to 1.
        CurLevel = 2;
        // Both flags start false, so moveDocument can see that opening the move form sets them and
        // addAndRemoveLinks can see that its editor leaves them clear.
        GotoCurTema = GotoCurDoc = false;
    }
    void cleanup() { f.reset(); }

    void levelRule_data();
    void levelRule();
    void themeCountsFreshAfterItsDocuments();
    void fileChoice_data();
    void fileChoice();
    void addAndRemoveLinks();
    void docMoveButtons_data();
    void docMoveButtons();
    void moveDocument_data();
    void moveDocument();
    void moveWithTheConnectionLost();
};

// Each row names the menu command, its grid, the table whose Code/Level fields it shows and the
// grid's name column.
void TestThemesDocuments::levelRule_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("nameColumn");
    QTest::newRow("themes") << "nBTZTema"
                            << "ehTemaList"
                            << "Tema" << int(TfmTemaList::ColName);
    QTest::newRow("documents") << "nBTZDocument"
                               << "ehDocList"
                               << "Doc" << int(TfmDocList::ColName);
}

// Under CurLevel 2 a level-1 row is grey and can be neither changed nor deleted; a level-2
// row can; Insert appends a row of level 2; the current code and level follow the grid.
void TestThemesDocuments::levelRule()
{
    QFETCH(QString, command);
    QFETCH(QString, gridName);
    QFETCH(QString, table);
    QFETCH(int, nameColumn);
    ScriptedResponder dialogs(true);
    // The key fields are built from the table name, for example "Tema" gives TemaCode and
    // TemaLevel.
    const QString code = table + QStringLiteral("Code");
    const QString level = table + QStringLiteral("Level");
    // This binds to the global that follows the current row of this table's grid.
    int& curCode = table == "Tema" ? CurTemaCode : CurDocCode;
    int& curLevel = table == "Tema" ? CurTemaLevel : CurDocLevel;
    // A row below the user's level is expected to be painted in the palette's disabled text
    // colour.
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    onList(command.toLatin1().constData(), [&](QWidget* list) {
        DBGrid* grid = drive::grid(list, gridName.toLatin1().constData());
        data::DataSetBase* ds = grid->dataSet();
        // Row (2, 1) has level 1, below CurLevel 2, so only Insert is expected to stay allowed.
        QVERIFY(ds->locate(code + ';' + level, {2, 1}));
        QCOMPARE(curCode, 2);
        QCOMPARE(curLevel, 1);
        QCOMPARE(grid->cellParams(ds->currentRow(), nameColumn).foreground, grey);
        QCOMPARE(grid->allowedOperations(), DBGrid::Operations(DBGrid::Operation::Insert));
        QVERIFY(!grid->navigatorButtonEnabled(Nav::Edit));
        QVERIFY(!grid->navigatorButtonEnabled(Nav::Delete));
        QVERIFY(!grid->cellEditable(ds->currentRow(), nameColumn));

        // Row (3, 2) has the user's own level, so it is not grey and may be deleted.
        QVERIFY(ds->locate(code + ';' + level, {3, 2}));
        QCOMPARE(curLevel, 2);
        QVERIFY(grid->cellParams(ds->currentRow(), nameColumn).foreground != grey);
        QVERIFY(grid->navigatorButtonEnabled(Nav::Delete));
        // The grid moves to the first row before Insert, to show that the new row is appended at
        // the end and not at the current position.
        QVERIFY(ds->locate(code + ';' + level, {1, 1}));

        grid->clickNavigatorButton(Nav::Insert);
        QCOMPARE(ds->recNo(), ds->recordCount());
        // Typing goes into the name: the cursor leaves the read-only code.
        QCOMPARE(grid->currentColumn(), nameColumn);
        QVERIFY(drive::typeText(grid, QStringLiteral("Новая")));
        grid->clickNavigatorButton(Nav::Post);
        // Code 11 comes from the generator that the fixture sets to 10, and level 2 is the user's
        // CurLevel.
        QCOMPARE(curCode, 11);
        QCOMPARE(curLevel, 2);
    });
    // A read over the separate connection proves that Post wrote the row, and the read-back is
    // "11/2/Новая".
    QCOMPARE(testenv::selectRows(m_path, QStringLiteral("select %1Code, %1Level, %1Name from %1 "
                                                        "where %1Code = 11")
                                             .arg(table)),
             QStringList({"11/2/Новая"}));
    // Once the list closes, neither the theme nor the document dataset is left open.
    QVERIFY(!dm->dstTema->active() && !dm->dstDoc->active());
}

// Items written while the theme's documents were open show in the theme list's counts.
void TestThemesDocuments::themeCountsFreshAfterItsDocuments()
{
    ScriptedResponder dialogs(true);
    onList("nBTZTema", [&](QWidget* list) {
        DBGrid* grid = drive::grid(list, "ehTemaList");
        QVERIFY(grid->dataSet()->locate("TemaCode;TemaLevel", {1, 1}));
        // The footer counts the items of every listed theme: theme 1 has items 101–104 and theme 2
        // has 201 and 202, so it shows 6.
        QCOMPARE(grid->footerText(TfmTemaList::ColQuests), QStringLiteral("6"));
        drive::WhenModal docs([&](QWidget* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Документы, входящие в тему"));
            // Item 105 is written for theme 1 over the separate connection while the form is open,
            // so the list can only show it by reading again.
            testenv::execute(m_path, quest(105, 1, 2, 1, 1));
        });
        QVERIFY(grid->clickCellButton(grid->currentRow(), TfmTemaList::ColDocs));
        QVERIFY(docs.shown());
        // After the refresh the grid is still on theme 1, whose count goes from 4 to 5, and the
        // footer goes from 6 to 7.
        QCOMPARE(grid->dataSet()->fieldByName("TemaCode").asInteger(), 1);
        QCOMPARE(grid->dataSet()->fieldByName("qCnt").asInteger(), 5);
        QCOMPARE(grid->footerText(TfmTemaList::ColQuests), QStringLiteral("7"));
    });
}

void TestThemesDocuments::fileChoice_data()
{
    // Both paths are relative to base below.
    QTest::addColumn<QString>("libDir"); // under the suite's folder; "-": none configured
    QTest::addColumn<QString>("chosen"); // under the suite's folder; empty: cancelled
    QTest::addColumn<QString>("stored"); // empty: refused with the message (or cancelled)
    QTest::newRow("inside the library") << "lib/"
                                        << "lib/Sub/a.htm"
                                        << "Sub/a.htm";
    // The library folder and the chosen path differ only in letter case, yet the file is stored,
    // and the stored part keeps the letters of the chosen path.
    QTest::newRow("letters differ from the library's") << "LIB/"
                                                       << "Lib/Sub/A.Htm"
                                                       << "Sub/A.Htm";
    // "lib2/" begins with "lib" but is not inside "lib/", so it is refused.
    QTest::newRow("sibling folder sharing the prefix") << "lib/"
                                                       << "lib2/a.htm"
                                                       << "";
    // Here "lib/" appears in the path, but not at its start under base.
    QTest::newRow("library in the middle of the path") << "lib/"
                                                       << "bak/lib/a.htm"
                                                       << "";
    QTest::newRow("no library") << "-"
                                << "lib/a.htm"
                                << "";
    // With no file chosen, no message is expected and the reference is unchanged.
    QTest::newRow("dialog cancelled") << "lib/"
                                      << ""
                                      << "";
}

// The file of a document being edited: a file inside the library is stored relative to it,
// anything else is refused with the message and leaves the reference alone.
void TestThemesDocuments::fileChoice()
{
    QFETCH(QString, libDir);
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    // Every path in the data is resolved under base, inside the fixture's folder.
    const QString base = f->fresh.dir() + QStringLiteral("/srv/");
    f->paths().LibDir = libDir == "-" ? QString() : base + libDir;
    ScriptedResponder dialogs(true);
    dialogs.path(chosen.isEmpty() ? QString() : base + chosen);
    // A refusal happens only when a file was chosen and nothing was stored; a cancelled dialog
    // gives no message.
    const bool refused = stored.isEmpty() && !chosen.isEmpty();
    // Document 1 is of level 1, so it can be edited only with CurLevel 1.
    CurLevel = 1;
    if (refused)
        dialogs.answer(Answer::Ok);
    onList("nBTZDocument", [&](QWidget* list) {
        DBGrid* grid = drive::grid(list, "ehDocList");
        data::DataSetBase* ds = grid->dataSet();
        QVERIFY(ds->locate("DocCode;DocLevel", {1, 1}));
        const int row = ds->currentRow();
        // The choose button stays off while the row is only browsed, and it comes on after Edit.
        QVERIFY(!grid->cellButtonEnabled(row, TfmDocList::ColFile, TfmDocList::ChooseButton));
        grid->clickNavigatorButton(Nav::Edit);
        QVERIFY(ds->isEditing());
        QVERIFY(grid->clickCellButton(row, TfmDocList::ColFile, TfmDocList::ChooseButton));
        // The field is checked before Post, and the stored column is checked after it.
        QCOMPARE(ds->fieldByName("DocFile").asString(),
                 stored.isEmpty() ? QStringLiteral("ot/instr_ot.htm") : stored);
        grid->clickNavigatorButton(Nav::Post);
    });
    // Each case, the cancelled one too, asks for a file exactly once.
    QCOMPARE(dialogs.fileRequests().size(), 1);
    const dlg::FileRequest request = dialogs.fileRequests().first();
    QCOMPARE(request.title, QStringLiteral("Выбор файла"));
    QCOMPARE(request.filter, QStringLiteral("Файлы HTML|*.htm; *.html"));
    // The dialog proposes the name part of the current reference, "instr_ot.htm" from
    // "ot/instr_ot.htm".
    QCOMPARE(request.fileName, QStringLiteral("instr_ot.htm"));
    if (refused) {
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Внимание"));
        // The message names the configured LibDir, which is empty in the "no library" case.
        QCOMPARE(dialogs.lastMessage().text,
                 QStringLiteral("Файл библиотеки должен находиться в каталоге\r\n") +
                     f->paths().LibDir +
                     QStringLiteral("\r\nили его подкаталогах.\r\n(настроить путь можно из "
                                    "главного меню программы: \"Настройки --> Библиотека\""));
    }
    QCOMPARE(rows("select DocFile from Doc where DocCode = 1"),
             QStringList({stored.isEmpty() ? QStringLiteral("ot/instr_ot.htm") : stored}));
}

// The documents of a theme: adding asks and writes one link; removing a document with items
// warns, asks and removes only the link; adding it back shows its items with their numbers.
void TestThemesDocuments::addAndRemoveLinks()
{
    ScriptedResponder dialogs(true);
    CurLevel = 1;
    const char* links = "select TemaCode, DocCode from TemaDoc order by TemaCode, DocCode";
    const char* items = "select SysQuestCode, TemaCode, DocCode, RazdCode, QuestCode from Quest "
                        "order by SysQuestCode";
    // This snapshot is compared after each form closes, to show that changing links never touches
    // the items.
    const QStringList itemsBefore = rows(items);
    onTemaDoc(1, [&](QWidget* form) {
        auto* temaDoc = static_cast<TfmTemaDoc*>(form);
        DBGrid* upper = drive::grid(temaDoc, "ehDocList");
        DBGrid* lower = drive::grid(temaDoc, "ehAllDoc");
        // Only items of theme 1 in its linked documents count: document 1 has 101–104 and document
        // 2 has none, so the footer shows 4. Items 201 and 202 of theme 2 are left out.
        QCOMPARE(upper->footerText(TfmTemaDoc::ColQuests), QStringLiteral("4"));
        // Document 3 (level 2) is the only one left to add.
        QCOMPARE(lower->dataSet()->recordCount(), 1);
        // The answer is queued before the click, since the question box comes up during it.
        dialogs.answer(Answer::Yes);
        drive::click(form, "bAdd");
        QCOMPARE(dialogs.lastMessage().text, QStringLiteral("Добавить документ \"Памятка\"?"));
        QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Question);
        QVERIFY(dialogs.lastMessage().defaultButton == dlg::DefaultButton::Positive);
        // After the add, the upper grid is on the new document, 3.
        QCOMPARE(upper->dataSet()->fieldByName("DocCode").asInteger(), 3);
        QVERIFY(lower->dataSet()->isEmpty());
        // bAdd turns off once the lower list of documents still to add is empty.
        QVERIFY(!enabled(form, "bAdd"));

        // "Заданий" of document 1 opens the item editor on theme 1 and document 1.
        QVERIFY(upper->dataSet()->locate("DocCode;DocLevel", {1, 1}));
        drive::WhenModal editor([](QWidget* quests) {
            auto* editorForm = qobject_cast<TfmQuest*>(quests);
            QVERIFY(editorForm);
            QCOMPARE(editorForm->dstTema->fieldByName("TEMACODE").asInteger(), 1);
            QCOMPARE(editorForm->dstTemaDoc->fieldByName("DOCCODE").asInteger(), 1);
            drive::click(quests, "bExit");
        });
        QVERIFY(upper->clickCellButton(upper->currentRow(), TfmTemaDoc::ColQuests));
        QVERIFY(editor.shown());
        // Opening the item editor from here leaves both flags as init set them.
        QVERIFY(!GotoCurTema && !GotoCurDoc);
        QCOMPARE(CurDocCode, 1);
        QCOMPARE(CurTemaCode, 1);

        // Two answers are queued: one for the warning about items and one for the confirmation.
        // Together with the earlier add question this makes three boxes.
        dialogs.answers({Answer::Yes, Answer::Yes});
        drive::click(form, "bReduce");
        QCOMPARE(dialogs.messages().size(), 3);
        QCOMPARE(dialogs.messages()[1].icon, dlg::Icon::Stop);
        QCOMPARE(dialogs.messages()[1].caption, QStringLiteral("Внимание!"));
        QVERIFY(dialogs.messages()[1].text.endsWith("Все равно убрать документ?"));
        QCOMPARE(dialogs.messages()[2].text, QStringLiteral("Убрать документ \"Инструкция\"?"));
        // A removal, and one that takes the items with it, says no to Enter.
        for (int i : {1, 2})
            QVERIFY(dialogs.messages()[i].defaultButton == dlg::DefaultButton::Negative);
        // Document 1 goes back to the lower list of documents still to add.
        QCOMPARE(lower->dataSet()->fieldByName("DocCode").asInteger(), 1);
        // The remaining documents 2 and 3 hold no items of theme 1, so the footer shows 0.
        QCOMPARE(upper->footerText(TfmTemaDoc::ColQuests), QStringLiteral("0"));
    });
    // Only link 1/1 is gone, and the links added earlier stay.
    QCOMPARE(rows(links), QStringList({"1/2", "1/3"}));
    QCOMPARE(rows(items), itemsBefore);

    onTemaDoc(1, [&](QWidget* form) {
        auto* temaDoc = static_cast<TfmTemaDoc*>(form);
        QVERIFY(drive::grid(temaDoc, "ehAllDoc")->dataSet()->locate("DocCode;DocLevel", {1, 1}));
        dialogs.answer(Answer::Yes);
        drive::click(form, "bAdd");
        // Items 101–104 kept their theme and document codes, so re-adding the link shows all 4
        // again.
        QCOMPARE(drive::grid(temaDoc, "ehDocList")->dataSet()->fieldByName("qCnt").asInteger(), 4);
    });
    QCOMPARE(rows(links), QStringList({"1/1", "1/2", "1/3"}));
    QCOMPARE(rows(items), itemsBefore);
    // A theme without documents has nothing to remove.
    onTemaDoc(2, [&](QWidget* form) {
        QVERIFY(static_cast<TfmTemaDoc*>(form)->dstTemaDoc->isEmpty());
        QVERIFY(!enabled(form, "bReduce"));
        QVERIFY(enabled(form, "bAdd"));
    });
}

void TestThemesDocuments::docMoveButtons_data()
{
    QTest::addColumn<QVariantList>("doc");
    QTest::addColumn<QStringList>("extra");  // rows added to the fixture
    QTest::addColumn<QVariantList>("upper"); // theme code/level; empty: none to choose
    QTest::addColumn<QVariantList>("lower");
    QTest::addColumn<QString>("enabled"); // of bAdd, bReduce, bMove
    // Each list is a code/level pair, for example d3 is document 3 of level 2. Taken together, the
    // rows expect bAdd only when a theme is left to add and the document or that theme is of the
    // user's level, bReduce the same for a linked theme, and bMove when both hold.
    const QVariantList d1{1, 1}, d3{3, 2}, t1{1, 1}, t2{2, 1}, t3{3, 2}, t4{4, 2}, none;
    // This links theme 3, of level 2, to document 1.
    const QString link3 = "insert into TemaDoc values (3, 2, 1, 1)";
    QTest::newRow("document of the level between lower themes")
        << d3 << QStringList{"insert into TemaDoc values (2, 1, 3, 2)"} << t2 << t1
        << "add reduce move";
    QTest::newRow("document of the level in no theme")
        << d3 << QStringList{} << none << t1 << "add";
    QTest::newRow("lower document between lower themes") << d1 << QStringList{} << t1 << t2 << "";
    QTest::newRow("lower document from a lower theme to one of the level")
        << d1 << QStringList{} << t1 << t3 << "add";
    QTest::newRow("lower document from a theme of the level to a lower one")
        << d1 << QStringList{link3} << t3 << t2 << "reduce";
    QTest::newRow("lower document between themes of the level")
        << d1 << QStringList{link3, "insert into Tema values (4, 2, 'Охрана окружающей среды')"}
        << t3 << t4 << "add reduce move";
    // Document 1 is then in themes 1, 2 and 3, so the lower list is empty.
    QTest::newRow("no theme lacks the document")
        << d1 << QStringList{link3, "insert into TemaDoc values (2, 1, 1, 1)"} << t3 << none
        << "reduce";
}

// What a user of level 2 may do with the themes of a document.
void TestThemesDocuments::docMoveButtons()
{
    QFETCH(QVariantList, doc);
    QFETCH(QStringList, extra);
    QFETCH(QVariantList, upper);
    QFETCH(QVariantList, lower);
    QFETCH(QString, enabled);
    ScriptedResponder dialogs(true);
    // The extra rows are written before the form opens, so it reads them.
    if (!extra.isEmpty())
        testenv::execute(m_path, extra);
    onDocMove(
        doc[0].toInt(),
        [&](QWidget* form) {
            auto* move = static_cast<TfmDocMove*>(form);
            QCOMPARE(move->dstTemaFrom->isEmpty(), upper.isEmpty());
            QCOMPARE(move->dstTemaTo->isEmpty(), lower.isEmpty());
            if (!upper.isEmpty())
                QVERIFY(move->dstTemaFrom->locate("TemaCode;TemaLevel", upper));
            if (!lower.isEmpty())
                QVERIFY(move->dstTemaTo->locate("TemaCode;TemaLevel", lower));
            QStringList shown;
            // Each enabled button adds its name without the leading 'b' and in lower case, for
            // example "bReduce" gives "reduce".
            for (const char* b : {"bAdd", "bReduce", "bMove"})
                if (TestThemesDocuments::enabled(form, b))
                    shown << QString::fromLatin1(b + 1).toLower();
            QCOMPARE(shown.join(' '), enabled);
        },
        doc[1].toInt());
}

void TestThemesDocuments::moveDocument_data()
{
    // Each statement runs on another attachment and holds its row while the move is tried.
    QTest::addColumn<QString>("lock"); // a statement another attachment holds; empty: none
    QTest::newRow("items numbered in the target") << "";
    QTest::newRow("an item locked by another attachment")
        << "update Quest set QuestText = 'правка' where SysQuestCode = 104";
    QTest::newRow("the old link locked by another attachment")
        << "update TemaDoc set DocLevel = DocLevel where TemaCode = 1 and DocCode = 1";
}

// Document 1 moves from theme 1 to theme 2, whose pair holds items 1.1.1 numbers 2 and 5:
// free numbers stay, taken ones become the largest + 1, and the two items sharing 1.1.1
// number 2 end distinct. Keys, answers and programme links stay. When a row is locked, the
// database's message is shown and nothing changes.
void TestThemesDocuments::moveDocument()
{
    QFETCH(QString, lock);
    ScriptedResponder dialogs(true);
    // Document 1 and themes 1 and 2 are of level 1, so the move runs with CurLevel 1.
    CurLevel = 1;
    const char* items = "select SysQuestCode, SysQuestLevel, TemaCode, DocCode, RazdCode, "
                        "QuestCode from Quest order by SysQuestCode";
    const char* links = "select TemaCode, DocCode from TemaDoc order by TemaCode, DocCode";
    const QStringList itemsBefore = rows(items);
    const QStringList linksBefore = rows(links);
    // The lock holder lives until it is reset after the form closes, so the move meets the locked
    // row.
    std::unique_ptr<testenv::RowLock> holder;
    if (!lock.isEmpty())
        holder = std::make_unique<testenv::RowLock>(m_path, lock);
    onDocMove(1, [&](QWidget* form) {
        auto* move = static_cast<TfmDocMove*>(form);
        // Opening the move form sets both flags, which init cleared.
        QVERIFY(GotoCurTema && GotoCurDoc);
        QVERIFY(move->dstTemaFrom->locate("TemaCode;TemaLevel", {1, 1}));
        QVERIFY(move->dstTemaTo->locate("TemaCode;TemaLevel", {2, 1}));
        dialogs.answer(Answer::Yes);
        // With a lock, an Ok is queued as well, for the error box after the question.
        if (holder)
            dialogs.answer(Answer::Ok);
        drive::click(form, "bMove");
        QCOMPARE(dialogs.messages().first().text,
                 QStringLiteral("Поменять темы местами вместе с тестовыми заданиями?"));
        QVERIFY(dialogs.messages().first().defaultButton == dlg::DefaultButton::Positive);
        // On success the upper list follows the document to theme 2, which now has its 2 items
        // plus the 4 moved ones, 6 in all; on failure it stays on theme 1 with 4.
        QCOMPARE(move->dstTemaFrom->fieldByName("TemaCode").asInteger(), holder ? 1 : 2);
        QCOMPARE(move->dstTemaFrom->fieldByName("qCnt").asInteger(), holder ? 4 : 6);
        if (holder) {
            QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Ошибка"));
            QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Error);
            QVERIFY(!dialogs.lastMessage().text.isEmpty());
        }
    });
    // The lock is let go before the final reads.
    holder.reset();
    if (!lock.isEmpty()) {
        QCOMPARE(rows(items), itemsBefore);
        QCOMPARE(rows(links), linksBefore);
        return;
    }
    // Theme 2 already had numbers 2 and 5 at 1.1.1. Item 101's number 1 is free, so it stays; 102
    // and 103 both have the taken number 2 and become 6 and then 7; 104 at 2.1.1 meets nothing and
    // keeps 1.
    QCOMPARE(rows(items), QStringList({"101/1/2/1/1/1", "102/1/2/1/1/6", "103/1/2/1/1/7",
                                       "104/1/2/1/2/1", "201/1/2/1/1/2", "202/1/2/1/1/5"}));
    // The link 1/1 becomes 2/1, and theme 1 keeps document 2.
    QCOMPARE(rows(links), QStringList({"1/2", "2/1"}));
    // System codes stay as they were, so the answer and the programme link still point at items
    // 102 and 103.
    QCOMPARE(rows("select SysQuestCode, AnsText from Answer"), QStringList({"102/Ответ"}));
    QCOMPARE(rows("select ProgCode, SysQuestCode from QuestProg"), QStringList({"1/103"}));
}

// Another attachment ends the program's before "Поменять темы": one box says the move was
// not done and why, nothing escapes the click, and both lists stay as they were, on their
// themes, with their buttons.
void TestThemesDocuments::moveWithTheConnectionLost()
{
    ScriptedResponder dialogs(true);
    CurLevel = 1;
    onDocMove(1, [&](QWidget* form) {
        auto* move = static_cast<TfmDocMove*>(form);
        QVERIFY(move->dstTemaFrom->locate("TemaCode;TemaLevel", {1, 1}));
        QVERIFY(move->dstTemaTo->locate("TemaCode;TemaLevel", {2, 1}));
        // The row counts are taken before the move, to check afterwards that neither list was
        // reloaded into a different state.
        const int fromRows = move->dstTemaFrom->recordCount();
        const int toRows = move->dstTemaTo->recordCount();
        // In Firebird, deleting rows from mon$attachments ends those attachments, so every
        // connection but this one, including the program's, is cut.
        testenv::execute(m_path, "delete from mon$attachments where mon$attachment_id <> "
                                 "current_connection");
        // Yes answers the move question, and Ok closes the single error box.
        dialogs.answers({Answer::Yes, Answer::Ok});
        drive::click(form, "bMove");
        QCOMPARE(dialogs.messages().size(), 2); // the question, then the one box
        QVERIFY2(dialogs.lastMessage().text.startsWith(
                     QStringLiteral("Действие не выполнено.\r\nНет соединения с базой данных.")),
                 qPrintable(dialogs.lastMessage().text));
        // Both lists keep their rows and their current themes, and all three buttons stay enabled
        // after the failure.
        QCOMPARE(move->dstTemaFrom->recordCount(), fromRows);
        QCOMPARE(move->dstTemaTo->recordCount(), toRows);
        QCOMPARE(move->dstTemaFrom->fieldByName("TemaCode").asInteger(), 1);
        QCOMPARE(move->dstTemaTo->fieldByName("TemaCode").asInteger(), 2);
        for (const char* button : {"bAdd", "bReduce", "bMove"})
            QVERIFY2(enabled(form, button), button);
    });
    // The links read over a fresh connection are still the fixture's own.
    QCOMPARE(rows("select TemaCode, DocCode from TemaDoc order by TemaCode, DocCode"),
             QStringList({"1/1", "1/2"}));
}

DODO_TEST_MAIN(TestThemesDocuments)
#include "tst_ThemesDocuments.moc"
