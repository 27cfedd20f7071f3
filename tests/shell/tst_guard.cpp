/*
 * Tests the single-instance guard against live, killed and scoped holders. A helper process
 * listens on a key and reports this on its output, and probes built in this process then ask
 * whether the key is held. Each key carries a test name and this process's id, so every check and
 * every concurrent run has a key of its own. The last test needs the guard scope variable set and
 * compares endpoints inside and outside that scope.
 */
#include "GuardScope.h"
#include "TestMain.h"
#include "unique_utils.h"

#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/types.h>

class TestGuard : public QObject
{
    Q_OBJECT

    QString key(const char* name) const
    {
        // For the name "live" in process 4321, the key ends in "-live-4321".
        return QStringLiteral("dodo-test-%1-%2")
            .arg(QLatin1String(name))
            .arg(QCoreApplication::applicationPid());
    }

    void startHolder(QProcess& p, const QString& k,
                     const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(GUARD_HOLDER), {k});
        // Waiting for the "listening" line makes sure the holder is already listening before any
        // probe asks.
        QVERIFY(p.waitForReadyRead(10000));
        QCOMPARE(p.readLine().trimmed(), QByteArray("listening"));
    }

private slots:
    void freeKeyIsNotRunning()
    {
        TUniqueInstance probe(key("free"));
        QVERIFY(!probe.IsRunning());
    }

    void listeningProcessIsFoundUntilItEnds()
    {
        const QString k = key("live");
        QProcess holder;
        startHolder(holder, k);
        TUniqueInstance probe(k);
        QVERIFY(probe.IsRunning());
        holder.terminate();
        QVERIFY(holder.waitForFinished(10000));
        QVERIFY(!probe.IsRunning());
    }

    void crashedHolderLeavesNoLock()
    {
        const QString k = key("stale");
        QProcess holder;
        startHolder(holder, k);
        ::kill(pid_t(holder.processId()), SIGKILL);
        QVERIFY(holder.waitForFinished(10000));

        TUniqueInstance next(k);
        QVERIFY(!next.IsRunning());
        QVERIFY(next.StartListening());
        TUniqueInstance other(k);
        QVERIFY(other.IsRunning());
        // Stopping must free the key at once for other probes in this same process.
        next.StopListening();
        QVERIFY(!other.IsRunning());
    }

    void ownEndpointIsFoundInProcess()
    {
        const QString k = key("own");
        TUniqueInstance mine(k);
        QVERIFY(mine.StartListening());
        TUniqueInstance probe(k);
        QVERIFY(probe.IsRunning());
    }

    // The same key inside the run's scope and outside it names two endpoints: neither side
    // finds or blocks the other, and each still finds its own.
    void scopeKeepsKeysApart()
    {
        QVERIFY(!qEnvironmentVariableIsEmpty(guardscope::Variable));
        const QString k = key("scoped");
        QProcess outsideHolder;
        startHolder(outsideHolder, k, guardscope::outsideEnvironment());
        QVERIFY(guardscope::outside(k)->IsRunning());

        TUniqueInstance mine(k);
        QVERIFY(!mine.IsRunning());
        QVERIFY(mine.StartListening());
        QVERIFY(TUniqueInstance(k).IsRunning());

        outsideHolder.terminate();
        QVERIFY(outsideHolder.waitForFinished(10000));
        const auto outsider = guardscope::outside(k);
        QVERIFY(!outsider->IsRunning());
        // The outside key, freed when its holder ended, can be taken again while the inside one
        // stays held.
        QVERIFY(outsider->StartListening());
        QVERIFY(guardscope::outside(k)->IsRunning());
        QVERIFY(TUniqueInstance(k).IsRunning());
    }
};

DODO_TEST_GUILESS_MAIN(TestGuard)
#include "tst_guard.moc"
