/*
 * Entry point that runs the training program without a made hook.
 */
#include "Application.h"
#include "TrainingRun.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    return runTrainingProgram(app);
}
