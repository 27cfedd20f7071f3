#include "QuestProg.h"
#include "ui_QuestProg.h"

#include "CloseGuard.h"
#include "CurrentItemViews.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "FindPanel.h"
#include "ListColumns.h"
#include "ProgMembership.h"
#include "ViewAllAns.h"
#include "dmMain.h"

#include <QResizeEvent>

QPointer<TfmQuestProg> fmQuestProg;

namespace {

const QString QpTemaSql = QStringLiteral(
    "Select t.TemaCode, t.TemaLevel, t.TemaName, (Select count(*) from quest where "
    "Quest.TemaCode= t.TemaCode AND Quest.TemaLevel= t.TemaLevel ) as qCnt from TEMA t GROUP "
    "BY t.TemaCode, t.TemaLevel, t.TemaName");
const QString QpTemaDocSql = QStringLiteral(
    "Select d.DocCode, d.DocLevel, d.DocName, t.TemaCode, t.TemaLevel, (Select count(*) from "
    "quest where Quest.DocCode=d.DocCode and Quest.DocLevel= d.DocLevel and "
    "Quest.TemaCode=t.TemaCode and Quest.TemaLevel= t.TemaLevel) as qCnt from DOC d, TEMADOC t "
    "where d.DocCode= t.DocCode and d.DocLevel=t.DocLevel and t.TemaCode=:TemaCode and "
    "t.TemaLevel=:TemaLevel GROUP BY d.DocCode, d.DocLevel, d.DocName, t.TemaCode, t.TemaLevel");
const QString QpQuestSql = QStringLiteral(
    "Select * from Quest where TemaCode= :TemaCode AND TemaLevel= :TemaLevel AND DocCode= "
    ":DocCode AND DocLevel= :DocLevel ORDER BY RazdCode, GlavaCode, ParaCode, QuestCode");
// One item, with its picture when one is shown.
const QString QpQuestRefreshSql = QStringLiteral(
    "select * from Quest where SYSQUESTCODE = :SYSQUESTCODE and SysQuestLevel = :SYSQUESTLEVEL");

// The programmes of CurLevel and above that hold the current item, with their number of items.
const QString QuestProgAddSql = QStringLiteral(
    "select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select COUNT(*) from QuestProg "
    "where QuestProg.ProgCode=p.ProgCode AND QuestProg.ProgLevel=p.ProgLevel ) as qCnt from "
    "PROGRAMM p where p.ProgLevel >= :CurLevel AND EXISTS (Select qp.ProgCode, qp.ProgLevel from "
    "QuestProg qp where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND "
    "qp.SysQuestCode= :SysQuestCode AND qp.SysQuestLevel= :SysQuestLevel) GROUP BY p.ProgCode, "
    "p.ProgNum, p.ProgName, p.ProgLevel ORDER BY p.ProgNum");
// Those that do not hold it, only while there is an item.
const QString QuestProgDelSql = QStringLiteral(
    "select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select COUNT(*) from QuestProg "
    "where QuestProg.ProgCode=p.ProgCode AND QuestProg.ProgLevel=p.ProgLevel ) as qCnt from "
    "PROGRAMM p where p.ProgLevel >= :CurLevel AND NOT EXISTS (Select qp.ProgCode, qp.ProgLevel "
    "from QuestProg qp where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND "
    "qp.SysQuestCode= :SysQuestCode AND qp.SysQuestLevel= :SysQuestLevel) AND EXISTS (Select "
    "SysQuestCode from Quest where SysQuestCode=:SysQuestCode AND SysQuestLevel= "
    ":SysQuestLevel) GROUP BY p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel ORDER BY p.ProgNum");
// The same of exactly CurLevel, for "<<" and ">>".
const QString QuestProgAddTmpSql = QStringLiteral(
    "select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select COUNT(*) from QuestProg "
    "where QuestProg.ProgCode=p.ProgCode AND QuestProg.ProgLevel=p.ProgLevel ) as qCnt from "
    "PROGRAMM p where p.ProgLevel = :CurLevel AND EXISTS (Select qp.ProgCode, qp.ProgLevel from "
    "QuestProg qp where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND "
    "qp.SysQuestCode= :SysQuestCode AND qp.SysQuestLevel= :SysQuestLevel) GROUP BY p.ProgCode, "
    "p.ProgNum, p.ProgName, p.ProgLevel ORDER BY p.ProgNum");
const QString QuestProgDelTmpSql = QStringLiteral(
    "select p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel, (Select COUNT(*) from QuestProg "
    "where QuestProg.ProgCode=p.ProgCode AND QuestProg.ProgLevel=p.ProgLevel ) as qCnt from "
    "PROGRAMM p where p.ProgLevel = :CurLevel AND NOT EXISTS (Select qp.ProgCode, qp.ProgLevel "
    "from QuestProg qp where qp.ProgCode= p.ProgCode AND qp.ProgLevel= p.ProgLevel AND "
    "qp.SysQuestCode= :SysQuestCode AND qp.SysQuestLevel= :SysQuestLevel) AND EXISTS (Select "
    "SysQuestCode from Quest where SysQuestCode=:SysQuestCode AND SysQuestLevel= "
    ":SysQuestLevel) GROUP BY p.ProgCode, p.ProgNum, p.ProgName, p.ProgLevel ORDER BY p.ProgNum");

QString questText(const data::DataSet* ds, const char* field)
{
    return ds->fieldByName(QLatin1String(field)).asString();
}

} // namespace

