/*
 * Shows the programmes above the documents and prints three reports from their current rows. The
 * constructor binds both grids to dm->dstProg and dm->dstDoc, greys rows by level and adds a view
 * button to the document name cell. FormCreate opens both datasets, and FormClose, run on
 * finished, closes them again. Each print button first checks that its list has a current row. It
 * then builds a fresh ProgPrintReportBuilder on dm->DB_BTZ and dm->IBTransaction1, so the report
 * datasets live only for that one press, and hands the prepared pages to the preview window.
 */
#include "ProgPrint.h"
#include "ui_ProgPrint.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "LevelRule.h"
#include "ListColumns.h"
#include "OpenLibRef.h"
#include "Preview.h"
#include "ProgPrintReports.h"
#include "dmMain.h"

#include <QApplication>
#include <QStyle>

// A QPointer turns null once the form is deleted, so executeForm can tell whether an instance
// still exists.
QPointer<TfmProgPrint> fmProgPrint;

namespace {

// A closed or empty dataset has no current row to read, so every button handler checks this before
// reading fields.
bool hasCurrentRow(const data::DataSet* ds)
{
    return ds->active() && !ds->isEmpty();
}

// This is read by the cell button's enabled test and by bViewLibClick, so both act on the same
// current document row.
QString docFile()
{
    return dm->dstDoc->fieldByName(QStringLiteral("DocFile")).asString();
}

// The programme and the document of the lists' current rows, as the reports take them.
ProgPrintProgramme printedProgramme()
{
    // qCnt is taken from the list row as it stands, not counted again. questList prints it in its
    // title.
    const data::DataSet* ds = dm->dstProg;
    return {ds->fieldByName(QStringLiteral("ProgCode")).asInteger(),
            ds->fieldByName(QStringLiteral("ProgLevel")).asInteger(),
            ds->fieldByName(QStringLiteral("ProgName")).asString(),
            ds->fieldByName(QStringLiteral("qCnt")).asInteger()};
}

ProgPrintDocument printedDocument()
{
    const data::DataSet* ds = dm->dstDoc;
    return {ds->fieldByName(QStringLiteral("DocCode")).asInteger(),
            ds->fieldByName(QStringLiteral("DocLevel")).asInteger(),
            ds->fieldByName(QStringLiteral("DocName")).asString()};
}

} // namespace

TfmProgPrint::TfmProgPrint(QWidget* owner)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmProgPrint>())
{
    ui->setupUi(this);
    dsProg = listcols::sourceOf(this, dm->dstProg, "dsProg");
    dsDoc = listcols::sourceOf(this, dm->dstDoc, "dsDoc");

    listcols::viewGrid(ui->ehProgList, dsProg);
    listcols::addProgrammeColumns(ui->ehProgList, QStringLiteral("Программа"));
    m_progLevels = new LevelRule(ui->ehProgList, QStringLiteral("ProgLevel"));
    ui->ehProgList->setCellParamsHandler(
        [this](DBGridCellParams& params) { m_progLevels->paint(params); });

    listcols::viewGrid(ui->ehDocList, dsDoc);
    listcols::addCountedColumns(ui->ehDocList, QStringLiteral("DOC"), QStringLiteral("Документ"));
    m_docLevels = new LevelRule(ui->ehDocList, QStringLiteral("DocLevel"));
    ui->ehDocList->setCellParamsHandler(
        [this](DBGridCellParams& params) { m_docLevels->paint(params); });
    // The button is drawn in every row, but enabledHandler allows it only on the current row and
    // only when DocFile is not blank. That is why clickHandler can ignore the row it is given and
    // open the current document.
    DBGridCellButton& view =
        ui->ehDocList->columnByField(QStringLiteral("DOCNAME"))
            ->addCellButton(DBGridCellButton::Style::Glyph,
                            QStringLiteral("Просмотр документа из библиотеки"));
    view.glyph = QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
    view.enabledHandler = [](int row) {
        return row == dm->dstDoc->currentRow() && !docFile().trimmed().isEmpty();
    };
    view.clickHandler = [this](int) { bViewLibClick(); };

    connect(ui->bPrintDoc, &QPushButton::clicked, this, &TfmProgPrint::bPrintDocClick);
    connect(ui->bAllQuestPrnt, &QPushButton::clicked, this, &TfmProgPrint::bAllQuestPrntClick);
    connect(ui->bPrintProg, &QPushButton::clicked, this, &TfmProgPrint::bPrintProgClick);
    connect(ui->bViewLib, &QPushButton::clicked, this, &TfmProgPrint::bViewLibClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    // FormClose closes the two lists that FormCreate opened, whichever way the dialog ends.
    connect(this, &QDialog::finished, this, &TfmProgPrint::FormClose);

    ui->Splitter1->setSizes({280, 300});
    keepSplitter(1, ui->Splitter1, 0);
    finishCreate();
}

TfmProgPrint::~TfmProgPrint() = default;

int TfmProgPrint::Execute(QWidget* owner)
{
    return executeForm(fmProgPrint, owner);
}

void TfmProgPrint::FormCreate()
{
    FirstActivation = true;
    dm->dstProg->open();
    dm->dstDoc->open();
}

QList<DBGrid*> TfmProgPrint::sortedGrids() const
{
    return {ui->ehProgList, ui->ehDocList};
}

void TfmProgPrint::FormClose()
{
    dm->dstProg->close();
    dm->dstDoc->close();
}

void TfmProgPrint::bPrintDocClick()
{
    // Both programme reports need a current programme row. The document report below needs a
    // current document row instead.
    if (!hasCurrentRow(dm->dstProg))
        return;
    ProgPrintReportBuilder reports(dm->DB_BTZ, dm->IBTransaction1);
    showReport(reports.documentList(printedProgramme()));
}

void TfmProgPrint::bAllQuestPrntClick()
{
    if (!hasCurrentRow(dm->dstProg))
        return;
    ProgPrintReportBuilder reports(dm->DB_BTZ, dm->IBTransaction1);
    showReport(reports.questList(printedProgramme()));
}

void TfmProgPrint::bPrintProgClick()
{
    if (!hasCurrentRow(dm->dstDoc))
        return;
    ProgPrintReportBuilder reports(dm->DB_BTZ, dm->IBTransaction1);
    showReport(reports.programmeList(printedDocument()));
}

void TfmProgPrint::showReport(const report::Document& document)
{
    report::showPreview(document, this);
}

void TfmProgPrint::bViewLibClick()
{
    // The library reference opens the current document's file. The grid button reaches this same
    // path.
    if (hasCurrentRow(dm->dstDoc))
        OpenLibRef(this, docFile(), false);
}
