/*
 * Shows one stored protocol read-only: a header bound to the Protocol row, then either the
 * question list with one answer grid per question type, or the examining board's text. The
 * protocol dataset is the master of the question dataset. Each answer, theme and document dataset
 * is created with dsPQuest as its master, and its query filters by the current question's keys.
 * The constructor creates the datasets, lays out the grids and binds the controls. FormCreate
 * opens the datasets and reads the protocol's flags, a non-spontaneous show picks the panels, and
 * closing the form closes every dataset. Printing hands the host's protocol code to
 * ProtocolReportBuilder.
 */
#include "ProtView.h"
#include "ui_ProtView.h"

#include "CurrentItemViews.h"
#include "DBEdit.h"
#include "DBGrid.h"
#include "DBMemo.h"
#include "DBNumberEdit.h"
#include "DataSet.h"
#include "DataSource.h"
#include "DisplayFormat.h"
#include "Host.h"
#include "ListColumns.h"
#include "MatchingSide.h"
#include "ProtPrint.h"
#include "QuestionOutcome.h"
#include "QuestionType.h"
#include "QuestionTypeView.h"
#include "ScoringType.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>

// The form instance that executeForm is handed, as in the header's example; QPointer turns null
// once the form is deleted.
QPointer<TfmProtView> fmProtView;

