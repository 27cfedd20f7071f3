// The form of the printed programme lists, opened from the main menu on a fresh question
// bank: each button prints the list of the current programme or document, read back from
// the PDF the preview exports; the lists' rows below the installation's level are grey.
#include "../mainform/MainFixture.h"
#include "TestMain.h"

#include "BankRows.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "InOrder.h"
#include "PdfText.h"
#include "Preview.h"
#include "ProgPrint.h"
#include "SqlRows.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using dbcreate::Kind;

namespace {

// Programme 1 (level 2) holds items 1 and 2 of document 1 and item 3 of document 2;
// programme 2 (level 1, below the installation's 2) holds item 1 only.
const QStringList PrintFormRows = {
    "insert into Programm values (1, 2, 1, 'Охрана труда')",
    "insert into Programm values (2, 1, 2, 'Пожарная безопасность')",
    "insert into Tema values (1, 1, 'Электробезопасность')",
    "insert into Doc values (1, 1, 'Правила устройства', 'pue/pue.htm')",
    "insert into Doc values (2, 2, 'Инструкция', null)",
    "insert into TemaDoc values (1, 1, 1, 1)",
    "insert into TemaDoc values (1, 1, 2, 2)",
    testenv::questRow(1, 1, 1, 1, 1, 1, 1, "Первый вопрос"),
    testenv::questRow(2, 1, 1, 1, 1, 1, 2, "Второй вопрос"),
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
    "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) values (3, 1, 1, 1, 2, "
    "2, 1, 1, 1, 1, 1, 'Третий вопрос')",
    "insert into QuestProg values (1, 2, 1, 1)",
    "insert into QuestProg values (1, 2, 2, 1)",
    "insert into QuestProg values (1, 2, 3, 1)",
    "insert into QuestProg values (2, 1, 1, 1)",
};

} // namespace

// Each test gets a new MainFixture and a fresh bank in init(), and cleanup() drops them, so no
// global state passes between tests.
class TestProgPrintForm : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainFixture> f;
    QString m_path;
    // The exported PDFs are written here, one file per data tag, and QTemporaryDir removes the
    // directory with the test object.
    QTemporaryDir m_out;

    // Opens the form from the main menu and runs action on it.
    void onForm(const std::function<void(QWidget*)>& action)
    {
        // The watcher is set up before the menu action is triggered, because the action has to run
        // on the form that the trigger opens.
        drive::WhenModal form(action);
        fmMain->findChild<QAction*>(QStringLiteral("nTrainingProgPrint"))->trigger();
        QVERIFY(form.shown());
    }

    // Clicks the button, exports the preview that comes up to PDF and returns its lines.
    QStringList printed(QWidget* form, const char* button, const QString& file)
    {
        // The scripted responder answers the export's request for a file with this path inside
        // m_out.
        ScriptedResponder dialogs(true);
        dialogs.path(m_out.filePath(file));
        bool shown = false;
        drive::WhenModal preview([&](QWidget* w) {
            auto* p = qobject_cast<report::Preview*>(w);
            QVERIFY(p);
            shown = true;
            QVERIFY(p->exportTo(report::Preview::Format::Pdf));
            // The preview is closed after exporting, so the button's click can return and the PDF
            // can be read.
            p->close();
        });
        drive::click(form, button);
        // If no preview appeared, a marker line is returned instead of reading a file that was
        // never written. The order check then fails and prints the marker.
        if (!shown)
            return {QStringLiteral("<no preview>")};
        return testenv::textLines(testenv::pdfToText(m_out.filePath(file)));
    }

private slots:
    void init()
    {
        f = std::make_unique<MainFixture>();
        m_path = f->fresh.create(Kind::Btz);
        testenv::execute(m_path, PrintFormRows);
        dm->DB_BTZ->setDatabaseName(m_path);
        ScriptedResponder quiet;
        // The quiet responder takes any boxes CheckDB raises while the fresh bank is checked.
        QVERIFY(fmMain->CheckDB(DatabaseKind::QuestionBank));
        // With the installation at level 2, programme 2 (level 1) falls below it, which
        // listsAndClose expects to see drawn grey.
        CurLevel = 2;
    }
    void cleanup() { f.reset(); }

    void printsTheCurrentRow_data();
    void printsTheCurrentRow();
    void listsAndClose();
};

