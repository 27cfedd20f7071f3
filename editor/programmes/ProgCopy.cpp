/*
 * Builds the copy form's six read-only lists as two chains of master and detail selects over the
 * bank on IBTransaction1: source and target, each running programme, theme, document. A press of a
 * button runs copy. copy gathers the chosen themes, finds each theme's documents and each
 * document's missing items through two scratch datasets, and hands them to membership::change for
 * the target programme. lists() fixes the order masters before details, which opening follows;
 * closing goes in reverse. After a copy every list is reopened on its saved key.
 */
#include "ProgCopy.h"
#include "ui_ProgCopy.h"

#include "CloseGuard.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "ListColumns.h"
#include "ListReopen.h"
#include "ProgMembership.h"
#include "dmMain.h"

#include <QResizeEvent>
#include <QScopeGuard>

// Holds the single open instance for executeForm; as a QPointer it turns null when the form is
// destroyed.
QPointer<TfmProgCopy> fmProgCopy;

namespace {

// Every programme, ordered by number, with the count of its QuestProg links; the source list of
// the copy.
const QString ProgFromSql = QStringLiteral(
    "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select count(*) from QuestProg qp "
    "where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel) as qCnt from Programm p "
    "Order By p.ProgNum");

// The possible targets: the programmes of the installation's level other than the source.
const QString ProgToSql = QStringLiteral(
    "Select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select count(*) from QuestProg "
    "where ProgCode= p.ProgCode AND ProgLevel= p.ProgLevel) as qCnt from Programm p where "
    "((p.ProgLevel= :CurLevel) AND (p.ProgCode<> :ProgCode OR p.ProgLevel<> :ProgLevel)) "
    "Order By p.ProgNum");

// The themes holding items of the programme, with the number of such items; the programme's
// key travels along for the documents below.
const QString TemaSql = QStringLiteral(
    "Select t.TemaCode, t.TemaLevel, t.TemaName, p.ProgCode, p.ProgLevel, (Select COUNT(*) "
    "from Quest q where q.TemaCode= t.TemaCode AND q.TemaLevel= t.TemaLevel AND EXISTS "
    "(Select * from QuestProg qp where qp.ProgCode= :ProgCode AND qp.ProgLevel= :ProgLevel "
    "AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel)) as qCnt "
    "from Tema t, Programm p where p.ProgCode= :ProgCode AND p.ProgLevel= :ProgLevel AND "
    "EXISTS (Select * from Quest q where q.TemaCode = t.TemaCode AND q.TemaLevel = "
    "t.TemaLevel AND EXISTS (Select * from QuestProg qp where qp.ProgCode= :ProgCode AND "
    "qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= "
    "q.SysQuestLevel)) GROUP BY t.TemaCode, t.TemaLevel, t.TemaName, p.ProgCode, p.ProgLevel");

// The documents holding items of the theme in the programme, with the number of such items.
const QString DocSql = QStringLiteral(
    "Select d.DocCode, d.DocLevel, d.DocName, (Select count(*) from Quest q where q.DocCode= "
    "d.DocCode AND q.DocLevel= d.DocLevel AND q.TemaCode= :TemaCode AND q.TemaLevel= "
    ":TemaLevel AND EXISTS (Select * from QuestProg qp where qp.ProgCode= :ProgCode AND "
    "qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= "
    "q.SysQuestLevel)) as qCnt from DOC d where EXISTS (Select * from Quest q where q.DocCode= "
    "d.DocCode AND q.DocLevel= d.DocLevel AND q.TemaCode= :TemaCode AND q.TemaLevel= "
    ":TemaLevel AND EXISTS (Select * from QuestProg qp where qp.ProgCode= :ProgCode AND "
    "qp.ProgLevel= :ProgLevel AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= "
    "q.SysQuestLevel)) GROUP BY d.DocCode, d.DocLevel, d.DocName");

// The items of one theme and document that the source has and the target lacks.
const QString QuestFromToSql = QStringLiteral(
    "Select q.SysQuestCode, q.SysQuestLevel from Quest q where q.TemaCode= :TemaCode AND "
    "q.TemaLevel= :TemaLevel AND q.DocCode= :DocCode AND q.DocLevel= :DocLevel AND EXISTS "
    "(Select * from QuestProg qp where qp.ProgCode= :ProgCodeFrom AND qp.ProgLevel= "
    ":ProgLevelFrom AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel) "
    "AND NOT EXISTS (Select * from QuestProg qp where qp.ProgCode= :ProgCodeTo AND "
    "qp.ProgLevel= :ProgLevelTo AND qp.SysQuestCode= q.SysQuestCode AND qp.SysQuestLevel= "
    "q.SysQuestLevel) ORDER BY SysQuestCode");

// Key field lists, split on ';' by rowKey and rowKeyAt; their order gives the order of the key
// values, code first and level second.
const QString CopyProgKey = QStringLiteral("ProgCode;ProgLevel");
const QString CopyTemaKey = QStringLiteral("TemaCode;TemaLevel");
const QString CopyDocKey = QStringLiteral("DocCode;DocLevel");

// Key values of the current row; empty when there is none.
QVariantList rowKey(const data::DataSet* ds, const QString& fields)
{
    // An inactive or empty dataset yields an empty list, which copy takes as no selection.
    QVariantList key;
    if (ds->active() && !ds->isEmpty())
        for (const QString& name : fields.split(QLatin1Char(';')))
            key << ds->fieldByName(name).value();
    return key;
}

// Nothing here checks the dataset or the row: the dataset must be open and row must lie in
// 0..recordCount()-1.
QVariantList rowKeyAt(const data::DataSet* ds, int row, const QString& fields)
{
    QVariantList key;
    for (const QString& name : fields.split(QLatin1Char(';')))
        key << ds->valueAt(row, ds->fieldByName(name).index());
    return key;
}

} // namespace

