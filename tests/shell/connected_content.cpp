#include "Application.h"
#include "EditorHost.h"
#include "Main.h"
#include "StartUp.h"
#include "dmMain.h"

#include <QAction>
#include <QEvent>
#include <QTimer>
#include <cstdio>

namespace {

// Once the main form shows, as a user would: connects the question bank ("Уровень доступа
// к БД") and opens the protocol list, which connects the protocol database; prints "ready"
// then, or "not ready".
class UseWhenShown : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, fmMain, [] {
                fmMain->findChild<QAction*>(QStringLiteral("nLevelView"))->trigger();
                QTimer::singleShot(0, [] {
                    const bool ready = QApplication::activeModalWidget() &&
                                       dm->DB_BTZ->connected() && dm->DB_Prot->connected();
                    std::printf(ready ? "ready\n" : "not ready\n");
                    std::fflush(stdout);
                });
                fmMain->findChild<QAction*>(QStringLiteral("nDataTestingProtocol"))->trigger();
            });
        }
        return false;
    }
};

} // namespace

// The content program as a user leaves it: databases connected and a list open.
int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    EditorHost editorHost;
    UseWhenShown use;
    return runProgram(app, {testingProgram(), trainingProgram(), contentProgram()},
                      QStringLiteral("DODO - Модуль управления контентом"), editorHost,
                      [&app, &use] {
                          dm = new Tdm(&app);
                          fmMain = new TfmMain;
                          fmMain->installEventFilter(&use);
                          return ProgramForms{fmMain, {dm->DB_BTZ, dm->DB_Person, dm->DB_Prot}};
                      });
}
