/*
 * Builds the editor's three linked lists on the form and returns them: the themes, the documents
 * of the current theme, and the items of the current theme-document pair. Both reading lists show
 * a per-row item count taken from the shared ItemCounts. The item list runs on a transaction of
 * its own, with cached updates written by the statements below.
 */
#include "QuestLists.h"

#include "DataSet.h"
#include "DataSource.h"
#include "ItemCounts.h"
#include "ListColumns.h"
#include "dmMain.h"

#include <QPointer>

namespace {

// The themes and the documents of the current theme, ordered by level and code as they are
// read (TemaOrder, DocOrder); a refresh re-reads one row by its key. Their item counts (QCNT)
// are ItemCounts'.
const QString TemaSelect =
    QStringLiteral("select t.TemaCode, t.TemaName, t.TemaLevel from Tema t");
// A refresh reads back only the theme row whose key pair is bound, not the whole list.
const QString TemaRefresh = QStringLiteral(
    "select t.TemaCode, t.TemaName, t.TemaLevel from Tema t "
    "where t.TemaCode = :TemaCode and t.TemaLevel = :TemaLevel");
const QString TemaDocSelect = QStringLiteral(
    "select d.DocCode, d.DocName, d.DocFile, d.DocLevel, td.TemaCode, td.TemaLevel "
    "from Doc d join TemaDoc td on td.DocCode = d.DocCode and td.DocLevel = d.DocLevel "
    "where td.TemaCode = :TemaCode and td.TemaLevel = :TemaLevel");
// The document query, bound to one theme and one document key, so that a refresh re-reads a single
// row of the join.
const QString TemaDocRefresh = QStringLiteral(
    "select d.DocCode, d.DocName, d.DocFile, d.DocLevel, td.TemaCode, td.TemaLevel "
    "from Doc d join TemaDoc td on td.DocCode = d.DocCode and td.DocLevel = d.DocLevel "
    "where td.TemaCode = :TemaCode and td.TemaLevel = :TemaLevel "
    "and d.DocCode = :DocCode and d.DocLevel = :DocLevel");

// Both calculated count fields share this name and are filled per row from ItemCounts rather than
// selected.
const QString CountField = QStringLiteral("QCNT");

// Reads an integer field of the dataset's current row by name; the callers name the key fields in
// upper case.
int intOf(const data::DataSetBase& ds, const char* field)
{
    return ds.fieldByName(QLatin1String(field)).asInteger();
}

// Field lists separated by semicolons, level first: rows (level 2, code 1) and (level 1, code 5)
// come out with the level-1 row first.
const QString TemaOrder = QStringLiteral("TemaLevel;TemaCode");
const QString DocOrder = QStringLiteral("DocLevel;DocCode");

// The items of the theme-document, ordered by their address as they are read (QuestOrder),
// written by their key.
const QString QuestOrder = QStringLiteral("RazdCode;GlavaCode;ParaCode;QuestCode");
// Modify and remove find the row by its OLD_ key values, so a row whose SYSQUESTCODE or
// SYSQUESTLEVEL was edited is still matched by the key it was read with; refresh re-reads one item
// by its key.
const data::Statements QuestStatements{
    .select = QStringLiteral("select * from Quest where TemaCode= :TemaCode AND DocCode= :DocCode "
                             "AND TemaLevel= :TemaLevel AND DocLevel= :DocLevel"),
    .refresh = QStringLiteral("select * from Quest where SYSQUESTCODE = :SYSQUESTCODE and "
                              "SysQuestLevel = :SYSQUESTLEVEL"),
    .insert = QStringLiteral(
        "insert into Quest (DOCCODE, DOCLEVEL, GLAVACODE, HELPFILE, PARACODE, PICTBODY, "
        "PICTCOMMENT, PICTFILE, QUESTCODE, QUESTTEXT, RAZDCODE, SYSQUESTCODE, SYSQUESTLEVEL, "
        "TEMACODE, TEMALEVEL, QUESTTYPE) values (:DOCCODE, :DOCLEVEL, :GLAVACODE, :HELPFILE, "
        ":PARACODE, :PICTBODY, :PICTCOMMENT, :PICTFILE, :QUESTCODE, :QUESTTEXT, :RAZDCODE, "
        ":SYSQUESTCODE, :SYSQUESTLEVEL, :TEMACODE, :TEMALEVEL, :QUESTTYPE)"),
    .modify = QStringLiteral(
        "update Quest set DOCCODE = :DOCCODE, DOCLEVEL = :DOCLEVEL, GLAVACODE = :GLAVACODE, "
        "HELPFILE = :HELPFILE, PARACODE = :PARACODE, PICTBODY = :PICTBODY, PICTCOMMENT = "
        ":PICTCOMMENT, PICTFILE = :PICTFILE, QUESTCODE = :QUESTCODE, QUESTTEXT = :QUESTTEXT, "
        "RAZDCODE = :RAZDCODE, SYSQUESTCODE = :SYSQUESTCODE, SYSQUESTLEVEL = :SYSQUESTLEVEL, "
        "TEMACODE = :TEMACODE, TEMALEVEL = :TEMALEVEL, QUESTTYPE = :QUESTTYPE where "
        "SYSQUESTCODE = :OLD_SYSQUESTCODE and SYSQUESTLEVEL = :OLD_SYSQUESTLEVEL"),
    .remove = QStringLiteral("delete from Quest where SYSQUESTCODE = :OLD_SYSQUESTCODE and "
                             "SYSQUESTLEVEL = :OLD_SYSQUESTLEVEL"),
};

} // namespace