TfmProgCopy::TfmProgCopy(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmProgCopy>())
{
    ui->setupUi(this);

    using listcols::sourceOf;
    using listcols::viewDataSet;
    // Every list reads the bank through IBTransaction1; the copy itself writes through
    // membership::change.
    const listcols::Connection bank{dm->DB_BTZ, dm->IBTransaction1};
    dstProgFrom = viewDataSet(this, "dstProgFrom", ProgFromSql, bank);
    dsProgFrom = sourceOf(this, dstProgFrom, "dsProgFrom");
    // The target list is a detail of dsProgFrom, from whose row ProgToSql takes :ProgCode and
    // :ProgLevel, so the source never appears among its own targets.
    dstProgTo = viewDataSet(this, "dstProgTo", ProgToSql, bank, dsProgFrom);
    dsProgTo = sourceOf(this, dstProgTo, "dsProgTo");
    // :CurLevel has no master field, so it is set from the global before each open, limiting the
    // targets to the installation's level.
    dstProgTo->setBeforeOpen([](data::DataSetBase& ds) {
        static_cast<data::DataSet&>(ds).setParam(QStringLiteral("CurLevel"), CurLevel);
    });
    // Each theme list hangs on its programme list and each document list on its theme list; theme
    // rows carry ProgCode and ProgLevel so that DocSql finds all four of its parameters in its
    // master.
    dstTemaFrom = viewDataSet(this, "dstTemaFrom", TemaSql, bank, dsProgFrom);
    dsTemaFrom = sourceOf(this, dstTemaFrom, "dsTemaFrom");
    dstTemaTo = viewDataSet(this, "dstTemaTo", TemaSql, bank, dsProgTo);
    dsTemaTo = sourceOf(this, dstTemaTo, "dsTemaTo");
    dstDocFrom = viewDataSet(this, "dstDocFrom", DocSql, bank, dsTemaFrom);
    dsDocFrom = sourceOf(this, dstDocFrom, "dsDocFrom");
    dstDocTo = viewDataSet(this, "dstDocTo", DocSql, bank, dsTemaTo);
    dsDocTo = sourceOf(this, dstDocTo, "dsDocTo");
    // These two have no master and no grid: copy sets their parameters itself for each theme and
    // each document.
    dstTemaDocs = viewDataSet(this, "dstTemaDocs", DocSql, bank);
    dstQuestFromTo = viewDataSet(this, "dstQuestFromTo", QuestFromToSql, bank);

    // One entry per visible grid; a null prefix marks the two programme lists, which get the
    // programme columns instead of the counted theme or document columns.
    const struct
    {
        DBGrid* grid;
        data::DataSource* source;
        const char* prefix;
        QString title;
    } grids[] = {
        {ui->ehProgFrom, dsProgFrom, nullptr, QStringLiteral("Из программы")},
        {ui->ehProgTo, dsProgTo, nullptr, QStringLiteral("В программу")},
        {ui->ehTemaFrom, dsTemaFrom, "TEMA", QStringLiteral("Тема")},
        {ui->ehTemaTo, dsTemaTo, "TEMA", QStringLiteral("Тема")},
        {ui->ehDocFrom, dsDocFrom, "DOC", QStringLiteral("Документ")},
        {ui->ehDocTo, dsDocTo, "DOC", QStringLiteral("Документ")},
    };
    for (const auto& g : grids) {
        listcols::viewGrid(g.grid, g.source);
        if (g.prefix)
            listcols::addCountedColumns(g.grid, QLatin1String(g.prefix), g.title);
        else
            listcols::addProgrammeColumns(g.grid, g.title);
    }

    // The three buttons differ only in scope: every theme of the source programme, the current
    // theme, or the current theme and document.
    connect(ui->bCopyAllTem, &QPushButton::clicked, this, [this] { copy(Scope::AllThemes); });
    connect(ui->bCopyTem, &QPushButton::clicked, this, [this] { copy(Scope::Theme); });
    connect(ui->bCopyDoc, &QPushButton::clicked, this, [this] { copy(Scope::Document); });
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    // Connected to finished, FormClose closes the lists however the dialog ends, not only through
    // bExit.
    connect(this, &QDialog::finished, this, &TfmProgCopy::FormClose);

    ui->Splitter1->setSizes({200, 250, 300});
    keepSplitter(1, ui->Splitter1, 0);
    keepSplitter(2, ui->Splitter1, 1);
    finishCreate();
}

