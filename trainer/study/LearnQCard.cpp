/*
 * Builds the ticket training form over a TfmQCardSetSel. The ticket's questions are read over the
 * choice's current ticket row, and the theme and document names are read over the current
 * question. The header fields are bound to the choice's own data sources, so they show whatever
 * rows are current there. TLearnQuestions runs the question grid, showing the picture before the
 * document. FormCreate opens the questions before the two name lookups, and FormClose closes them
 * in reverse.
 */
#include "LearnQCard.h"
#include "ui_LearnQCard.h"

#include "DBFieldLink.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Host.h"
#include "LearnQuestions.h"
#include "ListColumns.h"
#include "QCardSetSel.h"

#include <QPushButton>

// Null when no form exists, since QPointer clears itself on deletion.
QPointer<TfmLearnQCard> fmLearnQCard;

namespace {

// The ticket's questions, in item order whatever order the ticket's rows were stored in.
const QString TicketQuestSql = QStringLiteral(
    "Select * from Quest q where Exists (Select * from QCardList qcl where qcl.QCardSetCode= "
    ":QCardSetCode AND qcl.QCardCode= :QCardCode AND qcl.SysQuestCode= q.SysQuestCode AND "
    "qcl.SysQuestLevel= q.SysQuestLevel) ORDER BY q.RazdCode, q.GlavaCode, q.ParaCode, "
    "q.QuestCode");

// The current question's theme name; dstTema is built over dsQuest, so it follows the current
// question.
const QString TicketTemaSql =
    QStringLiteral("Select TemaName from TEMA where TemaCode= :TemaCode and TemaLevel= :TemaLevel");

// The current question's document name, read over dsQuest in the same way.
const QString TicketDocSql =
    QStringLiteral("Select DocName from DOC where DocCode= :DocCode and DocLevel= :DocLevel");

} // namespace

TfmLearnQCard::TfmLearnQCard(QWidget* owner, TfmQCardSetSel* choice)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmLearnQCard>())
{
    ui->setupUi(this);

    using listcols::sourceOf;
    using listcols::viewDataSet;
    const listcols::Connection bank{host()->DB_BTZ(),
                                    host()->transaction(TransactionKind::QuestionBank)};
    // Built over the choice's dsQCard, so the questions are those of the ticket current in the
    // choice.
    dstQuest = viewDataSet(this, "dstQuest", TicketQuestSql, bank, choice->dsQCard);
    dsQuest = sourceOf(this, dstQuest, "dsQuest");
    dstTema = viewDataSet(this, "dstTema", TicketTemaSql, bank, dsQuest);
    dsTema = sourceOf(this, dstTema, "dsTema");
    dstDoc = viewDataSet(this, "dstDoc", TicketDocSql, bank, dsQuest);
    dsDoc = sourceOf(this, dstDoc, "dsDoc");

    // The header shows the current rows of the choice.
    bindDataControls(ui->edProgName, choice->dsProg);
    // These bind to the choice's data sources, not to datasets of this form, so moving in the
    // choice would change what they show.
    bindDataControls(ui->edQCardSetName, choice->dsQCardSet);
    bindDataControls(ui->edQCardCode, choice->dsQCard);
    bindDataControls(ui->meTema, dsTema);
    bindDataControls(ui->meDoc, dsDoc);

    ui->ehQuestList->setDataSource(dsQuest);
    m_questions = std::make_unique<TLearnQuestions>(
        this, dstQuest,
        TLearnQuestions::Controls{ui->ehQuestList, ui->cbLib, ui->cbPict, ui->bbLib, ui->bbPict},
        TLearnQuestions::Order::PictureFirst);

    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmLearnQCard::FormClose);
    finishCreate();
}

TfmLearnQCard::~TfmLearnQCard() = default;

int TfmLearnQCard::Execute(TfmQCardSetSel* choice)
{
    // choice is passed both as the owner and as the constructor argument, so the form sits over
    // the form it reads from.
    return executeForm(fmLearnQCard, choice, choice);
}

void TfmLearnQCard::FormCreate()
{
    FirstActivation = true;
    // dstQuest opens first because dstTema and dstDoc are built over its data source.
    dstQuest->open();
    dstTema->open();
    dstDoc->open();
}

QList<DBGrid*> TfmLearnQCard::sortedGrids() const
{
    return {ui->ehQuestList};
}

void TfmLearnQCard::FormClose()
{
    // Closed in reverse, the lookups before the questions they are built over.
    dstDoc->close();
    dstTema->close();
    dstQuest->close();
}
