/*
 * Starts the content program. runProgram gets the suite's three programs, the window title, the
 * editor host and a factory. The factory creates the data module and the main form, calls made
 * when one is given, and returns the main form with the three databases.
 */
#include "ContentRun.h"
#include "Application.h"
#include "EditorHost.h"
#include "Main.h"
#include "StartUp.h"
#include "dmMain.h"

int runContentProgram(TApplication& app, const std::function<void()>& made)
{
    EditorHost editorHost;
    return runProgram(app, {testingProgram(), trainingProgram(), contentProgram()},
                      QStringLiteral("DODO - Модуль управления контентом"), editorHost,
                      [&app, &made] {
                          // dm is created before fmMain, and EditorHost is built with a reference
                          // to dm.
                          dm = new Tdm(&app);
                          fmMain = new TfmMain;
                          if (made)
                              made();
                          return ProgramForms{fmMain, {dm->DB_BTZ, dm->DB_Person, dm->DB_Prot}};
                      });
}
