/*
 * Builds the programme training form as a read-only chain of datasets, each built over the data
 * source of the one before. The chain runs from the chosen programme to its themes, the current
 * theme's documents, and that theme's and document's questions within the programme. dstProg takes
 * its parameters from the host's selection when it opens, and scrolling it writes the row back
 * there. TLearnQuestions takes over the question grid. FormCreate opens the chain from the top,
 * and FormClose closes it from the bottom.
 */
#include "LearnProg.h"
#include "ui_LearnProg.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Host.h"
#include "LearnQuestions.h"
#include "ListColumns.h"
#include "PlanSource.h"

#include <QPushButton>

// Null whenever no form exists, since QPointer clears itself when the form is deleted; Execute
// creates a form then.
QPointer<TfmLearnProg> fmLearnProg;

namespace {

// The chosen programme with the number of its items: its links, each of which names an item.
const QString ProgSql = QStringLiteral(
    "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select count(*) from QuestProg qp "
    "where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel) as qCnt from Programm p where "
    "p.ProgCode= :ProgCode AND p.ProgLevel = :ProgLevel Order By p.ProgNum");

// The questions of the theme and document that belong to the programme, put in item order
// (ProgQuestOrder) as they are read: an ORDER BY would make the database sort whole rows, long
// texts and all.
const QString ProgQuestSql = QStringLiteral(
    "Select * from Quest q where q.TemaCode= :TemaCode AND q.TemaLevel= :TemaLevel AND "
    "q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND EXISTS (Select * from QuestProg qp where "
    "qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode "
    "AND qp.SysQuestLevel= q.SysQuestLevel)");
const QString ProgQuestOrder = QStringLiteral("RazdCode;GlavaCode;ParaCode;QuestCode");

} // namespace

TfmLearnProg::TfmLearnProg(QWidget* owner, const QString& progName)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmLearnProg>())
{
    ui->setupUi(this);
    ui->lbProg->setText(progName);

    using listcols::sourceOf;
    using listcols::viewDataSet;
    using plansource::KeyOrder;
    // Every dataset of the form reads the question bank through the host's database and its
    // QuestionBank transaction.
    const listcols::Connection bank{host()->DB_BTZ(),
                                    host()->transaction(TransactionKind::QuestionBank)};
    dstProg = viewDataSet(this, "dstProg", ProgSql, bank);
    dsProg = sourceOf(this, dstProg, "dsProg");
    // Built over dsProg, so the theme list follows the current programme row.
    dstTema = viewDataSet(this, "dstTema", plansource::themeSelect(KeyOrder::CodeFirst), bank,
                          dsProg);
    dsTema = sourceOf(this, dstTema, "dsTema");
    // Built over dsTema, so the document list follows the current theme.
    dstTemaDoc = viewDataSet(this, "dstTemaDoc", plansource::linkedDocSelect(KeyOrder::CodeFirst),
                             bank, dsTema);
    dsTemaDoc = sourceOf(this, dstTemaDoc, "dsTemaDoc");
    // Built over dsTemaDoc, so the question list changes with the current document as well as the
    // theme.
    dstProgQuest = viewDataSet(this, "dstProgQuest", ProgQuestSql, bank, dsTemaDoc);
    dstProgQuest->setLoadOrder(ProgQuestOrder);
    dsProgQuest = sourceOf(this, dstProgQuest, "dsProgQuest");
    // The programme is the one chosen; moving to a programme row makes it the chosen one.
    dstProg->setBeforeOpen([](data::DataSetBase& ds) {
        const HostSelection& sel = host()->selection();
        // The cast holds because this callback is set only on dstProg, which viewDataSet returns
        // as a data::DataSet.
        static_cast<data::DataSet&>(ds).setParam(QStringLiteral("ProgCode"), sel.CurProgCode);
        static_cast<data::DataSet&>(ds).setParam(QStringLiteral("ProgLevel"), sel.CurProgLevel);
    });
    dstProg->setAfterScroll([](data::DataSetBase& ds) {
        // An empty result leaves the selection as it was instead of reading fields from no row.
        if (ds.isEmpty())
            return;
        HostSelection& sel = host()->selection();
        sel.CurProgCode = ds.fieldByName(QStringLiteral("PROGCODE")).asInteger();
        sel.CurProgLevel = ds.fieldByName(QStringLiteral("PROGLEVEL")).asInteger();
    });

    using listcols::Part;
    listcols::viewGrid(ui->ehTemaList, dsTema, Part::Footer | Part::Fit);
    listcols::addCountedColumns(ui->ehTemaList, QStringLiteral("TEMA"), QStringLiteral("Тема"),
                                {60, 35, 600, 70});
    listcols::viewGrid(ui->ehDocList, dsTemaDoc, Part::Footer | Part::Fit);
    listcols::addCountedColumns(ui->ehDocList, QStringLiteral("DOC"), QStringLiteral("Документ"),
                                {60, 35, 600, 70});
    ui->ehQuestList->setDataSource(dsProgQuest);
    // DocumentFirst makes a ticked "Документ авто" open the library document before the picture on
    // each move.
    m_questions = std::make_unique<TLearnQuestions>(
        this, dstProgQuest,
        TLearnQuestions::Controls{ui->ehQuestList, ui->cbLib, ui->cbPict, ui->bbLib, ui->bbPict},
        TLearnQuestions::Order::DocumentFirst);

    keepSplitter(2, ui->Splitter2, 0);
    keepSplitter(3, ui->Splitter3, 0);
    ui->Splitter2->setSizes({150, 450});
    ui->Splitter3->setSizes({150, 300});

    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    // FormClose runs on finished, which the dialog emits however it ends, so the datasets are
    // closed on every exit.
    connect(this, &QDialog::finished, this, &TfmLearnProg::FormClose);
    finishCreate();
}

TfmLearnProg::~TfmLearnProg() = default;

int TfmLearnProg::Execute(QWidget* owner, const QString& progName)
{
    return executeForm(fmLearnProg, owner, progName);
}

void TfmLearnProg::FormCreate()
{
    FirstActivation = true;
    // Opened from the top of the chain down, so each dataset is open before the ones built over
    // it.
    dstProg->open();
    dstTema->open();
    dstTemaDoc->open();
    dstProgQuest->open();
}

QList<DBGrid*> TfmLearnProg::sortedGrids() const
{
    return {ui->ehTemaList, ui->ehDocList, ui->ehQuestList};
}

void TfmLearnProg::FormClose()
{
    // Closed in the reverse of the opening order, the questions first and the programme last.
    dstProgQuest->close();
    dstTemaDoc->close();
    dstTema->close();
    dstProg->close();
}
