#include "Quest.h"
#include "ui_Quest.h"

#include "AnswerRules.h"
#include "DBGrid.h"
#include "DBNumberEdit.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "FbTransaction.h"
#include "FindPanel.h"
#include "Host.h"
#include "ImportFile.h"
#include "ImportWriter.h"
#include "LibRefPath.h"
#include "ListColumns.h"
#include "OpenLibRef.h"
#include "PictCache.h"
#include "QuestNumbers.h"
#include "QuestPicture.h"
#include "QuestionTypeView.h"
#include "SelectLibFile.h"
#include "SqlCommand.h"
#include "TextIn.h"
#include "dmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QShowEvent>
#include <QStyle>
#include <QTextBlock>
#include <tuple>

QPointer<TfmQuest> fmQuest;

namespace {

const QString TemaSelect = QStringLiteral(
    "select t.TemaCode, t.TemaName, t.TemaLevel, (select count(*) from Quest q where "
    "q.TemaCode = t.TemaCode and q.TemaLevel = t.TemaLevel) as qCnt from Tema t");

const QString TemaDocSelect = QStringLiteral(
    "select d.DocCode, d.DocName, d.DocFile, d.DocLevel, td.TemaCode, td.TemaLevel, "
    "(select count(*) from Quest q where q.DocCode = d.DocCode and q.DocLevel = d.DocLevel "
    "and q.TemaCode = td.TemaCode and q.TemaLevel = td.TemaLevel) as qCnt "
    "from Doc d join TemaDoc td on td.DocCode = d.DocCode and td.DocLevel = d.DocLevel "
    "where td.TemaCode = :TemaCode and td.TemaLevel = :TemaLevel");

const QString QuestColumns = QStringLiteral(
    "DOCCODE, DOCLEVEL, GLAVACODE, HELPFILE, PARACODE, PICTBODY, PICTCOMMENT, PICTFILE, "
    "QUESTCODE, QUESTTEXT, RAZDCODE, SYSQUESTCODE, SYSQUESTLEVEL, TEMACODE, TEMALEVEL, "
    "QUESTTYPE");

const QString AnswerColumns =
    QStringLiteral("ANSCODE, ANSTEXT, CORRECT, SYSQUESTCODE, SYSQUESTLEVEL, ANSTYPE, ANSNUMBER, "
                   "PREC");

// "A, B" -> ":A, :B" and "A = :A, B = :B".
QString paramList(const QString& columns)
{
    return QLatin1Char(':') + QString(columns).replace(QStringLiteral(", "), QStringLiteral(", :"));
}

QString assignList(const QString& columns)
{
    QStringList parts;
    for (const QString& c : columns.split(QStringLiteral(", ")))
        parts << c + QStringLiteral(" = :") + c;
    return parts.join(QStringLiteral(", "));
}

const data::Statements QuestStatements{
    .select = QStringLiteral("select * from Quest where TemaCode= :TemaCode AND DocCode= :DocCode "
                             "AND TemaLevel= :TemaLevel AND DocLevel= :DocLevel "
                             "ORDER BY RazdCode, GlavaCode, ParaCode, QuestCode"),
    .refresh = QStringLiteral("select * from Quest where SYSQUESTCODE = :SYSQUESTCODE and "
                              "SysQuestLevel = :SYSQUESTLEVEL"),
    .insert = QStringLiteral("insert into Quest (") + QuestColumns + QStringLiteral(") values (") +
              paramList(QuestColumns) + QStringLiteral(")"),
    .modify = QStringLiteral("update Quest set ") + assignList(QuestColumns) +
              QStringLiteral(" where SYSQUESTCODE = :OLD_SYSQUESTCODE and SYSQUESTLEVEL = "
                             ":OLD_SYSQUESTLEVEL"),
    .remove = QStringLiteral("delete from Quest where SYSQUESTCODE = :OLD_SYSQUESTCODE and "
                             "SYSQUESTLEVEL = :OLD_SYSQUESTLEVEL"),
};

const QString AnswerOfItem = QStringLiteral(" from Answer where SysQuestCode = :SysQuestCode and "
                                            "SysQuestLevel = :SysQuestLevel");

const char* const NumberFields[] = {"RAZDCODE", "GLAVACODE", "PARACODE", "QUESTCODE"};

QColor greyText()
{
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

void setupListGrid(DBGrid* grid, data::DataSource* source)
{
    grid->setDataSource(source);
    grid->setFooterVisible(true);
    grid->setNavigatorVisible(true);
    grid->setSearchPanelVisible(true);
    grid->setFitColumns(true);
}

// A read-only list of themes or documents: code, level, name and item count (prefix TEMA or
// DOC names the columns).
void setupCountGrid(DBGrid* grid, data::DataSource* source, const QString& prefix,
                    const QString& nameTitle)
{
    listcols::viewGrid(grid, source);
    listcols::addCountedColumns(grid, prefix, nameTitle);
}

// The bytes of a file the user chose; nothing, after an error box naming the file (what it
// is: "файл рисунка"), when it cannot be read.
std::optional<QByteArray> readChosenFile(const QString& path, const QString& what, QWidget* owner)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.isOpen() && file.error() == QFileDevice::NoError)
        return bytes;
    dlg::message(QStringLiteral("Ошибка"),
                 QStringLiteral("Не удалось прочитать ") + what + QStringLiteral("\r\n") +
                     QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + file.errorString(),
                 dlg::Icon::Error, dlg::Buttons::Ok, owner);
    return std::nullopt;
}

// The no-entry pointer over the read-only cells of the row being edited.
void pointerRule(DBGrid* grid, DBGridCellParams& p)
{
    if (!p.editingRow)
        p.cursor = Qt::ArrowCursor;
    else
        p.cursor = grid->cellEditable(p.row, p.column) ? Qt::ArrowCursor : Qt::ForbiddenCursor;
}

} // namespace

