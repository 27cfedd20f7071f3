#include "ViewAllAns.h"
#include "ui_ViewAllAns.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "ListColumns.h"
#include "QuestionType.h"
#include "QuestionTypeView.h"
#include "dmMain.h"

QPointer<TfmViewAllAns> fmViewAllAns;

namespace {

const QString AnswersOfItem =
    QStringLiteral("select * from Answer where SysQuestCode = :SysQuestCode and "
                   "SysQuestLevel = :SysQuestLevel");

void setupGrid(DBGrid* grid, data::DataSet* dataSet, QObject* owner)
{
    auto* source = new data::DataSource(dataSet, owner);
    source->setAutoEdit(false);
    listcols::viewGrid(grid, source,
                       listcols::Part::Footer | listcols::Part::Navigator | listcols::Part::Search);
}

} // namespace

TfmViewAllAns::TfmViewAllAns(QWidget* owner)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmViewAllAns>())
{
    ui->setupUi(this);

    // Every answer of the item; statements and associations each by their numbers.
    dstAllAnswer = answerDataSet("dstAllAnswer", QStringLiteral(" order by SysQuestCode, AnsCode"));
    dstAllAnsStatement =
        answerDataSet("dstAllAnsStatement", QStringLiteral(" and AnsType = 1 order by AnsCode"));
    dstAllAnsAssociative =
        answerDataSet("dstAllAnsAssociative", QStringLiteral(" and AnsType = 2 order by AnsCode"));

    DBGrid* choice = ui->ehAllAnswer;
    setupGrid(choice, dstAllAnswer, this);
    choice->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"))
        .setFooter(DBGridColumn::Footer::Count);
    choice->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(480);
    auto& correct = choice->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Верно?"));
    correct.setPickList({QStringLiteral("Верно"), QStringLiteral("Неверно")});
    correct.setKeyList({QStringLiteral("1"), QStringLiteral("0")});
    correct.setVisible(false);
    choice->addColumn(QStringLiteral("SYSQUESTCODE")).setVisible(false);
    choice->column(0).setWidth(60);

    DBGrid* sequence = ui->ehAllAnsSequence;
    // The same rows as the choice grid, through a source of its own.
    setupGrid(sequence, dstAllAnswer, this);
    sequence->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ в послед.")).setVisible(false);
    sequence->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(540);
    sequence->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Верно?")).setVisible(false);
    sequence->addColumn(QStringLiteral("SYSQUESTCODE")).setVisible(false);

    for (auto [g, ds, title] :
         {std::tuple{ui->ehAllAnsAnsStatement, dstAllAnsStatement, QStringLiteral("Утверждение")},
          std::tuple{ui->ehAllAnsAnsAssociative, dstAllAnsAssociative,
                     QStringLiteral("Ассоциация")}}) {
        setupGrid(g, ds, this);
        g->setRowLines(2);
        g->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"))
            .setFooter(DBGridColumn::Footer::Count);
        g->addColumn(QStringLiteral("ANSTEXT"), title).setWidth(200);
        g->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв.")).setVisible(false);
        g->addColumn(QStringLiteral("SYSQUESTCODE")).setVisible(false);
        g->column(0).setWidth(50);
    }
    ui->Splitter5->setSizes({304, 330});
    ui->Splitter5->setStretchFactor(0, 0);
    ui->Splitter5->setStretchFactor(1, 1);

    auto* number = new data::DataSource(dstAllAnswer, this);
    number->setAutoEdit(false);
    bindDataControls(ui->pnlAllAnsNumber, number);

    connect(this, &QDialog::finished, this, &TfmViewAllAns::FormClose);
    finishCreate();
}

TfmViewAllAns::~TfmViewAllAns() = default;

void TfmViewAllAns::ShowFor(QWidget* owner)
{
    if (fmViewAllAns) {
        fmViewAllAns->ShowAllAnswers();
        return;
    }
    fmViewAllAns = new TfmViewAllAns(owner);
    fmViewAllAns->ShowAllAnswers();
    fmViewAllAns->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    fmViewAllAns->show();
}

DBGrid* TfmViewAllAns::grid(const char* name) const
{
    return findChild<DBGrid*>(QLatin1String(name));
}

data::DataSet* TfmViewAllAns::answerDataSet(const char* name, const QString& condition)
{
    auto* ds = new data::DataSet(this);
    ds->setObjectName(QLatin1String(name));
    ds->setDatabase(dm->DB_BTZ);
    ds->setTransaction(dm->IBTransaction5);
    ds->setReadOnly(true);
    ds->setSelectSql(AnswersOfItem + condition);
    ds->setBeforeOpen([](data::DataSetBase& d) {
        auto& set = static_cast<data::DataSet&>(d);
        set.setParam(QStringLiteral("SysQuestCode"), CurSysQuestCode);
        set.setParam(QStringLiteral("SysQuestLevel"), CurSysQuestLevel);
    });
    return ds;
}

void TfmViewAllAns::FormCreate()
{
    dstAllAnswer->open();
    dstAllAnsStatement->open();
    dstAllAnsAssociative->open();
}

void TfmViewAllAns::ShowAllAnswers()
{
    const int type = readQuestionType(CurQuestType);
    if (type == qtMatching) {
        dstAllAnsStatement->close();
        dstAllAnsStatement->open();
        dstAllAnsAssociative->close();
        dstAllAnsAssociative->open();
    } else {
        dstAllAnswer->close();
        dstAllAnswer->open();
    }
    showQuestionTypeView({ui->ehAllAnswer, ui->ehAllAnsSequence, ui->pnlAllAnsEquivalent,
                          ui->pnlAllAnsNumber, ui->lbAllAnsTZ},
                         type);
}

void TfmViewAllAns::FormClose()
{
    dstAllAnswer->close();
    dstAllAnsStatement->close();
    dstAllAnsAssociative->close();
}
