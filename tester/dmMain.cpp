#include "dmMain.h"

bool PersEdit = false;
