#include "Main.h"
#include "Application.h"
#include "StartUp.h"
#include "TesterHost.h"
#include "dmMain.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TesterHost testerHost;
    return runProgram(app, {contentProgram(), trainingProgram(), testingProgram()},
                      QStringLiteral("DODO - Модуль тестирования"), testerHost, [&app] {
                          dm = new Tdm(&app);
                          fmMain = new TfmMain;
                          return ProgramForms{fmMain, {dm->DB_BTZ, dm->DB_Person, dm->DB_Prot}};
                      });
}
