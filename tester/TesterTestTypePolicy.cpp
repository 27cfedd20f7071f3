/*
 * Builds the testing program's regulation-list policy and the pick callback it installs. When a
 * regulation row is picked, StoreTesterRegulation copies every column into the examination
 * globals, which the test-choice forms and the template list then read.
 */
#include "TesterTestTypePolicy.h"

#include "DataSet.h"
#include "dmMain.h"

void StoreTesterRegulation(const data::DataSetBase* row)
{
    if (!row) {
        CurTestCode = -1;
        return;
    }
    const auto field = [row](const char* name) -> const data::Field& {
        return row->fieldByName(QLatin1String(name));
    };
    CurTestCode = field("TESTCODE").asInteger();
    CurTestType = field("TESTTYPE").asInteger();
    CurTestName = field("TESTNAME").asString();
    CurExaminer = field("EXAMINER").asString();
    CurCorrect = field("CORRECT").asFloat();
    CurWrong = field("WRONG").asFloat();
    CurMissed = field("MISSED").asFloat();
    // CurMissed2 has no column of its own and starts as a copy of MISSED.
    CurMissed2 = CurMissed;
    CurEx = field("EX").asFloat();
    CurGood = field("GOOD").asFloat();
    CurSatisf = field("SATISF").asFloat();
    CurTestTime = field("TESTTIME").asInteger();
    CurNextDate = field("NEXTDATE").asFloat();
    // Only a stored 1 sets a flag; any other stored value gives false.
    CurKeepQuest = field("KEEPQUEST").asInteger() == 1;
    CurShowAnsCnt = field("SHOWANSCNT").asInteger() == 1;
    CurShowNextDate = field("SHOWNEXTDATE").asInteger() == 1;
}

TTestTypeListPolicy testerTestTypePolicy()
{
    TTestTypeListPolicy policy;
    policy.Editable = TestOptEdit;
    policy.ApplyPost = true;
    policy.PostBeforeEditor = true;
    policy.PostBeforePick = true;
    policy.StorePick = StoreTesterRegulation;
    return policy;
}
