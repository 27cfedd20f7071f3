#pragma once

#include "ProgList.h"

// The training program's programme list, "Выбор программы обучения": it only picks, and
// "Выбрать" opens the training by the chosen programme over the list, which stays open behind
// it; a programme without items is refused.
class TTrainerProgList : public TfmProgList
{
public:
    explicit TTrainerProgList(QWidget* owner);

    // Creates fmProgList with the owner when there is none and shows it modally for picking
    // until "Выход" closes it.
    static void Execute(QWidget* owner);

protected:
    void bSelectClick() override;
};
