/*
 * Shows the answers of one item read-only, over three datasets read in IBTransaction5: all its
 * answers, and the two sides of a matching item selected by AnsType. Each dataset takes the item
 * key from CurSysQuestCode and CurSysQuestLevel just before it opens, so closing and reopening it
 * is what moves the view to a new item. The choice grid, the sequence grid and the number panel
 * share dstAllAnswer through sources of their own, and each matching grid has its own set.
 * ShowAllAnswers reopens the sets the item's type uses, and FormClose closes all three.
 */
#include "ViewAllAns.h"
#include "ui_ViewAllAns.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "ListColumns.h"
#include "MatchingSide.h"
#include "QuestionType.h"
#include "QuestionTypeView.h"
#include "dmMain.h"

QPointer<TfmViewAllAns> fmViewAllAns;

namespace {

// Every answer of the item :SysQuestCode, :SysQuestLevel; its statements and its
// associations, each by their numbers.
const QString AllAnswerSql =
    QStringLiteral("select * from Answer where SysQuestCode = :SysQuestCode and "
                   "SysQuestLevel = :SysQuestLevel order by SysQuestCode, AnsCode");
const QString AllAnsStatementSql =
    QStringLiteral("select * from Answer where SysQuestCode = :SysQuestCode and "
                   "SysQuestLevel = :SysQuestLevel and AnsType = 1 order by AnsCode");
const QString AllAnsAssociativeSql =
    QStringLiteral("select * from Answer where SysQuestCode = :SysQuestCode and "
                   "SysQuestLevel = :SysQuestLevel and AnsType = 2 order by AnsCode");

// The item the globals name goes into a list's parameters as it opens.
void itemParams(data::DataSetBase& list)
{
    // The before-open hook receives the base type; every set it is installed on is made as a
    // data::DataSet.
    auto& sql = static_cast<data::DataSet&>(list);
    // The parameters are read at each open, so the globals must be set before a reopen.
    sql.setParam(QStringLiteral("SysQuestCode"), CurSysQuestCode);
    sql.setParam(QStringLiteral("SysQuestLevel"), CurSysQuestLevel);
}

// Each grid gets its own source with auto-edit off, so typing in a grid starts no edit;
// listcols::viewGrid adds the footer, the navigator and the search.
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

    const listcols::Connection reading{dm->DB_BTZ, dm->IBTransaction5};
    dstAllAnswer = listcols::viewDataSet(this, "dstAllAnswer", AllAnswerSql, reading);
    dstAllAnsStatement =
        listcols::viewDataSet(this, "dstAllAnsStatement", AllAnsStatementSql, reading);
    dstAllAnsAssociative =
        listcols::viewDataSet(this, "dstAllAnsAssociative", AllAnsAssociativeSql, reading);
    // Installed on all three sets, so every open, including those in FormCreate, uses the current
    // item.
    for (data::DataSet* ds : {dstAllAnswer, dstAllAnsStatement, dstAllAnsAssociative})
        ds->setBeforeOpen(itemParams);

    DBGrid* choice = ui->ehAllAnswer;
    setupGrid(choice, dstAllAnswer, this);
    choice->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"))
        .setFooter(DBGridColumn::Footer::Count);
    choice->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(480);
    auto& correct = choice->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Верно?"));
    correct.setPickList({QStringLiteral("Верно"), QStringLiteral("Неверно")});
    correct.setKeyList({QStringLiteral("1"), QStringLiteral("0")});
    // The right-answer column stays hidden; its pick list pairs the two words with the key values
    // 1 and 0.
    correct.setVisible(false);
    choice->addColumn(QStringLiteral("SYSQUESTCODE")).setVisible(false);
    // Column 0 is ANSCODE, sized after the other columns are added.
    choice->column(0).setWidth(60);

    DBGrid* sequence = ui->ehAllAnsSequence;
    // The same rows as the choice grid, through a source of its own.
    setupGrid(sequence, dstAllAnswer, this);
    // The sequence grid shows the answers in ANSCODE order but hides the number itself.
    sequence->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ в послед.")).setVisible(false);
    sequence->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(540);
    sequence->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Верно?")).setVisible(false);
    sequence->addColumn(QStringLiteral("SYSQUESTCODE")).setVisible(false);

    // Both matching grids get the same layout with rows two lines high; they differ only in their
    // set and in the heading of the text column, which is the name of their side.
    for (auto [g, ds, title] :
         {std::tuple{ui->ehAllAnsAnsStatement, dstAllAnsStatement, matchingSideName(msStatement)},
          std::tuple{ui->ehAllAnsAnsAssociative, dstAllAnsAssociative,
                     matchingSideName(msAssociation)}}) {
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

    // A third source over dstAllAnswer feeds the data controls of the number panel, also without
    // auto-edit.
    auto* number = new data::DataSource(dstAllAnswer, this);
    number->setAutoEdit(false);
    bindDataControls(ui->pnlAllAnsNumber, number);

    // Beside the caller's list, above the other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Closing the dialog closes all three sets, so the next ShowFor reads afresh.
    connect(this, &QDialog::finished, this, &TfmViewAllAns::FormClose);
    finishCreate();
}

TfmViewAllAns::~TfmViewAllAns() = default;

void TfmViewAllAns::ShowFor(QWidget* owner)
{
    // ShowAllAnswers runs whether openForm returns a view that is already open or a new one;
    // show() does not wait for the view to close.
    TfmViewAllAns* view = openForm(fmViewAllAns, owner);
    view->ShowAllAnswers();
    view->show();
}

void TfmViewAllAns::FormCreate()
{
    // Opens all three sets for the item the globals name at creation; later items are read by
    // ShowAllAnswers.
    dstAllAnswer->open();
    dstAllAnsStatement->open();
    dstAllAnsAssociative->open();
}

void TfmViewAllAns::ShowAllAnswers()
{
    // A matching item reopens only its two side sets, and any other type reopens only
    // dstAllAnswer.
    const int type = readQuestionType(CurQuestType);
    if (type == qtMatching) {
        // Closing and then opening runs the before-open hook again, so the new globals reach the
        // query.
        dstAllAnsStatement->close();
        dstAllAnsStatement->open();
        dstAllAnsAssociative->close();
        dstAllAnsAssociative->open();
    } else {
        dstAllAnswer->close();
        dstAllAnswer->open();
    }
    // The five panels go to showQuestionTypeView together with the type, which decides which of
    // them is shown.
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
