#pragma once

#include "FbDatabase.h"

#include <QString>
#include <QTemporaryDir>

namespace testenv {

// A Firebird network server on 127.0.0.1 of the suite's own (tests/support/fbserver.sh with a
// folder of its own), which the suite may stop and start again: the loopback server that
// scripts/test.sh starts serves every suite at once and is never stopped by one. Started
// again, it listens on the same port with the same password and serves the same files, so
// that a program's connection strings stay valid across the stop. Stopped when destroyed.
class PrivateServer
{
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Both wait until the server accepts connections, or has stopped; false when that failed
    // (the reason goes to the test's log).
    bool start();
    bool stop();
    bool running() const { return m_running; }

    // "127.0.0.1/<port>:<path>" for a database file the server serves.
    QString connectionString(const QString& path) const;
    fb::Credentials credentials() const;
    // db (a program's connection) pointed at path through this server, connected.
    void attach(fb::Database* db, const QString& path) const;

private:
    bool script(const QString& command);

    QTemporaryDir m_root;
    int m_port = 0;
    QString m_password;
    bool m_running = false;
};

} // namespace testenv
