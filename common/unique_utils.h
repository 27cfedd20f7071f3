#pragma once

#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Single-instance guard of the suite: a named local endpoint that marks a program as
// running. Another program probes the name; nothing is ever sent over it.
//
// The endpoint is machine-wide and named by the key alone, unless DODO_GUARD_SCOPE is set
// when the guard is made: then it is named by the key inside that scope. The test suites run
// their programs in a scope of their own, so a program a user runs on the same machine
// neither fails them nor is refused because of them.
class TUniqueInstance
{
public:
    explicit TUniqueInstance(const QString& identifier);
    ~TUniqueInstance();

    // Whether a live program serves the key. An endpoint left behind by a program that
    // crashed answers nobody and counts as free.
    bool IsRunning();
    // Serves the key machine-wide until StopListening or destruction. Returns false when
    // the endpoint could not be made.
    bool StartListening();
    void StopListening();

private:
    QString m_endpoint;
    std::unique_ptr<QLocalSocket> m_client;
    std::unique_ptr<QLocalServer> m_server;
};
