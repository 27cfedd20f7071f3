#include "LearnQCard.h"
#include "ui_LearnQCard.h"

#include "DBFieldLink.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "LearnQuestions.h"
#include "QCardSetSel.h"

#include <QPushButton>

QPointer<TfmLearnQCard> fmLearnQCard;

namespace {

// The ticket's questions, in item order whatever order the ticket's rows were stored in.
const char* const TicketQuestSql =
    "Select * from Quest q where Exists (Select * from QCardList qcl where qcl.QCardSetCode= "
    ":QCardSetCode AND qcl.QCardCode= :QCardCode AND qcl.SysQuestCode= q.SysQuestCode AND "
    "qcl.SysQuestLevel= q.SysQuestLevel) ORDER BY q.RazdCode, q.GlavaCode, q.ParaCode, "
    "q.QuestCode";

const char* const TicketTemaSql =
    "Select TemaName from TEMA where TemaCode= :TemaCode and TemaLevel= :TemaLevel";

const char* const TicketDocSql =
    "Select DocName from DOC where DocCode= :DocCode and DocLevel= :DocLevel";

} // namespace

TfmLearnQCard::TfmLearnQCard(TfmQCardSetSel* owner)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmLearnQCard>())
{
    ui->setupUi(this);

    dstQuest = studyDataSet(this, "dstQuest", TicketQuestSql, owner->dsQCard, dsQuest);
    dstTema = studyDataSet(this, "dstTema", TicketTemaSql, dsQuest, dsTema);
    dstDoc = studyDataSet(this, "dstDoc", TicketDocSql, dsQuest, dsDoc);

    // The header shows the current rows of the choice.
    bindDataControls(ui->edProgName, owner->dsProg);
    bindDataControls(ui->edQCardSetName, owner->dsQCardSet);
    bindDataControls(ui->edQCardCode, owner->dsQCard);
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

int TfmLearnQCard::Execute(TfmQCardSetSel* owner)
{
    if (!fmLearnQCard)
        fmLearnQCard = new TfmLearnQCard(owner);
    return fmLearnQCard->exec();
}

void TfmLearnQCard::FormCreate()
{
    FirstActivation = true;
    dstQuest->open();
    dstTema->open();
    dstDoc->open();
}

void TfmLearnQCard::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (!FirstActivation)
        return;
    FirstActivation = false;
    ui->ehQuestList->applySorting();
}

void TfmLearnQCard::FormClose()
{
    dstDoc->close();
    dstTema->close();
    dstQuest->close();
}
