#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <functional>

namespace fb {
class Database;
}

namespace dbcreate {

// The three databases of the suite.
enum class Kind
{
    Btz = 1,
    Person = 2,
    Prot = 3
};

// Creates the database file at path from the data definition in db/ (error when it exists),
// optionally filling it with the demo content. Throws fb::Error on failure; a file this
// call created is removed again when anything fails.
void createDatabase(Kind kind, const QString& path, bool withDemo);

// Folder of the data definition scripts and demo content (db/ of the sources).
QString dbDir();

// File name of a database in a demo folder: RAZU_BTZ.FDB, RAZU_PERSON.FDB, RAZU_PROT.FDB.
QString demoFileName(Kind kind);

// Creates the three databases with the demo content in folder (made when missing) and
// copies the demo library to folder/Lib. Refuses, before creating anything, when one of
// the three database files exists; the databases made by a failed call are removed again.
// Library files that exist already are kept as they are. Throws fb::Error on failure.
void createDemoFolder(const QString& folder);

// Creates an empty database at path (default character set WIN1251) and runs the scripts
// (UTF-8 files) in order: data definition statements each in a transaction of their own,
// committed at once, and the other statements of a script in one transaction committed at
// its end. finish, when given, runs last on the open connection. When anything fails the
// new file is removed and the error names the script and the statement.
void createFromScripts(const QString& path, const QStringList& scriptFiles,
                       const std::function<void(fb::Database&)>& finish = {});

} // namespace dbcreate

// Suites pass the kind through data-driven tests.
Q_DECLARE_METATYPE(dbcreate::Kind)
