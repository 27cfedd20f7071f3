/*
 * Lists the ticket sets of the current programme under the programme list, both built by
 * setupLists from QCardSetDef. The set-name column carries an ellipsis button that, like bEdit,
 * runs bEditClick, and a read-only QCNT column with a summed footer. bEditClick first calls
 * prepareTicketEditor, which stores a pending set row and copies its codes into CurQCardSetCode,
 * CurProgCode and CurProgLevel. It then opens TfmQCard and afterwards refreshes the set row, so
 * QCNT counts the tickets as they are now.
 */
#include "QCardSet.h"
#include "ui_QCardSet.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "ErrorBox.h"
#include "QCard.h"
#include "dmMain.h"

namespace {

// The programme query counts each programme's sets as qCnt, and the detail select is filtered by
// :ProgCode and :ProgLevel. The modify and remove statements find the row by :OLD_QCARDSETCODE,
// which the dataset binds to the key as it was read, so a row whose key was changed in the grid is
// still found. New keys come from GN_QCARDSET into QCARDSETCODE.
const ProgDetailDef QCardSetDef{
    .dataSetName = "dstQCardSet",
    .dataSourceName = "dsQCardSet",
    .progSelect = QStringLiteral(
        "Select p.ProgCode, p.ProgLevel, p.ProgNum, p.ProgName, (Select count(*) from QCARDSET "
        "qcs where qcs.ProgCode= p.ProgCode AND qcs.ProgLevel= p.ProgLevel) as qCnt from "
        "Programm p"),
    .countTitle = QStringLiteral("Комплектов"),
    .details =
        {
            .select = QStringLiteral(
                "Select qcs.QCardSetCode, qcs.QCardSetName,  qcs.progcode, qcs.proglevel, "
                "(Select Count(*) from QCard qc where qc.QCardSetCode= qcs.QCardSetCode) as "
                "qCnt from QCARDSET qcs where qcs.ProgCode= :ProgCode AND qcs.ProgLevel= "
                ":ProgLevel ORDER BY qcs.QCardSetCode"),
            .refresh = QStringLiteral(
                "Select qcs.QCardSetCode, qcs.QCardSetName,  qcs.progcode, qcs.proglevel, "
                "(Select Count(*) from QCard qc where qc.QCardSetCode= qcs.QCardSetCode) as "
                "qCnt from QCARDSET qcs where QCARDSETCODE = :QCARDSETCODE"),
            .insert = QStringLiteral(
                "insert into QCardSet (QCARDSETCODE, QCARDSETNAME,  PROGCODE,  PROGLEVEL) "
                "values (:QCARDSETCODE, :QCARDSETNAME,  :PROGCODE,  :PROGLEVEL)"),
            .modify = QStringLiteral(
                "update QCardSet set QCARDSETNAME = :QCARDSETNAME, PROGCODE = :PROGCODE, "
                "PROGLEVEL = :PROGLEVEL where QCARDSETCODE = :OLD_QCARDSETCODE"),
            .remove = QStringLiteral("delete from QCardSet where QCARDSETCODE = :OLD_QCARDSETCODE"),
        },
    .generator = QStringLiteral("GN_QCARDSET"),
    .keyField = QStringLiteral("QCARDSETCODE"),
    .nameField = QStringLiteral("QCARDSETNAME"),
    .deleteQuestion = QStringLiteral("Удалить комплект билетов"),
};

} // namespace

QPointer<TfmQCardSet> fmQCardSet;

TfmQCardSet::TfmQCardSet(QWidget* owner)
    : TProgDetailList(owner), ui(std::make_unique<Ui::TfmQCardSet>())
{
    ui->setupUi(this);
    dstQCardSet = setupLists(QCardSetDef, ui->ehProgList, ui->Splitter1, ui->ehQCardSet, ui->bExit);
    DBGridColumn& name =
        ui->ehQCardSet->addColumn(QStringLiteral("QCARDSETNAME"), QStringLiteral("Комплект"));
    name.setWidth(550);
    requireColumn(name);
    DBGridCellButton& open = name.addCellButton(
        DBGridCellButton::Style::Ellipsis, QStringLiteral("Просмотреть/Изменить комплект билетов"));
    // The button is live only on the grid's current row, and only while that row has a PROGCODE
    // field holding a non-null value. This way the editor opens only for the row that
    // prepareTicketEditor reads.
    open.enabledHandler = [this](int row) {
        const data::Field* prog = dstQCardSet->findField(QStringLiteral("PROGCODE"));
        return row == dstQCardSet->currentRow() && prog &&
               !dstQCardSet->isNullAt(row, prog->index());
    };
    // The clicked row is ignored because enabledHandler has already made it the current row, and
    // bEditClick works on the current row.
    open.clickHandler = [this](int) { bEditClick(); };
    connect(ui->bEdit, &QPushButton::clicked, this, &TfmQCardSet::bEditClick);
    DBGridColumn& count =
        ui->ehQCardSet->addColumn(QStringLiteral("QCNT"), QStringLiteral("Билетов"));
    count.setReadOnly(true);
    // The footer sums QCNT over the listed sets, which gives the tickets of all sets of the
    // current programme.
    count.setFooter(DBGridColumn::Footer::Sum);
    count.setWidth(80);
    finishCreate();
}

TfmQCardSet::~TfmQCardSet() = default;

int TfmQCardSet::Execute(QWidget* owner)
{
    return executeForm(fmQCardSet, owner);
}

void TfmQCardSet::bEditClick()
{
    // Nothing opens when the list is empty or a pending set row could not be stored.
    if (!prepareTicketEditor())
        return;
    TfmQCard::Execute(this, dsProg, dataSource());
    // The set's ticket count as it is now.
    try {
        // With a refresh statement set, DataSet::refresh re-reads only the current row by
        // QCARDSETCODE, so the grid keeps its position.
        dstQCardSet->refresh();
    } catch (const std::exception& e) {
        dlg::showError(e, this);
    }
}

bool TfmQCardSet::prepareTicketEditor()
{
    if (dstQCardSet->isEmpty())
        return false;
    // EditMode is read before the post, because posting ends the edit state.
    EditMode = dstQCardSet->isEditing();
    try {
        // post returns false on a silent refusal; a database error is shown, and in both cases the
        // editor stays closed.
        if (EditMode && !dstQCardSet->post())
            return false;
    } catch (const std::exception& e) {
        dlg::showError(e, this);
        return false;
    }
    // The codes are read after the post, from the row as it now stands in the dataset.
    CurQCardSetCode = dstQCardSet->fieldByName(QStringLiteral("QCARDSETCODE")).asInteger();
    CurProgCode = dstQCardSet->fieldByName(QStringLiteral("PROGCODE")).asInteger();
    CurProgLevel = dstQCardSet->fieldByName(QStringLiteral("PROGLEVEL")).asInteger();
    return true;
}
