#pragma once

#include "DataSet.h"
#include "DataSetCursor.h"
#include "DataSource.h"
#include "ReportDocument.h"
#include "RowCursor.h"

namespace fb {
class Database;
class Transaction;
} // namespace fb

// Builds the printed ticket set "КОМПЛЕКТ БИЛЕТОВ": the set's name, then per ticket in the
// order of its number a heading (also for a ticket without items) and its items numbered
// from 1, in the order of theme, document, section, chapter, paragraph, number and code,
// each with its theme, document, codes and full text; a frame around every page.
//
//     QCardReportBuilder printer(dm->DB_BTZ, dm->IBTransaction1);
//     report::showPreview(printer.build(CurQCardSetCode, edCardSet->text()), this);
//
// The datasets read the database on the connection and transaction given (the transaction
// is started when inactive, never ended here) and are open only while the report is
// prepared: one statement for the tickets and one per ticket for its items. Database errors
// propagate.
class QCardReportBuilder
{
public:
    QCardReportBuilder(fb::Database* database, fb::Transaction* transaction);
    ~QCardReportBuilder();
    QCardReportBuilder(const QCardReportBuilder&) = delete;
    QCardReportBuilder& operator=(const QCardReportBuilder&) = delete;

    report::Document build(int qcardSetCode, const QString& setName);

private:
    data::DataSet dstQCard;
    data::DataSource dsQCard{&dstQCard};
    data::DataSet dstQCardList_full;
    report::RowCursor m_given;
    report::DataSetCursor dstRQCard{&dstQCard};
    report::DataSetCursor dstRQCardList{&dstQCardList_full};
};
