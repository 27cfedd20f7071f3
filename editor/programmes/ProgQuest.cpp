#include "ProgQuest.h"
#include "ui_ProgQuest.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "FindPanel.h"
#include "ListColumns.h"
#include "OpenLibRef.h"
#include "Preview.h"
#include "ProgMembership.h"
#include "ProgQuestReport.h"
#include "QuestPicture.h"
#include "ViewAllAns.h"
#include "dmMain.h"

#include <QApplication>
#include <QScopeGuard>

QPointer<TfmProgQuest> fmProgQuest;

using progquestsql::Membership;

namespace {

const QString ProgQuestAttention = QStringLiteral("Внимание");

// The grids' tags: the scope that entering each of them chooses.
enum ProgQuestScope
{
    ScopeNone = 0,
    ScopeItem = 1,
    ScopeDoc = 2,
    ScopeTema = 3,
    ScopeSection = 4,
    ScopeChapter = 5
};

QString progQuestScopeText(int kind)
{
    switch (kind) {
    case ScopeItem:
        return QStringLiteral("задания");
    case ScopeDoc:
        return QStringLiteral("документа");
    case ScopeTema:
        return QStringLiteral("темы");
    case ScopeSection:
        return QStringLiteral("раздела");
    case ScopeChapter:
        return QStringLiteral("главы");
    default:
        return QString();
    }
}

QString progQuestText(const data::DataSet* ds, const char* field)
{
    return ds->fieldByName(QLatin1String(field)).asString();
}

int progQuestInt(const data::DataSet* ds, const char* field)
{
    return ds->fieldByName(QLatin1String(field)).asInteger();
}

} // namespace

