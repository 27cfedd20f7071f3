#pragma once

#include <QString>

namespace dbcreate {

// The three databases of the suite.
enum class Kind { Btz = 1, Person = 2, Prot = 3 };

// Creates the database file at path from the data definition in db/ (error when it exists),
// optionally filling it with the demo content. Throws fb::Error on failure.
void createDatabase(Kind kind, const QString& path, bool withDemo);

// Folder of the data definition scripts and demo content (db/ of the sources).
QString dbDir();

} // namespace dbcreate
