#include "Application.h"
#include "ContentRun.h"
#include "DataSet.h"
#include "FbDatabase.h"
#include "Main.h"
#include "Quest.h"
#include "WhenShown.h"
#include "dmMain.h"

#include <QAction>

namespace {

void trigger(const char* item)
{
    fmMain->findChild<QAction*>(QLatin1String(item))->trigger();
}

void closeActiveModal()
{
    if (QWidget* form = QApplication::activeModalWidget())
        form->close();
}

// As a user would: the employee and protocol lists open and close again (their databases stay
// connected), then "Тестовые задания" opens and the first answer of its first item is edited.
void use()
{
    shown::insideModal([] { trigger("nStudent"); }, closeActiveModal);
    shown::insideModal([] { trigger("nDataTestingProtocol"); }, closeActiveModal);
    shown::insideModal([] { trigger("nBTZTest"); },
                       [] {
                           bool ready = fmQuest && QApplication::activeModalWidget() == fmQuest &&
                                        !fmQuest->dstAnswer->isEmpty();
                           if (ready) {
                               fmQuest->dstAnswer->edit();
                               fmQuest->dstAnswer->fieldByName(QStringLiteral("ANSTEXT"))
                                   .setAsString(QStringLiteral("Ответ, который правят"));
                               ready = fmQuest->dstAnswer->isEditing() &&
                                       dm->DB_BTZ->connected() && dm->DB_Person->connected() &&
                                       dm->DB_Prot->connected();
                           }
                           shown::report(ready);
                       });
}

} // namespace

// The content program as a user leaves it: its three databases connected, the item editor open
// with an answer in edit.
int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    return runContentProgram(app, [] { shown::whenShown(fmMain, use); });
}
