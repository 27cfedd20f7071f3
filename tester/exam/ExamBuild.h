#pragma once

#include "QuestEl.h"

#include <QList>

namespace fb {
class Transaction;
}
class Random;
class TestComposition;

// The questions of one examination, read from the question bank through bank (started when
// inactive and left active; the build only reads). The random source is seeded again first,
// so a fixed seed gives the same examination every time.
//
// Every question comes with its theme, document, texts, type (a stored 0 or less read as
// choice), the picture's extension and bytes, the theme's and the document's names, and its
// answer slots placed for its type; what the examinee does is still empty (PictPath too:
// StoreExamPictures fills it). The questions stand in a uniformly random order. Each item
// appears once; items whose row is gone are left out.
//
// An empty list means there is nothing to ask: the caller tells the examinee and builds no
// examination. Database errors are thrown as fb::Error.

// A test by plan: each theme's documents give their counts of the programme's items of that
// theme and document (a group its count shared among its members), drawn from what the
// programme holds now; a count above that gives all there are.
QList<TQuestEl> BuildPlanExam(fb::Transaction* bank, int progCode, int progLevel,
                              const TestComposition& plan, Random& random);

// A test by ticket: exactly the items listed for the ticket of the set.
QList<TQuestEl> BuildTicketExam(fb::Transaction* bank, int qCardSetCode, int qCardCode,
                                Random& random);
