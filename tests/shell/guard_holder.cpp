/*
 * Listens on the key in argv[1], prints "listening" once it does, then runs until ended; exits 2
 * without a key and 1 if listening fails.
 */
#include "unique_utils.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    TUniqueInstance guard(QString::fromLocal8Bit(argv[1]));
    if (!guard.StartListening())
        return 1;
    std::printf("listening\n");
    std::fflush(stdout);
    return app.exec();
}
