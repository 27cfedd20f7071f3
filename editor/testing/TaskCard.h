#pragma once

#include "BaseFormUnit.h"

#include <QPointer>
#include <memory>

class TPlanPanel;
namespace data {
class DataSet;
class SqlCommand;
} // namespace data
namespace Ui {
class TfmTaskCard;
}

// "Формирование шаблона теста": one test template (the current row of the template list's
// dstTask): its regulation and, for every theme of its programme (CurProgCode,
// CurProgLevel), how many questions each document gives and which documents share one count
// as a group (the plan panel over TestComposition). Changes only while EditMode was on when
// it was created ("Просмотр шаблона теста" otherwise: nothing can be changed or saved).
//
// Nothing is written until "Сохранить": the template's Task row, as the list holds it (new,
// renamed or as read), is stored and its TaskList rows replaced in one unit of work
// (IBTransaction2), one row per document with a count above 0; the list then shows the row
// as stored. A row the list would refuse (without its name) is refused the same way, before
// anything is written. A failure leaves the database as it was and the list's row as it was
// typed, says "Сохранение прервано!" with the cause and keeps the form and its plan.
// "Выход" closes without saving or asking.
class TfmTaskCard : public TBaseForm
{
    Q_OBJECT

public:
    TfmTaskCard(QWidget* owner, data::DataSet* dstTask);
    ~TfmTaskCard() override;

    // Creates fmTaskCard for the template list's dataset when there is none and shows it
    // modally.
    static int Execute(QWidget* owner, data::DataSet* dstTask);

    TPlanPanel* panel() const { return m_panel; }
    data::SqlCommand* sqlTaskEdit = nullptr;

    void bTestTypeClick();
    void bSaveClick();

protected:
    void FormCreate() override;
    // "Выход" discards the template as edited: only "Сохранить" writes it.
    bool settlesOnClose() const override { return false; }

private:
    void FormClose();
    // Writes the template in one unit of work; an exception when the database refused
    // (nothing stays).
    void storeTemplate();
    // Shows the stored template in the list.
    void showStored();

    std::unique_ptr<Ui::TfmTaskCard> ui;
    data::DataSet* m_dstTask;
    TPlanPanel* m_panel = nullptr;
    // EditMode as it was at creation: the regulation list opened from here changes EditMode.
    bool m_templateEditable = false;
};

extern QPointer<TfmTaskCard> fmTaskCard;