TfmQuestProg::TfmQuestProg(QWidget* owner)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmQuestProg>())
{
    ui->setupUi(this);

    using listcols::sourceOf;
    using listcols::viewDataSet;
    const listcols::Connection bank{dm->DB_BTZ, dm->IBTransaction1};
    dstTema = viewDataSet(this, "dstTema", QpTemaSql, bank);
    dsTema = sourceOf(this, dstTema, "dsTema");
    dstTemaDoc = viewDataSet(this, "dstTemaDoc", QpTemaDocSql, bank, dsTema);
    dsTemaDoc = sourceOf(this, dstTemaDoc, "dsTemaDoc");
    dstQuest = viewDataSet(this, "dstQuest", QpQuestSql, bank, dsTemaDoc);
    dsQuest = sourceOf(this, dstQuest, "dsQuest");
    // The pictures are read only when one is shown.
    dstQuest->setRefreshSql(QpQuestRefreshSql);
    dstQuest->setDeferredBlobs({QStringLiteral("PICTBODY")});
    dsQuest->setAutoEdit(false);
    dstQuestProgAdd = viewDataSet(this, "dstQuestProgAdd", QuestProgAddSql, bank, dsQuest);
    dsQuestProgAdd = sourceOf(this, dstQuestProgAdd, "dsQuestProgAdd");
    dstQuestProgDel = viewDataSet(this, "dstQuestProgDel", QuestProgDelSql, bank, dsQuest);
    dsQuestProgDel = sourceOf(this, dstQuestProgDel, "dsQuestProgDel");
    // The programmes of exactly CurLevel, read in the transaction of a change.
    const listcols::Connection change{dm->DB_BTZ, dm->IBTransaction2};
    dstQuestProgAddTmp = viewDataSet(this, "dstQuestProgAddTmp", QuestProgAddTmpSql, change);
    dstQuestProgDelTmp = viewDataSet(this, "dstQuestProgDelTmp", QuestProgDelTmpSql, change);
    for (data::DataSet* ds : {dstQuestProgAdd, dstQuestProgDel})
        ds->setBeforeOpen([](data::DataSetBase& d) {
            static_cast<data::DataSet&>(d).setParam(QStringLiteral("CurLevel"), CurLevel);
        });

    listcols::viewGrid(ui->ehTemaList, dsTema);
    listcols::addCountedColumns(ui->ehTemaList, QStringLiteral("TEMA"), QStringLiteral("Тема"));
    listcols::viewGrid(ui->ehDocList, dsTemaDoc);
    listcols::addCountedColumns(ui->ehDocList, QStringLiteral("DOC"), QStringLiteral("Документ"));
    setupQuestGrid();
    listcols::viewGrid(ui->ehProgAdd, dsQuestProgAdd);
    listcols::addProgrammeColumns(ui->ehProgAdd, QStringLiteral("Программы, содержащие задание"));
    listcols::viewGrid(ui->ehProgDel, dsQuestProgDel);
    listcols::addProgrammeColumns(ui->ehProgDel,
                                  QStringLiteral("Программы, не содержащие задание"));

    ui->pnlFind->setup(dm->DB_BTZ, dm->IBTransaction1, bank::wholeBankSearch,
                       [this](const bank::FoundQuest& found) {
                           return bank::locateFound(dstTema, dstTemaDoc, dstQuest, found);
                       });

    connect(dsQuestProgAdd, &data::DataSource::dataChanged, this, &TfmQuestProg::updateButtons);
    connect(dsQuestProgDel, &data::DataSource::dataChanged, this, &TfmQuestProg::updateButtons);
    connect(dsQuest, &data::DataSource::dataChanged, this, &TfmQuestProg::dsQuestDataChange);
    connect(ui->bAdd, &QPushButton::clicked, this, &TfmQuestProg::bAddClick);
    connect(ui->bAddAll, &QPushButton::clicked, this, &TfmQuestProg::bAddAllClick);
    connect(ui->bDel, &QPushButton::clicked, this, &TfmQuestProg::bDelClick);
    connect(ui->bDelAll, &QPushButton::clicked, this, &TfmQuestProg::bDelAllClick);
    connect(ui->cbAllAnsQuest, &QCheckBox::clicked, this, &TfmQuestProg::cbAllAnsQuestClick);
    connect(ui->bbLib, &QPushButton::clicked, this, &TfmQuestProg::bbLibClick);
    connect(ui->bPicture, &QPushButton::clicked, this, &TfmQuestProg::bPictureClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmQuestProg::FormClose);

    ui->Splitter1->setSizes({130, 200, 142, 193});
    for (int pane = 0; pane < 4; ++pane)
        ui->Splitter1->setStretchFactor(pane, pane == 1 ? 1 : 0);
    for (int number = 1; number <= 3; ++number)
        keepSplitter(number, ui->Splitter1, number - 1);
    finishCreate();
}

