#include "QCardSet.h"
#include "ui_QCardSet.h"

#include "ChoiceHeader.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "ExamEntry.h"
#include "ListColumns.h"
#include "Random.h"
#include "TestChoice.h"
#include "TicketDraw.h"
#include "dmMain.h"

#include <QPushButton>

QPointer<TfmQCardSet> fmQCardSet;

namespace {

const QString TicketProgSql = QStringLiteral(
    "Select p.ProgCode, p.ProgLevel, p.ProgNum, p.ProgName, (Select count(*) from QCARDSET qcs "
    "where qcs.ProgCode= p.ProgCode AND qcs.ProgLevel= p.ProgLevel) as qCnt from Programm p");

const QString TicketSetSql = QStringLiteral(
    "Select qcs.QCardSetCode, qcs.QCardSetName, qcs.progcode, qcs.proglevel, (Select Count(*) "
    "from QCard qc where qc.QCardSetCode= qcs.QCardSetCode) as qCnt from QCARDSET qcs where "
    "qcs.ProgCode= :ProgCode AND qcs.ProgLevel= :ProgLevel ORDER BY qcs.QCardSetCode");

const QString TicketCardSql =
    QStringLiteral("Select QCardCode, QCardName from QCard where QCardSetCode= :QCardSetCode");

} // namespace

TfmQCardSet::TfmQCardSet(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmQCardSet>())
{
    ui->setupUi(this);
    using listcols::sourceOf;
    using listcols::viewDataSet;
    const listcols::Connection bank{dm->DB_BTZ, dm->IBTransaction1};
    dstProg = viewDataSet(this, "dstProg", TicketProgSql, bank);
    dsProg = sourceOf(this, dstProg, "dsProg");
    dstQCardSet = viewDataSet(this, "dstQCardSet", TicketSetSql, bank, dsProg);
    dsQCardSet = sourceOf(this, dstQCardSet, "dsQCardSet");
    dstQCard = viewDataSet(this, "dstQCard", TicketCardSql, bank, dsQCardSet);
    dsQCard = sourceOf(this, dstQCard, "dsQCard");
    dstQCardSet->setAfterScroll([this](data::DataSetBase&) { dstQCardSetAfterScroll(); });

    using listcols::Part;
    listcols::viewGrid(ui->ehProgList, dsProg, Part::Footer | Part::Navigator | Part::Fit);
    listcols::addProgrammeColumns(ui->ehProgList, QStringLiteral("Программа"),
                                  QStringLiteral("Комплектов"), {60, 35, 500, 90});
    DBGrid* sets = ui->ehQCardSet;
    listcols::viewGrid(sets, dsQCardSet, Part::Footer | Part::Navigator | Part::Fit);
    using Col = DBGridColumn;
    Col& code = sets->addColumn(QStringLiteral("QCARDSETCODE"), QStringLiteral("Код"));
    code.setFooter(Col::Footer::Count);
    code.setWidth(60);
    sets->addColumn(QStringLiteral("QCARDSETNAME"), QStringLiteral("Комплект")).setWidth(500);
    Col& count = sets->addColumn(QStringLiteral("QCNT"), QStringLiteral("Билетов"));
    count.setFooter(Col::Footer::Sum);
    count.setWidth(80);

    m_header = new TChoiceHeader(this, {ui->lbFIO, ui->lbFirm, ui->lbPost, ui->lbTitle, ui->bPers,
                                        ui->bTestType, ui->dtDate, ui->dtNextDate, ui->stNextDate});
    ui->Splitter1->setSizes({200, 300});
    keepSplitter(1, ui->Splitter1, 0);

    connect(ui->bTest, &QPushButton::clicked, this, &TfmQCardSet::bTestClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmQCardSet::FormClose);
    finishCreate();
}

TfmQCardSet::~TfmQCardSet() = default;

int TfmQCardSet::Execute(QWidget* owner)
{
    return executeForm(fmQCardSet, owner);
}

void TfmQCardSet::FormCreate()
{
    FirstActivation = true;
    CurTestCode = 0;
    CurPersCode = 0;
    dstProg->open();
    dstQCardSet->open();
    dstQCardSetAfterScroll();
}

void TfmQCardSet::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (!FirstActivation)
        return;
    FirstActivation = false;
    ui->ehProgList->applySorting();
    ui->ehQCardSet->applySorting();
}

void TfmQCardSet::dstQCardSetAfterScroll()
{
    ui->bTest->setEnabled(dstQCardSet->active() && !dstQCardSet->isEmpty());
}

void TfmQCardSet::FormClose()
{
    dstQCard->close();
    dstQCardSet->close();
    dstProg->close();
}

void TfmQCardSet::bTestClick()
{
    if (!m_header->checkRegulationAndExaminee())
        return;
    const QString setName =
        dstQCardSet->isEmpty()
            ? QString()
            : dstQCardSet->fieldByName(QStringLiteral("QCARDSETNAME")).asString();
    if (dstQCardSet->isEmpty() || dstQCardSet->fieldByName(QStringLiteral("QCNT")).asInteger() == 0)
        return m_header->refuse(
            QStringLiteral("В комплекте \"%1\" нет ни одного билета").arg(setName));
    if (dlg::message(QStringLiteral("Внимание!"), QStringLiteral("Вы готовы начать тестирование?"),
                     dlg::Icon::Question, dlg::Buttons::YesNo, this) != dlg::Answer::Yes)
        return;

    CurProgName = dstProg->fieldByName(QStringLiteral("PROGNAME")).asString();
    QCardMode = true;
    CurQCardSetCode = dstQCardSet->fieldByName(QStringLiteral("QCARDSETCODE")).asInteger();
    Random& random = programRandom();
    random.Randomize();
    dstQCard->close();
    dstQCard->open();
    const int drawn = DrawTicket(dstQCard->recordCount(), random);
    if (drawn < 0) {
        // The set lost its tickets since the list was read.
        dstQCard->close();
        return m_header->refuse(
            QStringLiteral("В комплекте \"%1\" нет ни одного билета").arg(setName));
    }
    CurQCardCode =
        dstQCard->valueAt(drawn, dstQCard->fieldByName(QStringLiteral("QCARDCODE")).index())
            .toInt();
    CurQCardName = TicketName(setName, CurQCardCode);
    dstQCard->close();

    TestChoice choice;
    choice.Regulation = CurRegulation();
    choice.Examinee = CurExaminee();
    choice.ProgName = CurProgName;
    choice.QCardMode = true;
    choice.QCardSetCode = CurQCardSetCode;
    choice.QCardCode = CurQCardCode;
    choice.CurQCardName = CurQCardName;
    choice.TestDate = m_header->testDate();
    choice.NextDate = m_header->nextDate();
    examEntry().Run(this, choice);
    close();
}