TfmProgCopy::~TfmProgCopy() = default;

int TfmProgCopy::Execute(QWidget* owner)
{
    return executeForm(fmProgCopy, owner);
}

void TfmProgCopy::FormCreate()
{
    // Opens the lists in lists() order, so each master is open before the detail that reads its
    // row.
    FirstActivation = true;
    resize(1024, 768);
    for (data::DataSet* ds : lists())
        ds->open();
}

QList<DBGrid*> TfmProgCopy::sortedGrids() const
{
    // Source grids first, then target grids, as grids() gives them.
    return grids();
}

// Each source panel takes half the width and 30 pixels more.
void TfmProgCopy::resizeEvent(QResizeEvent* event)
{
    TBaseForm::resizeEvent(event);
    // For a form 1024 pixels wide each source panel is fixed at 1024 / 2 + 30 = 542 pixels.
    const int width = event->size().width() / 2 + 30;
    for (QWidget* panel : {ui->pnlProgFrom, ui->pnlTemaFrom, ui->pnlDocFrom})
        panel->setFixedWidth(width);
}

void TfmProgCopy::FormClose()
{
    // Closes in reverse of lists(): document lists first and programme lists last, so details
    // close before their masters.
    const QList<data::DataSet*> all = lists();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        (*it)->close();
}

// In the order programmes, themes, documents, the source before the target.
QList<data::DataSet*> TfmProgCopy::lists() const
{
    return {dstProgFrom, dstProgTo, dstTemaFrom, dstTemaTo, dstDocFrom, dstDocTo};
}

QList<DBGrid*> TfmProgCopy::grids() const
{
    return {ui->ehProgFrom, ui->ehTemaFrom, ui->ehDocFrom, ui->ehProgTo, ui->ehTemaTo, ui->ehDocTo};
}

