#pragma once

#include "ReportDocument.h"

#include <QString>

namespace data {
class DataSetBase;
}

// What the printed list of a programme's items is titled with: whether the list shows the
// items of the programme (removal and viewing) or those outside it (addition), and the
// names of the programme, theme and document the list belongs to.
struct ProgQuestPrintTitle
{
    enum class Listing
    {
        InProgramme,
        OutsideProgramme
    };
    Listing listing = Listing::InProgramme;
    QString progName;
    QString temaName;
    QString docName;
};

// The printed list of the items a programme form shows for one theme and document: a title
// and, per row of `items` in its order, the item's codes and its full text. `items` is the
// form's open item dataset (fields RAZDCODE, GLAVACODE, PARACODE, QUESTCODE, SYSQUESTCODE,
// SYSQUESTLEVEL, QUESTTEXT); it is walked with its controls disabled and left on the row
// it was on.
//
//     report::showPreview(printProgQuestList(*dstProgQuest, title), this);
report::Document printProgQuestList(data::DataSetBase& items, const ProgQuestPrintTitle& title);
