#pragma once

#include "TestTypeList.h"

// The content program's regulation list: edits while EditMode is on (the main menu), picks
// otherwise; a posted row is written at once, and a row being edited or inserted is posted
// before the editor opens.
TTestTypeListPolicy contentTestTypePolicy();
