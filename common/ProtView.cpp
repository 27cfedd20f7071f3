#include "ProtView.h"
#include "ui_ProtView.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "DBMemo.h"
#include "DBNumberEdit.h"
#include "DataSet.h"
#include "DataSource.h"
#include "DisplayFormat.h"
#include "Host.h"
#include "OpenLibRef.h"
#include "ProtPrint.h"
#include "QuestPicture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QStyle>

QPointer<TfmProtView> fmProtView;

namespace {

const QColor Lime(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QColor Orange(255, 128, 0);
const QColor Red(255, 0, 0);
// The colour of a window's active border on the classic desktop.
const QColor ActiveBorder(180, 180, 180);

const QString ChoiceName = QStringLiteral("Множественный выбор");
const QString SequenceName = QStringLiteral("Восстановление последовательности");
const QString MatchingName = QStringLiteral("Установление соответствия");
const QString NumericName = QStringLiteral("Ввод числового ответа");

const char* const ProtViewSql = "select * from Protocol where ProtCode= :ProtCode";
const char* const PQuestSql =
    "select * from ProtQuest where ProtCode=:ProtCode ORDER BY SysQuestCode";
const char* const PAnswerSql =
    "select * from ProtAns where ProtCode= :ProtCode AND flSelAns= 1 AND "
    "SysQuestCode= :SysQuestCode AND SysQuestLevel= :SysQuestLevel ORDER BY AnsCode";
const char* const PAnsSequenceSql =
    "select * from ProtAns where ProtCode= :ProtCode AND SysQuestCode= :SysQuestCode AND "
    "SysQuestLevel= :SysQuestLevel ORDER BY AnsCode";
const char* const PAnsStatementSql =
    "select * from ProtAns where ProtCode= :ProtCode AND SysQuestCode= :SysQuestCode AND "
    "SysQuestLevel= :SysQuestLevel AND AnsType = 1 ORDER BY AnsCode";
const char* const PAnsAssociativeSql =
    "select * from ProtAns where ProtCode= :ProtCode AND SysQuestCode= :SysQuestCode AND "
    "SysQuestLevel= :SysQuestLevel AND AnsType = 2 ORDER BY AnsCode";
const char* const PTemaSql = "select * from ProtTema where ProtCode= :ProtCode AND "
                             "TemaCode= :TemaCode AND TemaLevel= :TemaLevel";
const char* const PDocSql =
    "select * from ProtDoc where ProtCode= :ProtCode AND TemaCode= :TemaCode AND "
    "TemaLevel= :TemaLevel AND DocCode= :DocCode AND DocLevel= :DocLevel";

QString typeName(int type)
{
    switch (type) {
    case 1:
        return ChoiceName;
    case 2:
        return SequenceName;
    case 3:
        return MatchingName;
    case 4:
        return NumericName;
    default:
        return QString();
    }
}

void paint(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// TESTTYPE shown through its key list: the stored key and the name shown for it.
const QStringList ScoringKeys = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QStringList ScoringNames = {QStringLiteral("4-х балльная оценка"),
                                  QStringLiteral("Сумма баллов за правильные ответы"),
                                  QStringLiteral("Сумма баллов и штрафов")};
// The calculated field of dstProtView that edTestType shows.
const QString ScoringNameField = QStringLiteral("TESTTYPENAME");

// "Верно?": 0 and 1 as words on red and lime, centred.
void correctnessCell(DBGridCellParams& cell)
{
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
    if (!cell.value.isNull() && cell.value.toInt() < 0)
        cell.text.clear();
}

void makeViewGrid(DBGrid* grid, data::DataSource* source)
{
    grid->setDataSource(source);
    grid->setReadOnly(true);
    grid->setAllowedOperations({});
    grid->setMultiSelect(false);
}

} // namespace

TfmProtView::TfmProtView(QWidget* owner) : TBaseForm(owner), m_ui(new Ui::TfmProtView)
{
    m_ui->setupUi(this);
    m_ui->pnlAllAnswer->hide();
    m_ui->pb->hide();
    m_ui->bLib->hide();
    m_ui->bPicture->hide();
    for (QWidget* hidden :
         {static_cast<QWidget*>(m_ui->edTestTime), static_cast<QWidget*>(m_ui->lbTestTime),
          static_cast<QWidget*>(m_ui->edTestName), static_cast<QWidget*>(m_ui->lbTestName)})
        hidden->hide();
    paint(m_ui->edMark, Yellow);
    // The question list keeps its height; the answers take what the window gains or loses.
    m_ui->Splitter2->setStretchFactor(0, 0);
    m_ui->Splitter2->setStretchFactor(1, 1);
    keepSplitter(2, m_ui->Splitter2, 0);

    createDataSets();
    setupGrids();
    bindFields();

    connect(m_ui->bExit, &QPushButton::clicked, this, [this] { bExitClick(); });
    connect(m_ui->bPrint, &QPushButton::clicked, this, [this] { bPrintClick(); });
    connect(m_ui->bLib, &QPushButton::clicked, this, [this] { bLibClick(); });
    connect(m_ui->bPicture, &QPushButton::clicked, this, [this] { bPictureClick(); });
    connect(m_ui->cbAllAnsQuest, &QCheckBox::toggled, this, [this] { cbAllAnsQuestClick(); });
    connect(m_ui->edMark, &QLineEdit::textChanged, this, [this] { edMarkChange(); });
    for (data::DataSource* source : {dsPQuest, dsPTema, dsPDoc})
        connect(source, &data::DataSource::dataChanged, this, [this] { dsPQuestDataChange(); });

    finishCreate();
}

TfmProtView::~TfmProtView() = default;

void TfmProtView::createDataSets()
{
    Host* h = host();
    auto make = [this, h](const char* name, const char* sql, data::DataSource* master,
                          data::DataSource** source) {
        auto* ds = new data::DataSet(this);
        ds->setObjectName(QString::fromLatin1(name));
        ds->setSelectSql(QString::fromUtf8(sql));
        ds->setReadOnly(true);
        if (h) {
            ds->setDatabase(h->DB_Prot());
            ds->setTransaction(h->IBTransaction(4));
        }
        if (master)
            ds->setMasterSource(master);
        *source = new data::DataSource(ds, this);
        return ds;
    };
    dstProtView = make("dstProtView", ProtViewSql, nullptr, &dsProt);
    dstPQuest1 = make("dstPQuest1", PQuestSql, dsProt, &dsPQuest);
    dstPAnswer = make("dstPAnswer", PAnswerSql, dsPQuest, &dsPAnswer);
    dstPAnsSequence = make("dstPAnsSequence", PAnsSequenceSql, dsPQuest, &dsPAnsSequence);
    dstPAnsStatement = make("dstPAnsStatement", PAnsStatementSql, dsPQuest, &dsPAnsStatement);
    dstPAnsAssociative =
        make("dstPAnsAssociative", PAnsAssociativeSql, dsPQuest, &dsPAnsAssociative);
    dstPTema = make("dstPTema", PTemaSql, dsPQuest, &dsPTema);
    dstPDoc = make("dstPDoc", PDocSql, dsPQuest, &dsPDoc);

    // dstProtViewBeforeOpen, dstPQuest1BeforeOpen
    auto protCode = [](data::DataSetBase& ds) {
        if (Host* h = host())
            static_cast<data::DataSet&>(ds).setParam(QStringLiteral("ProtCode"),
                                                     h->selection().CurProtCode);
    };
    dstProtView->setBeforeOpen(protCode);
    dstPQuest1->setBeforeOpen(protCode);
    dstPQuest1->setAfterScroll([this](data::DataSetBase&) { dstPQuest1AfterScroll(); });
    dstPAnsSequence->setAfterScroll([this](data::DataSetBase&) { dstPAnsSequenceAfterScroll(); });

    dstProtView->addCalcField(ScoringNameField, data::FieldType::Text, 40);
    dstProtView->setOnCalcFields([this](data::DataSetBase&) {
        const int key =
            ScoringKeys.indexOf(dstProtView->fieldByName(QStringLiteral("TESTTYPE")).asString());
        dstProtView->fieldByName(ScoringNameField).setAsString(ScoringNames.value(key));
    });
}

void TfmProtView::setupGrids()
{
    Ui::TfmProtView& f = *m_ui;
    using Col = DBGridColumn;

    DBGrid* quest = f.ehQuest;
    makeViewGrid(quest, dsPQuest);
    quest->setRowLines(3);
    quest->setFooterVisible(true);
    Col& code = quest->addColumn(QStringLiteral("SYSQUESTCODE"), QStringLiteral("Код"));
    code.setFooter(Col::Footer::Count);
    code.setWidth(60);
    quest->addColumn(QStringLiteral("SYSQUESTLEVEL"), QStringLiteral("Ур.")).setWidth(40);
    Col& text = quest->addColumn(QStringLiteral("QUESTTEXT"), QStringLiteral("Вопрос"));
    text.setWidth(450);
    // ehQuestColumns1CellButtons0/1: active only in the current row, and only when the
    // question has a library reference / a picture.
    DBGridCellButton& doc =
        text.addCellButton(DBGridCellButton::Style::Glyph, QStringLiteral("Посмотреть документ"));
    doc.glyph = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    doc.enabledHandler = [this](int row) { return questionHas(row, QStringLiteral("HELPFILE")); };
    doc.clickHandler = [this](int) { bLibClick(); };
    DBGridCellButton& pict =
        text.addCellButton(DBGridCellButton::Style::Glyph, QStringLiteral("Посмотреть рисунок"));
    pict.glyph = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    pict.enabledHandler = [this](int row) { return questionHas(row, QStringLiteral("PICTFILE")); };
    pict.clickHandler = [this](int) { bPictureClick(); };
    Col& outcome = quest->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Состояние"));
    outcome.setPickList({QStringLiteral("Пропущен"), QStringLiteral("Верный"),
                         QStringLiteral("Неверный"), QStringLiteral("Неполный")});
    outcome.setKeyList(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    quest->addColumn(QStringLiteral("BALL"), QStringLiteral("Баллы")).setWidth(70);
    quest->addColumn(QStringLiteral("CORRANSCNT"), QStringLiteral("Ответов")).setWidth(70);
    quest->addColumn(QStringLiteral("SELANSCNT"), QStringLiteral("Выбрано")).setWidth(70);
    quest->addColumn(QStringLiteral("SELCORRANSCNT"), QStringLiteral("Верных")).setWidth(70);

    // The answers of the current question, one view per question type.
    makeViewGrid(f.ehAnswer, dsPAnswer);
    f.ehAnswer->setFooterVisible(true);
    f.ehAnswer->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"))
        .setFooter(Col::Footer::Count);
    f.ehAnswer->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(500);
    f.ehAnswer->addColumn(QStringLiteral("FLSELCORRANS"), QStringLiteral("Верно?"))
        .setCellParamsHandler(correctnessCell);

    makeViewGrid(f.ehAnsSequence, dsPAnsSequence);
    f.ehAnsSequence->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ в послед."));
    f.ehAnsSequence->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(500);
    f.ehAnsSequence->addColumn(QStringLiteral("ANSNUM"), QStringLiteral("Введено"))
        .setCellParamsHandler(enteredNumberCell);
    f.ehAnsSequence->addColumn(QStringLiteral("FLSELCORRANS"), QStringLiteral("Верно?"))
        .setCellParamsHandler(correctnessCell);

    // The two sides of a matching share the width of the window: at 1024 pixels each side
    // shows all its columns.
    makeViewGrid(f.ehAnsStatement, dsPAnsStatement);
    f.ehAnsStatement->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."))
        .setWidth(80);
    f.ehAnsStatement->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Утверждение"))
        .setWidth(300);

    makeViewGrid(f.ehAnsAssociative, dsPAnsAssociative);
    f.ehAnsAssociative->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."))
        .setWidth(80);
    f.ehAnsAssociative->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ассоциация"))
        .setWidth(220);
    DBGridColumn& entered =
        f.ehAnsAssociative->addColumn(QStringLiteral("ANSNUM"), QStringLiteral("Введено"));
    entered.setCellParamsHandler(enteredNumberCell);
    entered.setWidth(70);
    DBGridColumn& right =
        f.ehAnsAssociative->addColumn(QStringLiteral("FLSELCORRANS"), QStringLiteral("Верно?"));
    right.setCellParamsHandler(correctnessCell);
    right.setWidth(70);

    // All answers of the current question, shown in place of the header; what would tell the
    // right answers is hidden.
    makeViewGrid(f.ehAllAnswer, dsPAnsSequence);
    f.ehAllAnswer->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"));
    f.ehAllAnswer->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(500);
    f.ehAllAnswer->addColumn(QStringLiteral("FLCORRANS"), QStringLiteral("Верно?"))
        .setVisible(false);

    makeViewGrid(f.ehAllAnsSequence, dsPAnsSequence);
    f.ehAllAnsSequence->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ответ")).setWidth(500);
    f.ehAllAnsSequence->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ в послед."))
        .setVisible(false);

    makeViewGrid(f.ehAllAnsStatement, dsPAnsStatement);
    f.ehAllAnsStatement->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"));
    f.ehAllAnsStatement->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Утверждение"))
        .setWidth(300);
    f.ehAllAnsStatement->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."))
        .setVisible(false);

    makeViewGrid(f.ehAllAnsAssociative, dsPAnsAssociative);
    f.ehAllAnsAssociative->addColumn(QStringLiteral("ANSCODE"), QStringLiteral("№ п/п"));
    f.ehAllAnsAssociative->addColumn(QStringLiteral("ANSTEXT"), QStringLiteral("Ассоциация"))
        .setWidth(300);
    f.ehAllAnsAssociative->addColumn(QStringLiteral("CORRECT"), QStringLiteral("Код соотв."))
        .setVisible(false);
}

// The header and the numeric answer show their fields read-only through data-aware controls.
void TfmProtView::bindFields()
{
    Ui::TfmProtView& f = *m_ui;
    const auto bind = [](auto* control, data::DataSource* source, const QString& field) {
        control->setDataSource(source);
        control->setDataField(field);
        control->setReadOnly(true);
    };
    bind(f.edFIO, dsProt, QStringLiteral("FIO"));
    bind(f.edCurDate, dsProt, QStringLiteral("CURDATE"));
    bind(f.edFirmName, dsProt, QStringLiteral("FIRMNAME"));
    bind(f.edPostName, dsProt, QStringLiteral("POSTNAME"));
    bind(f.edProgName, dsProt, QStringLiteral("PROGNAME"));
    bind(f.edQCardName, dsProt, QStringLiteral("QCARDNAME"));
    bind(f.edMark, dsProt, QStringLiteral("MARK"));
    bind(f.edTestInterval, dsProt, QStringLiteral("TESTINTERVAL"));
    f.edTestInterval->setDisplayFormat(QStringLiteral("HHч. NNм. SSс."));
    bind(f.edNextDate, dsProt, QStringLiteral("NEXTDATE"));
    bind(f.edTestType, dsProt, ScoringNameField);
    bind(f.edTestTime, dsProt, QStringLiteral("TESTTIME"));
    bind(f.edTestName, dsProt, QStringLiteral("TESTNAME"));
    bind(f.meExaminer, dsProt, QStringLiteral("EXAMINER"));
    bind(f.edTemaName, dsPTema, QStringLiteral("TEMANAME"));
    bind(f.meDocName, dsPDoc, QStringLiteral("DOCNAME"));
    bind(f.edAnsNumEtalon, dsPAnsSequence, QStringLiteral("ANSNUMETALON"));
    bind(f.edAnsNumSet, dsPAnsSequence, QStringLiteral("ANSNUMSET"));
    bind(f.edAnsNumPrec, dsPAnsSequence, QStringLiteral("ANSNUMPREC"));
    bind(f.edAllAnsNumEtalon, dsPAnsSequence, QStringLiteral("ANSNUMETALON"));
    bind(f.edAllAnsNumPrec, dsPAnsSequence, QStringLiteral("ANSNUMPREC"));
}

void TfmProtView::FormCreate()
{
    m_firstActivation = true;
    for (data::DataSet* ds : {dstProtView, dstPQuest1, dstPAnswer, dstPAnsSequence,
                              dstPAnsStatement, dstPAnsAssociative, dstPTema, dstPDoc})
        ds->open();

    const bool hasProtocol = !dstProtView->isEmpty();
    if (Host* h = host())
        h->selection().QCardMode =
            hasProtocol && dstProtView->fieldByName(QStringLiteral("FLQCARDSET")).asInteger() == 1;
    ShowNextDateFlag =
        hasProtocol && dstProtView->fieldByName(QStringLiteral("SHOWNEXTDATE")).asInteger() == 1;
    m_ui->stNextDate->setVisible(ShowNextDateFlag);
    m_ui->edNextDate->setVisible(ShowNextDateFlag);
}

void TfmProtView::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    TBaseForm::showEvent(event);
    if (!event->spontaneous() && m_firstActivation) {
        m_firstActivation = false;
        m_ui->ehQuest->applySorting();
    }
}

void TfmProtView::FormShow()
{
    Ui::TfmProtView& f = *m_ui;
    f.pnlQuestAns->setVisible(ShowQuestAns);
    f.pnlExaminer->setVisible(!ShowQuestAns);
    for (QWidget* w : {static_cast<QWidget*>(f.bPrint), static_cast<QWidget*>(f.cbAllQuest),
                       static_cast<QWidget*>(f.cbAllAns), static_cast<QWidget*>(f.cbAllAnsQuest)})
        w->setVisible(ShowQuestAns);
    if (ShowQuestAns)
        dsPQuestDataChange();
}

void TfmProtView::closeEvent(QCloseEvent* event)
{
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
    if (!h)
        return;
    Ui::TfmProtView& f = *m_ui;
    ProtPrintOptions options;
    options.allQuestions = f.cbAllQuest->isChecked();
    options.allAnswers = f.cbAllAns->isChecked();
    options.showNextDate = ShowNextDateFlag;
    options.qcardMode = h->selection().QCardMode;

    // While the report is built the progress bar stands in place of the two options.
    auto building = [&f](bool on) {
        f.pb->setVisible(on);
        f.cbAllQuest->setVisible(!on);
        f.cbAllAns->setVisible(!on);
    };
    f.pb->setValue(0);
    building(true);
    ProtocolReportBuilder printer(h->DB_Prot(), h->IBTransaction(4));
    try {
        printer.build(h->selection().CurProtCode, options, [&f](int position, int maximum) {
            f.pb->setMaximum(maximum);
            f.pb->setValue(position);
            f.pb->repaint();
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
    Ui::TfmProtView& f = *m_ui;
    int raw = 0;
    if (dstPQuest1->active() && !dstPQuest1->isEmpty())
        raw = dstPQuest1->fieldByName(QStringLiteral("QUESTTYPE")).asInteger();
    QWidget* view = nullptr;
    switch (raw) {
    case 0:
    case 1:
        view = f.ehAnswer;
        break;
    case 2:
        view = f.ehAnsSequence;
        break;
    case 3:
        view = f.pnlEquivalent;
        break;
    case 4:
        view = f.pnlNumber;
        break;
    default:
        break;
    }
    if (view) {
        f.pcAnswer->setCurrentWidget(view);
        f.lbTZ->setText(typeName(raw == 0 ? 1 : raw));
    }
    if (!f.pnlAllAnswer->isHidden())
        SetViewAns();
}

void TfmProtView::SetViewAns()
{
    Ui::TfmProtView& f = *m_ui;
    int raw = 0;
    if (dstPQuest1->active() && !dstPQuest1->isEmpty())
        raw = dstPQuest1->fieldByName(QStringLiteral("QUESTTYPE")).asInteger();
    const int type = raw == 0 ? 1 : raw;
    if (type < 1 || type > 4)
        return;
    f.ehAllAnswer->setVisible(type == 1);
    f.ehAllAnsSequence->setVisible(type == 2);
    f.pnlAllAnsEquivalent->setVisible(type == 3);
    f.pnlAllAnsNumber->setVisible(type == 4);
    f.lbAllAnsTZ->setText(typeName(type));
}

void TfmProtView::cbAllAnsQuestClick()
{
    Ui::TfmProtView& f = *m_ui;
    const bool all = f.cbAllAnsQuest->isChecked();
    f.pnlAllAnswer->setVisible(all);
    if (all) {
        f.pnlParamTest->hide();
        SetViewAns();
    } else {
        f.pnlParamTest->show();
    }
}

void TfmProtView::dstPAnsSequenceAfterScroll()
{
    const bool right =
        dstPAnsSequence->active() && !dstPAnsSequence->isEmpty() &&
        dstPAnsSequence->fieldByName(QStringLiteral("FLSELCORRANS")).asInteger() == 1;
    m_ui->meSelCorrAns->setPlainText(right ? QStringLiteral("Верно") : QStringLiteral("Неверно"));
    paint(m_ui->meSelCorrAns, right ? Lime : Red);
}

bool TfmProtView::questionHas(int row, const QString& fieldName) const
{
    if (!dstPQuest1->active() || row < 0 || row != dstPQuest1->currentRow())
        return false;
    const data::Field* field = dstPQuest1->findField(fieldName);
    return field && !dstPQuest1->valueAt(row, field->index()).toString().isEmpty();
}

void TfmProtView::dsPQuestDataChange()
{
    const int row = dstPQuest1->active() ? dstPQuest1->currentRow() : -1;
    m_ui->bLib->setEnabled(questionHas(row, QStringLiteral("HELPFILE")));
    m_ui->bPicture->setEnabled(questionHas(row, QStringLiteral("PICTFILE")));
}

void TfmProtView::edMarkChange()
{
    Ui::TfmProtView& f = *m_ui;
    const QString text = f.edMark->text();
    if (text.length() > 8) {
        // A points result with many decimals: two decimals on neutral colours.
        const QString shortened =
            dbformat::fixedNumber(dstProtView->fieldByName(QStringLiteral("MARK")).asFloat(), 2);
        if (shortened != text)
            f.edMark->setText(shortened);
        paint(f.edMark, QApplication::palette().color(QPalette::Button));
        paint(f.lbMark, ActiveBorder);
        return;
    }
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
        paint(f.edMark, colour);
        paint(f.lbMark, colour);
    }
}

void TfmProtView::bLibClick()
{
    if (!dstPQuest1->active() || dstPQuest1->isEmpty())
        return;
    OpenLibRef(this, dstPQuest1->fieldByName(QStringLiteral("HELPFILE")).asString(), true);
}

void TfmProtView::bPictureClick()
{
    if (!dstPQuest1->active() || dstPQuest1->isEmpty())
        return;
    ShowQuestPicture(this, dstPQuest1->fieldByName(QStringLiteral("SYSQUESTCODE")).asInteger(),
                     dstPQuest1->fieldByName(QStringLiteral("SYSQUESTLEVEL")).asInteger(),
                     dstPQuest1->fieldByName(QStringLiteral("PICTFILE")).asString(),
                     dstPQuest1->fieldByName(QStringLiteral("PICTBODY")).asBytes());
}
