#pragma once

#include "DbCreator.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace fb {
class Database;
}

// Fresh embedded databases for a test suite. Each kind (empty or with the demo content) is
// created from db/ once per test process into a template file; every fresh database is a
// copy of that file in the suite's own temporary folder, so a suite may spoil it freely.
// The temporary folder lies under testenv::tempBase(); it is removed with the FreshDb. The
// embedded engine's lock folder is set up as testenv::ensureFirebirdLock() does.
class FreshDb
{
public:
    FreshDb();
    FreshDb(const FreshDb&) = delete;
    FreshDb& operator=(const FreshDb&) = delete;

    // The suite's temporary folder.
    QString dir() const { return m_dir.path(); }

    // Path of a new database file of the kind. Throws fb::Error when the template cannot
    // be made and std::runtime_error when the copy fails.
    QString create(dbcreate::Kind kind, bool withDemo = false);

    // A connection to path with the deployment's credentials, connected. A path of the
    // private server (testenv::remoteConnectionString) goes with the server's credentials.
    static std::unique_ptr<fb::Database> connect(const QString& path);

    // Points db (a program's own connection) at path with the credentials connect() uses and
    // connects it.
    static void attach(fb::Database* db, const QString& path);

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};
