/*
 * Defines the two flags that QuestGoto.h declares, both starting false.
 */
#include "QuestGoto.h"

bool GotoCurTema = false;
bool GotoCurDoc = false;
