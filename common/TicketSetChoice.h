#pragma once

#include "BaseFormUnit.h"

#include <QString>
#include <memory>

class QPushButton;
namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmTicketSetChoice;
}

// What a program does with the ticket set chosen.
enum class TicketSetUse
{
    // "Тестирование" (bTest) starts a test on the current set, so it needs a set; the set's
    // tickets (dstQCard) are read only when the program opens them.
    TestOnSet,
    // The current set's tickets are listed under it (ehQCard) and "Выбрать" (bSelect) acts on
    // the current ticket, so it needs a ticket.
    ChooseTicket,
};

// What a program decides about its ticket-set choice.
struct TTicketSetChoicePolicy
{
    TicketSetUse Use = TicketSetUse::TestOnSet;
    // The tickets of the current set (:QCardSetCode), with the columns the program reads.
    QString TicketSql;
};

// The choice of a ticket set: every programme with its number of ticket sets (ehProgList over
// dstProg) above the sets of the current programme with their numbers of tickets (ehQCardSet
// over dstQCardSet) and, when the program lists them, the tickets of the current set with
// their numbers of items (ehQCard over dstQCard). Everything is read on the host's question
// bank (TransactionKind::QuestionBank) and nothing is written. Its layout keeps the grids
// shown and the heights of the programmes ("SplitterPosition1") and of the listed sets
// ("SplitterPosition2").
//
// Each program shows its own variant (a subclass with Q_OBJECT, under its own class name and
// layout key): the variant passes its policy, sets its own widgets up in the panel above the
// lists (p1) when it has any and then calls headerFirstInTabOrder(), connects its button
// (bTest or bSelect) to what it does, and calls finishCreate() last.
class TfmTicketSetChoice : public TBaseForm
{
    Q_OBJECT

public:
    ~TfmTicketSetChoice() override;

    data::DataSet* dstProg = nullptr;
    data::DataSet* dstQCardSet = nullptr;
    data::DataSet* dstQCard = nullptr;
    data::DataSource* dsProg = nullptr;
    data::DataSource* dsQCardSet = nullptr;
    data::DataSource* dsQCard = nullptr;

protected:
    TfmTicketSetChoice(QWidget* owner, TTicketSetChoicePolicy policy);

    // Opens the programmes and their sets, and the tickets when they are listed.
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;

    // The panel above the lists, empty until the program sets its widgets up in it.
    QWidget* p1() const;
    // Puts the widgets of p1 before the lists and the buttons in the tab order: widgets made
    // after the form's own join the end of the order.
    void headerFirstInTabOrder();
    QPushButton* bTest() const;
    QPushButton* bSelect() const;

private:
    // The button of the use is enabled while there is a set (a ticket) to act on.
    void actionEnabled();
    void FormClose();

    std::unique_ptr<Ui::TfmTicketSetChoice> ui;
    TTicketSetChoicePolicy m_policy;
};
