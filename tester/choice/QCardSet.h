#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

class TChoiceHeader;
namespace data {
class DataSet;
class DataSource;
} // namespace data
namespace Ui {
class TfmQCardSet;
}

// "Формирование теста на основе комплекта билетов": the regulation, the examinee, the
// testing and next-test dates, and the ticket set (every programme with its number of sets
// above the sets of the current programme with their numbers of tickets). It always starts
// with no regulation and no examinee chosen.
//
// "Тестирование" checks the choice, asks for confirmation, draws one ticket of the current
// set (each equally likely, from the program's random source), hands the whole choice to the
// examination and closes the form once the examination has closed. Nothing is written.
class TfmQCardSet : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmQCardSet(QWidget* owner);
    ~TfmQCardSet() override;

    // Creates fmQCardSet with owner when there is none and shows it modally.
    static int Execute(QWidget* owner);

    TChoiceHeader* header() const { return m_header; }

    data::DataSet* dstProg = nullptr;
    data::DataSet* dstQCardSet = nullptr;
    data::DataSet* dstQCard = nullptr;
    data::DataSource* dsProg = nullptr;
    data::DataSource* dsQCardSet = nullptr;
    data::DataSource* dsQCard = nullptr;

    void bTestClick();

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* event) override;

private:
    void dstQCardSetAfterScroll();
    void FormClose();

    std::unique_ptr<Ui::TfmQCardSet> ui;
    TChoiceHeader* m_header = nullptr;
};

extern QPointer<TfmQCardSet> fmQCardSet;
