#include "ProgScope.h"

#include "CloseGuard.h"
#include "DataSet.h"
#include "ProgQuestLists.h"
#include "dmMain.h"

namespace progquest {

namespace {

// The keys of the items of one theme and document (and of a section or chapter of it) in the
// programme, or outside it (%1), in code order.
const QString DocItemsSql = QStringLiteral(
    "Select q.SysQuestCode, q.SysQuestLevel from Quest q where q.TemaCode= :TemaCode AND "
    "q.TemaLevel= :TemaLevel AND q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND %1 (Select * "
    "from QuestProg qp where qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND "
    "qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel) ORDER BY "
    "q.SysQuestCode");
const QString SectionItemsSql = QStringLiteral(
    "Select q.SysQuestCode, q.SysQuestLevel from Quest q where q.TemaCode= :TemaCode AND "
    "q.TemaLevel= :TemaLevel AND q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND q.RazdCode= "
    ":RazdCode AND %1 (Select * from QuestProg qp where qp.ProgCode= :ProgCode AND "
    "qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= "
    "q.SysQuestLevel) ORDER BY q.SysQuestCode");
const QString ChapterItemsSql = QStringLiteral(
    "Select q.SysQuestCode, q.SysQuestLevel from Quest q where q.TemaCode= :TemaCode AND "
    "q.TemaLevel= :TemaLevel AND q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND q.RazdCode= "
    ":RazdCode AND q.GlavaCode= :GlavaCode AND %1 (Select * from QuestProg qp where "
    "qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode "
    "AND qp.SysQuestLevel= q.SysQuestLevel) ORDER BY q.SysQuestCode");

// Every document linked to the theme.
const QString TemaDocsSql = QStringLiteral(
    "Select d.DocCode, d.DocLevel, d.DocName, t.TemaCode, t.TemaLevel from DOC d, TEMADOC t "
    "where d.DocCode= t.DocCode and d.DocLevel= t.DocLevel and t.TemaCode= :TemaCode and "
    "t.TemaLevel= :TemaLevel");

// A read-only dataset in the transaction of a change.
void readInChange(data::DataSet& ds, const QString& sql)
{
    ds.setDatabase(dm->DB_BTZ);
    ds.setTransaction(dm->IBTransaction2);
    ds.setReadOnly(true);
    ds.setSelectSql(sql);
}

// Adds (removes) the items the statement gives for one theme and document.
void takeDocument(membership::Change& change, const QString& sql, bool adding, const Target& target,
                  const bank::TemaDocPair& pair)
{
    data::DataSet items;
    readInChange(items, forMembers(sql, adding ? Membership::Outside : Membership::Inside));
    membership::setPairParams(items, target.prog, pair);
    items.setParam(QStringLiteral("RazdCode"), target.razdCode);
    items.setParam(QStringLiteral("GlavaCode"), target.glavaCode);
    data::CloseGuard open{&items};
    items.open();
    const int code = items.fieldByName(QStringLiteral("SYSQUESTCODE")).index();
    const int level = items.fieldByName(QStringLiteral("SYSQUESTLEVEL")).index();
    for (int row = 0; row < items.recordCount(); ++row) {
        const membership::Key item{items.valueAt(row, code).toInt(),
                                   items.valueAt(row, level).toInt()};
        if (adding)
            change.add(target.prog, item);
        else
            change.remove(target.prog, item, pair);
    }
}

// The documents linked to the target's theme.
QList<bank::TemaDocPair> themeDocuments(const Target& target)
{
    data::DataSet docs;
    readInChange(docs, TemaDocsSql);
    docs.setParam(QStringLiteral("TemaCode"), target.pair.temaCode);
    docs.setParam(QStringLiteral("TemaLevel"), target.pair.temaLevel);
    data::CloseGuard open{&docs};
    docs.open();
    const int code = docs.fieldByName(QStringLiteral("DOCCODE")).index();
    const int level = docs.fieldByName(QStringLiteral("DOCLEVEL")).index();
    QList<bank::TemaDocPair> pairs;
    for (int row = 0; row < docs.recordCount(); ++row)
        pairs.append({target.pair.temaCode, target.pair.temaLevel, docs.valueAt(row, code).toInt(),
                      docs.valueAt(row, level).toInt()});
    return pairs;
}

} // namespace

QString scopeName(Scope scope)
{
    switch (scope) {
    case Scope::Item:
        return QStringLiteral("задания");
    case Scope::Document:
        return QStringLiteral("документа");
    case Scope::Theme:
        return QStringLiteral("темы");
    case Scope::Section:
        return QStringLiteral("раздела");
    case Scope::Chapter:
        return QStringLiteral("главы");
    case Scope::None:
        break;
    }
    return QString();
}

bool needsItem(Scope scope)
{
    return scope == Scope::Item || scope == Scope::Section || scope == Scope::Chapter;
}

QString question(Scope scope, bool adding, const Target& target)
{
    const QString verb = adding ? QStringLiteral("Добавить") : QStringLiteral("Удалить");
    const QString inDocument = QStringLiteral("\r\nв документе: ") + target.docName + u'?';
    switch (scope) {
    case Scope::Document:
        return verb + QStringLiteral(" все вопросы по документу: \r\n") + target.docName + u'?';
    case Scope::Theme:
        return verb + QStringLiteral(" все вопросы по теме: \r\n") + target.temaName + u'?';
    case Scope::Section:
        return verb + QStringLiteral(" все вопросы раздела: ") + target.razdCode.toString() +
               inDocument;
    case Scope::Chapter:
        return verb + QStringLiteral(" все вопросы главы: ") + target.glavaCode.toString() +
               inDocument;
    case Scope::None:
    case Scope::Item:
        break;
    }
    return QString();
}

void collect(membership::Change& change, Scope scope, bool adding, const Target& target)
{
    switch (scope) {
    case Scope::Item:
        if (adding)
            change.add(target.prog, target.item);
        else
            change.remove(target.prog, target.item, target.pair);
        return;
    case Scope::Section:
        takeDocument(change, SectionItemsSql, adding, target, target.pair);
        return;
    case Scope::Chapter:
        takeDocument(change, ChapterItemsSql, adding, target, target.pair);
        return;
    case Scope::Document:
        takeDocument(change, DocItemsSql, adding, target, target.pair);
        if (!adding)
            change.touch(target.prog, target.pair);
        return;
    case Scope::Theme:
        for (const bank::TemaDocPair& pair : themeDocuments(target)) {
            takeDocument(change, DocItemsSql, adding, target, pair);
            if (!adding)
                change.touch(target.prog, pair);
        }
        return;
    case Scope::None:
        return;
    }
}

} // namespace progquest