TfmProgQuest::TfmProgQuest(QWidget* owner)
    : TBaseForm(owner), ui(std::make_unique<Ui::TfmProgQuest>())
{
    ui->setupUi(this);

    // Their statements are set by the state the form switches to.
    using listcols::sourceOf;
    using listcols::viewDataSet;
    const listcols::Connection bank{dm->DB_BTZ, dm->IBTransaction1};
    dstProg = viewDataSet(this, "dstProg", QString(), bank);
    dsProg = sourceOf(this, dstProg, "dsProg");
    dstProg->setBeforeOpen([this](data::DataSetBase&) {
        dstProg->setParam(QStringLiteral("ProgCode"), CurProgCode);
        dstProg->setParam(QStringLiteral("ProgLevel"), CurProgLevel);
    });
    dstTema = viewDataSet(this, "dstTema", QString(), bank, dsProg);
    dsTema = sourceOf(this, dstTema, "dsTema");
    dstTemaDoc = viewDataSet(this, "dstTemaDoc", QString(), bank, dsTema);
    dsTemaDoc = sourceOf(this, dstTemaDoc, "dsTemaDoc");
    dstProgQuest = viewDataSet(this, "dstProgQuest", QString(), bank, dsTemaDoc);
    dsProgQuest = sourceOf(this, dstProgQuest, "dsProgQuest");
    // Pictures are read when one is shown, not with the list.
    dstProgQuest->setDeferredBlobs({QStringLiteral("PICTBODY")});

    setupGrids();
    // The programme's one row, the themes, the documents taking the rest, the items.
    ui->Splitter1->setSizes({110, 170, 190, 300});
    keepSplitter(1, ui->Splitter1, 0);
    keepSplitter(2, ui->Splitter1, 1);
    keepSplitter(3, ui->Splitter1, 2);

    connect(ui->rbAdd, &QRadioButton::clicked, this, &TfmProgQuest::rbAddClick);
    connect(ui->rbDel, &QRadioButton::clicked, this, &TfmProgQuest::rbDelClick);
    connect(ui->bAdd, &QPushButton::clicked, this, &TfmProgQuest::bAddClick);
    connect(ui->bDel, &QPushButton::clicked, this, &TfmProgQuest::bDelClick);
    connect(ui->bPrint, &QPushButton::clicked, this, &TfmProgQuest::bPrintClick);
    connect(ui->cbAllAnsQuest, &QCheckBox::clicked, this, &TfmProgQuest::cbAllAnsQuestClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(dsProgQuest, &data::DataSource::dataChanged, this,
            &TfmProgQuest::dsProgQuestDataChange);
    connect(this, &QDialog::finished, this, &TfmProgQuest::FormClose);
    // The search finds what the lists show: the programme's items, or in the addition state
    // the items outside it.
    ui->pnlFind->setup(
        dm->DB_BTZ, dm->IBTransaction1,
        [this] {
            return bank::programmeSearch(CurProgCode, CurProgLevel, m_state != State::Addition);
        },
        [this](const bank::FoundQuest& found) {
            return bank::locateFound(dstTema, dstTemaDoc, dstProgQuest, found);
        });
    ui->pnlFind->setUnreachableMessage(bank::unavailableMessage);

    finishCreate();
}

TfmProgQuest::~TfmProgQuest() = default;

int TfmProgQuest::Execute(QWidget* owner)
{
    return executeForm(fmProgQuest, owner);
}

DBGrid* TfmProgQuest::grid(const char* name) const
{
    return findChild<DBGrid*>(QLatin1String(name));
}

void TfmProgQuest::setupGrids()
{
    const struct
    {
        DBGrid* grid;
        data::DataSource* source;
        int tag;
    } grids[] = {{ui->ehProgList, dsProg, ScopeNone},
                 {ui->ehTemaList, dsTema, ScopeTema},
                 {ui->ehDocList, dsTemaDoc, ScopeDoc},
                 {ui->ehQuestList, dsProgQuest, ScopeItem}};
    for (const auto& g : grids) {
        listcols::viewGrid(g.grid, g.source);
        const int tag = g.tag;
        DBGrid* grid = g.grid;
        connect(grid, &DBGrid::gridEntered, this, [this, tag, grid] {
            if (tag == ScopeItem)
                questColumnEntered(grid->currentColumn());
            else
                setScope(tag);
        });
    }

    const listcols::Widths listWidths{60, 40, 600, 140};
    listcols::addProgrammeColumns(ui->ehProgList, QStringLiteral("Из программы"),
                                  QStringLiteral("Заданий"), listWidths);
    listcols::addCountedColumns(ui->ehTemaList, QStringLiteral("TEMA"), QStringLiteral("Из темы"),
                                listWidths);
    listcols::addCountedColumns(ui->ehDocList, QStringLiteral("DOC"),
                                QStringLiteral("Из документа"), listWidths);

    DBGrid* quest = ui->ehQuestList;
    quest->setRowLines(3);
    DBGridColumn& questText = listcols::addItemColumns(quest, QStringLiteral("Задание"),
                                                       {50, 40, 60, 55, 75, 50, 70, 500});
    listcols::addItemViewButtons(
        questText, dstProgQuest, [this] { showLibrary(); }, [this] { showPicture(); });
    connect(quest, &DBGrid::columnEntered, this, [this, quest](int column) {
        if (quest->isAncestorOf(QApplication::focusWidget()))
            questColumnEntered(column);
    });
}

// The item grid chooses the item, or from "Раздел" and "Глава" its section or chapter.
void TfmProgQuest::questColumnEntered(int column)
{
    setScope(ScopeItem);
    if (column < 0 || column >= ui->ehQuestList->columnCount())
        return;
    const QString field = ui->ehQuestList->column(column).fieldName();
    if (field == QLatin1String("RAZDCODE"))
        setScope(ScopeSection);
    else if (field == QLatin1String("GLAVACODE"))
        setScope(ScopeChapter);
}

void TfmProgQuest::FormCreate()
{
    FirstActivation = true;
    ScopeKind = ScopeNone;
    EditMode = EditMode && CurProgLevel >= CurLevel;
    if (EditMode) {
        ui->rbDel->setEnabled(true);
        switchState(State::Removal);
        return;
    }
    setWindowTitle(QStringLiteral("Просмотр содержимого программы"));
    switchState(State::Viewing);
    ui->ehProgList->columnByField(QStringLiteral("PROGNAME"))
        ->setTitle(QStringLiteral("Программа"));
    ui->ehTemaList->columnByField(QStringLiteral("TEMANAME"))->setTitle(QStringLiteral("Тема"));
    ui->ehDocList->columnByField(QStringLiteral("DOCNAME"))->setTitle(QStringLiteral("Документ"));
    for (DBGrid* g : {ui->ehProgList, ui->ehTemaList, ui->ehDocList})
        g->columnByField(QStringLiteral("QCNT"))->setTitle(QStringLiteral("Заданий"));
    ui->rbAdd->setEnabled(false);
    ui->rbDel->setEnabled(false);
    ui->bAdd->hide();
    ui->bDel->hide();
    ui->lbTypeDoc->hide();
}

void TfmProgQuest::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (!FirstActivation)
        return;
    FirstActivation = false;
    for (DBGrid* g : {ui->ehProgList, ui->ehTemaList, ui->ehDocList, ui->ehQuestList})
        g->applySorting();
}

