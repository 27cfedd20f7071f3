#include "TestMain.h"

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
    return run(argc, argv);
}
