// makedb: creates the suite's databases from the data definition in db/.
//   makedb --demo <folder>                   the three demo databases and the library
//   makedb btz|person|prot <path> [--demo]   one database, optionally with demo content
#include "DbCreator.h"
#include "FbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

int usage()
{
    QTextStream(stderr) << "usage: makedb --demo <folder>\n"
                           "       makedb btz|person|prot <path> [--demo]\n";
    // Exit code 2 marks a usage error, apart from 1 for a failed creation and 0 for success.
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        // Only --demo followed by exactly one argument chooses the folder form, so "makedb --demo
        // btz" makes a demo folder named btz.
        if (args.size() == 2 && args.at(0) == QLatin1String("--demo")) {
            const QString folder = QDir(args.at(1)).absolutePath();
            dbcreate::createDemoFolder(folder);
            out << "created the demo databases and library in " << folder << "\n";
            return 0;
        }
        // removeAll drops --demo wherever it stands, so it may come before or after the kind and
        // the path.
        const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
        if (args.size() != 2)
            return usage();
        dbcreate::Kind kind;
        if (args.at(0) == QLatin1String("btz"))
            kind = dbcreate::Kind::Btz;
        else if (args.at(0) == QLatin1String("person"))
            kind = dbcreate::Kind::Person;
        else if (args.at(0) == QLatin1String("prot"))
            kind = dbcreate::Kind::Prot;
        else
            return usage();
        dbcreate::createDatabase(kind, args.at(1), demo);
        out << "created " << args.at(1) << "\n";
        return 0;
    } catch (const fb::Error& e) {
        err << "makedb: " << e.message() << "\n";
    } catch (const std::exception& e) {
        err << "makedb: " << e.what() << "\n";
    }
    // This line is reached only after an error has been caught and printed.
    return 1;
}
