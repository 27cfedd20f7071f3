#pragma once

#include "DataSet.h"
#include "DataSetCursor.h"
#include "Report.h"

#include <functional>

namespace fb {
class Database;
class Transaction;
} // namespace fb

// What the protocol view's options decide in the printed protocol.
struct ProtPrintOptions
{
    bool allQuestions = true; // "Все ТЗ": a block for every question, else only for those not right
    bool allAnswers = true; // "Все ответы": every answer of choice items, and the right answer
                            // of the other items not answered right
    bool showNextDate = false; // the protocol's next check date is shown (ShowNextDateFlag)
    bool qcardMode = false;    // the examination was by ticket (QCardMode)
};

// Told (position, maximum) once with position 0 and the protocol's QuestCnt before the first
// question, then after each question. The protocol view moves its progress bar here and
// repaints it (processing pending events when it wants the window to stay live).
using ProtPrintProgress = std::function<void(int position, int maximum)>;

// Builds the printed protocol "ПРОТОКОЛ" of one stored protocol: the header of the
// examination, the table of themes with the counts of right, wrong and incomplete answers,
// one block per printed question with the answers given, and the examining board's text.
//
// It reads the protocol database through its own read-only datasets on the connection and
// transaction it is given (the transaction is started when inactive, never ended here) and
// keeps the report it builds; the report's header reads the protocol row, which stays open
// until the next build or the builder's end, so the builder must outlive every preview or
// export of the report:
//
//     Host* h = host();
//     ProtocolReportBuilder printer(h->DB_Prot(), h->transaction(TransactionKind::Protocols));
//     printer.build(CurProtCode, options, progress).showPreview(this);
//
// Numbers are written in the user's locale, with its decimal separator and no grouping, as
// the program's grids show them.
class ProtocolReportBuilder
{
public:
    ProtocolReportBuilder(fb::Database* database, fb::Transaction* transaction);
    ~ProtocolReportBuilder();
    ProtocolReportBuilder(const ProtocolReportBuilder&) = delete;
    ProtocolReportBuilder& operator=(const ProtocolReportBuilder&) = delete;

    // Empties the report and builds it anew for the protocol; database errors propagate.
    report::Report& build(int protCode, const ProtPrintOptions& options = {},
                          const ProtPrintProgress& progress = {});

    report::Report& report() { return rProtNew; }

private:
    struct Pass;
    void buildTitle(Pass& pass);
    void addThemeRow(Pass& pass);
    void addTotalsRow(Pass& pass);
    void printQuestion(Pass& pass);
    void printChoice(Pass& pass, report::Band& band);
    void printSequence(Pass& pass, report::Band& band);
    void printMatching(Pass& pass, report::Band& band);
    void printNumeric(Pass& pass, report::Band& band);
    void printExaminer(Pass& pass);
    void openAnswers(data::DataSet& answers);

    data::DataSet dstProtView;
    data::DataSet dstTemaList;
    data::DataSet dstDocList;
    data::DataSet dstRezList;
    data::DataSet dstSelAns;
    data::DataSet dstSelAnsSeq;
    data::DataSet dstSelAnsCase2;
    data::DataSet dstSelAnsCase1;
    report::DataSetCursor dstRprot{&dstProtView};
    report::Report rProtNew;
};