void TestProgPrintForm::printsTheCurrentRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("absent");

    // Programme 1/2 lists items 1 and 2 under document 1 (its name followed by the count 2) and
    // item 3 under document 2 (count 1), 3 in all. Programme 2's name must not be printed.
    QTest::newRow("items of a programme") << "bAllQuestPrnt"
                                          << "ehProgList" << QVariantList{1, 2}
                                          << QStringList{"Список заданий по программе:",
                                                         "Охрана труда",
                                                         "(Всего тестовых заданий: 3 )",
                                                         "Электробезопасность",
                                                         "Правила устройства 2",
                                                         "Первый вопрос",
                                                         "Второй вопрос",
                                                         "Инструкция 1",
                                                         "Третий вопрос"}
                                          << "Пожарная";
    // Programme 2/1 holds only item 1, which is of document 1. So it prints one document with
    // count 1, and document 2's name is absent.
    QTest::newRow("documents of another programme")
        << "bPrintDoc"
        << "ehProgList" << QVariantList{2, 1}
        << QStringList{"Список документов по программе:", "Пожарная безопасность",
                       "Электробезопасность", "Правила устройства 1"}
        << "Инструкция";
    // Document 1/1 is in programme 1 with items 1 and 2 (count 2) and in programme 2 with item 1
    // (count 1).
    QTest::newRow("programmes of a document") << "bPrintProg"
                                              << "ehDocList" << QVariantList{1, 1}
                                              << QStringList{"Документ",
                                                             "Правила устройства",
                                                             "входит в программы:",
                                                             "Уровень: 2; Код: 1 Заданий:",
                                                             "Охрана труда 2",
                                                             "Уровень: 1; Код: 2 Заданий:",
                                                             "Пожарная безопасность 1"}
                                              << "Инструкция";
}

// The title and the lists come from the row current in the grid when the button is pressed.
void TestProgPrintForm::printsTheCurrentRow()
{
    QFETCH(QString, button);
    QFETCH(QString, grid);
    QFETCH(QVariantList, key);
    QFETCH(QStringList, expected);
    QFETCH(QString, absent);
    onForm([&](QWidget* form) {
        data::DataSetBase* ds = drive::grid(form, grid.toLatin1().constData())->dataSet();
        // The key lists give the code first and the level second, so {1, 2} on the programme grid
        // is programme 1 at level 2.
        const QString keyFields = grid == "ehProgList" ? "ProgCode;ProgLevel" : "DocCode;DocLevel";
        QVERIFY(ds->locate(keyFields, key));
        const QStringList lines =
            printed(form, button.toLatin1().constData(), QTest::currentDataTag() + QString(".pdf"));
        QString missing;
        // The expected lines must appear in this order. On failure the message shows the first
        // missing one and the full printed text.
        QVERIFY2(testenv::inOrder(lines.join(u'\n'), expected, &missing),
                 qPrintable(missing + "\n---\n" + lines.join(u'\n')));
        QVERIFY2(!lines.join(u'\n').contains(absent), qPrintable(lines.join(u'\n')));
        // Printing must leave the grid's dataset open.
        QVERIFY(ds->active());
    });
}

// Rows below the installation's level are grey; the library button of a document acts only
// on the current row and only when it names a file; closing closes the data module's lists.
void TestProgPrintForm::listsAndClose()
{
    // Grey is the palette's disabled text colour, which the grid is expected to use for rows below
    // CurLevel.
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    onForm([&](QWidget* form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("Печать по программам обучения"));
        DBGrid* progs = drive::grid(form, "ehProgList");
        QVERIFY(progs->isReadOnly());
        QVERIFY(progs->dataSet()->locate("ProgCode;ProgLevel", {2, 1}));
        const int nameColumn = progs->columnIndex(progs->columnByField("PROGNAME"));
        QCOMPARE(progs->cellParams(progs->currentRow(), nameColumn).foreground, grey);
        QVERIFY(progs->dataSet()->locate("ProgCode;ProgLevel", {1, 2}));
        QVERIFY(progs->cellParams(progs->currentRow(), nameColumn).foreground != grey);

        DBGrid* docs = drive::grid(form, "ehDocList");
        const int docName = docs->columnIndex(docs->columnByField("DOCNAME"));
        QVERIFY(docs->dataSet()->locate("DocCode;DocLevel", {1, 1}));
        const int withFile = docs->currentRow();
        // Document 1 names the file pue/pue.htm, so its name cell's button is enabled while it is
        // the current row.
        QVERIFY(docs->cellButtonEnabled(withFile, docName));
        QVERIFY(docs->dataSet()->locate("DocCode;DocLevel", {2, 2}));
        // Document 2's file is null, so its button stays disabled.
        QVERIFY(!docs->cellButtonEnabled(docs->currentRow(), docName));
        // Document 1's row still names a file, but it is no longer current, so its button is now
        // disabled as well.
        QVERIFY(!docs->cellButtonEnabled(withFile, docName));
        // The footer of the QCNT column reads 3, the number of items inserted into the bank.
        QCOMPARE(docs->footerText(docs->columnIndex(docs->columnByField("QCNT"))),
                 QStringLiteral("3"));
        drive::click(form, "bExit");
    });
    // Closing with bExit must clear the fmProgPrint global and leave the data module's programme
    // and document lists closed.
    QVERIFY(!fmProgPrint);
    QVERIFY(!dm->dstProg->active());
    QVERIFY(!dm->dstDoc->active());
}

DODO_TEST_MAIN(TestProgPrintForm)
#include "tst_ProgPrintForm.moc"
