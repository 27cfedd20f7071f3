#pragma once

#include "BankRows.h"
#include "EditorHost.h"
#include "FreshDb.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "dmMain.h"

#include <QCoreApplication>
#include <memory>

// The content program over a fresh question bank holding what the testing lists work on:
// programme 1 with two themes of two documents each (items per theme and document: 1/1: 3,
// 1/2: 4, 2/3: 2, 2/4: 5, all in the programme), an empty programme 2, regulations 1 and 2,
// template 1 of programme 1 (regulation 1, document 1/1 count 2, documents 2/3 and 2/4 as
// group 1 with count 1, and a stale row of a document without items), template 2 without
// rows, ticket set 1 of programme 1 with two tickets, one with an item.
class TestingFixture
{
public:
    TestingFixture()
    {
        path = fresh.create(dbcreate::Kind::Btz);
        QStringList rows{
            "insert into Programm values (1, 1, 1, 'Охрана труда для мастеров')",
            "insert into Programm values (2, 1, 2, 'Пустая программа')",
            "insert into Tema values (1, 1, 'Охрана труда')",
            "insert into Tema values (2, 1, 'Электробезопасность')",
            "insert into Doc values (1, 1, 'Инструкция по охране труда', '')",
            "insert into Doc values (2, 1, 'Правила пожарной безопасности', '')",
            "insert into Doc values (3, 1, 'Правила устройства электроустановок', '')",
            "insert into Doc values (4, 1, 'Правила технической эксплуатации', '')",
            "insert into Doc values (9, 1, 'Документ без заданий', '')",
            "insert into TemaDoc values (1, 1, 1, 1)",
            "insert into TemaDoc values (1, 1, 2, 1)",
            "insert into TemaDoc values (2, 1, 3, 1)",
            "insert into TemaDoc values (2, 1, 4, 1)",
            "insert into TemaDoc values (2, 1, 9, 1)",
            "insert into TestOpt (TestCode, TestName) values (1, 'Экзамен')",
            "insert into TestOpt (TestCode, TestName) values (2, 'Зачёт')",
            "insert into Task values (1, 'Шаблон мастеров', 1, 1, 1)",
            "insert into Task values (2, 'Пустой шаблон', 1, 1, 2)",
            "insert into TaskList values (1, 1, 1, 1, 1, 2, 0)",
            "insert into TaskList values (1, 2, 1, 3, 1, 1, 1)",
            "insert into TaskList values (1, 2, 1, 4, 1, 1, 1)",
            "insert into TaskList values (1, 2, 1, 9, 1, 3, 0)",
            "insert into QCardSet values (1, 'Комплект мастеров', 1, 1)",
            "insert into QCard values (1, 1, '')",
            "insert into QCard values (1, 2, '')",
            "set generator GN_TASKCODE to 10",
            "set generator GN_QCARDSET to 20",
            "set generator GN_TESTCODE to 30",
        };
        // Items: theme, document, how many; codes from 1.
        const int items[][3] = {{1, 1, 3}, {1, 2, 4}, {2, 3, 2}, {2, 4, 5}};
        int code = 0;
        for (const auto& [tema, doc, count] : items)
            for (int i = 0; i < count; ++i) {
                ++code;
                rows << testenv::questRow(code, tema, doc, 1, 1, 1, code, "Задание")
                     << QStringLiteral("insert into QuestProg values (1, 1, %1, 1)").arg(code);
            }
        rows << "insert into QCardList values (1, 1, 1, 1)";
        testenv::execute(path, rows);

        host = std::make_unique<EditorHost>();
        setHost(host.get());
        module = std::make_unique<Tdm>();
        dm = module.get();
        FreshDb::attach(dm->DB_BTZ, path);
        CurLevel = 1;
        CurTestCode = 0;
        CurTestName.clear();
        CurProgCode = 0;
        CurProgLevel = 0;
        CurQCardSetCode = 0;
        EditMode = true;
        dialogs = std::make_unique<ScriptedResponder>(true);
    }

    ~TestingFixture()
    {
        dialogs.reset();
        module.reset();
        dm = nullptr;
        setHost(nullptr);
        host.reset();
    }

    FreshDb fresh;
    QString path;
    std::unique_ptr<EditorHost> host;
    std::unique_ptr<Tdm> module;
    std::unique_ptr<ScriptedResponder> dialogs;
};
