#include "FreshDb.h"
#include "TestMain.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using dbcreate::Kind;

// A program asked to end by its session or a user (SIGTERM, SIGINT, SIGHUP) while its
// databases are connected and a form is open closes as its own close does, and leaves its
// databases sound.
class TestTermination : public QObject
{
    Q_OBJECT

private slots:
    void closesAsItsOwnClose_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("ignoredAtStart");
        QTest::addColumn<bool>("closes");
        QTest::newRow("SIGTERM") << SIGTERM << false << true;
        QTest::newRow("SIGINT") << SIGINT << false << true;
        QTest::newRow("SIGHUP") << SIGHUP << false << true;
        QTest::newRow("SIGINT ignored at start (background job)") << SIGINT << true << true;
        QTest::newRow("SIGHUP ignored at start (nohup)") << SIGHUP << true << false;
    }

    void closesAsItsOwnClose()
    {
        QFETCH(int, signal);
        QFETCH(bool, ignoredAtStart);
        QFETCH(bool, closes);
        FreshDb fresh;
        const QString bank = fresh.create(Kind::Btz, true);
        const QString protocols = fresh.create(Kind::Prot, true);
        const QString program = QStringLiteral(CONNECTED_CONTENT);
        {
            QSettings ini(program + QStringLiteral(".INI"), QSettings::IniFormat);
            ini.clear();
            ini.setValue("DB_BTZ/Name", bank);
            ini.setValue("DB_Prot/Name", protocols);
        }
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", home.path());
        env.insert("DODO_DIALOG_LOG", home.filePath("dialogs.log"));

        QProcess running;
        const auto stop = qScopeGuard([&] {
            running.kill();
            running.waitForFinished();
        });
        running.setProcessEnvironment(env);
        if (ignoredAtStart)
            running.setChildProcessModifier([signal] { ::signal(signal, SIG_IGN); });
        running.start(program);
        QVERIFY(running.waitForReadyRead(60000));
        QCOMPARE(running.readAllStandardOutput(), QByteArray("ready\n"));

        QCOMPARE(::kill(pid_t(running.processId()), signal), 0);
        if (!closes) {
            QVERIFY2(!running.waitForFinished(2000), "ended");
            QCOMPARE(::kill(pid_t(running.processId()), SIGTERM), 0);
        }
        QVERIFY2(running.waitForFinished(5000), "still running");
        QCOMPARE(running.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.exitCode(), 0);

        // The open list and the main form closed as they do: both kept their settings.
        const QString title = QStringLiteral("DODO - Модуль управления контентом");
        QSettings cfg(home.filePath("config/") + title + "/Config/" + title + ".cfg",
                      QSettings::IniFormat);
        QVERIFY(cfg.contains("fmMain/MenuFontSize"));
        QVERIFY(cfg.contains("FormSettings/TfmProtList"));

        for (const QString& db : {bank, protocols}) {
            QProcess gfix;
            gfix.setProcessChannelMode(QProcess::MergedChannels);
            gfix.start("gfix", {"-v", "-full", db});
            QVERIFY(gfix.waitForFinished(60000));
            const QByteArray report = gfix.readAll();
            QVERIFY2(gfix.exitCode() == 0 && report.trimmed().isEmpty(), report.constData());
        }
    }
};

DODO_TEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
