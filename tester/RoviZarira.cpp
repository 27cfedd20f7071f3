/*
 * Builds the application object and hands control to runTestingProgram, returning its exit code.
 */
#include "Application.h"
#include "TestingRun.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    return runTestingProgram(app);
}
