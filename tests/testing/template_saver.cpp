// The template list and editor of the content program saving one template, for a test that
// kills the process while it saves:
//     template_saver <question bank> new|renamed
// new: a template inserted in the list under the first programme, named "Новый шаблон";
// renamed: template 1 renamed "Переименованный шаблон". Either way every document of the
// programme gets the count 2 and regulation 1. Prints "saving" as "Сохранить" is pressed,
// then "saved" when the editor closed without a box, "not saved" otherwise.
#include "DataSet.h"
#include "EditorHost.h"
#include "FreshDb.h"
#include "PlanPanel.h"
#include "ScriptedResponder.h"
#include "TaskCard.h"
#include "TaskList.h"
#include "dmMain.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const bool created = args[2] == QLatin1String("new");

    EditorHost editorHost;
    setHost(&editorHost);
    Tdm module;
    dm = &module;
    FreshDb::attach(dm->DB_BTZ, args[1]);
    CurLevel = 1;
    EditMode = true;
    ScriptedResponder dialogs;

    fmTaskList = new TfmTaskList;
    data::DataSet* tasks = fmTaskList->dstTask;
    if (created) {
        tasks->append();
        tasks->fieldByName(QStringLiteral("TASKNAME")).setAsString(QStringLiteral("Новый шаблон"));
    } else {
        tasks->locate(QStringLiteral("TASKCODE"), 1);
        tasks->edit();
        tasks->fieldByName(QStringLiteral("TASKNAME"))
            .setAsString(QStringLiteral("Переименованный шаблон"));
    }

    bool saved = false;
    // Runs in the editor's modal loop, once it shows.
    QTimer::singleShot(0, [&] {
        QPointer<TfmTaskCard> card = fmTaskCard.data();
        if (!card)
            return;
        QList<TTema> temas = card->panel()->plan().Temas();
        for (TTema& tema : temas)
            for (TDoc& doc : tema.Docs)
                doc.SelQuest = 2;
        card->panel()->setPlan(TestComposition(temas));
        CurTestCode = 1;
        say("saving");
        card->bSaveClick();
        saved = (!card || !card->isVisible()) && dialogs.messages().isEmpty();
        if (card)
            card->close();
    });
    fmTaskList->bEditClick();
    say(saved ? "saved" : "not saved");
    delete fmTaskList;
    return saved ? 0 : 1;
}
