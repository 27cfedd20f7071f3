#pragma once

#include "ReportDocument.h"

namespace report {

class Report;

// Walks the report's bands and datasets and lays them out into pages.
//
// A band that does not fit in the rest of a page starts the next page. A band taller than
// a whole page starts where it is and is cut at each page's bottom: objects above the cut
// stay, objects below it move on, and a memo crossing it is cut between two of its lines.
// When nothing can be cut even from a whole page (a picture taller than the page) the band
// is placed whole and runs past the page's bottom.
Document layoutReport(const Report& report);

} // namespace report
