/*
 * The employee list: a dataset over person joined with post and firm, shown in a grid whose firm
 * and post columns are read-only. Those columns carry cell buttons that open the firm and post
 * pickers. The picker's choice comes back through the host's selection globals and is written into
 * the row being edited as a code and a name. Only the person columns are written back. A delete
 * asks with the employee's name and then puts the cursor on the row before.
 */
#include "PersList.h"
#include "ui_PersList.h"

#include "DBGrid.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "FirmList.h"
#include "Host.h"
#include "PostList.h"

namespace {

// The names of the firm and post come from the join; only the codes are written.
const QString PersJoin =
    QStringLiteral("select * from post p right outer join person pp on (p.postcode = "
                   "pp.postcode) left outer join firm f on (pp.firmcode = f.firmcode) ");

// refresh re-reads one row through the same join, so the firm and post names come from the
// database after a post. modify and remove key on OLD_PERSCODE, the code before the edit.
const data::Statements PersStatements{
    .select = PersJoin + QStringLiteral("ORDER BY pp. PersCode"),
    .refresh = PersJoin + QStringLiteral("where pp.PERSCODE = :PERSCODE"),
    .insert = QStringLiteral("insert into PERSON (FIO, FIRMCODE, PERSCODE, POSTCODE) values "
                             "(:FIO, :FIRMCODE, :PERSCODE, :POSTCODE)"),
    .modify = QStringLiteral("update PERSON set FIO = :FIO, FIRMCODE = :FIRMCODE, PERSCODE = "
                             ":PERSCODE, POSTCODE = :POSTCODE where PERSCODE = :OLD_PERSCODE"),
    .remove = QStringLiteral("delete from PERSON where PERSCODE = :OLD_PERSCODE"),
};

} // namespace

// Being a QPointer, it becomes null when the form is destroyed.
QPointer<TfmPersList> fmPersList;

TfmPersList::TfmPersList(QWidget* owner, const TRefListPolicy& pickers)
    : TListForm(owner), ui(std::make_unique<Ui::TfmPersList>()), m_pickers(pickers)
{
    ui->setupUi(this);
    dstPers = listDataSet("dstPers", "dsPers", host()->DB_Person(),
                          host()->transaction(TransactionKind::Personnel), PersStatements);
    dstPers->setGenerator(QStringLiteral("GN_PERSCODE"), QStringLiteral("PERSCODE"));

    setupGrid(ui->ehPerson, ui->bSelect, ui->bExit);
    DBGrid* grid = ui->ehPerson;
    // The columns are added in the order of the Column enum (code 0, FIO 1, firm 2, post 3),
    // because column(ColFirm) and column(ColPost) look them up by that index.
    DBGridColumn& code = grid->addColumn(QStringLiteral("PERSCODE"), QStringLiteral("Код"));
    code.setReadOnly(true);
    code.setFooter(DBGridColumn::Footer::Count);
    code.setWidth(60);
    DBGridColumn& fio = grid->addColumn(QStringLiteral("FIO"), QStringLiteral("ФИО"));
    fio.setWidth(260);
    // A row without FIO is refused when posted.
    requireColumn(fio);
    DBGridColumn& firm = grid->addColumn(QStringLiteral("FIRMNAME"), QStringLiteral("Предприятие"));
    firm.setReadOnly(true);
    firm.setWidth(240);
    DBGridColumn& post = grid->addColumn(QStringLiteral("POSTNAME"), QStringLiteral("Должность"));
    post.setReadOnly(true);
    post.setWidth(200);
    grid->setFitColumns(true);
    addPickButtons();
    finishCreate();
}

TfmPersList::~TfmPersList() = default;

int TfmPersList::Execute(QWidget* owner)
{
    return executeForm(fmPersList, owner);
}

void TfmPersList::setEditable(bool on)
{
    TListForm::setEditable(on);
    // Turning editing off clears both columns' buttons; turning it on again adds them back.
    if (on)
        addPickButtons();
    else
        for (int c : {ColFirm, ColPost})
            ui->ehPerson->column(c).cellButtons().clear();
}

void TfmPersList::addPickButtons()
{
    DBGridColumn& firm = ui->ehPerson->column(ColFirm);
    // Both buttons are added and cleared together, so checking the firm column alone keeps a
    // repeated call from adding a second pair.
    if (!firm.cellButtons().isEmpty())
        return;
    DBGridCellButton& firmButton = firm.addCellButton();
    firmButton.enabledHandler = [this](int row) { return pickButtonEnabled(row); };
    firmButton.clickHandler = [this](int) { ehPersonColumns2CellButtons0MouseClick(); };
    DBGridCellButton& postButton = ui->ehPerson->column(ColPost).addCellButton();
    postButton.enabledHandler = [this](int row) { return pickButtonEnabled(row); };
    postButton.clickHandler = [this](int) { ehPersonColumns3CellButtons0MouseClick(); };
}

// The firm and post buttons act only in the row being edited or inserted.
bool TfmPersList::pickButtonEnabled(int row) const
{
    // Enabled only on the current row and only while it is in edit or insert.
    return dstPers->isEditing() && row == dstPers->currentRow();
}

void TfmPersList::ehPersonColumns2CellButtons0MouseClick()
{
    pickInto(true);
}

void TfmPersList::ehPersonColumns3CellButtons0MouseClick()
{
    pickInto(false);
}

// Picks the firm or the post of the row being edited: the picker opens on the row's code;
// only "Выбрать" on a row changes the row's code and name, any other way out leaves them as
// they were.
void TfmPersList::pickInto(bool firm)
{
    if (!dstPers->isEditing())
        return;
    HostSelection& picks = host()->selection();
    // A reference into the host's selection: the picker writes its choice there, and it is read
    // back below.
    int& code = firm ? picks.CurFirmCode : picks.CurPostCode;
    const QString prefix = firm ? QStringLiteral("FIRM") : QStringLiteral("POST");
    data::Field& codeField = dstPers->fieldByName(prefix + QStringLiteral("CODE"));
    const int before = codeField.asInteger();
    // Seeded with the row's own code so the picker opens on that row.
    code = before;
    // The picker opens on the code.
    const bool picked = firm ? pickFromForm(fmFirmList, this, m_pickers)
                             : pickFromForm(fmPostList, this, m_pickers);
    // For example, with a row on firm 5: picking 7 writes FIRMCODE 7 and FIRMNAME from
    // CurFirmName. Picking 5 with m_onlyChanges writes nothing. A code of 0 or less is never
    // written.
    if (!picked || code <= 0 || (m_onlyChanges && code == before))
        return;
    codeField.setAsInteger(code);
    dstPers->fieldByName(prefix + QStringLiteral("NAME"))
        .setAsString(firm ? picks.CurFirmName : picks.CurPostName);
}

bool TfmPersList::confirmDelete(data::DataSetBase& DataSet)
{
    // Names the employee by FIO; declining returns false, which brings the row back.
    return dlg::ask(dlg::WarningCaption,
                    QStringLiteral("Удалить \"") +
                        DataSet.fieldByName(QStringLiteral("FIO")).asString() +
                        QStringLiteral("\"?"),
                    dlg::Icon::Question, this);
}

void TfmPersList::deleteFinished(bool done, int row)
{
    // Back to the row before the deleted one (the first row when there is none).
    if (done)
        dstPers->setRecNo(std::max(row - 1, 1));
}
