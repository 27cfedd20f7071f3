#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmQCardSetSel;
}

// Training by ticket set, the choice: every programme with its number of ticket sets, the
// sets of the current programme with their numbers of tickets, and the tickets of the
// current set with their numbers of items. "Выбрать" opens the ticket view over this form,
// which reads the current rows from here; closing it returns to the choice.
class TfmQCardSetSel : public TBaseForm
{
    Q_OBJECT
public:
    explicit TfmQCardSetSel(QWidget* owner);
    ~TfmQCardSetSel() override;

    // Creates fmQCardSetSel with the owner when there is none and runs it modally.
    static int Execute(QWidget* owner);

    data::DataSet* dstProg = nullptr;
    data::DataSet* dstQCardSet = nullptr;
    data::DataSet* dstQCard = nullptr;
    data::DataSource* dsProg = nullptr;
    data::DataSource* dsQCardSet = nullptr;
    data::DataSource* dsQCard = nullptr;

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* event) override;

private:
    void dstQCardAfterScroll();
    void bSelectClick();
    void FormClose();

    std::unique_ptr<Ui::TfmQCardSetSel> ui;
};

extern QPointer<TfmQCardSetSel> fmQCardSetSel;