TfmQuestProg::~TfmQuestProg() = default;

int TfmQuestProg::Execute(QWidget* owner)
{
    return executeForm(fmQuestProg, owner);
}

void TfmQuestProg::setupQuestGrid()
{
    DBGrid* g = ui->ehQuestList;
    listcols::viewGrid(g, dsQuest);
    g->setRowLines(3);
    DBGridColumn& text =
        listcols::addItemColumns(g, QStringLiteral("Задание"), {50, 40, 60, 55, 75, 50, 70, 500});
    listcols::addItemViewButtons(
        text, dstQuest, [this] { bbLibClick(); }, [this] { bPictureClick(); });
}

void TfmQuestProg::FormCreate()
{
    FirstActivation = true;
    resize(1024, 768);
    for (data::DataSet* ds : {dstTema, dstTemaDoc, dstQuest, dstQuestProgAdd, dstQuestProgDel})
        ds->open();
    updateButtons();
}

QList<DBGrid*> TfmQuestProg::sortedGrids() const
{
    return {ui->ehTemaList, ui->ehDocList, ui->ehQuestList, ui->ehProgAdd, ui->ehProgDel};
}

// The left programme panel keeps half the width and 30 pixels more.
void TfmQuestProg::resizeEvent(QResizeEvent* event)
{
    TBaseForm::resizeEvent(event);
    ui->pnlProgFrom->setFixedWidth(event->size().width() / 2 + 30);
}

void TfmQuestProg::FormClose()
{
    ui->pnlFind->bClearClick();
    for (data::DataSet* ds : {dstQuestProgAdd, dstQuestProgDel, dstQuest, dstTemaDoc, dstTema})
        ds->close();
    closeAnswers();
}

// The view frees itself once closed; a later tick opens a new one.
void TfmQuestProg::closeAnswers()
{
    if (fmViewAllAns)
        fmViewAllAns->close();
    fmViewAllAns = nullptr;
}

// The detach buttons need a programme holding the item, the attach buttons one without it.
void TfmQuestProg::updateButtons()
{
    const bool holding = dstQuestProgAdd->active() && !dstQuestProgAdd->isEmpty();
    const bool lacking = dstQuestProgDel->active() && !dstQuestProgDel->isEmpty();
    ui->bDel->setEnabled(holding);
    ui->bDelAll->setEnabled(holding);
    ui->bAdd->setEnabled(lacking);
    ui->bAddAll->setEnabled(lacking);
}

void TfmQuestProg::reopenProgrammes()
{
    for (data::DataSet* ds : {dstQuestProgAdd, dstQuestProgDel}) {
        ds->close();
        ds->open();
    }
    updateButtons();
}

void TfmQuestProg::dsQuestDataChange()
{
    ui->bbLib->setEnabled(dstQuest->active() && !dstQuest->isEmpty() &&
                          !questText(dstQuest, "HelpFile").trimmed().isEmpty());
    if (ui->cbAllAnsQuest->isChecked())
        cbAllAnsQuestClick();
}

