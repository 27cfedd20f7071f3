#include "DocMove.h"
#include "ui_DocMove.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "LevelRule.h"
#include "LinkChanges.h"
#include "ListReopen.h"
#include "OpenLibRef.h"
#include "Quest.h"
#include "QuestGoto.h"
#include "dmMain.h"

#include <QApplication>
#include <QStyle>

QPointer<TfmDocMove> fmDocMove;

namespace {

// The themes that hold (or lack) the document, with the number of its items in each.
QString temaSelect(bool linked)
{
    return QStringLiteral(
               "select t.TemaCode, t.TemaLevel, t.TemaName, (select count(*) from Quest q "
               "where q.TemaCode = t.TemaCode and q.TemaLevel = t.TemaLevel and q.DocCode = "
               ":DocCode and q.DocLevel = :DocLevel) as qCnt from Tema t where ") +
           (linked ? QString() : QStringLiteral("not ")) +
           QStringLiteral("exists (select * from TemaDoc td where td.TemaCode = t.TemaCode "
                          "and td.TemaLevel = t.TemaLevel and td.DocCode = :DocCode and "
                          "td.DocLevel = :DocLevel) order by t.TemaCode, t.TemaLevel");
}

const QString TemaKey = QStringLiteral("TemaCode;TemaLevel");

} // namespace

TfmDocMove::TfmDocMove(QWidget* owner)
    : TLinkForm(owner, QStringLiteral("тему"), QStringLiteral("TemaName"), TemaKey),
      ui(std::make_unique<Ui::TfmDocMove>())
{
    ui->setupUi(this);
    // "Заданий" opens the item editor on the theme and document the button chose.
    connect(this, &TfmDocMove::questsRequested, this, [this] { TfmQuest::ExecuteAt(this); });
    dsDoc = new data::DataSource(dm->dstDoc, this);
    dsDoc->setObjectName(QStringLiteral("dsDoc"));
    const auto themes = [this](const char* name, bool linked) {
        auto* ds = new data::DataSet(this);
        ds->setObjectName(QLatin1String(name));
        ds->setDatabase(dm->DB_BTZ);
        ds->setTransaction(dm->IBTransaction1);
        ds->setCachedUpdates(true);
        ds->setSelectSql(temaSelect(linked));
        ds->setBeforeOpen([](data::DataSetBase& d) {
            auto& sql = static_cast<data::DataSet&>(d);
            sql.setParam(QStringLiteral("DocCode"), CurDocCode);
            sql.setParam(QStringLiteral("DocLevel"), CurDocLevel);
        });
        return ds;
    };
    dstTemaFrom = themes("dstTemaFrom", true);
    dsTemaFrom = new data::DataSource(dstTemaFrom, this);
    dsTemaFrom->setObjectName(QStringLiteral("dsTemaFrom"));
    dstTemaTo = themes("dstTemaTo", false);
    dsTemaTo = new data::DataSource(dstTemaTo, this);
    dsTemaTo->setObjectName(QStringLiteral("dsTemaTo"));

    bindDataControls(ui->pnlDoc, dsDoc);
    ui->bViewLib->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));

    const auto columns = [](DBGrid* grid, data::DataSource* source, const QString& title) {
        grid->setDataSource(source);
        DBGridColumn& code = grid->addColumn(QStringLiteral("TEMACODE"), QStringLiteral("Код"));
        code.setFooter(DBGridColumn::Footer::Count);
        code.setWidth(60);
        grid->addColumn(QStringLiteral("TEMALEVEL"), QStringLiteral("Ур.")).setWidth(40);
        grid->addColumn(QStringLiteral("TEMANAME"), title).setWidth(560);
        DBGridColumn& quests = grid->addColumn(QStringLiteral("QCNT"), QStringLiteral("Заданий"));
        quests.setWidth(90);
        return &quests;
    };
    DBGridColumn* quests =
        columns(ui->ehTemaList, dsTemaFrom, QStringLiteral("Темы, содержащие документ"));
    quests->setFooter(DBGridColumn::Footer::Sum);
    DBGridCellButton& questsButton = quests->addCellButton(
        DBGridCellButton::Style::Ellipsis, QStringLiteral("Задания, входящие в тему"));
    questsButton.clickHandler = [this](int) { ehTemaListColumns3CellButtons0MouseClick(); };
    columns(ui->ehToTema, dsTemaTo, QStringLiteral("Темы, не содержащие документ"))
        ->setVisible(false);
    setLists({dstTemaFrom, ui->ehTemaList, ui->bReduce}, {dstTemaTo, ui->ehToTema, ui->bAdd},
             ui->bExit);

    ui->Splitter1->setSizes({209, 300});
    keepSplitter(1, ui->Splitter1, 0);

    connect(ui->bViewLib, &QToolButton::clicked, this, &TfmDocMove::bViewLibClick);
    connect(ui->bMove, &QPushButton::clicked, this, &TfmDocMove::bMoveClick);
    finishCreate();
}

