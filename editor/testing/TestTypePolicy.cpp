/*
 * Builds the regulation-list policy, editable exactly while EditMode is on.
 */
#include "TestTypePolicy.h"

#include "dmMain.h"

TTestTypeListPolicy contentTestTypePolicy()
{
    TTestTypeListPolicy policy;
    policy.Editable = EditMode;
    return policy;
}
