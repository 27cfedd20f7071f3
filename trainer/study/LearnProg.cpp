#include "LearnProg.h"
#include "ui_LearnProg.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Host.h"
#include "LearnQuestions.h"
#include "ListColumns.h"

#include <QPushButton>

QPointer<TfmLearnProg> fmLearnProg;

namespace {

// The chosen programme with the number of its items.
const char* const ProgSql =
    "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select count(*) from Quest q where "
    "EXISTS (Select * from QuestProg qp where qp.ProgCode= p.ProgCode AND qp.ProgLevel= "
    "p.ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel) ) "
    "as qCnt from Programm p where p.ProgCode= :ProgCode AND p.ProgLevel = :ProgLevel Order By "
    "p.ProgNum";

// The themes that hold items of the programme, with the number of those items.
const char* const TemaSql =
    "Select t.TemaCode, t.TemaLevel, t.TemaName, qp.ProgCode, qp.ProgLevel, count(*) as qCnt "
    "from Tema t join Quest q on q.TemaCode= t.TemaCode AND q.TemaLevel= t.TemaLevel join "
    "QuestProg qp on qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel "
    "where qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel group by t.TemaCode, t.TemaLevel, "
    "t.TemaName, qp.ProgCode, qp.ProgLevel order by t.TemaCode, t.TemaLevel";

// The documents linked to the theme that hold items of this theme in the programme, with the
// number of those items.
const char* const TemaDocSql =
    "Select d.DocCode, d.DocLevel, d.DocName, td.TemaCode, td.TemaLevel, qp.ProgCode, "
    "qp.ProgLevel, count(*) as qCnt from TemaDoc td join Doc d on d.DocCode= td.DocCode AND "
    "d.DocLevel= td.DocLevel join Quest q on q.TemaCode= td.TemaCode AND q.TemaLevel= "
    "td.TemaLevel AND q.DocCode= td.DocCode AND q.DocLevel= td.DocLevel join QuestProg qp on "
    "qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel where td.TemaCode= "
    ":TemaCode AND td.TemaLevel= :TemaLevel AND qp.ProgCode= :ProgCode AND qp.ProgLevel= "
    ":ProgLevel group by d.DocCode, d.DocLevel, d.DocName, td.TemaCode, td.TemaLevel, "
    "qp.ProgCode, qp.ProgLevel order by d.DocCode, d.DocLevel";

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

    dstProg = studyDataSet(this, "dstProg", ProgSql, nullptr, dsProg);
    dstTema = studyDataSet(this, "dstTema", TemaSql, dsProg, dsTema);
    dstTemaDoc = studyDataSet(this, "dstTemaDoc", TemaDocSql, dsTema, dsTemaDoc);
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
