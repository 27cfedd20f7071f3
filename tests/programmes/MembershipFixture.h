#pragma once

#include "../mainform/MainFixture.h"
#include "BankRows.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "FormDriver.h"
#include "SqlRows.h"

#include <QAction>
#include <QStringList>
#include <functional>
#include <memory>

// The question bank of the membership suites, under CurLevel 2:
//   programmes P (1, level 2) and Q (2, level 2) of the installation's level, R (3, level
//   3) above it and S (4, level 1) below it; themes T1, T2 and documents D1, D2 (level 1), linked
//   T1-D1, T1-D2, T2-D1 and T2-D2 (which holds no item); items 1 (T1 D1) in P, Q, R: the only item
//   of its pair in P, one of two in Q (with 2); 3, 4 (T1 D2) and 5 (T2 D1) in P; 6 (T2 D1) in no
//   programme; templates 1 of P, 2 of Q, 3 of R, each with rows for (T1, D1) and (T1, D2).
namespace mrows {

constexpr int P = 1;
constexpr int Q = 2;
constexpr int R = 3;
constexpr int S = 4;

inline QStringList rows()
{
    QStringList out{
        "insert into Programm values (1, 2, 1, 'Программа П')",
        "insert into Programm values (2, 2, 2, 'Программа К')",
        "insert into Programm values (3, 3, 3, 'Программа Р выше')",
        "insert into Programm values (4, 1, 4, 'Программа С ниже')",
        "insert into Tema values (1, 1, 'Тема первая')",
        "insert into Tema values (2, 1, 'Тема вторая')",
        "insert into Doc values (1, 1, 'Документ первый', '')",
        "insert into Doc values (2, 1, 'Документ второй', '')",
        "insert into TemaDoc values (1, 1, 1, 1)",
        "insert into TemaDoc values (1, 1, 2, 1)",
        "insert into TemaDoc values (2, 1, 1, 1)",
        "insert into TemaDoc values (2, 1, 2, 1)",
        testenv::questRow(1, 1, 1, 1, 1, 1, 1, "Вопрос один"),
        testenv::questRow(2, 1, 1, 1, 1, 1, 2, "Вопрос два"),
        testenv::questRow(3, 1, 2, 1, 1, 1, 1, "Вопрос три"),
        testenv::questRow(4, 1, 2, 1, 1, 1, 2, "Вопрос четыре"),
        testenv::questRow(5, 2, 1, 1, 1, 1, 1, "Вопрос пять"),
        testenv::questRow(6, 2, 1, 1, 1, 1, 2, "Вопрос шесть"),
        "insert into QuestProg values (1, 2, 1, 1)",
        "insert into QuestProg values (1, 2, 3, 1)",
        "insert into QuestProg values (1, 2, 4, 1)",
        "insert into QuestProg values (1, 2, 5, 1)",
        "insert into QuestProg values (2, 2, 1, 1)",
        "insert into QuestProg values (2, 2, 2, 1)",
        "insert into QuestProg values (3, 3, 1, 1)",
    };
    for (int task = 1; task <= 3; ++task) {
        const int prog = task;
        const int level = task == 3 ? 3 : 2;
        out << QStringLiteral("insert into Task (TaskCode, TaskName, ProgCode, ProgLevel, "
                              "TestCode) values (%1, 'Шаблон %1', %2, %3, null)")
                   .arg(task)
                   .arg(prog)
                   .arg(level);
        for (int doc = 1; doc <= 2; ++doc)
            out << QStringLiteral("insert into TaskList values (%1, 1, 1, %2, 1, 1, 0)")
                       .arg(task)
                       .arg(doc);
    }
    return out;
}

// The content program over a fresh copy of the bank (CurLevel 2), its forms opened from the
// main menu.
struct Forms
{
    std::unique_ptr<MainFixture> f;
    QString path;

    void start()
    {
        f = std::make_unique<MainFixture>();
        path = f->fresh.create(dbcreate::Kind::Btz);
        testenv::execute(path, rows());
        dm->DB_BTZ->setDatabaseName(path);
        ScriptedResponder quiet;
        QVERIFY(fmMain->CheckDB(DatabaseKind::QuestionBank));
        CurLevel = 2;
    }
    void stop() { f.reset(); }

    // Triggers the menu item and runs action on the form it opens.
    static void open(const char* menuItem, const std::function<void(QWidget*)>& action)
    {
        drive::WhenModal form(action);
        fmMain->findChild<QAction*>(QLatin1String(menuItem))->trigger();
        QVERIFY(form.shown());
    }
    static data::DataSetBase* list(QWidget* form, const char* grid)
    {
        return drive::grid(form, grid)->dataSet();
    }
    // The values of one field in every row of a grid's list.
    static QVariantList column(QWidget* form, const char* grid, const char* field)
    {
        data::DataSetBase* ds = list(form, grid);
        QVariantList out;
        const int index = ds->fieldByName(QLatin1String(field)).index();
        for (int row = 0; row < ds->recordCount(); ++row)
            out << ds->valueAt(row, index);
        return out;
    }
};

} // namespace mrows
