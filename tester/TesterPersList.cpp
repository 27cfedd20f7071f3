#include "TesterPersList.h"

#include "DataSet.h"
#include "FirmList.h"
#include "Host.h"
#include "PostList.h"
#include "dmMain.h"

namespace {

// The firm and post lists as the testing program opens them.
template <class List> List* testingRefList(List* list)
{
    list->setEditable(PersEdit);
    list->setSelectWhileEditing(true);
    return list;
}

} // namespace

TTesterPersList::TTesterPersList(QWidget* owner) : TfmPersList(owner)
{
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
    picks.CurPersCode = empty ? -1 : dstPers->fieldByName(QStringLiteral("PERSCODE")).asInteger();
    picks.CurPersFio = text("FIO");
    picks.CurPersFirmName = text("FIRMNAME");
    picks.CurPersPostName = text("POSTNAME");
}

TfmFirmList* TTesterPersList::newFirmList()
{
    return testingRefList(new TfmFirmList(this));
}

TfmPostList* TTesterPersList::newPostList()
{
    return testingRefList(new TfmPostList(this));
}
