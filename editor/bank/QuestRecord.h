#pragma once

#include "QuestNumbering.h"

namespace data {
class DataSetBase;
}

// The current record of a dataset of items (Quest rows), as the item editor and its pages read
// it.
namespace bank {

// Its key: SYSQUESTCODE and SYSQUESTLEVEL.
QuestKey keyOf(const data::DataSetBase& items);
// Its address (theme, document, section, chapter, paragraph) and number.
QuestPlace placeOf(const data::DataSetBase& items);
// Its question type as stored (QUESTTYPE); 0 when there is no item.
int typeOf(const data::DataSetBase& items);
// Whether it lies below the installation's level (CurLevel); false when there is no item.
bool belowCurLevel(const data::DataSetBase& items);

} // namespace bank
