#pragma once

#include "TesterFixture.h"

#include "BankRows.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "ExamEntry.h"
#include "FbDatabase.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "Random.h"
#include "SqlRows.h"
#include "SteppedClock.h"
#include "TestChoice.h"

#include <QLabel>

// Takes the choice handed to the examination instead of running one; the form that started
// it is still open meanwhile.
class RecordingExam : public ExamEntry
{
public:
    RecordingExam() { setExamEntry(this); }
    ~RecordingExam() override { setExamEntry(nullptr); }
    void Run(QWidget* owner, const TestChoice& choice) override
    {
        runs << choice;
        ownerOpen = owner && owner->isVisible();
    }

    QList<TestChoice> runs;
    bool ownerOpen = false;
};

// The testing program over a fresh question bank and personnel database, on 15 March 2024
// with a fixed random seed.
//
// Question bank: programme 1 "Охрана труда" with theme 1 (documents 1: 3 items, 2: 4 items,
// and 4: 2 items not linked to the theme in TemaDoc) and theme 2 (document 3: 10 items);
// programmes 2 and 3 without items, 3 without templates and ticket sets. Regulations: 1 "Экзамен"
// (scoring 1, 20 minutes, next test after 3 years, date shown), 2 "Без времени" (no time limit), 3
// "Без оценки" (scoring 0), 4 "Ноль минут" (0 minutes, next date not shown, 1 year). Templates: 1
// "Мастера" of programme 1 (regulation 1; theme 1 documents 1 and 2 as group 5 with count 6, theme
// 2 document 3 count 12 where only 10 are left, the unlinked document 4 count 1), 2 "Удалённый
// регламент" of programme 1 (regulation 99, gone), 3 "Без программы" (programme 9, gone), 4
// "Пустой" of programme 2. Ticket sets of programme 1: 1 "Охрана труда" with tickets 1 to 5, 2
// "Пустой" without tickets. Personnel: 1 "Иванов И.И." (Цех, Слесарь).
class ChoiceFixture
{
public:
    ChoiceFixture() : clock(QDateTime(QDate(2024, 3, 15), QTime(9, 0))), random(7)
    {
        setProgramClock(&clock);
        setProgramRandom(&random);
        bank = f.fresh.create(dbcreate::Kind::Btz);
        persons = f.fresh.create(dbcreate::Kind::Person);
        QStringList rows{
            "insert into Programm values (1, 1, 1, 'Охрана труда')",
            "insert into Programm values (2, 1, 2, 'Пустая программа')",
            "insert into Programm values (3, 1, 3, 'Без шаблонов')",
            "insert into Tema values (1, 1, 'Общие требования')",
            "insert into Tema values (2, 1, 'Электробезопасность')",
            "insert into Doc values (1, 1, 'Инструкция', '')",
            "insert into Doc values (2, 1, 'Правила', '')",
            "insert into Doc values (3, 1, 'ПУЭ', '')",
            "insert into Doc values (4, 1, 'Приказ', '')",
            "insert into TemaDoc values (1, 1, 1, 1)",
            "insert into TemaDoc values (1, 1, 2, 1)",
            "insert into TemaDoc values (2, 1, 3, 1)",
            "insert into TestOpt (TestCode, TestName, TestType, TestTime, NextDate, ShowNextDate, "
            "Correct, Wrong, Missed, Ex, Good, Satisf, Examiner) values (1, 'Экзамен', 1, 20, 3, "
            "1, 1, 0, 0, 0.9, 0.8, 0.7, 'Петров')",
            "insert into TestOpt (TestCode, TestName, TestType) values (2, 'Без времени', 1)",
            "insert into TestOpt (TestCode, TestName, TestType, TestTime) values (3, 'Без "
            "оценки', 0, 10)",
            "insert into TestOpt (TestCode, TestName, TestType, TestTime, NextDate, "
            "ShowNextDate) values (4, 'Ноль минут', 2, 0, 1, 0)",
            "insert into Task values (1, 'Мастера', 1, 1, 1)",
            "insert into Task values (2, 'Удалённый регламент', 1, 1, 99)",
            "insert into Task values (3, 'Без программы', 9, 1, 1)",
            "insert into Task values (4, 'Пустой', 2, 1, 1)",
            "insert into TaskList values (1, 1, 1, 1, 1, 6, 5)",
            "insert into TaskList values (1, 1, 1, 2, 1, 6, 5)",
            "insert into TaskList values (1, 2, 1, 3, 1, 12, 0)",
            "insert into TaskList values (1, 1, 1, 4, 1, 1, 0)",
            "insert into TaskList values (2, 2, 1, 3, 1, 4, 0)",
            "insert into QCardSet values (1, 'Охрана труда', 1, 1)",
            "insert into QCardSet values (2, 'Пустой', 1, 1)",
        };
        for (int card = 1; card <= 5; ++card)
            rows << QStringLiteral("insert into QCard values (1, %1, '')").arg(card);
        const int items[][3] = {{1, 1, 3}, {1, 2, 4}, {1, 4, 2}, {2, 3, 10}};
        int code = 0;
        for (const auto& [tema, doc, count] : items)
            for (int i = 0; i < count; ++i) {
                ++code;
                rows << testenv::questRow(code, tema, doc, 1, 1, 1, code, "Задание")
                     << QStringLiteral("insert into QuestProg values (1, 1, %1, 1)").arg(code);
            }
        testenv::execute(bank, rows);
        testenv::execute(persons, {"insert into Firm values (1, 'Цех')",
                                   "insert into Post values (1, 'Слесарь')",
                                   "insert into Person values (1, 'Иванов И.И.', 1, 1)"});
        FreshDb::attach(dm->DB_BTZ, bank);
        FreshDb::attach(dm->DB_Person, persons);
        FreshDb::attach(dm->DB_Prot, f.fresh.create(dbcreate::Kind::Prot));
        CurTestCode = CurPersCode = CurProgCode = 0;
    }
    ~ChoiceFixture()
    {
        setProgramRandom(nullptr);
        setProgramClock(nullptr);
    }

    TesterFixture f;
    SteppedClock clock;
    Random random;
    QString bank;
    QString persons;
    RecordingExam exam;
};

namespace choice {

inline QString label(QWidget* form, const char* name)
{
    return drive::child<QLabel>(form, name)->text();
}

// Picks the row whose key column holds code in the list the step opens.
inline void pickIn(const char* grid, const char* key, int code, const std::function<void()>& step)
{
    drive::WhenModal picker([=](QWidget* form) {
        QVERIFY(drive::grid(form, grid)->dataSet()->locate(QLatin1String(key), code));
        drive::click(form, "bSelect");
    });
    step();
    QVERIFY(picker.shown());
}

} // namespace choice
