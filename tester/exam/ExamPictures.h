#pragma once

#include "QuestEl.h"

#include <QList>
#include <QString>

// The examination's pictures in the picture cache, under the examination's own names
// (examPictCacheFileName).

// Writes the picture of every question that has one into the cache folder (made when
// missing) and sets its PictPath; a cached file with the same bytes is left as it is.
// Questions without a picture, or whose stored extension is no plain one, keep an empty
// PictPath, as every question does when the program has no temporary folder. Stops at the
// first file that cannot be written and returns its path; an empty text when all were
// written. The files written before a failure keep their PictPath, so RemoveExamPictures
// removes them.
QString StoreExamPictures(QList<TQuestEl>& quests);

// Deletes the files named in the questions' PictPath and clears it.
void RemoveExamPictures(QList<TQuestEl>& quests);
