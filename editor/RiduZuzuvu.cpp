#include "Main.h"
#include "Application.h"
#include "EditorHost.h"
#include "StartUp.h"
#include "dmMain.h"

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    EditorHost editorHost;
    return runProgram(app, {testingProgram(), trainingProgram(), contentProgram()},
                      QStringLiteral("DODO - Модуль управления контентом"), editorHost, [&app] {
                          dm = new Tdm(&app);
                          fmMain = new TfmMain;
                          return ProgramForms{fmMain, {dm->DB_BTZ, dm->DB_Person, dm->DB_Prot}};
                      });
}
