#include "TestType.h"
#include "ui_TestType.h"

#include "BaseFormUnit.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "EscapeKey.h"
#include "FbTransaction.h"
#include "FocusKeys.h"
#include "Host.h"
#include "ScoringType.h"

#include <QKeyEvent>

QPointer<TfmTestType> fmTestType;

namespace {

// Every regulation, in the order of its code; each write names all fifteen columns.
const data::Statements RegulationStatements{
    .select = QStringLiteral("select * from TESTOPT ORDER BY TestCode"),
    .refresh = QStringLiteral(
        "Select TESTCODE, TESTNAME, TESTTYPE, CORRECT, WRONG, MISSED, EX, GOOD, SATISF, "
        "TESTTIME, EXAMINER, KEEPQUEST, SHOWANSCNT, NEXTDATE, SHOWNEXTDATE from TESTOPT where "
        "TESTCODE = :TESTCODE"),
    .insert = QStringLiteral(
        "insert into TESTOPT (CORRECT, EX, EXAMINER, GOOD, KEEPQUEST, MISSED, NEXTDATE, "
        "SHOWNEXTDATE, SATISF, SHOWANSCNT, TESTCODE, TESTNAME, TESTTIME, TESTTYPE, WRONG) values "
        "(:CORRECT, :EX, :EXAMINER, :GOOD, :KEEPQUEST, :MISSED, :NEXTDATE, :SHOWNEXTDATE, "
        ":SATISF, :SHOWANSCNT, :TESTCODE, :TESTNAME, :TESTTIME, :TESTTYPE, :WRONG)"),
    .modify = QStringLiteral(
        "update TESTOPT set CORRECT = :CORRECT, EX = :EX, EXAMINER = :EXAMINER, GOOD = :GOOD, "
        "KEEPQUEST = :KEEPQUEST, MISSED = :MISSED, NEXTDATE = :NEXTDATE, SHOWNEXTDATE = "
        ":SHOWNEXTDATE, SATISF = :SATISF, SHOWANSCNT = :SHOWANSCNT, TESTCODE = :TESTCODE, "
        "TESTNAME = :TESTNAME, TESTTIME = :TESTTIME, TESTTYPE = :TESTTYPE, WRONG = :WRONG "
        "where TESTCODE = :OLD_TESTCODE"),
    .remove = QStringLiteral("delete from TESTOPT where TESTCODE = :OLD_TESTCODE"),
};

// What a new regulation starts with: scoring type 1, "Запретить возврат к предыдущему
// вопросу" and "Показывать количество правильных ответов" ticked, "Следующее тестирование"
// unticked.
void setNewRegulationDefaults(data::DataSetBase& regulation)
{
    regulation.fieldByName(QStringLiteral("KEEPQUEST")).setAsInteger(1);
    regulation.fieldByName(QStringLiteral("SHOWANSCNT")).setAsInteger(1);
    regulation.fieldByName(QStringLiteral("TESTTYPE")).setAsInteger(stMarks);
    regulation.fieldByName(QStringLiteral("SHOWNEXTDATE")).setAsInteger(0);
}

} // namespace

const data::Statements& regulationStatements()
{
    return RegulationStatements;
}

void setUpNewRegulations(data::DataSet& regulations)
{
    regulations.setGenerator(QStringLiteral("GN_TESTCODE"), QStringLiteral("TESTCODE"));
    regulations.setAfterInsert(setNewRegulationDefaults);
}

TfmTestType::TfmTestType(QWidget* owner, FormMode openMode)
    : FittedWindow(owner), OpenMode(openMode), ui(std::make_unique<Ui::TfmTestType>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    passCtrlTabOn(this);
    cancelEditsOnEscape(this); // Esc in the board leaves the editor open

    dstTestType = new data::DataSet(this);
    dstTestType->setObjectName(QStringLiteral("dstTestType"));
    dstTestType->setDatabase(host()->DB_BTZ());
    dstTestType->setTransaction(host()->transaction(TransactionKind::Regulations));
    dstTestType->setCachedUpdates(true);
    dstTestType->setStatements(regulationStatements());
    setUpNewRegulations(*dstTestType);
    dstTestType->setAfterOpen([this](data::DataSetBase& ds) { dstTestTypeAfterOpen(ds); });

    // Editing starts by itself only in the editing mode.
    dsTestType = new data::DataSource(dstTestType, this);
    dsTestType->setObjectName(QStringLiteral("dsTestType"));
    dsTestType->setAutoEdit(OpenMode == FormMode::Edit);

    // The fields are named in the form's .ui file. The points of types 2 and 3 share their
    // columns: a right answer is CORRECT in both, an inexact (type 2) or skipped (type 3)
    // answer is MISSED.
    bindDataControls(this, dsTestType);
    for (DBEdit* edit : {ui->edEx, ui->edGood, ui->edSatisf, ui->edCorrect, ui->edInexact,
                         ui->edCorrect1, ui->edWrong, ui->edMissed, ui->edNextDate, ui->edTestTime})
        edit->installEventFilter(this);

    connect(ui->rgTestType, &DBRadioGroup::changed, this, &TfmTestType::rgTestTypeChange);
    // One scoring box at a time; the grade scale until a type is shown.
    ui->gbType2->hide();
    ui->gbType3->hide();

    ui->bSave->setVisible(OpenMode == FormMode::Edit);
    connect(ui->bSave, &QPushButton::clicked, this, &TfmTestType::bSaveClick);
    connect(ui->bExit, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &QDialog::finished, this, &TfmTestType::FormClose);
}

