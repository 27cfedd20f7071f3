#include "TrainerProgList.h"
#include "ui_ProgList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "Host.h"
#include "LearnProg.h"

TTrainerProgList::TTrainerProgList(QWidget* owner)
    : TfmProgList(owner, TfmProgList::pickerStatements())
{
    setEditable(false);
    grid()->setAllowedOperations({});
    ui->bSelect->setToolTip(QStringLiteral("Выбрать текущую программу"));
}

int TTrainerProgList::Execute(QWidget* owner)
{
    if (!fmProgList)
        fmProgList = new TTrainerProgList(owner);
    fmProgList->setWindowTitle(QStringLiteral("Выбор программы обучения"));
    return fmProgList->pick() ? QDialog::Accepted : QDialog::Rejected;
}

void TTrainerProgList::bSelectClick()
{
    if (currentItemCount() < 1) {
        dlg::message(QStringLiteral("Внимание"),
                     QStringLiteral("По выбранной программе нет заданий"), dlg::Icon::Information,
                     dlg::Buttons::Ok, this);
        return;
    }
    storePick();
    TfmLearnProg::Execute(this, host()->selection().CurProgName);
}
