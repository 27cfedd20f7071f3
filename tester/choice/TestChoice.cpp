/*
 * Copies the current examination globals into TRegulation and TExaminee values, so a TestChoice
 * holds a snapshot that the examination reads instead of the globals.
 */
#include "TestChoice.h"

#include "dmMain.h"

TRegulation CurRegulation()
{
    TRegulation r;
    r.TestCode = CurTestCode;
    r.TestType = CurTestType;
    r.TestName = CurTestName;
    r.TestTime = CurTestTime;
    r.Examiner = CurExaminer;
    r.Correct = CurCorrect;
    r.Wrong = CurWrong;
    r.Missed = CurMissed;
    r.Missed2 = CurMissed2;
    r.Ex = CurEx;
    r.Good = CurGood;
    r.Satisf = CurSatisf;
    r.NextDate = CurNextDate;
    r.KeepQuest = CurKeepQuest;
    r.ShowAnsCnt = CurShowAnsCnt;
    r.ShowNextDate = CurShowNextDate;
    return r;
}

TExaminee CurExaminee()
{
    // The brace order must match TExaminee's field order: PersCode, Fio, FirmName, PostName.
    return {CurPersCode, CurPersFio, CurPersFirmName, CurPersPostName};
}
