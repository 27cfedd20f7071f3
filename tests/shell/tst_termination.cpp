#include "FreshDb.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

using dbcreate::Kind;

namespace {

const QString ContentTitle = QStringLiteral("DODO - Модуль управления контентом");

// A program in a folder of its own: its executable (a link to the built one, so that the INI
// file beside it is its own), fresh databases with the demo content named in that INI file,
// its own per-user settings and single-instance scope. Several run at once.
struct Installed
{
    Installed(FreshDb& fresh, const QString& built, const QList<Kind>& kinds, int number)
    {
        const QString dir = fresh.dir() + QStringLiteral("/program%1").arg(number);
        QDir().mkpath(dir + QStringLiteral("/home"));
        program = dir + QLatin1Char('/') + QFileInfo(built).fileName();
        if (::link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData()) !=
            0)
            QFile::copy(built, program);
        QSettings ini(program + QStringLiteral(".INI"), QSettings::IniFormat);
        for (Kind kind : kinds) {
            const QString section = kind == Kind::Btz      ? QStringLiteral("DB_BTZ")
                                    : kind == Kind::Person ? QStringLiteral("DB_Pers")
                                                           : QStringLiteral("DB_Prot");
            databases << fresh.create(kind, true);
            ini.setValue(section + QStringLiteral("/Name"), databases.last());
        }
        home = dir + QStringLiteral("/home");
        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", home + QStringLiteral("/config"));
        env.insert("XDG_RUNTIME_DIR", home);
        env.insert("DODO_DIALOG_LOG", home + QStringLiteral("/dialogs.log"));
        env.insert("DODO_GUARD_SCOPE", qEnvironmentVariable("DODO_GUARD_SCOPE") +
                                           QStringLiteral("-%1").arg(number));
    }

    QSettings settings(const QString& title) const
    {
        return QSettings(home + "/config/" + title + "/Config/" + title + ".cfg",
                         QSettings::IniFormat);
    }

    // What gfix -v -full finds wrong in the databases; empty when they are sound.
    QString damage() const
    {
        QString found;
        for (const QString& db : databases) {
            QProcess gfix;
            gfix.setProcessChannelMode(QProcess::MergedChannels);
            gfix.start("gfix", {"-v", "-full", db});
            if (!gfix.waitForFinished(60000))
                return db + QStringLiteral(": gfix did not finish");
            const QByteArray report = gfix.readAll().trimmed();
            if (gfix.exitCode() != 0 || !report.isEmpty())
                found += db + QStringLiteral(": ") + QString::fromLocal8Bit(report) + '\n';
        }
        return found;
    }

    QString program;
    QStringList databases;
    QString home;
    QProcessEnvironment env;
};

std::unique_ptr<QProcess> start(const Installed& installed,
                                const std::function<void()>& childSetUp = {})
{
    auto running = std::make_unique<QProcess>();
    running->setProcessEnvironment(installed.env);
    if (childSetUp)
        running->setChildProcessModifier(childSetUp);
    running->start(installed.program);
    return running;
}

// Whether the program says it got where it was driven.
bool ready(QProcess& running)
{
    return running.waitForReadyRead(120000) &&
           running.readAllStandardOutput() == QByteArray("ready\n");
}

// The head of what the program wrote on its error output about its fault: a sanitizer's
// report from its first line.
QString faultReport(QProcess& running)
{
    const QByteArray output = running.readAllStandardError();
    const qsizetype report = output.indexOf("ERROR:");
    return QString::fromLocal8Bit(output.mid(report < 0 ? 0 : report, 1500));
}

// How a run ended, when not as it should: normally, with exit code 0.
QString wrongEnd(QProcess& running, int waitMs)
{
    if (!running.waitForFinished(waitMs)) {
        running.kill();
        running.waitForFinished();
        return QStringLiteral("still running");
    }
    if (running.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("killed by signal %1 (%2)")
            .arg(running.exitCode())
            .arg(faultReport(running));
    if (running.exitCode() != 0)
        return QStringLiteral("exit code %1 (%2)").arg(running.exitCode()).arg(faultReport(running));
    return QString();
}

} // namespace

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
        const Installed content(fresh, QStringLiteral(CONNECTED_CONTENT),
                                {Kind::Btz, Kind::Person, Kind::Prot}, 0);
        std::function<void()> ignore;
        if (ignoredAtStart)
            ignore = [signal] { ::signal(signal, SIG_IGN); };
        const std::unique_ptr<QProcess> running = start(content, ignore);
        const auto stop = qScopeGuard([&] {
            running->kill();
            running->waitForFinished();
        });
        QVERIFY2(ready(*running), "the program did not get to the item editor");

        QCOMPARE(::kill(pid_t(running->processId()), signal), 0);
        if (!closes) {
            QVERIFY2(!running->waitForFinished(2000), "ended");
            QCOMPARE(::kill(pid_t(running->processId()), SIGTERM), 0);
        }
        const QString end = wrongEnd(*running, 10000);
        QVERIFY2(end.isEmpty(), qPrintable(end));

        // The item editor and the main form closed as they do: both kept their settings.
        const QSettings cfg = content.settings(ContentTitle);
        QVERIFY(cfg.contains("fmMain/MenuFontSize"));
        QVERIFY(cfg.contains("FormSettings/TfmQuest"));
        const QString damage = content.damage();
        QVERIFY2(damage.isEmpty(), qPrintable(damage));
    }

    // The close on SIGTERM and the database client's own end never overlap: run after run, with
    // a database attached and a form open, the program ends as it should and leaves its
    // databases sound. Several copies run at once, each with databases of its own.
    void terminatedRunAfterRun_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QList<Kind>>("kinds");
        QTest::newRow("content program, item editor with an answer in edit")
            << QStringLiteral(CONNECTED_CONTENT) << QList<Kind>{Kind::Btz, Kind::Person, Kind::Prot};
        QTest::newRow("training program, training by programme")
            << QStringLiteral(CONNECTED_TRAINING) << QList<Kind>{Kind::Btz};
    }

    void terminatedRunAfterRun()
    {
        QFETCH(QString, program);
        QFETCH(QList<Kind>, kinds);
        constexpr int Runs = 30;
        constexpr int AtOnce = 3;
        FreshDb fresh;
        std::vector<std::unique_ptr<Installed>> copies;
        for (int i = 0; i < AtOnce; ++i)
            copies.push_back(std::make_unique<Installed>(fresh, program, kinds, i));

        QStringList failures;
        for (int first = 0; first < Runs; first += AtOnce) {
            std::vector<std::unique_ptr<QProcess>> running;
            for (const auto& copy : copies)
                running.push_back(start(*copy));
            for (const auto& r : running)
                QVERIFY2(ready(*r), "the program did not get to its form");
            for (const auto& r : running)
                QCOMPARE(::kill(pid_t(r->processId()), SIGTERM), 0);
            for (int i = 0; i < AtOnce; ++i) {
                const QString end = wrongEnd(*running[i], 20000);
                if (!end.isEmpty())
                    failures << QStringLiteral("run %1: %2").arg(first + i + 1).arg(end);
            }
        }
        for (const auto& copy : copies)
            failures << copy->damage();
        failures.removeAll(QString());
        QVERIFY2(failures.isEmpty(),
                 qPrintable(QStringLiteral("%1 runs: ").arg(Runs) + failures.join('\n')));
    }
};

DODO_TEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