TfmQuest::TfmQuest(QWidget* owner) : TBaseForm(owner), ui(std::make_unique<Ui::TfmQuest>())
{
    ui->setupUi(this);

    // Themes and documents with their item counts; a refresh re-reads one row by its key.
    dstTema = new data::DataSet(this);
    dstTema->setObjectName(QStringLiteral("dstTema"));
    dstTema->setDatabase(dm->DB_BTZ);
    dstTema->setTransaction(dm->IBTransaction1);
    dstTema->setSelectSql(TemaSelect + QStringLiteral(" ORDER BY t.TemaLevel, t.TemaCode"));
    dstTema->setRefreshSql(TemaSelect +
                           QStringLiteral(" where t.TemaCode = :TemaCode and t.TemaLevel = "
                                          ":TemaLevel"));
    dstTema->addIndex(QStringLiteral("TemaCode;TemaLevel"));
    dsTema = new data::DataSource(dstTema, this);
    dsTema->setObjectName(QStringLiteral("dsTema"));

    dstTemaDoc = new data::DataSet(this);
    dstTemaDoc->setObjectName(QStringLiteral("dstTemaDoc"));
    dstTemaDoc->setDatabase(dm->DB_BTZ);
    dstTemaDoc->setTransaction(dm->IBTransaction1);
    dstTemaDoc->setSelectSql(TemaDocSelect + QStringLiteral(" order by d.DocLevel, d.DocCode"));
    dstTemaDoc->setRefreshSql(TemaDocSelect + QStringLiteral(" and d.DocCode = :DocCode and "
                                                             "d.DocLevel = :DocLevel"));
    dstTemaDoc->setMasterSource(dsTema);
    dsTemaDoc = new data::DataSource(dstTemaDoc, this);
    dsTemaDoc->setObjectName(QStringLiteral("dsTemaDoc"));

    // The items of the theme-document; pictures are read only when asked for.
    dstQuest = new data::DataSet(this);
    dstQuest->setObjectName(QStringLiteral("dstQuest"));
    dstQuest->setDatabase(dm->DB_BTZ);
    dstQuest->setTransaction(dm->IBTransaction5);
    dstQuest->setCachedUpdates(true);
    dstQuest->setStatements(QuestStatements);
    dstQuest->setDeferredBlobs({QStringLiteral("PICTBODY")});
    dstQuest->setGenerator(QStringLiteral("GN_SYSQUESTCODE"), QStringLiteral("SYSQUESTCODE"));
    dstQuest->addIndex(QStringLiteral("SysQuestCode;SysQuestLevel"));
    dstQuest->setMasterSource(dsTemaDoc);
    dstQuest->setBeforeScroll([this](data::DataSetBase& ds) { dstQuestBeforeScroll(ds); });
    dstQuest->setAfterScroll([this](data::DataSetBase& ds) { dstQuestAfterScroll(ds); });
    dstQuest->setOnNewRecord([this](data::DataSetBase& ds) { dstQuestAfterInsert(ds); });
    dstQuest->setBeforeEdit([this](data::DataSetBase& ds) { dstQuestBeforeEdit(ds); });
    dstQuest->setBeforeInsert([this](data::DataSetBase& ds) { dstQuestBeforeInsert(ds); });
    dstQuest->setBeforePost([this](data::DataSetBase& ds) { dstQuestBeforePost(ds); });
    dstQuest->setAfterPost([this](data::DataSetBase& ds) { dstQuestAfterPost(ds); });
    dstQuest->setAfterCancel([this](data::DataSetBase& ds) { dstQuestAfterCancel(ds); });
    dstQuest->setBeforeDelete([this](data::DataSetBase& ds) { dstQuestBeforeDelete(ds); });
    dstQuest->setAfterDelete([this](data::DataSetBase& ds) { dstQuestAfterDelete(ds); });
    dsQuest = new data::DataSource(dstQuest, this);
    dsQuest->setObjectName(QStringLiteral("dsQuest"));
    dsQuest->setAutoEdit(false);
    connect(dsQuest, &data::DataSource::dataChanged, this, [this] { dsQuestDataChange(); });
    connect(dsQuest, &data::DataSource::stateChanged, this, [this] { dsQuestDataChange(); });

    m_numbers = std::make_unique<bank::QuestNumbers>(dm->IBTransaction5);
    m_deleteAnswers = new data::SqlCommand(this);
    m_deleteAnswers->setDatabase(dm->DB_BTZ);
    m_deleteAnswers->setTransaction(dm->IBTransaction5);
    m_deleteAnswers->setSql(QStringLiteral("delete") + AnswerOfItem);

    setupAnswers();

    setupCountGrid(ui->ehTemaList, dsTema, QStringLiteral("TEMA"), QStringLiteral("Тема"));
    setupCountGrid(ui->ehDocList, dsTemaDoc, QStringLiteral("DOC"), QStringLiteral("Документ"));

    setupQuestGrid();

    // The panes as designed; a stored layout replaces them. A resize of the form goes to the
    // answers, the documents and the item text, so that the kept panes keep their sizes.
    for (auto [splitter, keptPane] :
         {std::pair{ui->Splitter1, 0}, std::pair{ui->Splitter2, 0}, std::pair{ui->Splitter3, 0},
          std::pair{ui->Splitter4, 1}, std::pair{ui->Splitter5, 1}}) {
        splitter->setStretchFactor(keptPane, 0);
        splitter->setStretchFactor(1 - keptPane, 1);
    }
    // At first the theme and document lists show their first rows and the items, where the
    // work is, five rows; the answers take the rest.
    ui->Splitter1->setSizes({415, 600});
    ui->Splitter2->setSizes(
        {qMax(ui->ehTemaList->heightForRows(3), ui->ehDocList->heightForRows(3)), 600});
    ui->Splitter3->setSizes({ui->ehQuestList->heightForRows(5), 400});
    ui->Splitter4->setSizes({850, 173});
    ui->Splitter5->setSizes({600, 412});
    keepSplitter(1, ui->Splitter1, 0);
    keepSplitter(2, ui->Splitter2, 0);
    keepSplitter(3, ui->Splitter3, 0);
    keepSplitter(4, ui->Splitter4, 1);
    keepSplitter(5, ui->Splitter5, 1);

    // Search over the whole bank; a found item is shown in the three lists.
    ui->pnlFind->setup(dm->DB_BTZ, dm->IBTransaction1, bank::wholeBankSearch,
                       [this](const bank::FoundQuest& found) {
                           return bank::locateFound(dstTema, dstTemaDoc, dstQuest, found);
                       });
    connect(ui->pnlFind, &FindPanel::located, this, &TfmQuest::SetAnsType);

    setupNotepad();

    // The picture comment has a button of its own that stays hidden.
    connect(ui->spbPictComment, &QToolButton::clicked, this, &TfmQuest::spbPictCommentClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmQuest::FormClose);

    finishCreate();
}

TfmQuest::~TfmQuest() = default;

int TfmQuest::Execute(QWidget* owner)
{
    if (!fmQuest)
        fmQuest = new TfmQuest(owner);
    return fmQuest->exec();
}

int TfmQuest::ExecuteAt(QWidget* owner)
{
    GotoCurTema = true;
    GotoCurDoc = true;
    return Execute(owner);
}

DBGrid* TfmQuest::grid(const char* name) const
{
    return findChild<DBGrid*>(QLatin1String(name));
}

DBNavigator* TfmQuest::navNumber() const
{
    return ui->navNumber;
}

void TfmQuest::setupQuestGrid()
{
    DBGrid* g = ui->ehQuestList;
    setupListGrid(g, dsQuest);
    g->setEditingFromNavigator(true);
    g->setRowLines(3);
    g->setRowHeightFitsText(true);
    listcols::addItemColumns(g, QStringLiteral("Вопрос"), {50, 40, 60, 55, 75, 50, 70, 330});
    for (const char* key : {"SYSQUESTCODE", "SYSQUESTLEVEL"})
        g->columnByField(QLatin1String(key))->setReadOnly(true);
    g->columnByField(QStringLiteral("QUESTTYPE"))
        ->setUpdateDataHandler(
            [this](QVariant& value, bool& handled) { questTypeChosen(value, handled); });
    auto& link = g->addColumn(QStringLiteral("HELPFILE"), QStringLiteral("Адрес документа"));
    link.setReadOnly(true);
    link.setWidth(150);
    auto& picture = g->addColumn(QStringLiteral("PICTBODY"), QStringLiteral("Рисунок"));
    picture.setReadOnly(true);
    picture.setWidth(90);
    picture.setCellParamsHandler([](DBGridCellParams& p) { p.text.clear(); });
    setupAttachmentButtons(link, picture);

    for (const char* name : NumberFields) {
        g->columnByField(QLatin1String(name))
            ->setUpdateDataHandler([this, name](QVariant& value, bool&) {
                const data::Field& f = dstQuest->fieldByName(QLatin1String(name));
                if (f.isNull() || value.isNull() || f.asString() != value.toString())
                    m_numberEdited = true;
            });
    }

    g->setCellParamsHandler([this, g](DBGridCellParams& p) {
        const int level =
            dstQuest->valueAt(p.row, dstQuest->fieldByName("SYSQUESTLEVEL").index()).toInt();
        if (level < CurLevel)
            p.foreground = greyText();
        pointerRule(g, p);
    });
}

