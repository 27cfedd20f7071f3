#pragma once

#include "TicketSetChoice.h"

#include <QPointer>

// Training by ticket set, the choice: the ticket-set choice of the training program, which
// lists the tickets of the current set with their numbers of items. "Выбрать" opens the
// ticket view over this form, which reads the current rows from here; closing it returns to
// the choice.
class TfmQCardSetSel : public TfmTicketSetChoice
{
    Q_OBJECT
public:
    explicit TfmQCardSetSel(QWidget* owner);

    // Creates fmQCardSetSel with the owner when there is none and runs it modally.
    static int Execute(QWidget* owner);

private:
    void bSelectClick();
};

extern QPointer<TfmQCardSetSel> fmQCardSetSel;
