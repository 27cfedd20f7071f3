#pragma once

#include <QString>
#include <QtTest>

#include "FbDatabase.h"

// Helpers every test suite shares: a temporary folder per suite, the embedded engine's lock
// folder, and the private Firebird server that scripts/test.sh starts on 127.0.0.1.
namespace testenv {

// Where the suites' temporary folders lie: DODO_TEST_TMP when the test script sets it, else the
// system's temporary folder.
QString tempBase();
// The suite's own temporary folder (under tempBase()), removed when the suite ends.
QString tempDir();
// A path inside tempDir() (the file is not created).
QString tempPath(const QString& fileName);

// Points FIREBIRD_LOCK at a private writable folder when it is unset. Runs by itself when the
// suite starts; call it before the first Firebird call if a suite does not use this file.
void ensureFirebirdLock();

// Creates an empty database file (WIN1251, dialect 3) in tempDir() through the embedded engine
// and returns its path.
QString newDatabase(const QString& fileName);

// The private network server, from the DODO_FBSERVER_* variables.
struct Server
{
    QString host; // 127.0.0.1
    int port = 0;
    QString user;
    QString password;
    QString root;  // the server's root folder
    QString alias; // a database alias the server defines
};

bool serverAvailable();
Server server();
fb::Credentials serverCredentials();

// "127.0.0.1/<port>:<path>": a database file reached through the private server.
QString remoteConnectionString(const QString& path);
// "127.0.0.1/<port>:<alias>" for the alias the private server defines.
QString aliasConnectionString();

inline const char* noServerMessage()
{
    return "the private Firebird server is not running: run scripts/test.sh, or start "
           "tests/support/fbserver.sh and eval its output";
}

} // namespace testenv

// Skips the current test function when the private server is not running.
// Under scripts/test.sh (DODO_FBSERVER_REQUIRED set) a missing server fails the test instead.
#define DODO_REQUIRE_FBSERVER()                                                                    \
    do {                                                                                           \
        if (!testenv::serverAvailable()) {                                                         \
            if (qEnvironmentVariableIsSet("DODO_FBSERVER_REQUIRED"))                               \
                QFAIL(testenv::noServerMessage());                                                 \
            QSKIP(testenv::noServerMessage());                                                     \
        }                                                                                          \
    } while (false)