QuestLists makeQuestLists(QObject* form, const std::shared_ptr<bank::ItemCounts>& counts)
{
    QuestLists lists{};
    // Both view lists read on IBTransaction1; the item list below uses IBTransaction5, the
    // transaction the notepad's import writes on.
    const listcols::Connection reading{dm->DB_BTZ, dm->IBTransaction1};
    lists.dstTema = listcols::viewDataSet(form, "dstTema", TemaSelect, reading);
    lists.dstTema->setRefreshSql(TemaRefresh);
    lists.dstTema->setLoadOrder(TemaOrder);
    lists.dstTema->addCalcField(CountField, data::FieldType::Integer);
    // The lambda holds its own copy of the shared ItemCounts, so the counts live as long as the
    // handler does.
    lists.dstTema->setOnCalcFields([counts](data::DataSetBase& ds) {
        ds.fieldByName(CountField).setAsInteger(
            counts->theme(intOf(ds, "TEMACODE"), intOf(ds, "TEMALEVEL")));
    });
    lists.dstTema->addIndex(QStringLiteral("TemaCode;TemaLevel"));
    lists.dsTema = listcols::sourceOf(form, lists.dstTema, "dsTema");
    // Given dsTema, whose current theme supplies TemaDocSelect's :TemaCode and :TemaLevel.
    lists.dstTemaDoc =
        listcols::viewDataSet(form, "dstTemaDoc", TemaDocSelect, reading, lists.dsTema);
    lists.dstTemaDoc->setRefreshSql(TemaDocRefresh);
    lists.dstTemaDoc->setLoadOrder(DocOrder);
    lists.dstTemaDoc->addCalcField(CountField, data::FieldType::Integer);
    lists.dstTemaDoc->setOnCalcFields([counts](data::DataSetBase& ds) {
        ds.fieldByName(CountField).setAsInteger(
            counts->pair(intOf(ds, "TEMACODE"), intOf(ds, "TEMALEVEL"), intOf(ds, "DOCCODE"),
                         intOf(ds, "DOCLEVEL")));
    });
    // The documents of the theme shown anew: their counts as they are now.
    lists.dstTemaDoc->setBeforeOpen(
        [counts, themes = QPointer<data::DataSet>(lists.dstTema)](data::DataSetBase&) {
            // The QPointer turns null if dstTema is destroyed first; an inactive or empty theme
            // list has no current theme to report, so nothing is told then.
            if (themes && themes->active() && !themes->isEmpty())
                counts->themeShown(intOf(*themes, "TEMACODE"), intOf(*themes, "TEMALEVEL"));
        });
    lists.dsTemaDoc = listcols::sourceOf(form, lists.dstTemaDoc, "dsTemaDoc");

    data::DataSet* quest = new data::DataSet(form);
    quest->setObjectName(QStringLiteral("dstQuest"));
    quest->setDatabase(dm->DB_BTZ);
    quest->setTransaction(dm->IBTransaction5);
    quest->setCachedUpdates(true);
    quest->setStatements(QuestStatements);
    quest->setLoadOrder(QuestOrder);
    quest->setDeferredBlobs({QStringLiteral("PICTBODY")});
    // A new item's SYSQUESTCODE comes from the generator GN_SYSQUESTCODE; the insert then writes
    // it like any other column.
    quest->setGenerator(QStringLiteral("GN_SYSQUESTCODE"), QStringLiteral("SYSQUESTCODE"));
    quest->addIndex(QStringLiteral("SysQuestCode;SysQuestLevel"));
    // The item select's theme and document parameters come from the current row of dsTemaDoc, so
    // the items follow the chosen pair.
    quest->setMasterSource(lists.dsTemaDoc);
    lists.dstQuest = quest;
    lists.dsQuest = listcols::sourceOf(form, quest, "dsQuest");
    lists.dsQuest->setAutoEdit(false);
    return lists;
}
