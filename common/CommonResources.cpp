/*
 * Registers the resource collection "common" with Qt's resource system.
 */
#include "CommonResources.h"

#include <QtGlobal>

void initCommonResources()
{
    Q_INIT_RESOURCE(common);
}
