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
        return QStringLiteral("dodo-test-%1-%2")
            .arg(QLatin1String(name))
            .arg(QCoreApplication::applicationPid());
    }

    void startHolder(QProcess& p, const QString& k)
    {
        p.start(QStringLiteral(GUARD_HOLDER), {k});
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
};

QTEST_GUILESS_MAIN(TestGuard)
#include "tst_guard.moc"
