#pragma once

#include "ListForm.h"

#include <QVariant>
#include <memory>

namespace data {
class SqlCommand;
}
namespace Ui {
class TfmQCard;
}

// "Формирование билетов": the tickets of one ticket set (CurQCardSetCode) and the items each
// ticket asks. The tickets are the list (ehQCard over the cached dstQCard); the current
// ticket's items show beside them (ehQCardList); below, the items of the set's programme
// (CurProgCode, CurProgLevel) are browsed by theme (ehTemaList) and document (ehDocList) in
// ehQuestList, from where "Добавить задание" puts the current one on the ticket; the keyboard
// is then back in ehQuestList, where the next item is chosen.
//
// Tickets are stored at once: a new ticket gets the set's largest number + 1 and is written
// as it is made; a number changed to one the set already has is told and replaced by the
// largest + 1, and one taken out is refused, naming "Номер билета"; every post and confirmed
// delete is applied and committed on IBTransaction1.
// The items of a renumbered or deleted ticket follow it in the database. Each item added or
// removed is its own committed transaction on IBTransaction2; a failure rolls it back and
// says so. Without EditMode ("Просмотр комплекта билетов") nothing can be changed; browsing,
// documents, pictures, all answers and the printed set stay.
//
// Opened by the ticket set list with its programme and set sources, which the two read-only
// fields above show:
//     if (prepareTicketEditor()) TfmQCard::Execute(this, dsProg, dsQCardSet);
class TfmQCard : public TListForm
{
    Q_OBJECT

public:
    TfmQCard(QWidget* owner, data::DataSource* dsProg, data::DataSource* dsQCardSet);
    ~TfmQCard() override;

    static int Execute(QWidget* owner, data::DataSource* dsProg, data::DataSource* dsQCardSet);

    data::DataSet* dstQCard = nullptr;
    data::DataSet* dstQCardList = nullptr;
    data::DataSource* dsQCardList = nullptr;
    data::DataSet* dstTema = nullptr;
    data::DataSource* dsTema = nullptr;
    data::DataSet* dstTemaDoc = nullptr;
    data::DataSource* dsTemaDoc = nullptr;
    data::DataSet* dstQuest = nullptr;
    data::DataSource* dsQuest = nullptr;
    data::SqlCommand* sqlEdQCardList = nullptr;

    void bAddClick();
    void bReduceClick();
    void bPrintClick();

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;
    bool confirmDelete(data::DataSetBase& DataSet) override;
    void deleteFinished(bool done, int row) override;

private:
    void setupItemGrid(DBGrid* grid, data::DataSource* source, data::DataSet* items,
                       const QString& textTitle, bool withPlace);
    // The navigator's Insert; true when the new ticket was stored.
    bool newTicket();
    void dstQCardBeforePost(data::DataSetBase& DataSet);
    void dstQCardAfterPost(data::DataSetBase& DataSet);
    int maxTicketCode();
    // Runs one write of an item of the current ticket in its own transaction on
    // IBTransaction2; a failure is rolled back and propagates.
    void writeItem(const QString& sql, int sysQuestCode, int sysQuestLevel);
    void reopenItems(int recNo);
    void updateButtons();
    void cbAllAnsQuestClick();
    void dsQuestDataChange();
    void FormClose();

    std::unique_ptr<Ui::TfmQCard> ui;
    bool m_ticketsEditable = false;
    // A new current item refreshes an open answers view; off while the tickets scroll and
    // the lists are read again.
    bool m_answerViewFollows = false;
    int m_deleteRow = 0;
    QVariant m_storedCode; // the number of the ticket being edited, as stored
};

extern QPointer<TfmQCard> fmQCard;
