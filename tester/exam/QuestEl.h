#pragma once

#include "MatchingSide.h"
#include "QuestionOutcome.h"
#include "QuestionType.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>

// One answer slot of a question in the examination, in the order shown. What the fields
// hold by question type:
//   AnsNum    choice: the slot's number shown, 1..n; sequence: the order number entered,
//             -1 none; matching: a statement's running number 1..S, an association's
//             matching code entered, -1 none; numeric: 1
//   AnsCode   the answer row's AnsCode (sequence: also its right position)
//   Correct   choice: 1 right, 0 wrong; sequence: as stored; matching: the matching code;
//             numeric: 0
//   AnsType   matching: its MatchingSide; otherwise 0
//   AnsNumber, AnsNumSet, Prec   numeric: the right value, the value entered, the allowed
//             deviation; otherwise 0
//   Chosen    ticked, or a number or value entered
struct TAnsEl
{
    int AnsNum = 0;
    int AnsCode = -1;
    int Correct = 0;
    int AnsType = 0;
    QString AnsText;
    double AnsNumber = 0;
    double AnsNumSet = 0;
    double Prec = 0;
    bool Chosen = false;
    int flCorrAns = 0; // flags of the scoring, 1 or 0
    int flSelAns = 0;
    int flSelCorrAns = 0;
};

// One question of the examination.
struct TQuestEl
{
    QString QuestText;
    QString HelpFile;
    QString DocName;
    QString PictPath; // the picture in the picture cache; empty without a picture
    QString PictComment;
    int QuestType = qtChoice; // as examQuestionType() reads it
    int TemaCode = 0;
    int TemaLevel = 0;
    int SysQuestCode = 0;
    int SysQuestLevel = 0;
    int DocCode = 0;
    int DocLevel = 0;
    bool Marked = false;
    double Ball = 0;         // points of the question
    int Outcome = qoSkipped; // QuestionOutcome
    QList<TAnsEl> Answers;   // the slots in the order shown
    bool Answered = false;   // the examinee entered or changed something
    int CorrAnsCnt = 0;      // counts of the scoring
    int SelAnsCnt = 0;
    int SelCorrAnsCnt = 0;
    QString PictFile;    // the stored extension of the picture, with its dot; empty without
    QByteArray PictBody; // the picture's bytes, kept for the protocol
    QString TemaName;    // the theme's name when the examination was built, for the protocol
};

// The type the examination gives a stored QuestType: as every reader reads it, and a value
// below 0 as a choice question too.
inline int examQuestionType(int stored)
{
    return readQuestionType(std::max(stored, 0));
}

// The number of a matching question's statements: its leading slots on msStatement (the
// associations follow them).
inline int statementCount(const TQuestEl& quest)
{
    int count = 0;
    while (count < quest.Answers.size() && quest.Answers[count].AnsType == msStatement)
        ++count;
    return count;
}
