#pragma once

#include <QString>

namespace report {
class Band;
}

// Fills a band of a printed item list with one test item of the report dataset `dataset`:
// its section, chapter, paragraph and number on the left, its level and code on the right,
// and below them its whole text across the page with a line under it.
void addQuestLines(report::Band& band, const QString& dataset);