void TfmProgQuest::FormClose()
{
    for (data::DataSet* ds : {dstProgQuest, dstTemaDoc, dstTema, dstProg})
        ds->close();
    if (fmViewAllAns)
        fmViewAllAns->close();
    fmViewAllAns = nullptr;
}

void TfmProgQuest::rbAddClick()
{
    switchState(State::Addition);
}

void TfmProgQuest::rbDelClick()
{
    switchState(State::Removal);
}

void TfmProgQuest::switchState(State state)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        ui->pnlFind->bClearClick();
    });
    m_state = state;
    const bool adding = state == State::Addition;
    if (state != State::Viewing) {
        ui->bDel->setVisible(!adding);
        ui->bAdd->setVisible(adding);
        ui->rbAdd->setEnabled(!adding);
        ui->rbDel->setEnabled(adding);
        ui->rbAdd->setChecked(adding);
        ui->rbDel->setChecked(!adding);
        ui->ehProgList->columnByField(QStringLiteral("PROGNAME"))
            ->setTitle(adding ? QStringLiteral("Добавление заданий в программу:")
                              : QStringLiteral("Исключение заданий из программы:"));
        for (DBGrid* g : {ui->ehProgList, ui->ehTemaList, ui->ehDocList})
            g->columnByField(QStringLiteral("QCNT"))
                ->setTitle(adding ? QStringLiteral("Не включено заданий")
                                  : QStringLiteral("Включено заданий"));
    }
    UpdateActionButtons();

    // The theme and document shown stay current when they are listed in the new state.
    const auto key = [](const data::DataSet* ds, const char* code, const char* level) {
        return ds->active() && !ds->isEmpty()
                   ? QVariantList{ds->fieldByName(QLatin1String(code)).value(),
                                  ds->fieldByName(QLatin1String(level)).value()}
                   : QVariantList{};
    };
    const QVariantList tema = key(dstTema, "TEMACODE", "TEMALEVEL");
    const QVariantList doc = key(dstTemaDoc, "DOCCODE", "DOCLEVEL");
    for (data::DataSet* ds : {dstProgQuest, dstTemaDoc, dstTema, dstProg})
        ds->close();

    const Membership m = adding ? Membership::Outside : Membership::Inside;
    const auto use = [](data::DataSet* ds, const progquestsql::Pair& sql) {
        ds->setSelectSql(sql.select);
        ds->setRefreshSql(sql.refresh);
    };
    use(dstProg, progquestsql::prog(m));
    use(dstTema, progquestsql::tema(m));
    use(dstTemaDoc, progquestsql::temaDoc(m));
    use(dstProgQuest, progquestsql::progQuest(m));

    dstProg->open();
    dstTema->open();
    if (!tema.isEmpty())
        dstTema->locate(QStringLiteral("TEMACODE;TEMALEVEL"), tema);
    dstTemaDoc->open();
    if (!doc.isEmpty())
        dstTemaDoc->locate(QStringLiteral("DOCCODE;DOCLEVEL"), doc);
    dstProgQuest->open();
}

void TfmProgQuest::setScope(int kind)
{
    ScopeKind = kind;
    UpdateActionButtons();
    ui->lbTypeDoc->setText(progQuestScopeText(kind));
}

void TfmProgQuest::UpdateActionButtons()
{
    ui->bAdd->setEnabled(ScopeKind != ScopeNone);
    ui->bDel->setEnabled(ScopeKind != ScopeNone);
}

void TfmProgQuest::bAddClick()
{
    if (m_state == State::Addition)
        changeScope(true);
}

void TfmProgQuest::bDelClick()
{
    if (m_state == State::Removal)
        changeScope(false);
}