void TfmQuestProg::cbAllAnsQuestClick()
{
    if (!ui->cbAllAnsQuest->isChecked()) {
        closeAnswers();
        return;
    }
    const bool item = dstQuest->active() && !dstQuest->isEmpty();
    CurSysQuestCode = item ? dstQuest->fieldByName(QStringLiteral("SysQuestCode")).asInteger() : 0;
    CurSysQuestLevel =
        item ? dstQuest->fieldByName(QStringLiteral("SysQuestLevel")).asInteger() : 0;
    CurQuestType = item ? dstQuest->fieldByName(QStringLiteral("QuestType")).asInteger() : 0;
    TfmViewAllAns::ShowFor(this);
}

void TfmQuestProg::bbLibClick()
{
    showCurrentItemLibRef(this, dstQuest, true);
}

void TfmQuestProg::bPictureClick()
{
    showCurrentItemPicture(this, dstQuest);
}

membership::Key TfmQuestProg::currentKey(const data::DataSet* ds, const char* code,
                                         const char* level) const
{
    return {ds->fieldByName(QLatin1String(code)).asInteger(),
            ds->fieldByName(QLatin1String(level)).asInteger()};
}

// Runs one change of the current item's programmes as one unit of work and shows the lists
// again; nothing happens without an item.
void TfmQuestProg::changeItem(
    const std::function<void(membership::Change&, membership::Key, const bank::TemaDocPair&)>& body)
{
    if (!dstQuest->active() || dstQuest->isEmpty())
        return;
    const membership::Key item = currentKey(dstQuest, "SysQuestCode", "SysQuestLevel");
    const membership::Key tema = currentKey(dstTema, "TemaCode", "TemaLevel");
    const membership::Key doc = currentKey(dstTemaDoc, "DocCode", "DocLevel");
    const bank::TemaDocPair pair{tema.code, tema.level, doc.code, doc.level};
    membership::change(this, membership::Side::Item, item,
                       [&](membership::Change& c) { body(c, item, pair); });
    reopenProgrammes();
}

// The programmes of exactly CurLevel that hold the item (holding) or lack it, read in the
// transaction of the change.
QList<membership::Key> TfmQuestProg::levelProgrammes(const membership::Key& item, bool holding)
{
    data::DataSet* work = holding ? dstQuestProgAddTmp : dstQuestProgDelTmp;
    work->setParam(QStringLiteral("CurLevel"), CurLevel);
    work->setParam(QStringLiteral("SysQuestCode"), item.code);
    work->setParam(QStringLiteral("SysQuestLevel"), item.level);
    data::CloseGuard open{work};
    work->open();
    QList<membership::Key> out;
    const int code = work->fieldByName(QStringLiteral("ProgCode")).index();
    const int level = work->fieldByName(QStringLiteral("ProgLevel")).index();
    for (int row = 0; row < work->recordCount(); ++row)
        out.append({work->valueAt(row, code).toInt(), work->valueAt(row, level).toInt()});
    return out;
}

void TfmQuestProg::bAddClick()
{
    if (dstQuestProgDel->isEmpty())
        return;
    const membership::Key prog = currentKey(dstQuestProgDel, "ProgCode", "ProgLevel");
    changeItem([&](membership::Change& c, membership::Key item, const bank::TemaDocPair&) {
        c.add(prog, item);
    });
}

void TfmQuestProg::bAddAllClick()
{
    changeItem([this](membership::Change& c, membership::Key item, const bank::TemaDocPair&) {
        for (const membership::Key& prog : levelProgrammes(item, false))
            c.add(prog, item);
    });
}

// A programme that no longer holds the item is passed over.
void TfmQuestProg::bDelClick()
{
    if (dstQuestProgAdd->isEmpty())
        return;
    const membership::Key prog = currentKey(dstQuestProgAdd, "ProgCode", "ProgLevel");
    changeItem([&](membership::Change& c, membership::Key item, const bank::TemaDocPair& pair) {
        c.remove(prog, item, pair);
    });
}

void TfmQuestProg::bDelAllClick()
{
    changeItem([this](membership::Change& c, membership::Key item, const bank::TemaDocPair& pair) {
        for (const membership::Key& prog : levelProgrammes(item, true))
            c.remove(prog, item, pair);
    });
}
