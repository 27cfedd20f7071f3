/*
 * Starts the testing program. runProgram gets the three program descriptions, the window title and
 * a factory; the factory makes the data module before the main form, calls the optional made hook,
 * and returns the main form with DB_BTZ, DB_Person and DB_Prot.
 */
#include "TestingRun.h"
#include "Application.h"
#include "Main.h"
#include "StartUp.h"
#include "TesterHost.h"
#include "dmMain.h"

int runTestingProgram(TApplication& app, const std::function<void()>& made)
{
    TesterHost testerHost;
    return runProgram(app, {contentProgram(), trainingProgram(), testingProgram()},
                      QStringLiteral("DODO - Модуль тестирования"), testerHost, [&app, &made] {
                          dm = new Tdm(&app);
                          fmMain = new TfmMain;
                          if (made)
                              made();
                          return ProgramForms{fmMain, {dm->DB_BTZ, dm->DB_Person, dm->DB_Prot}};
                      });
}
