#pragma once

#include "FbDatabase.h"

namespace fb {

// Creates a new, empty database file (default character set WIN1251, dialect 3) and
// leaves it closed. Only the database creation tool and the tests call this: the programs
// never create a database. Throws ServerError when the file exists or cannot be made.
void createDatabase(const QString& connectionString, const Credentials& credentials,
                    int pageSize = 8192);

} // namespace fb
