#pragma once

#include <QApplication>
#include <QTest>

// The suites of one test area share one executable; each runs in a process of its own, named
// by the base name of its source file:  <area>_tests tst_Name [Qt Test arguments...]
// A suite ends its file with DODO_TEST_MAIN (an application with widgets) or
// DODO_TEST_GUILESS_MAIN (a core application) in place of Qt's QTEST_MAIN macros.
namespace testmain {

using Suite = int (*)(int& argc, char** argv);

// Registers a suite under the base name of its source file; called before main runs.
bool add(const char* sourceFile, Suite run);

template <class Test, class Application> int run(int& argc, char** argv)
{
    QTest::Internal::callInitMain<Test>();
    Application app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace testmain

// The registration is named after the suite's class: suites compiled in one unit do not clash.
#define DODO_TEST_SUITE(Test, Application)                                                         \
    namespace {                                                                                    \
    const bool Test##Added = testmain::add(__FILE__, &testmain::run<Test, Application>);           \
    }

#define DODO_TEST_MAIN(Test) DODO_TEST_SUITE(Test, QApplication)
#define DODO_TEST_GUILESS_MAIN(Test) DODO_TEST_SUITE(Test, QCoreApplication)
