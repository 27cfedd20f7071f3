#pragma once

#include "DataSet.h"
#include "DataSetCursor.h"
#include "DataSource.h"
#include "Report.h"
#include "RowCursor.h"

namespace fb {
class Database;
class Transaction;
} // namespace fb

// The programme a printed list is about, as the programme list shows it: its key, its name
// and its number of item links (qCnt of the list's row).
struct ProgPrintProgramme
{
    int code = 0;
    int level = 0;
    QString name;
    int questCount = 0;
};

// The document whose programmes are printed, as the document list shows it.
struct ProgPrintDocument
{
    int code = 0;
    int level = 0;
    QString name;
};

// Builds the three printed lists of the question bank by programme: the documents of a
// programme and the items of a programme, both theme by theme, and the programmes that use
// a document. Each call prepares a report afresh and hands back its pages, ready for the
// preview window or an export:
//
//     ProgPrintReportBuilder reports(dm->DB_BTZ, dm->IBTransaction1);
//     report::showPreview(reports.questList(programme), this);
//
// The report datasets read the database on the connection and transaction given (the
// transaction is started when inactive, never ended here) and are open only while a report
// is prepared. The nested lists run one statement for the themes, one per theme for its
// documents and one per document for its items. Database errors propagate.
class ProgPrintReportBuilder
{
public:
    ProgPrintReportBuilder(fb::Database* database, fb::Transaction* transaction);
    ~ProgPrintReportBuilder();
    ProgPrintReportBuilder(const ProgPrintReportBuilder&) = delete;
    ProgPrintReportBuilder& operator=(const ProgPrintReportBuilder&) = delete;

    // "Список документов по программе:": per theme of the programme, the documents linked
    // to it that hold items of the theme in the programme, with their counts.
    report::Document documentList(const ProgPrintProgramme& programme);
    // "Список заданий по программе:": per theme and document as above, the items with their
    // codes and full texts; the title counts every item link of the programme.
    report::Document questList(const ProgPrintProgramme& programme);
    // "Документ ... входит в программы:": the programmes holding items of the document.
    report::Document programmeList(const ProgPrintDocument& document);

private:
    report::Document prepareNested(report::Report& report, const ProgPrintProgramme& programme,
                                   bool withItems);

    data::DataSet dstTema;
    data::DataSource dsTema{&dstTema};
    data::DataSet dstTemaDoc;
    data::DataSource dsTemaDoc{&dstTemaDoc};
    data::DataSet dstQuest;
    data::DataSet dstProg;
    report::RowCursor m_given; // the values the caller passed for the title
    report::DataSetCursor frxTemaList{&dstTema};
    report::DataSetCursor frxDocList{&dstTemaDoc};
    report::DataSetCursor frxQuest{&dstQuest};
    report::DataSetCursor frxdstProg{&dstProg};
};
