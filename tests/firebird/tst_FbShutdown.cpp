#include "FbDatabase.h"
#include "FbError.h"
#include "FbShutdown.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "TestEnv.h"
#include "TestMain.h"

#include <QtTest>

#include <csignal>

using namespace fb;

namespace {

// The process's own handler, as a program's: it takes the signal and leaves the rest to later.
extern "C" void takeSignal(int) {}

} // namespace

// A process that ends on SIGTERM by itself keeps its attachments through the signal: the
// client, whose own handler would shut it down on a thread of its own, refuses to.
class tst_FbShutdown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As in the programs: the process's handler and the client kept, both before the
        // client's first attachment puts its own handler in front of them.
        struct sigaction action = {};
        action.sa_handler = takeSignal;
        sigemptyset(&action.sa_mask);
        QCOMPARE(::sigaction(SIGTERM, &action, nullptr), 0);
        keepClientThroughSignals();
    }

    void attachmentOutlivesTheSignal()
    {
        Database db;
        db.setDatabaseName(testenv::newDatabase(QStringLiteral("kept.fdb")));
        db.connect();
        QCOMPARE(::raise(SIGTERM), 0);
        // The client's shutdown, when it is not refused, cuts the attachment within moments.
        QTest::qWait(1000);
        try {
            Transaction t(&db);
            t.start();
            Statement s(&t);
            s.prepare(QStringLiteral("select 1 from rdb$database"));
            s.execute();
            QVERIFY(s.fetch());
            QCOMPARE(s.value(0).toInt(), 1);
            t.commit();
        } catch (const Error& e) {
            QFAIL(qPrintable(e.message()));
        }
        db.disconnect();
    }
};

DODO_TEST_GUILESS_MAIN(tst_FbShutdown)
#include "tst_FbShutdown.moc"
