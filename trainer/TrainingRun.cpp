/*
 * Runs the training program through the suite's shared runProgram, passing the suite's three
 * programs, the title and this program's host. The lambda builds the data module and main form,
 * calls made when given, and returns the main form with DB_BTZ.
 */
#include "TrainingRun.h"
#include "Application.h"
#include "Main.h"
#include "StartUp.h"
#include "TrainerHost.h"
#include "dmMain.h"

int runTrainingProgram(TApplication& app, const std::function<void()>& made)
{
    TrainerHost trainerHost;
    return runProgram(app, {contentProgram(), testingProgram(), trainingProgram()},
                      QStringLiteral("DODO - Модуль обучения"), trainerHost, [&app, &made] {
                          dm = new Tdm(&app);
                          fmMain = new TfmMain;
                          if (made)
                              made();
                          return ProgramForms{fmMain, {dm->DB_BTZ}};
                      });
}
