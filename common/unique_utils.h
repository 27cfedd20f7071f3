#pragma once

#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Single-instance guard of the suite: a named local endpoint that marks a program as
// running. Another program probes the name; nothing is ever sent over it.
class TUniqueInstance
{
public:
    explicit TUniqueInstance(const QString& identifier);
    ~TUniqueInstance();

    QString Identifier() const { return m_identifier; }

    // Whether a live program serves the key. An endpoint left behind by a program that
    // crashed answers nobody and counts as free.
    bool IsRunning();
    // Serves the key machine-wide until StopListening or destruction. Returns false when
    // the endpoint could not be made.
    bool StartListening();
    void StopListening();

private:
    QString m_identifier;
    std::unique_ptr<QLocalSocket> m_client;
    std::unique_ptr<QLocalServer> m_server;
};
