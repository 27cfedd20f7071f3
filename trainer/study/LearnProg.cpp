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

QPointer<TfmLearnProg> fmLearnProg;

namespace {

// The chosen programme with the number of its items: its links, each of which names an item.
const char* const ProgSql =
    "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select count(*) from QuestProg qp "
    "where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel) as qCnt from Programm p where "
    "p.ProgCode= :ProgCode AND p.ProgLevel = :ProgLevel Order By p.ProgNum";

// The questions of the theme and document that belong to the programme, in item order.
const char* const ProgQuestSql =
    "Select * from Quest q where q.TemaCode= :TemaCode AND q.TemaLevel= :TemaLevel AND "
    "q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND EXISTS (Select * from QuestProg qp where "
    "qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode "
    "AND qp.SysQuestLevel= q.SysQuestLevel) ORDER BY RazdCode, GlavaCode, ParaCode, QuestCode";

} // namespace

TfmLearnProg::TfmLearnProg(QWidget* owner)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmLearnProg>())
{
    ui->setupUi(this);

    using plansource::KeyOrder;
    dstProg = studyDataSet(this, "dstProg", ProgSql, nullptr, dsProg);
    dstTema =
        studyDataSet(this, "dstTema", plansource::themeSelect(KeyOrder::CodeFirst), dsProg, dsTema);
    dstTemaDoc = studyDataSet(this, "dstTemaDoc", plansource::linkedDocSelect(KeyOrder::CodeFirst),
                              dsTema, dsTemaDoc);
    dstProgQuest = studyDataSet(this, "dstProgQuest", ProgQuestSql, dsTemaDoc, dsProgQuest);
    // dstProgBeforeOpen, dstProgAfterScroll
    dstProg->setBeforeOpen([](data::DataSetBase& ds) {
        const HostSelection& sel = host()->selection();
        static_cast<data::DataSet&>(ds).setParam(QStringLiteral("ProgCode"), sel.CurProgCode);
        static_cast<data::DataSet&>(ds).setParam(QStringLiteral("ProgLevel"), sel.CurProgLevel);
    });
    dstProg->setAfterScroll([](data::DataSetBase& ds) {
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
    m_questions = std::make_unique<TLearnQuestions>(
        this, dstProgQuest,
        TLearnQuestions::Controls{ui->ehQuestList, ui->cbLib, ui->cbPict, ui->bbLib, ui->bbPict},
        TLearnQuestions::Order::DocumentFirst);

    keepSplitter(2, ui->Splitter2, 0);
    keepSplitter(3, ui->Splitter3, 0);
    ui->Splitter2->setSizes({150, 450});
    ui->Splitter3->setSizes({150, 300});

    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmLearnProg::FormClose);
    finishCreate();
}

TfmLearnProg::~TfmLearnProg() = default;

int TfmLearnProg::Execute(QWidget* owner, const QString& progName)
{
    if (!fmLearnProg)
        fmLearnProg = new TfmLearnProg(owner);
    fmLearnProg->ui->lbProg->setText(progName);
    return fmLearnProg->exec();
}

void TfmLearnProg::FormCreate()
{
    FirstActivation = true;
    dstProg->open();
    dstTema->open();
    dstTemaDoc->open();
    dstProgQuest->open();
}

void TfmLearnProg::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (!FirstActivation)
        return;
    FirstActivation = false;
    ui->ehTemaList->applySorting();
    ui->ehDocList->applySorting();
    ui->ehQuestList->applySorting();
}

void TfmLearnProg::FormClose()
{
    dstProgQuest->close();
    dstTemaDoc->close();
    dstTema->close();
    dstProg->close();
}
