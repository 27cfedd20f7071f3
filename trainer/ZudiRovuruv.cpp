#include "Main.h"
#include "Application.h"
#include "StartUp.h"
#include "TrainerHost.h"
#include "dmMain.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TrainerHost trainerHost;
    return runProgram(app, {contentProgram(), testingProgram(), trainingProgram()},
                      QStringLiteral("DODO - Модуль обучения"), trainerHost, [&app] {
                          dm = new Tdm(&app);
                          fmMain = new TfmMain;
                          return ProgramForms{fmMain, {dm->DB_BTZ}};
                      });
}
