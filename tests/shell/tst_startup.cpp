/*
 * Runs the built programs of the suite as separate processes and checks which may start beside
 * which. Holder processes, or real programs, occupy keys first. The program under test is then run
 * to its end and must exit with code 1, leaving exactly one warning line in the dialog log that
 * names the module it found. Every launched program gets the environment built here, with its
 * settings and runtime directories inside a temporary home that lives as long as the test object.
 * Some tests hold keys outside the run's guard scope to show that such holders and the run's own
 * programs do not meet.
 */
#include "GuardScope.h"
#include "TestMain.h"
#include "unique_utils.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The content and testing programs started as a user would, with another program of the
// suite (or a second copy of itself) already running. Its dialogs are answered and logged through
// DODO_DIALOG_LOG, so nothing waits for a click.
class TestStartUp : public QObject
{
    Q_OBJECT
    QTemporaryDir home;
    // Path of the dialog log inside the temporary home; init sets it and removes the file before
    // each test function.
    QString log;

    // Uses the offscreen platform so the programs need no display, puts the config and runtime
    // directories under the temporary home, and sends dialogs to the log.
    QProcessEnvironment environment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("DODO_DIALOG_LOG"), log);
        return env;
    }

    void startHolder(QProcess& p, const QString& key)
    {
        p.start(QStringLiteral(GUARD_HOLDER), {key});
        // Only waits for the holder's first output, without checking its text as the guard tests
        // do.
        QVERIFY(p.waitForReadyRead(10000));
    }

    // Holds a key outside the run's scope, as a program a user has open would. When such a
    // program really runs here, the holder cannot listen and ends: the key is held all the same.
    void holdOutside(QProcess& p, const QString& key)
    {
        p.setProcessEnvironment(guardscope::outsideEnvironment());
        p.start(QStringLiteral(GUARD_HOLDER), {key});
        p.waitForReadyRead(10000);
        // Whichever process keeps the key, an outside probe must find it held before the test goes
        // on.
        QVERIFY(guardscope::outside(key)->IsRunning());
    }

    // Runs a program (the content program unless named) to its end; returns its exit code.
    int runContentProgram() { return runProgram(QStringLiteral(CONTENT_PROGRAM), environment()); }
    int runContentProgram(const QProcessEnvironment& env)
    {
        return runProgram(QStringLiteral(CONTENT_PROGRAM), env);
    }
    // Waits up to 30 s. A program still running then is killed and yields -1, one that crashed
    // yields -2, and otherwise its own exit code is returned, so a refusal reads as 1.
    int runProgram(const QString& executable, const QProcessEnvironment& env)
    {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(executable);
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
    }

    // A missing log, as when a program showed no dialog, gives an empty list.
    QStringList logLines()
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final newline, so one logged dialog gives
        // exactly one line.
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The expected log line for a refusal naming the module: tab-separated fields, with the
    // message's line break written as a backslash followed by n so the entry stays on one line.
    // For "Модуль обучения" the text reads "Уже запущен Модуль обучения.\nВторой модуль запустить
    // нельзя.".
    static QString warning(const QString& module)
    {
        return QStringLiteral("message\tПредупреждение\tУже запущен %1.\\nВторой модуль запустить "
                              "нельзя.\twarning")
            .arg(module);
    }