TfmDocMove::~TfmDocMove() = default;

int TfmDocMove::Execute(QWidget* owner)
{
    if (!fmDocMove)
        fmDocMove = new TfmDocMove(owner);
    return fmDocMove->exec();
}

DBGrid* TfmDocMove::ehTemaList() const
{
    return ui->ehTemaList;
}

DBGrid* TfmDocMove::ehToTema() const
{
    return ui->ehToTema;
}

void TfmDocMove::FormCreate()
{
    TLinkForm::FormCreate();
    const data::DataSet* doc = dm->dstDoc;
    ui->bViewLib->setEnabled(
        doc->active() && !doc->isEmpty() &&
        !doc->fieldByName(QStringLiteral("DocFile")).asString().trimmed().isEmpty());
}

bank::TemaDocPair TfmDocMove::linkOf(const QVariantList& entry) const
{
    return {entry.value(0).toInt(), entry.value(1).toInt(), CurDocCode, CurDocLevel};
}

std::optional<int> TfmDocMove::currentLevel(const data::DataSet* list) const
{
    if (!list->active() || list->isEmpty())
        return std::nullopt;
    return list->fieldByName(QStringLiteral("TemaLevel")).asInteger();
}

bool TfmDocMove::rowGrey(const data::DataSet* list, int row) const
{
    if (!list->active() || row < 0 || row >= list->recordCount())
        return false;
    const int level =
        list->valueAt(row, list->fieldByName(QStringLiteral("TemaLevel")).index()).toInt();
    return LevelRule::below(CurDocLevel) && LevelRule::below(level);
}

// A document of the installation's level may be moved from and to any theme; one of a lower
// level only between themes of the installation's level. Nothing acts on an empty list.
void TfmDocMove::updateButtons()
{
    const std::optional<int> from = currentLevel(dstTemaFrom);
    const std::optional<int> to = currentLevel(dstTemaTo);
    const bool docBelow = LevelRule::below(CurDocLevel);
    bool move = true;
    bool reduce = true;
    if (docBelow && from) {
        if (LevelRule::below(*from))
            move = reduce = false;
        else
            move = to && !LevelRule::below(*to);
    }
    ui->bMove->setEnabled(move && from && to);
    ui->bReduce->setEnabled(reduce && from);
    ui->bAdd->setEnabled(to && (!docBelow || !LevelRule::below(*to)));
}

void TfmDocMove::bViewLibClick()
{
    OpenLibRef(this, dm->dstDoc->fieldByName(QStringLiteral("DocFile")).asString(), false);
}

void TfmDocMove::ehTemaListColumns3CellButtons0MouseClick()
{
    const QVariantList tema = currentEntry(dstTemaFrom);
    if (tema.isEmpty())
        return;
    GotoCurTema = true;
    GotoCurDoc = true;
    CurTemaCode = tema[0].toInt();
    CurTemaLevel = tema[1].toInt();
    emit questsRequested();
    reopenAt(*dstTemaFrom, TemaKey, tema);
}

// The document leaves the upper theme for the lower one: afterwards the upper list stands on
// the new theme and the lower one on the old.
void TfmDocMove::bMoveClick()
{
    const QVariantList from = currentEntry(dstTemaFrom);
    const QVariantList to = currentEntry(dstTemaTo);
    if (from.isEmpty() || to.isEmpty())
        return;
    if (!dlg::ask(QStringLiteral("Внимание!"),
                  QStringLiteral("Поменять темы местами вместе с тестовыми заданиями?"),
                  dlg::Icon::Question, this))
        return;
    const bool done = links::runChange(
        this, [&] { links::moveDocument(linkOf(from), to.value(0).toInt(), to.value(1).toInt()); });
    reopenLists(done ? to : from, done ? from : to);
}
