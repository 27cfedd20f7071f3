#pragma once

#include "TicketSetChoice.h"

#include <QPointer>
#include <memory>

class TChoiceHeader;

namespace tester {
namespace Ui {
class TfmQCardSet;
}

// "Формирование теста на основе комплекта билетов": the ticket-set choice of the testing
// program, with the regulation, the examinee and the testing and next-test dates above the
// lists (its .ui is that panel). It always starts with no regulation and no examinee chosen.
//
// "Тестирование" checks the choice, asks for confirmation, draws one ticket of the current
// set (each equally likely, from the program's random source), hands the whole choice to the
// examination and closes the form once the examination has closed. Nothing is written.
class TfmQCardSet : public TfmTicketSetChoice
{
    Q_OBJECT

public:
    explicit TfmQCardSet(QWidget* owner);
    ~TfmQCardSet() override;

    // Creates fmQCardSet with owner when there is none and shows it modally.
    static int Execute(QWidget* owner);

    void bTestClick();

protected:
    void FormCreate() override;

private:
    std::unique_ptr<Ui::TfmQCardSet> ui;
    TChoiceHeader* m_header = nullptr;
};

extern QPointer<TfmQCardSet> fmQCardSet;

} // namespace tester
