#pragma once

#include "ProgList.h"

// The training program's programme list: it only picks, and "Выбрать" opens the training by
// the chosen programme over the list, which stays open behind it; a programme without items
// is refused.
class TTrainerProgList : public TfmProgList
{
public:
    explicit TTrainerProgList(QWidget* owner);

    // Creates fmProgList with the owner when there is none, titled "Выбор программы
    // обучения", and runs it modally.
    static int Execute(QWidget* owner);

protected:
    void bSelectClick() override;
};