// The cell buttons of the link and picture columns, in the current row only: view while
// the field is set; attach while the item is edited at CurLevel; clear as attach, when set.
void TfmQuest::setupAttachmentButtons(DBGridColumn& link, DBGridColumn& picture)
{
    DBGrid* g = ui->ehQuestList;
    const auto current = [this](int row) {
        return dstQuest->active() && row == dstQuest->currentRow();
    };
    const auto has = [this, current](int row, const char* field) {
        return current(row) && !dstQuest->isEmpty() &&
               !dstQuest->fieldByName(QLatin1String(field)).asString().isEmpty();
    };
    const auto attachable = [this, current](int row) {
        return current(row) && dstQuest->isEditing() && !belowCurLevel();
    };
    const auto add = [g](DBGridColumn& column, const QString& hint, QStyle::StandardPixmap icon,
                         std::function<bool(int)> enabled, std::function<void()> click) {
        DBGridCellButton& b = column.addCellButton(DBGridCellButton::Style::Glyph, hint);
        b.glyph = g->style()->standardIcon(icon);
        b.enabledHandler = std::move(enabled);
        b.clickHandler = [click = std::move(click)](int) { click(); };
    };
    const QString clearHint = QStringLiteral("Очистить поле");
    add(
        link, QStringLiteral("Посмотреть документ"), QStyle::SP_FileDialogDetailedView,
        [has](int row) { return has(row, "HELPFILE"); }, [this] { spbViewLibClick(); });
    add(link, QStringLiteral("Подключить документ"), QStyle::SP_DirOpenIcon, attachable,
        [this] { spbLoadDocClick(); });
    add(
        link, clearHint, QStyle::SP_DialogDiscardButton,
        [has, attachable](int row) { return attachable(row) && has(row, "HELPFILE"); },
        [this] { spbDelDocClick(); });
    add(
        picture, QStringLiteral("Посмотреть рисунок"), QStyle::SP_FileDialogContentsView,
        [has](int row) { return has(row, "PICTFILE"); }, [this] { spbViewPictClick(); });
    add(picture, QStringLiteral("Подключить рисунок"), QStyle::SP_DirOpenIcon, attachable,
        [this] { spbLoadPictClick(); });
    add(
        picture, clearHint, QStyle::SP_DialogDiscardButton,
        [has, attachable](int row) { return attachable(row) && has(row, "PICTFILE"); },
        [this] { spbDelPictClick(); });
}

bool TfmQuest::noItemChosen()
{
    if (dstQuest->active() && (!dstQuest->isEmpty() || dstQuest->isEditing()))
        return false;
    dlg::message(QStringLiteral("Внимание"), QStringLiteral("Выберите тестовое задание"),
                 dlg::Icon::Information, dlg::Buttons::Ok, this);
    return true;
}

