#pragma once

class QWidget;
namespace data {
class DataSetBase;
}

// The library document and the picture of the current test item of a list: items is a
// dataset with the item's SYSQUESTCODE, SYSQUESTLEVEL, HELPFILE, PICTFILE and PICTBODY. Both
// do nothing while items is closed or empty.

// Opens the item's HELPFILE as OpenLibRef does.
void showCurrentItemLibRef(QWidget* owner, const data::DataSetBase* items, bool reuseShownDocument);
// Shows the item's picture as ShowQuestPicture does.
void showCurrentItemPicture(QWidget* owner, const data::DataSetBase* items);
