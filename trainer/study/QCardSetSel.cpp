#include "QCardSetSel.h"
#include "ui_QCardSetSel.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "LearnQCard.h"
#include "Host.h"
#include "ListColumns.h"

#include <QPushButton>

QPointer<TfmQCardSetSel> fmQCardSetSel;

namespace {

const QString SetProgSql = QStringLiteral(
    "Select p.ProgCode, p.ProgLevel, p.ProgNum, p.ProgName, (Select count(*) from QCARDSET qcs "
    "where qcs.ProgCode= p.ProgCode AND qcs.ProgLevel= p.ProgLevel) as qCnt from Programm p");

const QString QCardSetSql = QStringLiteral(
    "Select qcs.QCardSetCode, qcs.QCardSetName,  qcs.progcode, qcs.proglevel, (Select Count(*) "
    "from QCard qc where qc.QCardSetCode= qcs.QCardSetCode) as qCnt from QCARDSET qcs where "
    "qcs.ProgCode= :ProgCode AND qcs.ProgLevel= :ProgLevel ORDER BY qcs.QCardSetCode");

const QString QCardSql = QStringLiteral(
    "Select qc.QCardSetCode, qc.QCardCode, qc.QCardName, (Select Count(*) from QCardList qcl "
    "where qcl.QCardCode= qc.QCardCode AND qcl.QCardSetCode= qc.QCardSetCode) as qCnt from "
    "QCard qc where qc.QCardSetCode= :QCardSetCode ORDER BY qc.QCardCode");

} // namespace

TfmQCardSetSel::TfmQCardSetSel(QWidget* owner)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmQCardSetSel>())
{
    ui->setupUi(this);

    using listcols::sourceOf;
    using listcols::viewDataSet;
    const listcols::Connection bank{host()->DB_BTZ(), host()->IBTransaction(1)};
    dstProg = viewDataSet(this, "dstProg", SetProgSql, bank);
    dsProg = sourceOf(this, dstProg, "dsProg");
    dstQCardSet = viewDataSet(this, "dstQCardSet", QCardSetSql, bank, dsProg);
    dsQCardSet = sourceOf(this, dstQCardSet, "dsQCardSet");
    dstQCard = viewDataSet(this, "dstQCard", QCardSql, bank, dsQCardSet);
    dsQCard = sourceOf(this, dstQCard, "dsQCard");
    dstQCard->setAfterScroll([this](data::DataSetBase&) { dstQCardAfterScroll(); });

    using Col = DBGridColumn;
    using listcols::Part;
    const listcols::Parts shown = Part::Footer | Part::Navigator | Part::Fit;
    listcols::viewGrid(ui->ehProgList, dsProg, shown);
    listcols::addProgrammeColumns(ui->ehProgList, QStringLiteral("Программа"),
                                  QStringLiteral("Комплектов"), {60, 35, 500, 80});

    DBGrid* sets = ui->ehQCardSet;
    listcols::viewGrid(sets, dsQCardSet, shown);
    Col& setCode = sets->addColumn(QStringLiteral("QCARDSETCODE"), QStringLiteral("Код"));
    setCode.setFooter(Col::Footer::Count);
    setCode.setWidth(60);
    sets->addColumn(QStringLiteral("QCARDSETNAME"), QStringLiteral("Комплект")).setWidth(500);
    Col& setCount = sets->addColumn(QStringLiteral("QCNT"), QStringLiteral("Билетов"));
    setCount.setFooter(Col::Footer::Sum);
    setCount.setWidth(80);

    DBGrid* cards = ui->ehQCard;
    listcols::viewGrid(cards, dsQCard, shown);
    Col& cardCode = cards->addColumn(QStringLiteral("QCARDCODE"), QStringLiteral("Номер билета"));
    cardCode.setFooter(Col::Footer::Count);
    cardCode.setWidth(100);
    cards->addColumn(QStringLiteral("QCARDNAME"), QStringLiteral("Билет")).setVisible(false);
    Col& cardCount = cards->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий по билету"));
    cardCount.setFooter(Col::Footer::Sum);
    cardCount.setWidth(140);

    keepSplitter(1, ui->Splitter1, 0);
    keepSplitter(2, ui->Splitter2, 0);
    ui->Splitter1->setSizes({200, 400});
    ui->Splitter2->setSizes({180, 220});

    connect(ui->bSelect, &QPushButton::clicked, this, &TfmQCardSetSel::bSelectClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmQCardSetSel::FormClose);
    finishCreate();
}

TfmQCardSetSel::~TfmQCardSetSel() = default;

int TfmQCardSetSel::Execute(QWidget* owner)
{
    return executeForm(fmQCardSetSel, owner);
}

void TfmQCardSetSel::FormCreate()
{
    FirstActivation = true;
    dstProg->open();
    dstQCardSet->open();
    dstQCard->open();
}

void TfmQCardSetSel::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (!FirstActivation)
        return;
    FirstActivation = false;
    ui->ehProgList->applySorting();
    ui->ehQCardSet->applySorting();
    ui->ehQCard->applySorting();
}

// A ticket can be chosen only from a set that has one.
void TfmQCardSetSel::dstQCardAfterScroll()
{
    ui->bSelect->setEnabled(dstQCard->active() && !dstQCard->isEmpty());
}

void TfmQCardSetSel::bSelectClick()
{
    TfmLearnQCard::Execute(this);
}

void TfmQCardSetSel::FormClose()
{
    dstQCard->close();
    dstQCardSet->close();
    dstProg->close();
}
