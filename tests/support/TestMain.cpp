#include "TestMain.h"

#include "Translations.h"

#include <QFileInfo>
#include <QMap>
#include <cstdio>

namespace {

QMap<QString, testmain::Suite>& suites()
{
    static QMap<QString, testmain::Suite> all;
    return all;
}

} // namespace

bool testmain::add(const char* sourceFile, Suite run)
{
    suites().insert(QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName(), run);
    return true;
}

int main(int argc, char* argv[])
{
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const testmain::Suite run = suites().value(name);
    if (!run) {
        std::fprintf(stderr, "usage: %s SUITE [Qt Test arguments]\nsuites:", argv[0]);
        for (const QString& suite : suites().keys())
            std::fprintf(stderr, " %s", qPrintable(suite));
        std::fprintf(stderr, "\n");
        return 2;
    }
    // Qt Test reads the arguments after the suite's name.
    for (int i = 1; i < argc; ++i)
        argv[i] = argv[i + 1];
    --argc;

    QCoreApplication::setApplicationName(name);
    // The suites see numbers and dates as the programs show them to their users: in the
    // locale a program makes its default at start on a Russian system, or on one that names
    // no language (C), whatever the locale of the machine the suites run on. How a program
    // takes its locale from the system's is a test of its own
    // (tst_DBControls::decimalsInTheProgramLocale).
    QLocale::setDefault(programLocale(QLocale::c()));
    // Single-instance keys of the programs this suite starts, and of its own guards, live in a
    // scope of this process: a program of the suite open on this machine, or another test run,
    // neither disturbs the suite nor is refused because of it.
    qputenv("DODO_GUARD_SCOPE", QByteArrayLiteral("dodo-test-") +
                                    QByteArray::number(QCoreApplication::applicationPid()));
    return run(argc, argv);
}
