/*
 * Calls a helper in the base initialiser that sets QT_QPA_PLATFORM to offscreen, unless it is
 * already set, before QApplication reads it.
 */
#include "OffscreenApp.h"

namespace bench {

namespace {

int& offscreenUnlessChosen(int& argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

} // namespace

OffscreenApp::OffscreenApp(int& argc, char** argv) : QApplication(offscreenUnlessChosen(argc), argv)
{
}

} // namespace bench
