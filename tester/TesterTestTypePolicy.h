#pragma once

#include "TestTypeList.h"

// The testing program's regulation list: editable only where TestOptEdit allows it; a posted
// row is written at once and a row being edited or inserted is posted before the editor
// opens; "Выбрать" posts a row being edited first (the list stays open
// when that fails) and copies the whole regulation into the examination globals (CurTestCode
// -1 for an empty list; a flag is set only by a stored 1).
TTestTypeListPolicy testerTestTypePolicy();

// Copies a TestOpt row (all its columns) into the regulation's examination globals; no row
// gives CurTestCode -1.
void StoreTesterRegulation(const data::DataSetBase* row);
