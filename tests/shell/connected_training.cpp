#include "Application.h"
#include "FbDatabase.h"
#include "LearnProg.h"
#include "Main.h"
#include "TrainingRun.h"
#include "WhenShown.h"
#include "dmMain.h"

#include <QAction>
#include <QPushButton>

namespace {

// As a user would: "Обучение по программам", then "Выбрать" on the first programme.
void use()
{
    shown::insideModal(
        [] { fmMain->findChild<QAction*>(QStringLiteral("nStudyProg"))->trigger(); },
        [] {
            QWidget* list = QApplication::activeModalWidget();
            auto* select = list ? list->findChild<QPushButton*>(QStringLiteral("bSelect")) : nullptr;
            if (!select) {
                shown::report(false);
                return;
            }
            shown::insideModal([select] { select->click(); }, [] {
                shown::report(fmLearnProg && QApplication::activeModalWidget() == fmLearnProg &&
                              dm->DB_BTZ->connected());
            });
        });
}

} // namespace

// The training program as a user leaves it: the question bank connected, training by
// programme open.
int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    return runTrainingProgram(app, [] { shown::whenShown(fmMain, use); });
}