void TfmQuest::spbLoadPictClick()
{
    if (noItemChosen() || !dstQuest->isEditing())
        return;
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Open;
    request.filter = QStringLiteral("Графические файлы|*.jpg; *.bmp; *.gif; *.png|Все файлы|*.*");
    request.initialDir = LastPictDir;
    request.title = QStringLiteral("Выбор рисунка");
    request.mustExist = true;
    const QString path = dlg::file(request, this);
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    LastPictDir = info.absolutePath();
    // The picture is shown from a cache file named by its extension, so a file without a
    // plain one could never be shown.
    const QString extension =
        info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    if (!isPictFileExtension(extension)) {
        dlg::message(QStringLiteral("Внимание"),
                     QStringLiteral("Файл \"") + info.fileName() +
                         QStringLiteral("\" не подключен: у файла рисунка должно быть "
                                        "расширение из 1-5 букв или цифр (.jpg, .png, .gif, "
                                        ".bmp)."),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        return;
    }
    const std::optional<QByteArray> bytes =
        readChosenFile(path, QStringLiteral("файл рисунка"), this);
    if (!bytes)
        return;
    dstQuest->fieldByName(QStringLiteral("PICTBODY")).setAsBytes(*bytes);
    dstQuest->fieldByName(QStringLiteral("PICTFILE")).setAsString(extension);
}

void TfmQuest::spbViewPictClick()
{
    if (!dstQuest->active() || dstQuest->isEmpty())
        return;
    const QString pictFile = dstQuest->fieldByName(QStringLiteral("PICTFILE")).asString();
    if (pictFile.isEmpty())
        return;
    const bank::QuestKey key = keyOf(*dstQuest);
    ShowQuestPicture(this, key.sysQuestCode, key.sysQuestLevel, pictFile,
                     dstQuest->fieldByName(QStringLiteral("PICTBODY")).asBytes());
}

void TfmQuest::spbDelPictClick()
{
    if (!dstQuest->isEditing() ||
        dstQuest->fieldByName(QStringLiteral("PICTFILE")).asString().isEmpty())
        return;
    if (!dlg::ask(QStringLiteral("Внимание!"),
                  QStringLiteral("Рисунок будет удален из БД.\r\nВосстановить его будет "
                                 "невозможно.\r\nВсе равно удалить?"),
                  dlg::Icon::Question, this))
        return;
    for (const char* name : {"PICTFILE", "PICTCOMMENT", "PICTBODY"})
        dstQuest->fieldByName(QLatin1String(name)).clear();
    ui->spbPictComment->setEnabled(false);
}

void TfmQuest::spbPictCommentClick()
{
    if (noItemChosen() || belowCurLevel())
        return;
    if (!TfmTextIn::Execute(this, dstQuest->fieldByName(QStringLiteral("PICTCOMMENT")).asString()))
        return;
    // Written at once: the post applies and commits the item.
    if (!dstQuest->edit())
        return;
    dstQuest->fieldByName(QStringLiteral("PICTCOMMENT")).setAsString(dm->TextInResult);
    dstQuest->post();
}

void TfmQuest::spbLoadDocClick()
{
    if (noItemChosen())
        return;
    if (fmSelectLibFile) {
        fmSelectLibFile->raise();
        fmSelectLibFile->activateWindow();
        return;
    }
    const QString libDir = host() ? host()->paths().LibDir : QString();
    if (libDir.isEmpty()) {
        dlg::message(QStringLiteral("Внимание"), QStringLiteral("Не задан каталог библиотеки"),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        return;
    }
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Open;
    request.filter = QStringLiteral("Файлы HTML|*.htm; *.html|Все файлы|*.*");
    request.mustExist = true;
    const QString helpFile = dstQuest->fieldByName(QStringLiteral("HELPFILE")).asString();
    const QString docFile = dstTemaDoc->active() && !dstTemaDoc->isEmpty()
                                ? dstTemaDoc->fieldByName(QStringLiteral("DOCFILE")).asString()
                                : QString();
    QString anchor;
    const QString start = !helpFile.trimmed().isEmpty() ? helpFile : docFile;
    if (!start.trimmed().isEmpty()) {
        QString file = start.trimmed();
        if (!helpFile.trimmed().isEmpty()) {
            request.title = QStringLiteral("Выбор документа");
            const qsizetype hash = file.indexOf(QLatin1Char('#'));
            if (hash >= 0) {
                anchor = file.mid(hash);
                file.truncate(hash);
            }
        }
        const QFileInfo info(libFilePath(libDir, file));
        request.initialDir = info.absolutePath();
        request.fileName = info.fileName();
    } else {
        request.initialDir = libDir;
    }
    const QString chosen = dlg::file(request, this);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    if (!libRefForPath(chosen, libDir)) {
        dlg::message(QStringLiteral("Внимание"), outsideLibraryMessage(libDir),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        return;
    }
    TfmSelectLibFile::ShowAt(this, dstQuest, QFileInfo(chosen).absoluteFilePath() + anchor);
}

void TfmQuest::spbViewLibClick()
{
    if (!dstQuest->active() || dstQuest->isEmpty())
        return;
    OpenLibRef(this, dstQuest->fieldByName(QStringLiteral("HELPFILE")).asString(), true);
}

void TfmQuest::spbDelDocClick()
{
    data::Field& helpFile = dstQuest->fieldByName(QStringLiteral("HELPFILE"));
    if (dstQuest->isEditing() && !helpFile.asString().isEmpty())
        helpFile.clear();
}

void TfmQuest::setupAnswers()
{
    dstAnswer = answerDataSet("dstAnswer", QString());
    dstAnsStatement = answerDataSet("dstAnsStatement", QStringLiteral(" and AnsType = 1"));
    dstAnsAssociative = answerDataSet("dstAnsAssociative", QStringLiteral(" and AnsType = 2"));
    dsAnswer = new data::DataSource(dstAnswer, this);
    dsAnswer->setObjectName(QStringLiteral("dsAnswer"));
    dsAnsStatement = new data::DataSource(dstAnsStatement, this);
    dsAnsStatement->setObjectName(QStringLiteral("dsAnsStatement"));
    dsAnsAssociative = new data::DataSource(dstAnsAssociative, this);
    dsAnsAssociative->setObjectName(QStringLiteral("dsAnsAssociative"));
    for (data::DataSource* source : {dsAnswer, dsAnsStatement, dsAnsAssociative}) {
        source->setAutoEdit(false);
        connect(source, &data::DataSource::stateChanged, this,
                [this, source] { dsAnswerDataChange(source->dataSet()); });
    }

    const auto numberColumn = [](DBGrid* g, const QString& title) -> DBGridColumn& {
        auto& c = g->addColumn(QStringLiteral("ANSCODE"), title);
        c.setFooter(DBGridColumn::Footer::Count);
        c.setWidth(90);
        return c;
    };
    const auto hiddenCode = [](DBGrid* g) {
        g->addColumn(QStringLiteral("SYSQUESTCODE")).setVisible(false);
    };

    DBGrid* choice = ui->ehAnswerList;
    setupListGrid(choice, dsAnswer);
    numberColumn(choice, QStringLiteral("№ п/п")).setReadOnly(true);
    choice->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(600);
    auto& correct = choice->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Верно?"));
    correct.setPickList({QStringLiteral("Верно"), QStringLiteral("Неверно")});
    correct.setKeyList({QStringLiteral("1"), QStringLiteral("0")});
    hiddenCode(choice);

    DBGrid* sequence = ui->ehAnsSequence;
    setupListGrid(sequence, dsAnswer);
    numberColumn(sequence, QStringLiteral("№ в послед."))
        .setUpdateDataHandler([this](QVariant& value, bool&) {
            const data::Field& f = dstAnswer->fieldByName(QStringLiteral("ANSCODE"));
            if (f.isNull() || value.isNull() || f.asString() != value.toString())
                m_ansNumberEdited = true;
        });
    sequence->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(600);
    sequence->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Верно?")).setVisible(false);
    hiddenCode(sequence);

    for (auto [g, source, title] :
         {std::tuple{ui->ehAnsStatement, dsAnsStatement, QStringLiteral("Утверждение")},
          std::tuple{ui->ehAnsAssociative, dsAnsAssociative, QStringLiteral("Ассоциация")}}) {
        setupListGrid(g, source);
        g->setRowLines(3);
        numberColumn(g, QStringLiteral("№ п/п")).setReadOnly(true);
        g->addColumn(QStringLiteral("ANSTEXT"), title).setWidth(250);
        g->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."));
        hiddenCode(g);
    }

    for (DBGrid* g : answerGrids()) {
        g->setEditingFromNavigator(true);
        const bool pointer = g != ui->ehAnsSequence;
        g->setCellParamsHandler([this, g, pointer](DBGridCellParams& p) {
            if (belowCurLevel() || g->isReadOnly())
                p.foreground = greyText();
            if (pointer)
                pointerRule(g, p);
        });
    }
    connect(ui->ehAnsStatement, &DBGrid::gridEntered, this,
            [this] { answerGridEntered(ui->ehAnsStatement); });
    connect(ui->ehAnsAssociative, &DBGrid::gridEntered, this,
            [this] { answerGridEntered(ui->ehAnsAssociative); });

    // The numeric answer: the current row of dstAnswer, changed only through navNumber.
    bindDataControls(ui->pnlNumber, dsAnswer);
    ui->navNumber->setDataSource(dsAnswer);
    ui->navNumber->setVisibleButtons({DBNavigator::Button::Edit, DBNavigator::Button::Post,
                                      DBNavigator::Button::Cancel, DBNavigator::Button::Refresh});
    ui->navNumber->setHint(DBNavigator::Button::Edit, QStringLiteral("Редактировать запись"));
    ui->navNumber->setHint(DBNavigator::Button::Post, QStringLiteral("Подтвердить изменения"));
    ui->navNumber->setHint(DBNavigator::Button::Cancel, QStringLiteral("Отменить редактирование"));
    ui->navNumber->setHint(DBNavigator::Button::Refresh, QStringLiteral("Обновить данные"));
    ui->navNumber->setBeforeAction(
        [this](DBNavigator::Button b, bool& handled) { navNumberBeforeAction(b, handled); });
    ui->navNumber->setOnClick([this](DBNavigator::Button b) { navNumberClick(b); });
}

data::DataSet* TfmQuest::answerDataSet(const char* name, const QString& condition)
{
    auto* ds = new data::DataSet(this);
    ds->setObjectName(QLatin1String(name));
    ds->setDatabase(dm->DB_BTZ);
    ds->setTransaction(dm->IBTransaction5);
    ds->setCachedUpdates(true);
    const QString order = condition.isEmpty() ? QStringLiteral(" order by SysQuestCode, AnsCode")
                                              : QStringLiteral(" order by AnsCode");
    ds->setStatements({
        .select = QStringLiteral("select *") + AnswerOfItem + condition + order,
        .refresh = QStringLiteral("select * from Answer where ANSCODE = :ANSCODE and "
                                  "SYSQUESTCODE = :SYSQUESTCODE and SysQuestLevel = "
                                  ":SYSQUESTLEVEL"),
        .insert = QStringLiteral("insert into Answer (") + AnswerColumns +
                  QStringLiteral(") values (") + paramList(AnswerColumns) + QStringLiteral(")"),
        .modify = QStringLiteral("update Answer set ") + assignList(AnswerColumns) +
                  QStringLiteral(" where ANSCODE = :OLD_ANSCODE and SYSQUESTCODE = "
                                 ":OLD_SYSQUESTCODE and SysQuestLevel = :OLD_SYSQUESTLEVEL"),
        .remove = QStringLiteral("delete from Answer where ANSCODE = :OLD_ANSCODE and "
                                 "SYSQUESTCODE = :OLD_SYSQUESTCODE and SysQuestLevel = "
                                 ":OLD_SYSQUESTLEVEL"),
    });
    ds->setMasterSource(dsQuest);
    ds->setOnNewRecord([this](data::DataSetBase& d) { dstAnswerAfterInsert(d); });
    ds->setBeforeEdit([this](data::DataSetBase& d) {
        m_storedAnsCode = d.fieldByName(QStringLiteral("ANSCODE")).asInteger();
    });
    ds->setBeforeInsert([this](data::DataSetBase&) { m_storedAnsCode.reset(); });
    ds->setBeforePost([this](data::DataSetBase& d) { dstAnswerBeforePost(d); });
    ds->setAfterPost([this](data::DataSetBase& d) { dstAnswerAfterPost(d); });
    ds->setAfterCancel([this](data::DataSetBase& d) { dstAnswerAfterCancel(d); });
    ds->setBeforeDelete([this](data::DataSetBase& d) { dstAnswerBeforeDelete(d); });
    ds->setAfterDelete([this](data::DataSetBase& d) { dstAnswerAfterDelete(d); });
    return ds;
}

QList<DBGrid*> TfmQuest::answerGrids() const
{
    return {ui->ehAnswerList, ui->ehAnsSequence, ui->ehAnsStatement, ui->ehAnsAssociative};
}

// --- the notepad and the import of items from text

void TfmQuest::setupNotepad()
{
    ui->bLoad->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ui->bSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->bAutoInput->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui->bClearText->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    connect(ui->bLoad, &QToolButton::clicked, this, &TfmQuest::bLoadClick);
    connect(ui->bSave, &QToolButton::clicked, this, &TfmQuest::bSaveClick);
    connect(ui->bAutoInput, &QToolButton::clicked, this, &TfmQuest::bAutoInputClick);
    connect(ui->bClearText, &QToolButton::clicked, this, &TfmQuest::bClearTextClick);
    connect(ui->mText, &QPlainTextEdit::textChanged, this, &TfmQuest::mTextChange);
    mTextChange();
}

void TfmQuest::mTextChange()
{
    const bool filled = !ui->mText->document()->isEmpty();
    for (QToolButton* b : {ui->bSave, ui->bAutoInput, ui->bClearText})
        b->setEnabled(filled);
}

void TfmQuest::bClearTextClick()
{
    ui->mText->clear();
}

void TfmQuest::bLoadClick()
{
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Open;
    request.filter = QStringLiteral("Текстовые файлы|*.txt|CSV-файлы|*.csv|Все файлы|*.*");
    request.title = QStringLiteral("Выбор файла");
    request.mustExist = true;
    const QString path = dlg::file(request, this);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const std::optional<QByteArray> bytes = readChosenFile(path, QStringLiteral("файл"), this);
    if (!bytes)
        return;
    // One memo line per line of the file, whatever its line breaks.
    ui->mText->setPlainText(
        bank::importLines(bank::decodeImportFile(*bytes)).join(QLatin1Char('\n')));
}

void TfmQuest::bSaveClick()
{
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Save;
    request.filter = QStringLiteral("Текстовые файлы|*.txt|Все файлы|*.*");
    request.confirmOverwrite = true;
    const QString path = dlg::file(request, this);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    const QByteArray bytes =
        bank::importLines(ui->mText->toPlainText()).join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        dlg::message(QStringLiteral("Ошибка"),
                     QStringLiteral("Не удалось сохранить файл\r\n") +
                         QDir::toNativeSeparators(path) + QStringLiteral("\r\n") +
                         file.errorString(),
                     dlg::Icon::Error, dlg::Buttons::Ok, this);
    }
}

void TfmQuest::selectTextLine(int line)
{
    const QTextBlock block = ui->mText->document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    // Selected from its end back to its start, so that the view shows where the line begins.
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    ui->mText->setTextCursor(cursor);
    ui->mText->setFocus();
}

void TfmQuest::bAutoInputClick()
{
    if (!dlg::ask(QStringLiteral("Внимание!"),
                  QStringLiteral("Внести тестовые задания из файла в БД?\r\nВы уверены?"),
                  dlg::Icon::Question, this))
        return;
    if (ui->mText->document()->blockCount() < 2) {
        dlg::message(QStringLiteral("Внимание"), QStringLiteral("Загрузите текстовый файл"),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        return;
    }
    // An edit left open would be lost with the import's transaction.
    for (data::DataSet* ds : {dstQuest, dstAnswer, dstAnsStatement, dstAnsAssociative}) {
        if (ds->isEditing()) {
            dlg::message(QStringLiteral("Внимание"),
                         QStringLiteral("Сохраните или отмените изменения задания и его "
                                        "ответов, затем повторите ввод из файла."),
                         dlg::Icon::Information, dlg::Buttons::Ok, this);
            return;
        }
    }
    if (!dstTemaDoc->active() || dstTemaDoc->isEmpty()) {
        dlg::message(QStringLiteral("Внимание"),
                     QStringLiteral("У текущей темы нет документа: задания вносятся в "
                                    "документ, выбранный в списке документов темы."),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
        return;
    }

    const bank::ImportParse parsed = bank::parseImportText(ui->mText->toPlainText());
    if (parsed.error) {
        dlg::message(bank::ImportErrorCaption, parsed.error->message, dlg::Icon::Error,
                     dlg::Buttons::Ok, this);
        selectTextLine(parsed.error->line);
        return;
    }

    const auto value = [this](const char* name) {
        return dstTemaDoc->fieldByName(QLatin1String(name)).asInteger();
    };
    const bank::TemaDocPair target{value("TEMACODE"), value("TEMALEVEL"), value("DOCCODE"),
                                   value("DOCLEVEL")};
    bank::ImportOutcome outcome;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        outcome = bank::writeImport(dm->IBTransaction5, target, CurLevel, parsed.items);
        QApplication::restoreOverrideCursor();
    }
    reloadAfterImport(target, outcome.last);
    if (outcome.error) {
        dlg::message(bank::ImportErrorCaption, outcome.error->message, dlg::Icon::Error,
                     dlg::Buttons::Ok, this);
        selectTextLine(outcome.error->line);
        return;
    }
    dlg::message(QString(), bank::importDoneMessage(outcome.stored), dlg::Icon::Information,
                 dlg::Buttons::Ok, this);
}

// The lists after an import: the counts re-read, the same theme and document, and the last
// item stored current (the first one when none was).
void TfmQuest::reloadAfterImport(const bank::TemaDocPair& pair,
                                 const std::optional<bank::QuestKey>& last)
{
    dstTema->refresh();
    dstTemaDoc->locate(QStringLiteral("TemaCode;TemaLevel;DocCode;DocLevel"),
                       {pair.temaCode, pair.temaLevel, pair.docCode, pair.docLevel});
    dstTemaDoc->refresh();
    for (data::DataSet* ds : {dstQuest, dstAnswer, dstAnsStatement, dstAnsAssociative})
        ds->close();
    dm->IBTransaction5->startIfInactive();
    dstQuest->open();
    if (last)
        dstQuest->locate(QStringLiteral("SysQuestCode;SysQuestLevel"),
                         {last->sysQuestCode, last->sysQuestLevel});
    for (data::DataSet* ds : {dstAnswer, dstAnsStatement, dstAnsAssociative})
        ds->open();
    dsQuestDataChange();
}

// --- creation, activation, closing

void TfmQuest::FormCreate()
{
    FirstActivation = true;
    dstTema->open();
    dstTemaDoc->open();
    m_typeChanged = false;
    m_typeAtEditStart = m_currentType = m_previousType = 0;
    dstQuest->open();
    dstAnswer->open();
    dstAnsStatement->open();
    dstAnsAssociative->open();
    dsQuestDataChange();
    dstQuestAfterScroll(*dstQuest);
}

void TfmQuest::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (FirstActivation)
        FormActivate();
}

void TfmQuest::FormActivate()
{
    FirstActivation = false;
    for (DBGrid* g : {ui->ehTemaList, ui->ehDocList, ui->ehQuestList})
        g->applySorting();
    for (DBGrid* g : answerGrids())
        g->clearSortMarks();
    if (GotoCurTema) {
        dstTema->locate(QStringLiteral("TemaCode;TemaLevel"), {CurTemaCode, CurTemaLevel});
        GotoCurTema = false;
    }
    if (GotoCurDoc) {
        dstTemaDoc->locate(QStringLiteral("DocCode;DocLevel"), {CurDocCode, CurDocLevel});
        GotoCurDoc = false;
    }
}

void TfmQuest::FormClose()
{
    // A record left in edit is not written.
    for (data::DataSet* ds : {dstAnswer, dstAnsStatement, dstAnsAssociative, dstQuest})
        if (ds->isEditing())
            ds->cancel();
    ui->pnlFind->bClearClick();
    for (data::DataSet* ds :
         {dstAnswer, dstAnsStatement, dstAnsAssociative, dstQuest, dstTemaDoc, dstTema})
        ds->close();
}

// --- the item

bank::QuestPlace TfmQuest::placeOf(const data::DataSetBase& ds) const
{
    const auto value = [&ds](const char* name) {
        return ds.fieldByName(QLatin1String(name)).asInteger();
    };
    bank::QuestPlace place;
    place.address = {value("TEMACODE"), value("TEMALEVEL"), value("DOCCODE"), value("DOCLEVEL"),
                     value("RAZDCODE"), value("GLAVACODE"), value("PARACODE")};
    place.questCode = value("QUESTCODE");
    return place;
}

bank::QuestKey TfmQuest::keyOf(const data::DataSetBase& ds) const
{
    return {ds.fieldByName(QStringLiteral("SYSQUESTCODE")).asInteger(),
            ds.fieldByName(QStringLiteral("SYSQUESTLEVEL")).asInteger()};
}

bool TfmQuest::belowCurLevel() const
{
    if (!dstQuest->active() || dstQuest->isEmpty())
        return false;
    return dstQuest->fieldByName(QStringLiteral("SYSQUESTLEVEL")).asInteger() < CurLevel;
}

void TfmQuest::dstQuestBeforeScroll(data::DataSetBase& DataSet)
{
    if (!DataSet.isEmpty())
        m_previousType = DataSet.fieldByName(QStringLiteral("QUESTTYPE")).asInteger();
}

void TfmQuest::dstQuestAfterScroll(data::DataSetBase&)
{
    const bool below = belowCurLevel();
    QList<DBNavigator::Button> buttons{DBNavigator::Button::Post, DBNavigator::Button::Cancel,
                                       DBNavigator::Button::Refresh};
    if (!below)
        buttons.prepend(DBNavigator::Button::Edit);
    ui->navNumber->setVisibleButtons(buttons);
    ui->edAnsNumber->setEnabled(!below);
    ui->edPrec->setEnabled(!below);
}

void TfmQuest::dsQuestDataChange()
{
    if (!dstQuest->active())
        return;
    const bool editing = dstQuest->isEditing();
    const bool locked = !editing && belowCurLevel();
    const DBGrid::Operations all = DBGrid::Operations(DBGrid::Operation::Insert) |
                                   DBGrid::Operation::Update | DBGrid::Operation::Delete;
    ui->ehQuestList->setAllowedOperations(locked ? DBGrid::Operations(DBGrid::Operation::Insert)
                                                 : all);
    for (DBGrid* g : answerGrids())
        g->setAllowedOperations(locked ? DBGrid::Operations() : all);
    if (!editing) {
        ui->ehQuestList->setEditing(false);
        for (DBGrid* g : answerGrids())
            g->setEditing(false);
    }
    m_currentType = dstQuest->isEmpty() && !editing
                        ? 0
                        : dstQuest->fieldByName(QStringLiteral("QUESTTYPE")).asInteger();
    if (!editing && !m_typeChanged)
        m_typeAtEditStart = m_currentType;
    SetAnsType();
}

void TfmQuest::dstQuestBeforeInsert(data::DataSetBase& DataSet)
{
    if (!DataSet.isEmpty())
        m_previousType = DataSet.fieldByName(QStringLiteral("QUESTTYPE")).asInteger();
    else
        m_previousType = 0;
    m_storedPlace.reset();
    lockAnswers(true);
}

void TfmQuest::dstQuestAfterInsert(data::DataSetBase& DataSet)
{
    for (const char* name : {"TEMACODE", "TEMALEVEL", "DOCCODE", "DOCLEVEL"})
        DataSet.fieldByName(QLatin1String(name))
            .setValue(dstTemaDoc->fieldByName(QLatin1String(name)).value());
    DataSet.fieldByName(QStringLiteral("SYSQUESTLEVEL")).setAsInteger(CurLevel);
    // The type shown is the type stored: a choice item when the previous item is one, or
    // there is none (a stored 0 reads as choice).
    DataSet.fieldByName(QStringLiteral("QUESTTYPE")).setAsInteger(readQuestionType(m_previousType));
}

void TfmQuest::dstQuestBeforeEdit(data::DataSetBase& DataSet)
{
    m_storedPlace = placeOf(DataSet);
    m_storedKey = keyOf(DataSet);
    lockAnswers(true);
}

void TfmQuest::questTypeChosen(QVariant& value, bool& handled)
{
    const int chosen = bank::questTypeFromChoice(value);
    // Choosing "Выбор" for an item stored with 0 changes nothing: a stored 0 stays.
    if (readQuestionType(m_currentType) == chosen) {
        handled = true;
        return;
    }
    value = chosen;
    m_currentType = chosen;
    m_typeChanged = bank::questTypeChanged(m_typeAtEditStart, m_currentType);
}

void TfmQuest::dstQuestBeforePost(data::DataSetBase& DataSet)
{
    for (const char* name : NumberFields) {
        if (DataSet.fieldByName(QLatin1String(name)).isNull()) {
            dlg::message(QStringLiteral("Ошибка"),
                         QStringLiteral("Поля \"Раздел\", \"Глава\", \"Параграф\" и \"№\" "
                                        "должны быть заполнены."),
                         dlg::Icon::Error, dlg::Buttons::Ok, this);
            data::abortOperation();
        }
    }
    const bank::QuestPlace posted = placeOf(DataSet);
    const bank::QuestPlace* stored = m_storedPlace ? &*m_storedPlace : nullptr;
    const bool numberEdited = m_numberEdited;
    if (bank::needsNumbering(m_numberEdited, stored, posted)) {
        dm->IBTransaction5->startIfInactive();
        const bank::NumberChoice choice =
            m_numbers->numberFor(posted, stored ? &m_storedKey : nullptr);
        if (choice.collided)
            dlg::message(bank::NumberingCaption, bank::questCodeTakenMessage(posted.questCode),
                         dlg::Icon::Information, dlg::Buttons::Ok, this);
        DataSet.fieldByName(QStringLiteral("QUESTCODE")).setAsInteger(choice.questCode);
    }
    m_numberEdited = false;

    // What was typed, should the database refuse the write.
    m_postedValues.clear();
    for (data::Field* f : DataSet.fields())
        m_postedValues << (f->type() == data::FieldType::Blob || f->isCalculated() ? QVariant()
                                                                                   : f->value());
    m_postedInsert = DataSet.state() == data::DataSetBase::State::Insert;
    m_postedNumberEdited = numberEdited;
}

void TfmQuest::dstQuestAfterPost(data::DataSetBase&)
{
    const bank::QuestKey key = keyOf(*dstQuest);
    const bool dropAnswers =
        m_typeChanged && bank::questTypeChanged(m_typeAtEditStart, m_currentType);
    fb::Transaction* tr = dm->IBTransaction5;
    try {
        tr->startIfInactive();
        // The answers of a type change go with the item's write, or not at all.
        if (dropAnswers && !m_postedInsert) {
            m_deleteAnswers->setParam(QStringLiteral("SysQuestCode"), m_storedKey.sysQuestCode);
            m_deleteAnswers->setParam(QStringLiteral("SysQuestLevel"), m_storedKey.sysQuestLevel);
            m_deleteAnswers->execute();
        }
        dstQuest->applyUpdates();
        tr->commitRetaining();
    } catch (const std::exception& e) {
        try {
            if (dstQuest->updatesPending())
                dstQuest->cancelUpdates();
            if (tr->active())
                tr->rollbackRetaining();
        } catch (...) {
        }
        dlg::message(QStringLiteral("Ошибка"), QString::fromUtf8(e.what()), dlg::Icon::Error,
                     dlg::Buttons::Ok, this);
        restoreRefusedPost();
        return;
    }

    // The counts change only with a new item or one that left its theme or document; each
    // recount reads every item of the theme and of the document.
    const bank::QuestAddress posted = placeOf(*dstQuest).address;
    const bool countsChanged =
        m_postedInsert || !m_storedPlace ||
        std::tie(posted.temaCode, posted.temaLevel, posted.docCode, posted.docLevel) !=
            std::tie(m_storedPlace->address.temaCode, m_storedPlace->address.temaLevel,
                     m_storedPlace->address.docCode, m_storedPlace->address.docLevel);
    if (countsChanged)
        refreshCounts();
    if (!dstQuest->locate(QStringLiteral("SysQuestCode;SysQuestLevel"),
                          {key.sysQuestCode, key.sysQuestLevel}))
        dstQuest->setRecNo(dstQuest->recNo());
    if (dropAnswers)
        reopenAnswers();
    m_typeChanged = false;
    m_typeAtEditStart = m_currentType;
    SetAnsType();
    lockAnswers(false);
}

void TfmQuest::restoreRefusedPost()
{
    const QVariantList values = m_postedValues;
    const bool numberEdited = m_postedNumberEdited;
    if (m_postedInsert ? !dstQuest->append() : !dstQuest->edit())
        return;
    for (data::Field* f : dstQuest->fields())
        if (f->type() != data::FieldType::Blob && !f->isCalculated())
            f->setValue(values.value(f->index()));
    m_numberEdited = numberEdited;
    ui->ehQuestList->setEditing(true);
}

void TfmQuest::refreshCounts()
{
    dstTema->refresh();
    dstTemaDoc->refresh();
}

void TfmQuest::dstQuestAfterCancel(data::DataSetBase& DataSet)
{
    data::cancelAndRollback(DataSet);
    m_numberEdited = false;
    m_typeChanged = false;
    m_currentType =
        DataSet.isEmpty() ? 0 : DataSet.fieldByName(QStringLiteral("QUESTTYPE")).asInteger();
    m_typeAtEditStart = m_currentType;
    lockAnswers(false);
    SetAnsType();
}

void TfmQuest::dstQuestBeforeDelete(data::DataSetBase& DataSet)
{
    m_deleteRow = DataSet.recNo();
    m_deleteKey = keyOf(DataSet);
    m_deleteConfirmed =
        dlg::message(QStringLiteral("Внимание!"),
                     QStringLiteral("Удалить вопрос\r\n\"") +
                         DataSet.fieldByName(QStringLiteral("QUESTTEXT")).asString() +
                         QStringLiteral("\"?"),
                     dlg::Icon::Question, dlg::Buttons::YesNo, this) == dlg::Answer::Yes;
}

void TfmQuest::dstQuestAfterDelete(data::DataSetBase& DataSet)
{
    if (m_deleteConfirmed) {
        try {
            data::applyAndCommit(DataSet);
        } catch (const std::exception& e) {
            dlg::message(QStringLiteral("Ошибка"), QString::fromUtf8(e.what()), dlg::Icon::Error,
                         dlg::Buttons::Ok, this);
        }
        refreshCounts();
    } else {
        data::cancelAndRollback(DataSet);
    }
    if (!DataSet.locate(QStringLiteral("SysQuestCode;SysQuestLevel"),
                        {m_deleteKey.sysQuestCode, m_deleteKey.sysQuestLevel}) &&
        !m_deleteConfirmed)
        DataSet.setRecNo(m_deleteRow);
}

void TfmQuest::lockAnswers(bool locked)
{
    for (DBGrid* g : answerGrids()) {
        g->setReadOnly(locked);
        g->view()->viewport()->update();
    }
    ui->navNumber->setEnabled(!locked);
    ui->edAnsNumber->setEnabled(!locked && !belowCurLevel());
    ui->edPrec->setEnabled(!locked && !belowCurLevel());
}

void TfmQuest::SetAnsType()
{
    showQuestionTypeView(
        {ui->ehAnswerList, ui->ehAnsSequence, ui->pnlEquivalent, ui->pnlNumber, ui->lbTZ},
        m_currentType);
}

void TfmQuest::DelAnsType()
{
    if (m_typeChanged && dstQuest->active() && !dstQuest->isEmpty()) {
        const bank::QuestKey key = keyOf(*dstQuest);
        m_deleteAnswers->setParam(QStringLiteral("SysQuestCode"), key.sysQuestCode);
        m_deleteAnswers->setParam(QStringLiteral("SysQuestLevel"), key.sysQuestLevel);
        try {
            m_deleteAnswers->execute();
            dm->IBTransaction5->commitRetaining();
        } catch (...) {
            dm->IBTransaction5->rollbackRetaining();
            m_typeChanged = false;
            throw;
        }
        reopenAnswers();
    }
    m_typeChanged = false;
}

void TfmQuest::reopenAnswers()
{
    for (data::DataSet* ds : {dstAnsStatement, dstAnsAssociative, dstAnswer}) {
        ds->close();
        ds->open();
    }
}

// --- answers

QList<int> TfmQuest::storedAnsCodes()
{
    QList<int> codes;
    for (const auto& [code, correct] : storedAnswers())
        codes << code;
    return codes;
}

QList<std::pair<int, int>> TfmQuest::storedAnswers()
{
    data::DataSet list;
    list.setDatabase(dm->DB_BTZ);
    list.setTransaction(dm->IBTransaction5);
    list.setSelectSql(QStringLiteral("select AnsCode, Correct") + AnswerOfItem +
                      QStringLiteral(" order by AnsCode"));
    const bank::QuestKey key = keyOf(*dstQuest);
    list.setParam(QStringLiteral("SysQuestCode"), key.sysQuestCode);
    list.setParam(QStringLiteral("SysQuestLevel"), key.sysQuestLevel);
    list.open();
    QList<std::pair<int, int>> rows;
    for (int row = 0; row < list.recordCount(); ++row)
        rows << std::pair{list.valueAt(row, 0).toInt(), list.valueAt(row, 1).toInt()};
    list.close();
    return rows;
}

void TfmQuest::dstAnswerAfterInsert(data::DataSetBase& DataSet)
{
    const int rowsBefore = DataSet.recordCount() - 1;
    const bank::QuestKey key = keyOf(*dstQuest);
    DataSet.fieldByName(QStringLiteral("SYSQUESTCODE")).setAsInteger(key.sysQuestCode);
    DataSet.fieldByName(QStringLiteral("SYSQUESTLEVEL")).setAsInteger(key.sysQuestLevel);
    DataSet.fieldByName(QStringLiteral("ANSCODE"))
        .setAsInteger(bank::newAnsCode(rowsBefore, storedAnsCodes()));
    DataSet.fieldByName(QStringLiteral("CORRECT")).setAsInteger(0);
    if (m_currentType == qtMatching)
        DataSet.fieldByName(QStringLiteral("ANSTYPE"))
            .setAsInteger(&DataSet == dstAnsStatement ? bank::StatementSide
                                                      : bank::AssociationSide);
}

void TfmQuest::dstAnswerBeforePost(data::DataSetBase& DataSet)
{
    if (!m_ansNumberEdited)
        return;
    data::Field& code = DataSet.fieldByName(QStringLiteral("ANSCODE"));
    const int typed = code.asInteger();
    const int* own = m_storedAnsCode ? &*m_storedAnsCode : nullptr;
    const bank::AnsCodeChoice choice = bank::chooseAnsCode(typed, own, storedAnsCodes());
    if (choice.collided)
        dlg::message(QStringLiteral("Внимание"), bank::ansCodeTakenMessage(typed),
                     dlg::Icon::Information, dlg::Buttons::Ok, this);
    code.setAsInteger(choice.ansCode);
    m_ansNumberEdited = false;
}

void TfmQuest::dstAnswerAfterPost(data::DataSetBase& DataSet)
{
    try {
        data::applyAndCommit(DataSet);
    } catch (const std::exception& e) {
        dlg::message(QStringLiteral("Ошибка"), QString::fromUtf8(e.what()), dlg::Icon::Error,
                     dlg::Buttons::Ok, this);
        return;
    }
    if (m_currentType != qtChoice || DataSet.isEmpty() || belowCurLevel())
        return;
    int count = 0;
    int sum = 0;
    for (const auto& [code, correct] : storedAnswers()) {
        ++count;
        sum += correct;
    }
    const QString warning = bank::choiceAnswersWarning(m_currentType, count, sum);
    if (!warning.isEmpty())
        dlg::message(bank::ChoiceWarningCaption, warning, dlg::Icon::Information, dlg::Buttons::Ok,
                     this);
}

void TfmQuest::dstAnswerAfterCancel(data::DataSetBase& DataSet)
{
    data::cancelAndRollback(DataSet);
    m_ansNumberEdited = false;
}

void TfmQuest::dstAnswerBeforeDelete(data::DataSetBase& DataSet)
{
    m_answerDeleteConfirmed =
        dlg::message(QStringLiteral("Внимание!"),
                     QStringLiteral("Удалить\r\n\"") +
                         DataSet.fieldByName(QStringLiteral("ANSTEXT")).asString() +
                         QStringLiteral("\"?"),
                     dlg::Icon::Question, dlg::Buttons::YesNo, this) == dlg::Answer::Yes;
}

void TfmQuest::dstAnswerAfterDelete(data::DataSetBase& DataSet)
{
    const data::Bookmark mark = DataSet.bookmark();
    if (m_answerDeleteConfirmed) {
        try {
            data::applyAndCommit(DataSet);
        } catch (const std::exception& e) {
            dlg::message(QStringLiteral("Ошибка"), QString::fromUtf8(e.what()), dlg::Icon::Error,
                         dlg::Buttons::Ok, this);
        }
    } else {
        data::cancelAndRollback(DataSet);
    }
    if (!mark.isNull() && DataSet.bookmarkValid(mark))
        DataSet.gotoBookmark(mark);
}

void TfmQuest::dsAnswerDataChange(data::DataSetBase* DataSet)
{
    if (DataSet && !DataSet->isEditing())
        for (DBGrid* g : answerGrids())
            g->setEditing(false);
}

void TfmQuest::answerGridEntered(DBGrid* entered)
{
    // An unfinished row of the other side is dropped.
    data::DataSet* other = entered == ui->ehAnsStatement ? dstAnsAssociative : dstAnsStatement;
    if (other->isEditing())
        other->cancel();
}

void TfmQuest::navNumberBeforeAction(DBNavigator::Button button, bool&)
{
    if (button != DBNavigator::Button::Edit)
        return;
    ui->edAnsNumber->setReadOnly(false);
    ui->edPrec->setReadOnly(false);
    ui->edAnsNumber->setFocus();
}

void TfmQuest::navNumberClick(DBNavigator::Button button)
{
    if (button == DBNavigator::Button::Post || button == DBNavigator::Button::Cancel ||
        button == DBNavigator::Button::Refresh) {
        ui->edAnsNumber->setReadOnly(true);
        ui->edPrec->setReadOnly(true);
    }
}
