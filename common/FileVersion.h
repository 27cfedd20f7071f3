#pragma once

#include <QString>

// The FileVersion of the running program, fixed by the build (one place: the project version).
inline QString fileVersion()
{
    return QStringLiteral(DODO_FILE_VERSION);
}
