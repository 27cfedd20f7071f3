#pragma once

// A question bank for the membership of items in programmes, with the content program's
// data module over it (CurLevel 2).
//
// Programmes: P (1/2) and Q (2/2) of the current level, L (3/1) one below.
// Theme T1 (1/1) holds documents D1 (1/1) and D2 (2/1); D3 (3/1) is linked to no theme.
// Items (level 1): D1: 1 (section 1, chapter 1), 2 (section 1, chapter 2), 3 (section 2);
// D2: 4, 5; D3 (under T1): 6. Theme T2 (2/1) has item 7 under D3.
// P holds 1, 2, 3, 4, 6; Q holds 1, 4; L holds 1.
// Templates: 10 of P and 20 of Q, each with rows for (T1,D1) and (T1,D2).
#include "BankRows.h"
#include "FbDatabase.h"
#include "FreshDb.h"
#include "SqlRows.h"
#include "dmMain.h"

#include <QCoreApplication>
#include <memory>

namespace progfixture {

inline QStringList rows()
{
    using testenv::questRow;
    return {
        "insert into Programm values (1, 2, 1, 'Программа П')",
        "insert into Programm values (2, 2, 2, 'Программа Q')",
        "insert into Programm values (3, 1, 3, 'Программа нижнего уровня')",
        "insert into Tema values (1, 1, 'Тема Т1')",
        "insert into Tema values (2, 1, 'Тема Т2')",
        "insert into Doc values (1, 1, 'Документ Д1', '')",
        "insert into Doc values (2, 1, 'Документ Д2', '')",
        "insert into Doc values (3, 1, 'Документ Д3', '')",
        "insert into TemaDoc values (1, 1, 1, 1)",
        "insert into TemaDoc values (1, 1, 2, 1)",
        "insert into TemaDoc values (2, 1, 3, 1)",
        questRow(1, 1, 1, 1, 1, 1, 1, "Вопрос раздела 1 главы 1"),
        questRow(2, 1, 1, 1, 2, 1, 1, "Вопрос раздела 1 главы 2"),
        questRow(3, 1, 1, 2, 1, 1, 1, "Вопрос раздела 2"),
        questRow(4, 1, 2, 1, 1, 1, 1, "Вопрос документа Д2"),
        questRow(5, 1, 2, 1, 1, 1, 2, "Второй вопрос документа Д2"),
        questRow(6, 1, 3, 1, 1, 1, 1, "Вопрос несвязанного документа"),
        questRow(7, 2, 3, 1, 1, 1, 1, "Вопрос второй темы"),
        "insert into QuestProg values (1, 2, 1, 1)",
        "insert into QuestProg values (1, 2, 2, 1)",
        "insert into QuestProg values (1, 2, 3, 1)",
        "insert into QuestProg values (1, 2, 4, 1)",
        "insert into QuestProg values (1, 2, 6, 1)",
        "insert into QuestProg values (2, 2, 1, 1)",
        "insert into QuestProg values (2, 2, 4, 1)",
        "insert into QuestProg values (3, 1, 1, 1)",
        "insert into Task (TaskCode, ProgCode, ProgLevel) values (10, 1, 2)",
        "insert into Task (TaskCode, ProgCode, ProgLevel) values (20, 2, 2)",
        "insert into TaskList values (10, 1, 1, 1, 1, 2, 0)",
        "insert into TaskList values (10, 1, 1, 2, 1, 1, 0)",
        "insert into TaskList values (20, 1, 1, 1, 1, 1, 0)",
        "insert into TaskList values (20, 1, 1, 2, 1, 1, 0)",
    };
}

// What the fixture stores, in the forms below.
inline const QStringList AllMembers = {"1/2/1,2,3,4,6", "2/2/1,4", "3/1/1"};
inline const QStringList AllTemplates = {"10/1/1", "10/1/2", "20/1/1", "20/1/2"};

// Membership as "programme/level:item,item" per programme, read over a connection of its own.
inline QStringList membership(const QString& path)
{
    return testenv::selectRows(path,
                               "select ProgCode, ProgLevel, list(SysQuestCode, ',') from "
                               "(select * from QuestProg order by SysQuestCode) group by 1, 2 "
                               "order by 1");
}

// Template rows as "task/theme/document".
inline QStringList templateRows(const QString& path)
{
    return testenv::selectRows(path, "select TaskCode, TemaCode, DocCode from TaskList "
                                     "order by 1, 2, 3");
}

// The data module over a fresh copy of the bank, connected, CurLevel 2.
struct Bank
{
    FreshDb fresh;
    QString path;
    std::unique_ptr<Tdm> module;

    void create()
    {
        path = fresh.create(dbcreate::Kind::Btz);
        testenv::execute(path, rows());
        module = std::make_unique<Tdm>();
        dm = module.get();
        FreshDb::attach(dm->DB_BTZ, path);
        CurLevel = 2;
    }
    void destroy() { module.reset(); }
};

} // namespace progfixture
