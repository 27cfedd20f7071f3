#pragma once

#include <QString>

// The side of a matching item's answer (Answer.AnsType, copied to ProtAns.AnsType); the
// answers of the other item types have none (0). The values are the stored ones.
enum MatchingSide : int
{
    msStatement = 1,   // "Утверждение"
    msAssociation = 2, // "Ассоциация"
};

// Whether a stored value is one of the two sides.
bool isMatchingSide(int side);

// The name of a side, as the grids of a side head their text column; empty for a value that
// is no side.
QString matchingSideName(int side);
