#pragma once

#include "QuestEl.h"
#include "Scoring.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace fb {
class Database;
}

// What the protocol says of the examination besides its questions.
struct TProtocolHeader
{
    QDate CurDate;          // the testing date chosen
    bool QCardMode = false; // by ticket
    QString QCardName;      // the ticket's name (by ticket only)
    QString ProgName;
    QString TestName; // the regulation
    QString Examiner;
    TScoring Scoring; // the regulation's scoring type, points and thresholds
    bool KeepQuest = false;
    bool ShowAnsCnt = false;
    bool ShowNextDate = false;
    QDate NextDate; // the next test's date, stored only when ShowNextDate
    QString Fio;    // the examinee
    QString FirmName;
    QString PostName;
    double Mark = 0;     // the result of the scoring
    int UsedSeconds = 0; // time used; stored in whole minutes, rounded down
    QDateTime TestBegin;
    QDateTime TestEnd;
};

// Writes the protocol of a scored examination to the protocol database and returns its new
// ProtCode (from GN_PROTCODE): one Protocol row, one ProtTema row per theme and one ProtDoc
// row per theme and document of the questions, and per question in the order shown its
// ProtQuest row (picture bytes from memory; PictFile empty without a picture) and one ProtAns
// row per answer slot in slot order. Texts longer than their columns are cut to fit.
//
// All rows go in one transaction of the writer's own on db (connected when it is not),
// committed at the end: afterwards they are stored whatever becomes of the program. On any
// failure the transaction is rolled back, nothing is stored, and the error is thrown
// (fb::Error from the database); writing again later stores one whole protocol.
int WriteProtocol(fb::Database* db, const TProtocolHeader& header, const QList<TQuestEl>& quests);
