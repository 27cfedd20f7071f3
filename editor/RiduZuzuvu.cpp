/*
 * Program entry: runs the content program within one application object.
 */
#include "Application.h"
#include "ContentRun.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    return runContentProgram(app);
}
