#pragma once

#include "DBGrid.h"
#include "DocList.h"
#include "EditorProgList.h"
#include "FirmList.h"
#include "FormDriver.h"
#include "PersList.h"
#include "PostList.h"
#include "QCard.h"
#include "QCardSet.h"
#include "Quest.h"
#include "TaskList.h"
#include "TemaList.h"
#include "TestTypeList.h"
#include "TestTypePolicy.h"
#include "dmMain.h"

#include <QList>
#include <QPointer>
#include <QTest>

// Opens one of the content program's editing forms by its unit's name as its menu does
// ("Quest", "TemaList", "DocList", "ProgList", "TaskList", "QCardSet", "QCard": the ticket
// editor of the first set, opened from its row in edit; "TestTypeList", "PersList", "FirmList",
// "PostList"), shown and active; the forms made are added to `forms`, to be freed by the
// suite (freeContentForms()). The item editor is put on item `item` when given. Nullptr when
// the form did not come up.
inline QWidget* openContentForm(const QString& form, QList<QPointer<QWidget>>& forms, int item = 0)
{
    QWidget* shown = nullptr;
    if (form == "Quest") {
        shown = fmQuest = new TfmQuest;
    } else if (form == "TemaList") {
        dm->dstTema->open();
        shown = fmTemaList = new TfmTemaList;
    } else if (form == "DocList") {
        dm->dstDoc->open();
        shown = fmDocList = new TfmDocList;
    } else if (form == "ProgList") {
        dm->dstProg->open();
        shown = fmProgList = new TEditorProgList(nullptr);
    } else if (form == "TaskList") {
        shown = fmTaskList = new TfmTaskList;
    } else if (form == "QCardSet") {
        shown = fmQCardSet = new TfmQCardSet;
    } else if (form == "QCard") {
        fmQCardSet = new TfmQCardSet;
        forms << fmQCardSet.data();
        drive::grid(fmQCardSet, "ehQCardSet")->clickNavigatorButton(DBGrid::NavButton::Edit);
        if (fmQCardSet->prepareTicketEditor())
            shown = fmQCard =
                new TfmQCard(fmQCardSet, fmQCardSet->dsProg, fmQCardSet->dataSource());
    } else if (form == "TestTypeList") {
        shown = fmTestTypeList = new TfmTestTypeList(nullptr, contentTestTypePolicy());
    } else if (form == "PersList") {
        shown = fmPersList = new TfmPersList;
    } else if (form == "FirmList") {
        shown = fmFirmList = new TfmFirmList;
    } else if (form == "PostList") {
        shown = fmPostList = new TfmPostList;
    }
    if (!shown)
        return nullptr;
    forms << shown;
    shown->show();
    shown->activateWindow();
    if (!QTest::qWaitFor([shown] { return shown->isActiveWindow(); }))
        return nullptr;
    if (item && !fmQuest->dstQuest->locate(QStringLiteral("SYSQUESTCODE"), item))
        return nullptr;
    return shown;
}

// Frees the forms openContentForm() made, the last made first.
inline void freeContentForms(QList<QPointer<QWidget>>& forms)
{
    for (qsizetype i = forms.size() - 1; i >= 0; --i) {
        if (forms.at(i))
            forms.at(i)->hide();
        delete forms.at(i);
    }
    forms.clear();
}
