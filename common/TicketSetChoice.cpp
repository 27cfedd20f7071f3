/*
 * Builds the ticket-set choice form from three chained, read-only datasets on the question-bank
 * transaction, with a grid over each. Each later dataset gets the source above it as its last
 * viewDataSet argument, and the :ProgCode/:ProgLevel and :QCardSetCode parameters of its query
 * refer to that source's current row. The constructor wires the datasets, the grids and the
 * per-use layout. FormCreate opens the datasets from programmes down, and FormClose closes them
 * from tickets up. Scrolling the dataset the use acts on calls actionEnabled, which keeps the
 * use's button in step with whether that dataset has rows.
 */
#include "TicketSetChoice.h"
#include "ui_TicketSetChoice.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Host.h"
#include "ListColumns.h"

#include <QPushButton>

namespace {

// qCnt counts the sets matching both ProgCode and ProgLevel, so the same code at another level
// counts separately.
const QString ChoiceProgSql = QStringLiteral(
    "Select p.ProgCode, p.ProgLevel, p.ProgNum, p.ProgName, (Select count(*) from QCARDSET qcs "
    "where qcs.ProgCode= p.ProgCode AND qcs.ProgLevel= p.ProgLevel) as qCnt from Programm p");

// The sets of the current programme in code order, where qCnt is the number of tickets in each
// set.
const QString ChoiceSetSql = QStringLiteral(
    "Select qcs.QCardSetCode, qcs.QCardSetName, qcs.progcode, qcs.proglevel, (Select Count(*) "
    "from QCard qc where qc.QCardSetCode= qcs.QCardSetCode) as qCnt from QCARDSET qcs where "
    "qcs.ProgCode= :ProgCode AND qcs.ProgLevel= :ProgLevel ORDER BY qcs.QCardSetCode");

// How the form is laid out at first for each use: the heights of the programmes and of the
// lists under them, the design width of the programmes' count column, and the least height
// of the bottom panel (0: as its buttons need).
struct UseLayout
{
    QList<int> heights;
    int countWidth;
    int bottomHeight;
};

// ChooseTicket gives the lower pane 400 instead of 300 and the bottom panel 44 pixels, to fit the
// ticket grid and bSelect.
UseLayout layoutOf(TicketSetUse use)
{
    if (use == TicketSetUse::ChooseTicket)
        return {{200, 400}, 80, 44};
    return {{200, 300}, 90, 0};
}

} // namespace