void TfmProgQuest::changeScope(bool adding)
{
    const int scope = ScopeKind;
    if (scope == ScopeNone || !dstProg->active() || dstProg->isEmpty())
        return;
    const bool itemScope = scope == ScopeItem || scope == ScopeSection || scope == ScopeChapter;
    if ((itemScope && dstProgQuest->isEmpty()) || dstTema->isEmpty() ||
        (scope != ScopeTema && dstTemaDoc->isEmpty()))
        return;

    const QString verb = adding ? QStringLiteral("Добавить") : QStringLiteral("Удалить");
    const QString docName =
        dstTemaDoc->isEmpty() ? QString() : progQuestText(dstTemaDoc, "DOCNAME");
    QString question;
    switch (scope) {
    case ScopeDoc:
        question = verb + QStringLiteral(" все вопросы по документу: \r\n") + docName + u'?';
        break;
    case ScopeTema:
        question = verb + QStringLiteral(" все вопросы по теме: \r\n") +
                   progQuestText(dstTema, "TEMANAME") + u'?';
        break;
    case ScopeSection:
        question = verb + QStringLiteral(" все вопросы раздела: ") +
                   progQuestText(dstProgQuest, "RAZDCODE") + QStringLiteral("\r\nв документе: ") +
                   docName + u'?';
        break;
    case ScopeChapter:
        question = verb + QStringLiteral(" все вопросы главы: ") +
                   progQuestText(dstProgQuest, "GLAVACODE") + QStringLiteral("\r\nв документе: ") +
                   docName + u'?';
        break;
    default:
        break;
    }
    if (!question.isEmpty() && !dlg::ask(ProgQuestAttention, question, dlg::Icon::None, this))
        return;

    const membership::Key prog{progQuestInt(dstProg, "PROGCODE"),
                               progQuestInt(dstProg, "PROGLEVEL")};
    const int temaCode = progQuestInt(dstTema, "TEMACODE");
    const int temaLevel = progQuestInt(dstTema, "TEMALEVEL");
    const bank::TemaDocPair pair =
        dstTemaDoc->isEmpty()
            ? bank::TemaDocPair{temaCode, temaLevel, 0, 0}
            : bank::TemaDocPair{temaCode, temaLevel, progQuestInt(dstTemaDoc, "DOCCODE"),
                                progQuestInt(dstTemaDoc, "DOCLEVEL")};
    const int docRow = dstTemaDoc->recNo();
    const int itemRow = dstProgQuest->recNo();
    const membership::Key current =
        dstProgQuest->isEmpty() ? membership::Key{}
                                : membership::Key{progQuestInt(dstProgQuest, "SYSQUESTCODE"),
                                                  progQuestInt(dstProgQuest, "SYSQUESTLEVEL")};
    const QVariant razd =
        dstProgQuest->isEmpty() ? QVariant() : dstProgQuest->fieldByName("RAZDCODE").value();
    const QVariant glava =
        dstProgQuest->isEmpty() ? QVariant() : dstProgQuest->fieldByName("GLAVACODE").value();
    const Membership m = adding ? Membership::Outside : Membership::Inside;

    membership::change(this, membership::Side::Programme, prog, [&](membership::Change& change) {
        // The items of one document of the theme (the work sets run in the change's
        // transaction, started by now).
        const auto takeDocument = [&](const QString& sql, const bank::TemaDocPair& where) {
            data::DataSet work;
            work.setDatabase(dm->DB_BTZ);
            work.setTransaction(dm->IBTransaction2);
            work.setReadOnly(true);
            work.setSelectSql(sql);
            work.setParam(QStringLiteral("ProgCode"), prog.code);
            work.setParam(QStringLiteral("ProgLevel"), prog.level);
            work.setParam(QStringLiteral("TemaCode"), where.temaCode);
            work.setParam(QStringLiteral("TemaLevel"), where.temaLevel);
            work.setParam(QStringLiteral("DocCode"), where.docCode);
            work.setParam(QStringLiteral("DocLevel"), where.docLevel);
            work.setParam(QStringLiteral("RazdCode"), razd);
            work.setParam(QStringLiteral("GlavaCode"), glava);
            work.open();
            const int code = work.fieldByName(QStringLiteral("SYSQUESTCODE")).index();
            const int level = work.fieldByName(QStringLiteral("SYSQUESTLEVEL")).index();
            for (int row = 0; row < work.recordCount(); ++row) {
                const membership::Key item{work.valueAt(row, code).toInt(),
                                           work.valueAt(row, level).toInt()};
                if (adding)
                    change.add(prog, item);
                else
                    change.remove(prog, item, where);
            }
            // A document or theme that leaves goes out of the templates with it.
            if (!adding && (scope == ScopeDoc || scope == ScopeTema))
                change.touch(prog, where);
        };
        switch (scope) {
        case ScopeItem:
            if (adding)
                change.add(prog, current);
            else
                change.remove(prog, current, pair);
            break;
        case ScopeDoc:
            takeDocument(progquestsql::docItems(m), pair);
            break;
        case ScopeSection:
            takeDocument(progquestsql::sectionItems(m), pair);
            break;
        case ScopeChapter:
            takeDocument(progquestsql::chapterItems(m), pair);
            break;
        case ScopeTema: {
            data::DataSet docs;
            docs.setDatabase(dm->DB_BTZ);
            docs.setTransaction(dm->IBTransaction2);
            docs.setReadOnly(true);
            docs.setSelectSql(progquestsql::temaDocs());
            docs.setParam(QStringLiteral("TemaCode"), temaCode);
            docs.setParam(QStringLiteral("TemaLevel"), temaLevel);
            docs.open();
            for (docs.first(); !docs.eof(); docs.next())
                takeDocument(progquestsql::docItems(m),
                             {temaCode, temaLevel, progQuestInt(&docs, "DOCCODE"),
                              progQuestInt(&docs, "DOCLEVEL")});
            break;
        }
        default:
            break;
        }
    });

    const bool single = scope == ScopeItem;
    redisplay(single ? docRow : -1,
              single ? qMax(1, itemRow - 1)
                     : (!adding && (scope == ScopeSection || scope == ScopeChapter) ? 1 : -1));
}

