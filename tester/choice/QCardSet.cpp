/*
 * Turns the ticket-set choice into an examination. The inherited lists give the programme and the
 * set, and a TChoiceHeader gives the regulation, the examinee and the dates. bTestClick draws one
 * ticket over the set's ticket rows with DrawTicket before handing a TestChoice to the examination
 * entry. FormCreate clears the regulation and examinee codes each time the form is made.
 */
#include "QCardSet.h"
#include "ui_QCardSet.h"

#include "ChoiceHeader.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ExamEntry.h"
#include "Random.h"
#include "TestChoice.h"
#include "TicketDraw.h"
#include "dmMain.h"

#include <QPushButton>

namespace tester {

QPointer<TfmQCardSet> fmQCardSet;

namespace {

// The tickets of the current set, in the order the draw counts them.
const QString TicketCardSql =
    QStringLiteral("Select QCardCode, QCardName from QCard where QCardSetCode= :QCardSetCode");

} // namespace

TfmQCardSet::TfmQCardSet(QWidget* owner)
    : TfmTicketSetChoice(owner, {TicketSetUse::TestOnSet, TicketCardSql}),
      ui(std::make_unique<Ui::TfmQCardSet>())
{
    setObjectName(QStringLiteral("TfmQCardSet"));
    ui->setupUi(p1());
    headerFirstInTabOrder();
    setWindowTitle(QStringLiteral("Формирование теста на основе комплекта билетов"));
    setMinimumSize(800, 600);
    resize(900, 700);
    m_header = new TChoiceHeader(this, {ui->lbFIO, ui->lbFirm, ui->lbPost, ui->lbTitle, ui->bPers,
                                        ui->bTestType, ui->dtDate, ui->dtNextDate, ui->stNextDate});
    connect(bTest(), &QPushButton::clicked, this, &TfmQCardSet::bTestClick);
    finishCreate();
}

TfmQCardSet::~TfmQCardSet() = default;

int TfmQCardSet::Execute(QWidget* owner)
{
    return executeForm(fmQCardSet, owner);
}

void TfmQCardSet::FormCreate()
{
    // Both codes are set to zero, which the header's > 0 checks treat as nothing chosen, so no
    // earlier choice carries over into this form.
    CurTestCode = 0;
    CurPersCode = 0;
    TfmTicketSetChoice::FormCreate();
}

void TfmQCardSet::bTestClick()
{
    if (!m_header->checkRegulationAndExaminee())
        return;
    const QString setName =
        dstQCardSet->isEmpty()
            ? QString()
            : dstQCardSet->fieldByName(QStringLiteral("QCARDSETNAME")).asString();
    // An empty set list, or a set whose QCNT is 0, is refused before confirmation; in the first
    // case setName is empty.
    if (dstQCardSet->isEmpty() || dstQCardSet->fieldByName(QStringLiteral("QCNT")).asInteger() == 0)
        return m_header->refuse(
            QStringLiteral("В комплекте \"%1\" нет ни одного билета").arg(setName));
    if (!dlg::ask(dlg::WarningCaption, QStringLiteral("Вы готовы начать тестирование?"),
                  dlg::Icon::Question, this, dlg::DefaultButton::Positive))
        return;

    CurProgName = dstProg->fieldByName(QStringLiteral("PROGNAME")).asString();
    QCardMode = true;
    CurQCardSetCode = dstQCardSet->fieldByName(QStringLiteral("QCARDSETCODE")).asInteger();
    Random& random = programRandom();
    random.Randomize();
    // The tickets are reopened right before the draw, so the count reflects the tickets stored now
    // rather than when the list was first read.
    dstQCard->close();
    dstQCard->open();
    // A negative result means there was nothing to draw; otherwise drawn is a row index into
    // dstQCard.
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
    // The dataset is closed again once the code and name are in the globals; it is opened only for
    // the draw.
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

} // namespace tester