TfmTicketSetChoice::TfmTicketSetChoice(QWidget* owner, TTicketSetChoicePolicy policy)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmTicketSetChoice>()), m_policy(std::move(policy))
{
    ui->setupUi(this);
    // listed decides whether the ticket grid exists, which dataset drives the button, and which of
    // bTest and bSelect is shown.
    const bool listed = m_policy.Use == TicketSetUse::ChooseTicket;
    const UseLayout design = layoutOf(m_policy.Use);

    using listcols::sourceOf;
    using listcols::viewDataSet;
    const listcols::Connection bank{host()->DB_BTZ(),
                                    host()->transaction(TransactionKind::QuestionBank)};
    dstProg = viewDataSet(this, "dstProg", ChoiceProgSql, bank);
    dsProg = sourceOf(this, dstProg, "dsProg");
    dstQCardSet = viewDataSet(this, "dstQCardSet", ChoiceSetSql, bank, dsProg);
    dsQCardSet = sourceOf(this, dstQCardSet, "dsQCardSet");
    dstQCard = viewDataSet(this, "dstQCard", m_policy.TicketSql, bank, dsQCardSet);
    dsQCard = sourceOf(this, dstQCard, "dsQCard");
    (listed ? dstQCard : dstQCardSet)->setAfterScroll([this](data::DataSetBase&) {
        actionEnabled();
    });

    using Col = DBGridColumn;
    using listcols::Part;
    // The same parts (footer, navigator, columns fitted to the width) are used for all three
    // grids.
    const listcols::Parts shown = Part::Footer | Part::Navigator | Part::Fit;
    listcols::viewGrid(ui->ehProgList, dsProg, shown);
    listcols::addProgrammeColumns(ui->ehProgList, QStringLiteral("Программа"),
                                  QStringLiteral("Комплектов"),
                                  {60, 35, 500, design.countWidth});

    DBGrid* sets = ui->ehQCardSet;
    listcols::viewGrid(sets, dsQCardSet, shown);
    Col& setCode = sets->addColumn(QStringLiteral("QCARDSETCODE"), QStringLiteral("Код"));
    // The code footer counts the sets, and the qCnt footer sums their tickets over the programme.
    setCode.setFooter(Col::Footer::Count);
    setCode.setWidth(60);
    sets->addColumn(QStringLiteral("QCARDSETNAME"), QStringLiteral("Комплект")).setWidth(500);
    Col& setCount = sets->addColumn(QStringLiteral("QCNT"), QStringLiteral("Билетов"));
    setCount.setFooter(Col::Footer::Sum);
    setCount.setWidth(80);

    // Splitter1 is kept under index 1 in every use, Splitter2 under index 2 only when tickets are
    // listed.
    keepSplitter(1, ui->Splitter1, 0);
    if (listed) {
        DBGrid* cards = ui->ehQCard;
        listcols::viewGrid(cards, dsQCard, shown);
        Col& cardCode =
            cards->addColumn(QStringLiteral("QCARDCODE"), QStringLiteral("Номер билета"));
        cardCode.setFooter(Col::Footer::Count);
        cardCode.setWidth(100);
        cards->addColumn(QStringLiteral("QCARDNAME"), QStringLiteral("Билет")).setVisible(false);
        Col& cardCount =
            cards->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий по билету"));
        cardCount.setFooter(Col::Footer::Sum);
        cardCount.setWidth(140);
        keepSplitter(2, ui->Splitter2, 0);
        // Initial split of the lower pane: 180 to the sets, 220 to the tickets.
        ui->Splitter2->setSizes({180, 220});
    } else {
        // In TestOnSet the ticket grid is hidden and stores no layout, although dstQCard still
        // exists for the program to open.
        ui->ehQCard->setStoresLayout(false);
        ui->ehQCard->hide();
    }
    ui->Splitter1->setSizes(design.heights);
    ui->pnlBottom->setMinimumHeight(design.bottomHeight);
    ui->bTest->setVisible(!listed);
    ui->bSelect->setVisible(listed);

    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    // Every way of ending the dialog emits finished, so the datasets are closed however the form
    // goes.
    connect(this, &QDialog::finished, this, &TfmTicketSetChoice::FormClose);
}

TfmTicketSetChoice::~TfmTicketSetChoice() = default;

// FirstActivation is raised again on each creation. The tickets stay closed in TestOnSet.
void TfmTicketSetChoice::FormCreate()
{
    FirstActivation = true;
    dstProg->open();
    dstQCardSet->open();
    if (m_policy.Use == TicketSetUse::ChooseTicket)
        dstQCard->open();
}

// The ticket grid is left out in TestOnSet, where it is hidden.
QList<DBGrid*> TfmTicketSetChoice::sortedGrids() const
{
    QList<DBGrid*> grids{ui->ehProgList, ui->ehQCardSet};
    if (m_policy.Use == TicketSetUse::ChooseTicket)
        grids << ui->ehQCard;
    return grids;
}

QWidget* TfmTicketSetChoice::p1() const
{
    return ui->p1;
}

// The panel is the first widget of the window's tab chain: able to take focus for a moment,
// it is the anchor its widgets are put behind, in their own order.
void TfmTicketSetChoice::headerFirstInTabOrder()
{
    QList<QWidget*> header;
    // Walks the focus chain from p1 around to the form itself. It collects, in chain order, each
    // descendant of p1 that takes focus and has no focus proxy.
    for (QWidget* w = ui->p1->nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (ui->p1->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            header << w;
    ui->p1->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = ui->p1;
    for (QWidget* w : header) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // NoFocus again, so that p1 itself is never a Tab stop once the chain is built.
    ui->p1->setFocusPolicy(Qt::NoFocus);
}

QPushButton* TfmTicketSetChoice::bTest() const
{
    return ui->bTest;
}

QPushButton* TfmTicketSetChoice::bSelect() const
{
    return ui->bSelect;
}

void TfmTicketSetChoice::actionEnabled()
{
    // A closed or empty dataset disables the button, so the action never runs without a current
    // set or ticket.
    if (m_policy.Use == TicketSetUse::ChooseTicket)
        ui->bSelect->setEnabled(dstQCard->active() && !dstQCard->isEmpty());
    else
        ui->bTest->setEnabled(dstQCardSet->active() && !dstQCardSet->isEmpty());
}

// Reverse of the opening order. dstQCard is closed in both uses.
void TfmTicketSetChoice::FormClose()
{
    dstQCard->close();
    dstQCardSet->close();
    dstProg->close();
}