// The programme's and the theme's counts read again (the theme stays listed even at 0), the
// documents and items listed anew.
void TfmProgQuest::redisplay(int docRow, int itemRow)
{
    try {
        if (dstProg->active() && !dstProg->isEmpty())
            dstProg->refresh();
        if (dstTema->active() && !dstTema->isEmpty())
            dstTema->refresh();
    } catch (const std::exception&) {
        // A row that cannot be read again is shown as the lists below show it.
    }
    const int docAt = docRow > 0 ? docRow : dstTemaDoc->recNo();
    dstTemaDoc->close();
    dstTemaDoc->open();
    if (docAt > 0)
        dstTemaDoc->setRecNo(docAt);
    dstProgQuest->close();
    dstProgQuest->open();
    if (itemRow > 0)
        dstProgQuest->setRecNo(itemRow);
}

void TfmProgQuest::bPrintClick()
{
    if (!dstProgQuest->active() || dstProgQuest->isEmpty())
        return;
    ui->cbAllAnsQuest->setChecked(false);
    cbAllAnsQuestClick();
    ProgQuestPrintTitle title;
    title.listing = m_state == State::Addition ? ProgQuestPrintTitle::Listing::OutsideProgramme
                                               : ProgQuestPrintTitle::Listing::InProgramme;
    title.progName = progQuestText(dstProg, "PROGNAME");
    title.temaName = progQuestText(dstTema, "TEMANAME");
    title.docName = progQuestText(dstTemaDoc, "DOCNAME");
    report::Preview preview(printProgQuestList(*dstProgQuest, title), this);
    preview.exec();
}

void TfmProgQuest::cbAllAnsQuestClick()
{
    if (ui->cbAllAnsQuest->isChecked()) {
        dsProgQuestDataChange();
        return;
    }
    if (fmViewAllAns)
        fmViewAllAns->close();
    fmViewAllAns = nullptr;
}

void TfmProgQuest::dsProgQuestDataChange()
{
    ui->bPrint->setEnabled(dstProgQuest->active() && !dstProgQuest->isEmpty());
    if (!ui->cbAllAnsQuest->isChecked() || !dstProgQuest->active() || dstProgQuest->isEmpty())
        return;
    CurSysQuestCode = progQuestInt(dstProgQuest, "SYSQUESTCODE");
    CurSysQuestLevel = progQuestInt(dstProgQuest, "SYSQUESTLEVEL");
    CurQuestType = progQuestInt(dstProgQuest, "QUESTTYPE");
    TfmViewAllAns::ShowFor(this);
}

void TfmProgQuest::showLibrary()
{
    if (dstProgQuest->active() && !dstProgQuest->isEmpty())
        OpenLibRef(this, progQuestText(dstProgQuest, "HELPFILE"), true);
}

void TfmProgQuest::showPicture()
{
    if (!dstProgQuest->active() || dstProgQuest->isEmpty())
        return;
    ShowQuestPicture(this, progQuestInt(dstProgQuest, "SYSQUESTCODE"),
                     progQuestInt(dstProgQuest, "SYSQUESTLEVEL"),
                     progQuestText(dstProgQuest, "PICTFILE"),
                     dstProgQuest->fieldByName(QStringLiteral("PICTBODY")).asBytes());
}
