/*
 * Adds the training program's ticket query and the "Выбрать" handler to the shared ticket-set
 * choice. Selecting opens the ticket view over this form, which reads the current programme, set
 * and ticket from here.
 */
#include "QCardSetSel.h"

#include "LearnQCard.h"

#include <QPushButton>

QPointer<TfmQCardSetSel> fmQCardSetSel;

namespace {

// The tickets of the current set with their numbers of items, in ticket order.
const QString QCardSql = QStringLiteral(
    "Select qc.QCardSetCode, qc.QCardCode, qc.QCardName, (Select Count(*) from QCardList qcl "
    "where qcl.QCardCode= qc.QCardCode AND qcl.QCardSetCode= qc.QCardSetCode) as qCnt from "
    "QCard qc where qc.QCardSetCode= :QCardSetCode ORDER BY qc.QCardCode");

} // namespace

TfmQCardSetSel::TfmQCardSetSel(QWidget* owner)
    : TfmTicketSetChoice(owner, {TicketSetUse::ChooseTicket, QCardSql})
{
    setObjectName(QStringLiteral("TfmQCardSetSel"));
    // bSelect belongs to the base form; it is connected before finishCreate completes the set-up.
    connect(bSelect(), &QPushButton::clicked, this, &TfmQCardSetSel::bSelectClick);
    finishCreate();
}

int TfmQCardSetSel::Execute(QWidget* owner)
{
    return executeForm(fmQCardSetSel, owner);
}

void TfmQCardSetSel::bSelectClick()
{
    // Execute runs the ticket view modally, so control returns here and the choice stays open when
    // it closes.
    TfmLearnQCard::Execute(this);
}
