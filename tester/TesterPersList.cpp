/*
 * Adapts the shared personnel list for the testing program. Editing follows PersEdit,
 * locateCurrent moves to the person held in the host selection, and storePick writes the current
 * row back into that selection.
 */
#include "TesterPersList.h"

#include "DataSet.h"
#include "Host.h"
#include "dmMain.h"

// The firm and post lists edit only where PersEdit allows it, and pick while a row is edited.
TTesterPersList::TTesterPersList(QWidget* owner)
    : TfmPersList(owner, {.Editable = PersEdit, .SelectWhileEditing = true})
{
    // The edit mode and the pick behaviour are also set on the form after it is constructed.
    setEditable(PersEdit);
    setPickWritesOnlyChanges(true);
}

int TTesterPersList::Execute(QWidget* owner)
{
    return executeForm<TfmPersList, TTesterPersList>(fmPersList, owner);
}

void TTesterPersList::locateCurrent()
{
    const int code = host()->selection().CurPersCode;
    // A code of 0 or below skips locating; storePick writes -1 when the list is empty.
    if (code > 0)
        dstPers->locate(QStringLiteral("PERSCODE"), code);
}

void TTesterPersList::storePick()
{
    HostSelection& picks = host()->selection();
    const bool empty = dstPers->isEmpty();
    const auto text = [this, empty](const char* field) {
        return empty ? QString() : dstPers->fieldByName(QLatin1String(field)).asString();
    };
    // An empty list gives -1 and empty texts, so the host selection never keeps a stale person.
    picks.CurPersCode = empty ? -1 : dstPers->fieldByName(QStringLiteral("PERSCODE")).asInteger();
    picks.CurPersFio = text("FIO");
    picks.CurPersFirmName = text("FIRMNAME");
    picks.CurPersPostName = text("POSTNAME");
}
