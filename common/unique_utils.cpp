#include "unique_utils.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr int ProbeTimeoutMs = 500;

// On Linux the endpoint lives in the abstract socket namespace: one name for the whole
// machine whatever the user's temporary folder, and it vanishes with the process that
// serves it. Elsewhere Qt's named pipe or socket file is used.
#ifdef Q_OS_LINUX
constexpr auto ServerOptions = QLocalServer::AbstractNamespaceOption;
constexpr auto ClientOptions = QLocalSocket::AbstractNamespaceOption;
#else
constexpr auto ServerOptions = QLocalServer::WorldAccessOption;
constexpr auto ClientOptions = QLocalSocket::NoOptions;
#endif

QString endpointName(const QString& identifier)
{
    const QString scope = qEnvironmentVariable("DODO_GUARD_SCOPE");
    return scope.isEmpty() ? identifier : scope + QLatin1Char('-') + identifier;
}
} // namespace

TUniqueInstance::TUniqueInstance(const QString& identifier)
    : m_endpoint(endpointName(identifier))
{
}

TUniqueInstance::~TUniqueInstance()
{
    StopListening();
}

bool TUniqueInstance::IsRunning()
{
    if (!m_client)
        m_client = std::make_unique<QLocalSocket>();
    m_client->abort();
    m_client->setServerName(m_endpoint);
    m_client->setSocketOptions(ClientOptions);
    m_client->connectToServer(QIODevice::ReadOnly);
    const bool running = m_client->waitForConnected(ProbeTimeoutMs);
    m_client->abort();
    return running;
}

bool TUniqueInstance::StartListening()
{
    if (!m_server) {
        m_server = std::make_unique<QLocalServer>();
        m_client.reset();
        // The endpoint only marks the program as running: every connection is dropped.
        QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(),
                         [s = m_server.get()] {
                             while (QLocalSocket* socket = s->nextPendingConnection()) {
                                 socket->abort();
                                 socket->deleteLater();
                             }
                         });
    }
    if (m_server->isListening())
        return true;
    m_server->setSocketOptions(ServerOptions);
    if (m_server->listen(m_endpoint))
        return true;
    // A socket file left behind by a crashed program: nobody answers on it (the caller
    // probed first), so take it over.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_endpoint);
        return m_server->listen(m_endpoint);
    }
    return false;
}

void TUniqueInstance::StopListening()
{
    if (m_server)
        m_server->close();
}