private slots:
    // Runs before each test function. It removes the previous log and refuses to go on if any of
    // the three suite keys is already held here, since a foreign holder would change every result.
    void init()
    {
        log = home.filePath(QStringLiteral("dialogs.log"));
        QFile::remove(log);
        for (const char* key : {"RiduZuzuvu", "RoviZarira", "ZudiRovuruv"})
            QVERIFY2(!TUniqueInstance(QLatin1String(key)).IsRunning(),
                     "a program of the suite is running here");
    }

    // Each row gives the program to start, the keys held before it, and the module its warning
    // must name; with two keys held, the warning names the one the program probes first.
    void otherProgramRunning_data()
    {
        const QString content = QStringLiteral(CONTENT_PROGRAM);
        const QString testing = QStringLiteral(TESTING_PROGRAM);
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("module");
        QTest::newRow("content; testing")
            << content << QStringList{"RoviZarira"} << QStringLiteral("Модуль тестирования");
        QTest::newRow("content; training")
            << content << QStringList{"ZudiRovuruv"} << QStringLiteral("Модуль обучения");
        QTest::newRow("content; both: testing is probed first")
            << content << QStringList{"ZudiRovuruv", "RoviZarira"}
            << QStringLiteral("Модуль тестирования");
        QTest::newRow("testing; content") << testing << QStringList{"RiduZuzuvu"}
                                          << QStringLiteral("Модуль управления контентом");
        QTest::newRow("testing; training")
            << testing << QStringList{"ZudiRovuruv"} << QStringLiteral("Модуль обучения");
        QTest::newRow("testing; both: content is probed first")
            << testing << QStringList{"ZudiRovuruv", "RiduZuzuvu"}
            << QStringLiteral("Модуль управления контентом");
        QTest::newRow("testing; itself")
            << testing << QStringList{"RoviZarira"} << QStringLiteral("Модуль тестирования");
    }
    void otherProgramRunning()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, running);
        QFETCH(QString, module);
        std::vector<std::unique_ptr<QProcess>> holders;
        for (const QString& key : running) {
            holders.push_back(std::make_unique<QProcess>());
            startHolder(*holders.back(), key);
        }
        // Exit code 1 is the refusal, and the log must hold only its single warning.
        QCOMPARE(runProgram(program, environment()), 1);
        QCOMPARE(logLines(), QStringList{warning(module)});
        // Holders stay alive until the program under test has ended, and only then are killed.
        for (auto& h : holders) {
            h->kill();
            h->waitForFinished();
        }
    }

    // The training program probes the content and testing programs, then its own key.
    void trainingProgramRefused_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("module");
        QTest::newRow("testing") << "RoviZarira" << QStringLiteral("Модуль тестирования");
        QTest::newRow("content") << "RiduZuzuvu"
                                 << QStringLiteral("Модуль управления контентом");
        QTest::newRow("another training program")
            << "ZudiRovuruv" << QStringLiteral("Модуль обучения");
    }
    void trainingProgramRefused()
    {
        QFETCH(QString, running);
        QFETCH(QString, module);
        QProcess holder;
        startHolder(holder, running);
        QCOMPARE(runProgram(QStringLiteral(TRAINING_PROGRAM), environment()), 1);
        QCOMPARE(logLines(), QStringList{warning(module)});
        holder.kill();
        holder.waitForFinished();
    }

    void secondContentProgramRefused()
    {
        QProcess first;
        first.setProcessEnvironment(environment());
        first.start(QStringLiteral(CONTENT_PROGRAM));
        TUniqueInstance probe(QStringLiteral("RiduZuzuvu"));
        // Polls for up to 20 s until the first program has started far enough to listen on its
        // key.
        QTRY_VERIFY_WITH_TIMEOUT(probe.IsRunning(), 20000);

        QCOMPARE(runContentProgram(), 1);
        QCOMPARE(logLines(), QStringList{warning(QStringLiteral("Модуль управления контентом"))});

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
        // Terminating the first program must release its key.
        QVERIFY(!probe.IsRunning());

        // After the first program has ended a new one starts and serves the key.
        QProcess next;
        next.setProcessEnvironment(environment());
        next.start(QStringLiteral(CONTENT_PROGRAM));
        QTRY_VERIFY_WITH_TIMEOUT(probe.IsRunning(), 20000);
        next.terminate();
        QVERIFY(next.waitForFinished(10000));
    }

    // The real programs against each other: the testing program serves its key while it
    // runs, the content program is refused by it, and it is refused by the content program.
    void testingAndContentProgramsRefuseEachOther()
    {
        QProcess testing;
        testing.setProcessEnvironment(environment());
        testing.start(QStringLiteral(TESTING_PROGRAM));
        TUniqueInstance testingProbe(QStringLiteral("RoviZarira"));
        // The testing program must be listening before the content program is run against it.
        QTRY_VERIFY_WITH_TIMEOUT(testingProbe.IsRunning(), 20000);
        QCOMPARE(runContentProgram(), 1);
        QCOMPARE(logLines(), QStringList{warning(QStringLiteral("Модуль тестирования"))});
        testing.terminate();
        QVERIFY(testing.waitForFinished(10000));
        QVERIFY(!testingProbe.IsRunning());

        // Cleared so that the second half compares only the testing program's refusal.
        QFile::remove(log);
        QProcess content;
        content.setProcessEnvironment(environment());
        content.start(QStringLiteral(CONTENT_PROGRAM));
        TUniqueInstance contentProbe(QStringLiteral("RiduZuzuvu"));
        QTRY_VERIFY_WITH_TIMEOUT(contentProbe.IsRunning(), 20000);
        QCOMPARE(runProgram(QStringLiteral(TESTING_PROGRAM), environment()), 1);
        QCOMPARE(logLines(), QStringList{warning(QStringLiteral("Модуль управления контентом"))});
        content.terminate();
        QVERIFY(content.waitForFinished(10000));
    }

    // Programs of the suite open on this machine, outside the test run: the run's own content
    // program starts beside them, and one started outside the run is still refused by them.
    void programsOutsideTheRunKeptApart_data()
    {
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QString>("module");
        QTest::newRow("content") << QStringList{"RiduZuzuvu"}
                                 << QStringLiteral("Модуль управления контентом");
        QTest::newRow("all three") << QStringList{"RiduZuzuvu", "RoviZarira", "ZudiRovuruv"}
                                   << QStringLiteral("Модуль тестирования");
    }
    void programsOutsideTheRunKeptApart()
    {
        QFETCH(QStringList, running);
        QFETCH(QString, module);
        std::vector<std::unique_ptr<QProcess>> holders;
        // The guard kills every started holder on any return, including the early one below and
        // one caused by a failing check.
        const auto stopHolders = qScopeGuard([&] {
            for (auto& h : holders) {
                h->kill();
                h->waitForFinished();
            }
        });
        for (const QString& key : running) {
            holders.push_back(std::make_unique<QProcess>());
            holdOutside(*holders.back(), key);
            // A failed check inside holdOutside only leaves that function, so the test has to stop
            // here itself.
            if (QTest::currentTestFailed())
                return;
        }

        QProcess mine;
        mine.setProcessEnvironment(environment());
        mine.start(QStringLiteral(CONTENT_PROGRAM));
        TUniqueInstance probe(QStringLiteral("RiduZuzuvu"));
        QTRY_VERIFY_WITH_TIMEOUT(probe.IsRunning(), 20000);
        // The run's own content program starts beside the outside holders and shows no dialog at
        // all.
        QCOMPARE(logLines(), QStringList{});
        mine.terminate();
        QVERIFY(mine.waitForFinished(10000));

        // The test environment is moved outside the scope, so now the outside holders refuse the
        // program. With all three keys held, the warning names the testing module, which is probed
        // first.
        QCOMPARE(runContentProgram(guardscope::outsideEnvironment(environment())), 1);
        QCOMPARE(logLines(), QStringList{warning(module)});
    }
};

DODO_TEST_GUILESS_MAIN(TestStartUp)
#include "tst_startup.moc"
