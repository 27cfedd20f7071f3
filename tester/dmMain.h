#pragma once

// The testing program's data-module unit: so far the settings its lists read.

// The personnel, department and post lists may be edited (INI key PersEdit of section
// DB_Pers); read once at start.
extern bool PersEdit;
