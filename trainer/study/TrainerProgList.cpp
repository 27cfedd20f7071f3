/*
 * Turns the shared programme list into a read-only picker whose "Выбрать" opens programme training
 * for the current row.
 */
#include "TrainerProgList.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "Host.h"
#include "LearnProg.h"

#include <QPushButton>

TTrainerProgList::TTrainerProgList(QWidget* owner)
    : TfmProgList(owner, TfmProgList::pickerStatements())
{
    setWindowTitle(QStringLiteral("Выбор программы обучения"));
    setEditable(false);
    selectButton()->setToolTip(QStringLiteral("Выбрать текущую программу"));
}

void TTrainerProgList::Execute(QWidget* owner)
{
    pickFromForm<TfmProgList, TTrainerProgList>(fmProgList, owner);
}

void TTrainerProgList::bSelectClick()
{
    // A count below 1 means the programme has no items; a notice is shown, and nothing is stored
    // or opened.
    if (currentItemCount() < 1) {
        dlg::message(dlg::NoticeCaption, QStringLiteral("По выбранной программе нет заданий"),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        return;
    }
    storePick();
    // The form is titled with the name the host selection holds after storePick.
    TfmLearnProg::Execute(this, host()->selection().CurProgName);
}