namespace {

// Result colours: marks 5, 4, 3 and 2 get lime, yellow, orange and red in edMarkChange, and lime
// and red also mark right and wrong answers in the grids and the sequence box.
const QColor Lime(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QColor Orange(255, 128, 0);
const QColor Red(255, 0, 0);
// The light grey of the result's label beside a points result.
const QColor ActiveBorder(180, 180, 180);

// The ProtCode of this query and of PQuestSql is set before each opening from the host's
// CurProtCode, in createDataSets.
const QString ProtViewSql = QStringLiteral("select * from Protocol where ProtCode= :ProtCode");
const QString PQuestSql =
    QStringLiteral("select * from ProtQuest where ProtCode=:ProtCode ORDER BY SysQuestCode");
// Only the answers the examinee selected (flSelAns = 1) of the current question: the choice grid
// reads these.
const QString PAnswerSql = QStringLiteral(
    "select * from ProtAns where ProtCode= :ProtCode AND flSelAns= 1 AND "
    "SysQuestCode= :SysQuestCode AND SysQuestLevel= :SysQuestLevel ORDER BY AnsCode");
// Every answer of the current question, selected or not, in AnsCode order: the sequence grid, the
// numeric panels and the all-answers grids read it.
const QString PAnsSequenceSql = QStringLiteral(
    "select * from ProtAns where ProtCode= :ProtCode AND SysQuestCode= :SysQuestCode AND "
    "SysQuestLevel= :SysQuestLevel ORDER BY AnsCode");
// AnsType 1 rows are the statement side of a matching, and the next query's AnsType 2 rows are the
// association side.
const QString PAnsStatementSql = QStringLiteral(
    "select * from ProtAns where ProtCode= :ProtCode AND SysQuestCode= :SysQuestCode AND "
    "SysQuestLevel= :SysQuestLevel AND AnsType = 1 ORDER BY AnsCode");
const QString PAnsAssociativeSql = QStringLiteral(
    "select * from ProtAns where ProtCode= :ProtCode AND SysQuestCode= :SysQuestCode AND "
    "SysQuestLevel= :SysQuestLevel AND AnsType = 2 ORDER BY AnsCode");
// The theme and document of the current question, each looked up by its code and level together
// with the protocol.
const QString PTemaSql = QStringLiteral("select * from ProtTema where ProtCode= :ProtCode AND "
                                        "TemaCode= :TemaCode AND TemaLevel= :TemaLevel");
const QString PDocSql =
    QStringLiteral("select * from ProtDoc where ProtCode= :ProtCode AND TemaCode= :TemaCode AND "
                   "TemaLevel= :TemaLevel AND DocCode= :DocCode AND DocLevel= :DocLevel");

// Base is what edits and memos fill with and Window what labels and panels fill with, so one call
// colours either kind. Autofill is needed because a label or panel otherwise draws no background
// of its own.
void paint(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The calculated field of dstProtView that edTestType shows (named in the .ui file).
const QString ScoringNameField = QStringLiteral("TESTTYPENAME");

// "Верно?": 0 and 1 as words on red and lime, centred.
void correctnessCell(DBGridCellParams& cell)
{
    // A null or non-numeric value, and any number other than 0 and 1, leaves the cell as the grid
    // draws it; only 0 and 1 get a word, a colour and centring.
    if (cell.value.isNull())
        return;
    bool isNumber = false;
    const int value = cell.value.toInt(&isNumber);
    if (!isNumber)
        return;
    if (value == 0) {
        cell.text = QStringLiteral("Неверно");
        cell.background = Red;
    } else if (value == 1) {
        cell.text = QStringLiteral("Верно");
        cell.background = Lime;
    } else {
        return;
    }
    cell.alignment = Qt::AlignCenter;
}

// "Введено": a number below 0 means the examinee entered none.
void enteredNumberCell(DBGridCellParams& cell)
{
    // For example -1 shows an empty cell while 0 and above keep their text; a non-numeric value
    // converts to 0 and so keeps its text too.
    if (!cell.value.isNull() && cell.value.toInt() < 0)
        cell.text.clear();
}

} // namespace

// The order of steps matters. The .ui widgets must exist before any is hidden or painted, and the
// datasets before the grids and bindings that take their sources. The dataChanged connections must
// come after createDataSets, because dsPQuest, dsPTema and dsPDoc are null until then.
TfmProtView::TfmProtView(QWidget* owner, ProtViewMode mode)
    : TBaseForm(owner), ShowQuestAns(mode == ProtViewMode::QuestionsAndAnswers),
      ui(std::make_unique<Ui::TfmProtView>())
{
    ui->setupUi(this);
    ui->pnlAllAnswer->hide();
    ui->pb->hide();
    ui->bLib->hide();
    ui->bPicture->hide();
    // The test's time and name fields and their labels are never shown in this view.
    for (QWidget* hidden :
         {static_cast<QWidget*>(ui->edTestTime), static_cast<QWidget*>(ui->lbTestTime),
          static_cast<QWidget*>(ui->edTestName), static_cast<QWidget*>(ui->lbTestName)})
        hidden->hide();
    // Yellow until edMarkChange colours the result from the mark's text.
    paint(ui->edMark, Yellow);
    // The question list keeps its height; the answers take what the window gains or loses.
    ui->Splitter2->setStretchFactor(0, 0);
    ui->Splitter2->setStretchFactor(1, 1);
    keepSplitter(2, ui->Splitter2, 0);

    createDataSets();
    setupGrids();
    bindFields();

    connect(ui->bExit, &QPushButton::clicked, this, [this] { bExitClick(); });
    connect(ui->bPrint, &QPushButton::clicked, this, [this] { bPrintClick(); });
    connect(ui->bLib, &QPushButton::clicked, this, [this] { bLibClick(); });
    connect(ui->bPicture, &QPushButton::clicked, this, [this] { bPictureClick(); });
    connect(ui->cbAllAnsQuest, &QCheckBox::toggled, this, [this] { cbAllAnsQuestClick(); });
    connect(ui->edMark, &QLineEdit::textChanged, this, [this] { edMarkChange(); });
    // A change in the question row, its theme or its document re-evaluates whether the help and
    // picture buttons are enabled.
    for (data::DataSource* source : {dsPQuest, dsPTema, dsPDoc})
        connect(source, &data::DataSource::dataChanged, this, [this] { dsPQuestDataChange(); });

    finishCreate();
}

TfmProtView::~TfmProtView() = default;

void TfmProtView::createDataSets()
{
    using listcols::sourceOf;
    using listcols::viewDataSet;
    Host* h = host();
    // Without a host both halves of the connection are null, and the datasets are still created.
    const listcols::Connection protocols{h ? h->DB_Prot() : nullptr,
                                         h ? h->transaction(TransactionKind::Protocols) : nullptr};
    // Each dataset is created before the one that takes its source as master: protocol, then
    // questions, then the per-question details.
    dstProtView = viewDataSet(this, "dstProtView", ProtViewSql, protocols);
    dsProt = sourceOf(this, dstProtView, "dsProt");
    dstPQuest1 = viewDataSet(this, "dstPQuest1", PQuestSql, protocols, dsProt);
    dsPQuest = sourceOf(this, dstPQuest1, "dsPQuest");
    dstPAnswer = viewDataSet(this, "dstPAnswer", PAnswerSql, protocols, dsPQuest);
    dsPAnswer = sourceOf(this, dstPAnswer, "dsPAnswer");
    dstPAnsSequence = viewDataSet(this, "dstPAnsSequence", PAnsSequenceSql, protocols, dsPQuest);
    dsPAnsSequence = sourceOf(this, dstPAnsSequence, "dsPAnsSequence");
    dstPAnsStatement = viewDataSet(this, "dstPAnsStatement", PAnsStatementSql, protocols, dsPQuest);
    dsPAnsStatement = sourceOf(this, dstPAnsStatement, "dsPAnsStatement");
    dstPAnsAssociative =
        viewDataSet(this, "dstPAnsAssociative", PAnsAssociativeSql, protocols, dsPQuest);
    dsPAnsAssociative = sourceOf(this, dstPAnsAssociative, "dsPAnsAssociative");
    dstPTema = viewDataSet(this, "dstPTema", PTemaSql, protocols, dsPQuest);
    dsPTema = sourceOf(this, dstPTema, "dsPTema");
    dstPDoc = viewDataSet(this, "dstPDoc", PDocSql, protocols, dsPQuest);
    dsPDoc = sourceOf(this, dstPDoc, "dsPDoc");

    // The protocol and its questions are read for the protocol the host names at each opening.
    auto protCode = [](data::DataSetBase& ds) {
        if (Host* h = host())
            static_cast<data::DataSet&>(ds).setParam(QStringLiteral("ProtCode"),
                                                     h->selection().CurProtCode);
    };
    // Both datasets read CurProtCode at the moment they open, so they follow the host's selection
    // each time; without a host the parameter is left as it was.
    dstProtView->setBeforeOpen(protCode);
    dstPQuest1->setBeforeOpen(protCode);
    // Each move in the question list switches the answer page to the new question's type.
    dstPQuest1->setAfterScroll([this](data::DataSetBase&) { dstPQuest1AfterScroll(); });
    // Each move in the sequence answers refreshes the right/wrong box below them.
    dstPAnsSequence->setAfterScroll([this](data::DataSetBase&) { dstPAnsSequenceAfterScroll(); });

    // A 40-character text field that is not stored; on each calculation it takes scoringTypeName
    // of the row's TESTTYPE.
    dstProtView->addCalcField(ScoringNameField, data::FieldType::Text, 40);
    dstProtView->setOnCalcFields([this](data::DataSetBase&) {
        const int type = dstProtView->fieldByName(QStringLiteral("TESTTYPE")).asInteger();
        dstProtView->fieldByName(ScoringNameField).setAsString(scoringTypeName(type));
    });
}

void TfmProtView::setupGrids()
{
    using Col = DBGridColumn;

    using listcols::Part;
    using listcols::viewGrid;
    // Every grid shares its width among its columns: on a small screen the outcomes and the
    // counts stay in view, the texts giving way.
    DBGrid* quest = ui->ehQuest;
    viewGrid(quest, dsPQuest, Part::Footer | Part::Fit);
    quest->setRowLines(3);
    // The footer under the code column counts the questions.
    Col& code = quest->addColumn(QStringLiteral("SYSQUESTCODE"), QStringLiteral("Код"));
    code.setFooter(Col::Footer::Count);
    code.setWidth(60);
    quest->addColumn(QStringLiteral("SYSQUESTLEVEL"), QStringLiteral("Ур.")).setWidth(40);
    Col& text = quest->addColumn(QStringLiteral("QUESTTEXT"), QStringLiteral("Вопрос"));
    text.setWidth(450);
    // The question text cell carries its own help and picture buttons, wired to the same handlers
    // as bLib and bPicture, which are hidden in the constructor.
    listcols::addItemViewButtons(
        text, dstPQuest1, [this] { bLibClick(); }, [this] { bPictureClick(); });
    Col& outcome = quest->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Состояние"));
    // The field holds the stored number while the column shows a name. Pick list and key list pair
    // by index, so key "2" shows questionOutcomeName(2), "Неверный".
    QStringList outcomeNames, outcomeKeys;
    for (int value : {qoSkipped, qoRight, qoWrong, qoIncomplete}) {
        outcomeNames << questionOutcomeName(value);
        outcomeKeys << QString::number(value);
    }
    outcome.setPickList(outcomeNames);
    outcome.setKeyList(outcomeKeys);
    quest->addColumn(QStringLiteral("BALL"), QStringLiteral("Баллы")).setWidth(70);
    quest->addColumn(QStringLiteral("CORRANSCNT"), QStringLiteral("Ответов")).setWidth(70);
    quest->addColumn(QStringLiteral("SELANSCNT"), QStringLiteral("Выбрано")).setWidth(70);
    quest->addColumn(QStringLiteral("SELCORRANSCNT"), QStringLiteral("Верных")).setWidth(70);

    // The answers of the current question, one view per question type.
    viewGrid(ui->ehAnswer, dsPAnswer, Part::Footer | Part::Fit);
    ui->ehAnswer->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"))
        .setFooter(Col::Footer::Count);
    ui->ehAnswer->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(500);
    ui->ehAnswer->addColumn(QStringLiteral("FLSELCORRANS"), QStringLiteral("Верно?"))
        .setCellParamsHandler(correctnessCell);

    viewGrid(ui->ehAnsSequence, dsPAnsSequence, Part::Fit);
    ui->ehAnsSequence->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ в послед."));
    ui->ehAnsSequence->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(500);
    ui->ehAnsSequence->addColumn(QStringLiteral("ANSNUM"), QStringLiteral("Введено"))
        .setCellParamsHandler(enteredNumberCell);
    ui->ehAnsSequence->addColumn(QStringLiteral("FLSELCORRANS"), QStringLiteral("Верно?"))
        .setCellParamsHandler(correctnessCell);

    // The two sides of a matching share the width of the window: at 1024 pixels each side
    // shows all its columns.
    viewGrid(ui->ehAnsStatement, dsPAnsStatement, Part::Fit);
    ui->ehAnsStatement->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."))
        .setWidth(80);
    ui->ehAnsStatement->addColumn(QStringLiteral("ANSTEXT"), matchingSideName(msStatement))
        .setWidth(300);

    viewGrid(ui->ehAnsAssociative, dsPAnsAssociative, Part::Fit);
    ui->ehAnsAssociative->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."))
        .setWidth(80);
    ui->ehAnsAssociative->addColumn(QStringLiteral("ANSTEXT"), matchingSideName(msAssociation))
        .setWidth(220);
    DBGridColumn& entered =
        ui->ehAnsAssociative->addColumn(QStringLiteral("ANSNUM"), QStringLiteral("Введено"));
    entered.setCellParamsHandler(enteredNumberCell);
    entered.setWidth(70);
    DBGridColumn& right =
        ui->ehAnsAssociative->addColumn(QStringLiteral("FLSELCORRANS"), QStringLiteral("Верно?"));
    right.setCellParamsHandler(correctnessCell);
    right.setWidth(70);

    // All answers of the current question, shown in place of the header; what would tell the
    // right answers is hidden.
    viewGrid(ui->ehAllAnswer, dsPAnsSequence, Part::Fit);
    ui->ehAllAnswer->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"));
    ui->ehAllAnswer->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(500);
    ui->ehAllAnswer->addColumn(QStringLiteral("FLCORRANS"), QStringLiteral("Верно?"))
        .setVisible(false);

    // The position column is hidden here, so the answers appear in AnsCode order without their
    // numbers.
    viewGrid(ui->ehAllAnsSequence, dsPAnsSequence, Part::Fit);
    ui->ehAllAnsSequence->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ"))
        .setWidth(500);
    ui->ehAllAnsSequence->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ в послед."))
        .setVisible(false);

    viewGrid(ui->ehAllAnsStatement, dsPAnsStatement, Part::Fit);
    ui->ehAllAnsStatement->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"));
    ui->ehAllAnsStatement->addColumn(QStringLiteral("ANSTEXT"), matchingSideName(msStatement))
        .setWidth(300);
    ui->ehAllAnsStatement->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."))
        .setVisible(false);

    viewGrid(ui->ehAllAnsAssociative, dsPAnsAssociative, Part::Fit);
    ui->ehAllAnsAssociative->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"));
    ui->ehAllAnsAssociative->addColumn(QStringLiteral("ANSTEXT"), matchingSideName(msAssociation))
        .setWidth(300);
    ui->ehAllAnsAssociative->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."))
        .setVisible(false);
}

// The header and the numeric answer show their fields read-only; the controls name their
// fields in the form's .ui file: the theme, the document and the numbers of the current
// question, and the protocol everywhere else.
void TfmProtView::bindFields()
{
    bindDataControls(ui->edTemaName, dsPTema);
    bindDataControls(ui->meDocName, dsPDoc);
    bindDataControls(ui->pnlNumber, dsPAnsSequence);
    bindDataControls(ui->pnlAllAnsNumber, dsPAnsSequence);
    bindDataControls(this, dsProt);
}

void TfmProtView::FormCreate()
{
    // The datasets are opened in master order, and the protocol row must be open before its flags
    // are read below.
    FirstActivation = true;
    for (data::DataSet* ds : {dstProtView, dstPQuest1, dstPAnswer, dstPAnsSequence,
                              dstPAnsStatement, dstPAnsAssociative, dstPTema, dstPDoc})
        ds->open();

    // With no row for CurProtCode, neither ticket mode nor the next date is set, and no field of
    // the empty dataset is read.
    const bool hasProtocol = !dstProtView->isEmpty();
    if (Host* h = host())
        h->selection().QCardMode =
            hasProtocol && dstProtView->fieldByName(QStringLiteral("FLQCARDSET")).asInteger() == 1;
    ShowNextDateFlag =
        hasProtocol && dstProtView->fieldByName(QStringLiteral("SHOWNEXTDATE")).asInteger() == 1;
    ui->stNextDate->setVisible(ShowNextDateFlag);
    ui->edNextDate->setVisible(ShowNextDateFlag);
}

void TfmProtView::showEvent(QShowEvent* event)
{
    // Only a show the program asks for runs FormShow. A spontaneous one, such as restoring the
    // window from minimised, comes from the window system and leaves the panels as they are.
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
}

QList<DBGrid*> TfmProtView::sortedGrids() const
{
    // Only the question list is handed to the base form as a sorted grid.
    return {ui->ehQuest};
}

void TfmProtView::FormShow()
{
    // In examiner-text mode the question panel, the print button and the three options are hidden.
    // The help and picture buttons are refreshed only in question mode.
    ui->pnlQuestAns->setVisible(ShowQuestAns);
    ui->pnlExaminer->setVisible(!ShowQuestAns);
    for (QWidget* w :
         {static_cast<QWidget*>(ui->bPrint), static_cast<QWidget*>(ui->cbAllQuest),
          static_cast<QWidget*>(ui->cbAllAns), static_cast<QWidget*>(ui->cbAllAnsQuest)})
        w->setVisible(ShowQuestAns);
    if (ShowQuestAns)
        dsPQuestDataChange();
}

void TfmProtView::closeEvent(QCloseEvent* event)
{
    // The datasets are closed before the base class handles the close, which per the header frees
    // the form.
    closeDataSets();
    TBaseForm::closeEvent(event);
}

void TfmProtView::closeDataSets()
{
    for (data::DataSet* ds : {dstPAnsAssociative, dstPAnsStatement, dstPAnsSequence, dstPAnswer,
                              dstPQuest1, dstProtView, dstPTema, dstPDoc})
        ds->close();
}

void TfmProtView::bExitClick()
{
    close();
}

// The printed protocol of the protocol shown, in the preview.
void TfmProtView::bPrintClick()
{
    Host* h = host();
    // Without a host there is no database or protocol code to print from, so the click does
    // nothing.
    if (!h)
        return;
    ProtPrintOptions options;
    options.allQuestions = ui->cbAllQuest->isChecked();
    options.allAnswers = ui->cbAllAns->isChecked();
    options.showNextDate = ShowNextDateFlag;
    options.qcardMode = h->selection().QCardMode;

    // While the report is built the progress bar stands in place of the two options.
    auto building = [this](bool on) {
        ui->pb->setVisible(on);
        ui->cbAllQuest->setVisible(!on);
        ui->cbAllAns->setVisible(!on);
    };
    ui->pb->setValue(0);
    building(true);
    // The builder stays in scope until after showPreview, as ProtocolReportBuilder requires of
    // every preview of its report.
    ProtocolReportBuilder printer(h->DB_Prot(), h->transaction(TransactionKind::Protocols));
    // On any exception the options come back and the bar hides before the exception goes on to the
    // caller; on success the same happens before the preview.
    try {
        printer.build(h->selection().CurProtCode, options, [this](int position, int maximum) {
            // The builder first reports (0, QuestCnt) and then reports after each question, so the
            // maximum is set on every call. repaint draws the bar at once, without waiting for the
            // event loop.
            ui->pb->setMaximum(maximum);
            ui->pb->setValue(position);
            ui->pb->repaint();
        });
    } catch (...) {
        building(false);
        throw;
    }
    building(false);
    printer.report().showPreview(this);
}

void TfmProtView::dstPQuest1AfterScroll()
{
    const int type = currentQuestionType();
    QWidget* view = nullptr;
    // A type outside the four leaves the answer page and the caption as they were.
    switch (type) {
    case qtChoice:
        view = ui->ehAnswer;
        break;
    case qtSequence:
        view = ui->ehAnsSequence;
        break;
    case qtMatching:
        view = ui->pnlEquivalent;
        break;
    case qtNumeric:
        view = ui->pnlNumber;
        break;
    default:
        break;
    }
    if (view) {
        ui->pcAnswer->setCurrentWidget(view);
        ui->lbTZ->setText(questionTypeName(type));
    }
    // The all-answers panel follows the question only while it is shown; cbAllAnsQuestClick brings
    // it up to date when it appears.
    if (!ui->pnlAllAnswer->isHidden())
        SetViewAns();
}

// The type of the current question as it is read; choice without a question.
int TfmProtView::currentQuestionType() const
{
    // A closed or empty list reads as stored 0, which readQuestionType turns into qtChoice.
    if (!dstPQuest1->active() || dstPQuest1->isEmpty())
        return readQuestionType(0);
    return readQuestionType(dstPQuest1->fieldByName(QStringLiteral("QUESTTYPE")).asInteger());
}

void TfmProtView::SetViewAns()
{
    // Each view is shown only for its own type; a stored value outside the four types changes none
    // of them.
    showQuestionTypeView({ui->ehAllAnswer, ui->ehAllAnsSequence, ui->pnlAllAnsEquivalent,
                          ui->pnlAllAnsNumber, ui->lbAllAnsTZ},
                         currentQuestionType());
}

void TfmProtView::cbAllAnsQuestClick()
{
    const bool all = ui->cbAllAnsQuest->isChecked();
    // The all-answers panel takes the place of the test parameters panel, and the parameters
    // return when it is unchecked.
    ui->pnlAllAnswer->setVisible(all);
    if (all) {
        ui->pnlParamTest->hide();
        SetViewAns();
    } else {
        ui->pnlParamTest->show();
    }
}

void TfmProtView::dstPAnsSequenceAfterScroll()
{
    // A closed or empty list shows "Неверно" on red, as does any FLSELCORRANS other than 1.
    const bool right =
        dstPAnsSequence->active() && !dstPAnsSequence->isEmpty() &&
        dstPAnsSequence->fieldByName(QStringLiteral("FLSELCORRANS")).asInteger() == 1;
    ui->meSelCorrAns->setPlainText(right ? QStringLiteral("Верно") : QStringLiteral("Неверно"));
    paint(ui->meSelCorrAns, right ? Lime : Red);
}

void TfmProtView::dsPQuestDataChange()
{
    // -1 stands for no row while the question list is closed.
    const int row = dstPQuest1->active() ? dstPQuest1->currentRow() : -1;
    ui->bLib->setEnabled(listcols::currentRowHas(dstPQuest1, row, QStringLiteral("HELPFILE")));
    ui->bPicture->setEnabled(listcols::currentRowHas(dstPQuest1, row, QStringLiteral("PICTFILE")));
}

void TfmProtView::edMarkChange()
{
    const QString text = ui->edMark->text();
    // Text over 8 characters counts as a points result and is rewritten from MARK with two
    // decimals: 7.333333333 becomes "7.33". setText fires this handler again, and the
    // four-character text then matches no mark below, so the neutral colours stay.
    if (text.length() > 8) {
        // A points result with many decimals: two decimals on neutral colours.
        const QString shortened =
            dbformat::fixedNumber(dstProtView->fieldByName(QStringLiteral("MARK")).asFloat(), 2);
        // Setting only on a difference means a re-entry with text that is already two-decimal and
        // still over 8 characters, as 123456.78, sets nothing more.
        if (shortened != text)
            ui->edMark->setText(shortened);
        paint(ui->edMark, QApplication::palette().color(QPalette::Button));
        paint(ui->lbMark, ActiveBorder);
        return;
    }
    // Only the texts 5, 4, 3 and 2 colour the mark and its label; any other short text keeps
    // whatever colours they already have.
    QColor colour;
    if (text == QLatin1String("5"))
        colour = Lime;
    else if (text == QLatin1String("4"))
        colour = Yellow;
    else if (text == QLatin1String("3"))
        colour = Orange;
    else if (text == QLatin1String("2"))
        colour = Red;
    if (colour.isValid()) {
        paint(ui->edMark, colour);
        paint(ui->lbMark, colour);
    }
}

void TfmProtView::bLibClick()
{
    showCurrentItemLibRef(this, dstPQuest1, true);
}

void TfmProtView::bPictureClick()
{
    showCurrentItemPicture(this, dstPQuest1);
}