// Reads the items the target lacks theme by theme and document by document (one select per
// theme for its documents, one per document for its items) and adds them to the target in
// one unit of work. The lists stay where they are meanwhile and are read again afterwards.
void TfmProgCopy::copy(Scope scope)
{
    // Both programme keys come from the current rows; an empty key means that list has no row.
    const QVariantList source = rowKey(dstProgFrom, CopyProgKey);
    const QVariantList target = rowKey(dstProgTo, CopyProgKey);
    if (source.isEmpty() || target.isEmpty()) {
        dlg::message(dlg::NoticeCaption,
                     source.isEmpty()
                         ? QStringLiteral("Не выбрана программа, из которой копируются задания.")
                         : QStringLiteral("Не выбрана программа, в которую копируются задания."),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        return;
    }
    QList<QVariantList> themes;
    // For AllThemes every row of dstTemaFrom counts, as that list holds only themes with items of
    // the source programme; the other scopes take the current theme alone.
    if (scope == Scope::AllThemes) {
        for (int row = 0; row < dstTemaFrom->recordCount(); ++row)
            themes << rowKeyAt(dstTemaFrom, row, CopyTemaKey);
    } else if (const QVariantList theme = rowKey(dstTemaFrom, CopyTemaKey); !theme.isEmpty()) {
        themes << theme;
    }
    // The current document is read for every scope but used only in Document scope.
    const QVariantList document = rowKey(dstDocFrom, CopyDocKey);
    // No theme, or Document scope without a current document, ends the copy without a message,
    // unlike a missing programme.
    if (themes.isEmpty() || (scope == Scope::Document && document.isEmpty()))
        return;

    const QList<data::DataSet*> all = lists();
    const QStringList keys{CopyProgKey, CopyProgKey, CopyTemaKey,
                           CopyTemaKey, CopyDocKey,  CopyDocKey};
    // positions[i] is the key of all[i] under keys[i]: each pass indexes keys by the count so far,
    // so the first entry is dstProgFrom under CopyProgKey and the sixth is dstDocTo under
    // CopyDocKey.
    QList<QVariantList> positions;
    for (data::DataSet* ds : all)
        positions << rowKey(ds, keys[positions.size()]);
    // The form stays disabled for the whole copy; the scope guard enables it again on every exit,
    // including an exception.
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });

    // Both keys are read as code then level, the order of CopyProgKey.
    const membership::Key from{source[0].toInt(), source[1].toInt()};
    const membership::Key to{target[0].toInt(), target[1].toInt()};
    // The target programme's links are loaded once; every item found for every theme below is
    // added to that one cache before a single finish and commit.
    membership::change(this, membership::Side::Programme, to, [&](membership::Change& c) {
        for (const QVariantList& theme : themes) {
            QList<QVariantList> documents;
            // In Document scope the single theme pairs with the current document; otherwise
            // dstTemaDocs lists the theme's documents that hold items of the source programme.
            if (scope == Scope::Document) {
                documents << document;
            } else {
                const std::pair<const char*, QVariant> params[] = {
                    {"TemaCode", theme[0]},
                    {"TemaLevel", theme[1]},
                    {"ProgCode", from.code},
                    {"ProgLevel", from.level},
                };
                for (const auto& [name, value] : params)
                    dstTemaDocs->setParam(QLatin1String(name), value);
                data::CloseGuard docsOpen{dstTemaDocs};
                dstTemaDocs->open();
                for (int row = 0; row < dstTemaDocs->recordCount(); ++row)
                    documents << rowKeyAt(dstTemaDocs, row, CopyDocKey);
            }
            // For each document dstQuestFromTo returns only items the source has and the target
            // lacks, so repeating the same copy adds nothing.
            for (const QVariantList& doc : documents) {
                const std::pair<const char*, QVariant> params[] = {
                    {"TemaCode", theme[0]},      {"TemaLevel", theme[1]},
                    {"DocCode", doc[0]},         {"DocLevel", doc[1]},
                    {"ProgCodeFrom", from.code}, {"ProgLevelFrom", from.level},
                    {"ProgCodeTo", to.code},     {"ProgLevelTo", to.level},
                };
                for (const auto& [name, value] : params)
                    dstQuestFromTo->setParam(QLatin1String(name), value);
                data::CloseGuard itemsOpen{dstQuestFromTo};
                dstQuestFromTo->open();
                // Columns 0 and 1 are SysQuestCode and SysQuestLevel in the order of the select;
                // add also skips any link already in the cache.
                for (int row = 0; row < dstQuestFromTo->recordCount(); ++row)
                    c.add(to, {dstQuestFromTo->valueAt(row, 0).toInt(),
                               dstQuestFromTo->valueAt(row, 1).toInt()});
            }
        }
    });

    // Every list shows the new counts, back on the row it showed.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        (*it)->close();
    // Reopened in lists() order, masters before details, each given the key it stood on before the
    // copy.
    for (int i = 0; i < all.size(); ++i)
        reopenAt(*all[i], keys[i], positions[i]);
}
