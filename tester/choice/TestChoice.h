#pragma once

#include "TestComposition.h"

#include <QDate>
#include <QString>

// The regulation an examination runs under (a TestOpt row).
struct TRegulation
{
    int TestCode = 0; // 0 = none chosen
    int TestType = 0; // scoring type, 1 to 3
    QString TestName;
    int TestTime = 0; // minutes
    QString Examiner;
    double Correct = 0; // points of a right, wrong and skipped answer
    double Wrong = 0;
    double Missed = 0;
    double Missed2 = 0;
    double Ex = 0; // shares of right answers for the marks 5, 4 and 3
    double Good = 0;
    double Satisf = 0;
    double NextDate = 0; // years until the next test
    bool KeepQuest = false;
    bool ShowAnsCnt = false;
    bool ShowNextDate = false;
};

// The examinee (a Person row as the personnel list shows it).
struct TExaminee
{
    int PersCode = 0; // 0 = none chosen
    QString Fio;
    QString FirmName;
    QString PostName;
};

// Everything the examination needs from the form that chose the test, handed over as one
// value when "Тестирование" starts it: nothing is read back from the choosing form.
//
// A test by plan (QCardMode false) asks the plan's counts from the programme's items; a test
// by ticket (QCardMode true) asks exactly the items of the drawn ticket, and the programme
// serves only the protocol's name.
struct TestChoice
{
    TRegulation Regulation;
    TExaminee Examinee;

    int ProgCode = 0; // not set by the ticket route
    int ProgLevel = 0;
    QString ProgName;

    // Test by plan: the plan and its total (each group counted once).
    TestComposition Plan;
    int QuestSel = 0;

    // Test by ticket: the set, the ticket drawn from it and the ticket's name in the protocol
    // (the set's name, ". Билет № " and the ticket's number).
    bool QCardMode = false;
    int QCardSetCode = 0;
    int QCardCode = 0;
    QString CurQCardName;

    QDate TestDate; // the testing date
    QDate NextDate; // the next-test date (stored only when Regulation.ShowNextDate)
};

// The regulation and the examinee the examination globals hold now.
TRegulation CurRegulation();
TExaminee CurExaminee();