TfmTestType::~TfmTestType() = default;

int TfmTestType::Execute(QWidget* owner, FormMode openMode)
{
    return executeForm(fmTestType, owner, openMode);
}

int TfmTestType::exec()
{
    if (!openRegulation()) {
        const int code = host()->selection().CurTestCode;
        dlg::message(dlg::NoticeCaption,
                     QStringLiteral("Регламент тестирования с кодом %1 не найден.").arg(code),
                     dlg::Icon::Information, dlg::Buttons::Ok, parentWidget());
        FormClose();
        delete this;
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// The regulation is read when the form is shown rather than when it is created: the opener
// posts its row after creating the form, and the form must show (and save) what it posted.
bool TfmTestType::openRegulation()
{
    m_found = false;
    dstTestType->open();
    rgTestTypeChange(ui->rgTestType->itemIndex()); // the box of the type read
    if (OpenMode == FormMode::Edit && dstTestType->isEmpty()) {
        dstTestType->edit(); // appends the first regulation, with the defaults
        return true;
    }
    // Never show, nor save, another regulation than the one asked for.
    if (!m_found)
        return false;
    if (OpenMode == FormMode::Edit)
        dstTestType->edit();
    return true;
}

void TfmTestType::dstTestTypeAfterOpen(data::DataSetBase& DataSet)
{
    m_found = DataSet.locate(QStringLiteral("TESTCODE"), host()->selection().CurTestCode);
}

void TfmTestType::showEvent(QShowEvent* event)
{
    FittedWindow::showEvent(event);
    FormActivate();
}

void TfmTestType::FormActivate()
{
    const bool enabled = OpenMode == FormMode::Edit;
    const QList<QWidget*> values{
        ui->rgTestType, ui->edEx,       ui->edGood,      ui->edSatisf,     ui->edCorrect,
        ui->edInexact,  ui->edCorrect1, ui->edWrong,     ui->edMissed,     ui->edNextDate,
        ui->edTestTime, ui->mExaminer,  ui->cbKeepQuest, ui->cbShowAnsCnt, ui->cbShowNextDate};
    for (QWidget* w : values)
        w->setEnabled(enabled);
}

void TfmTestType::rgTestTypeChange(int index)
{
    if (index < 0)
        return;
    ui->gbType1->setVisible(index == 0);
    ui->gbType2->setVisible(index == 1);
    ui->gbType3->setVisible(index == 2);
}

// Enter in an edit field moves to the next control instead of closing the form; a text that
// is not a number stays, with the field's message, until it is corrected.
bool TfmTestType::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (static_cast<DBEdit*>(watched)->commit())
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmTestType::bSaveClick()
{
    // Text still being typed is stored first, or refused with its message.
    if (auto* edit = qobject_cast<DBEdit*>(focusWidget()); edit && !edit->commit())
        return;
    if (dstTestType->isEditing()) {
        // A flag stored empty shows unticked: it is stored as it shows.
        for (const DBCheckBox* box : {ui->cbKeepQuest, ui->cbShowAnsCnt, ui->cbShowNextDate}) {
            data::Field& flag = dstTestType->fieldByName(box->dataField());
            if (flag.isNull())
                flag.setAsString(box->uncheckedValue());
        }
        if (!dstTestType->post())
            return;
    }
    try {
        data::applyAndCommit(*dstTestType);
    } catch (const std::exception& error) {
        // What was typed stays, to be saved again once the cause is gone, or left.
        dlg::showError(error, this, QStringLiteral("Регламент не сохранён."));
        return;
    }
    close();
}

void TfmTestType::FormClose()
{
    dstTestType->close(); // what was not saved is discarded
}
