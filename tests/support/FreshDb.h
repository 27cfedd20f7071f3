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
// The temporary folder lies under $DODO_TEST_TMP when the test script sets it, else under
// the system's temporary folder; it is removed with the FreshDb.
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

    // A connection to path with the deployment's credentials, connected.
    static std::unique_ptr<fb::Database> connect(const QString& path);

    // Points FIREBIRD_LOCK at a private writable folder unless it is set already; the
    // embedded engine reads it once, before its first attachment.
    static void prepareEngine();

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};
