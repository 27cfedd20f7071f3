#pragma once

#include "TestTypeList.h"

// The content program's regulation list: edits while EditMode is on (the main menu), picks
// otherwise; a posted row is written at once; the editor's button is off while a row is
// being inserted, and a row being edited is posted before the editor opens.
TTestTypeListPolicy contentTestTypePolicy();
