/*
 * Checks and names the two stored matching sides; any other value is no side and gets an empty
 * name.
 */
#include "MatchingSide.h"

bool isMatchingSide(int side)
{
    return side == msStatement || side == msAssociation;
}

QString matchingSideName(int side)
{
    switch (side) {
    case msStatement:
        return QStringLiteral("Утверждение");
    case msAssociation:
        return QStringLiteral("Ассоциация");
    default:
        return {};
    }
}
