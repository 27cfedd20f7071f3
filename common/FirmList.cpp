/*
 * Builds the firm and department reference list as a TRefListBase form over the FIRM table. The
 * constructor fills the generated UI, creates the cached dataset from FirmStatements with a code
 * generator, and hands setupRefGrid the key and name fields, a title, the employee query and the
 * in-use message. It also passes references to the host's CurFirmCode and CurFirmName, where a
 * pick is stored. Execute opens the form through the shared fmFirmList pointer.
 */
#include "FirmList.h"
#include "ui_FirmList.h"

#include "DataSet.h"
#include "Host.h"

namespace {

// Update and delete find the row by OLD_FIRMCODE, so a row whose FIRMCODE was edited is still
// matched by the code it had before.
const data::Statements FirmStatements{
    .select = QStringLiteral("select * from FIRM ORDER BY FirmCode"),
    .refresh = QStringLiteral(
        "Select FIRMCODE, FIRMNAME from FIRM where FIRMCODE = :FIRMCODE ORDER BY FirmCode"),
    .insert = QStringLiteral("insert into FIRM (FIRMCODE, FIRMNAME) values (:FIRMCODE, :FIRMNAME)"),
    .modify = QStringLiteral("update FIRM set FIRMCODE = :FIRMCODE, FIRMNAME = :FIRMNAME where "
                             "FIRMCODE = :OLD_FIRMCODE"),
    .remove = QStringLiteral("delete from FIRM where FIRMCODE = :OLD_FIRMCODE"),
};
// A query with a %1 placeholder, given to setupRefGrid together with FirmInUse.
const QString FirmUsers = QStringLiteral("Select Fio from Person where FirmCode=%1");
const QString FirmInUse =
    QStringLiteral("Нельзя удалить предприятие, пока в списке сотрудников есть его работники:");

} // namespace

QPointer<TfmFirmList> fmFirmList;

TfmFirmList::TfmFirmList(QWidget* owner, const TRefListPolicy& policy)
    : TRefListBase(owner, policy), ui(std::make_unique<Ui::TfmFirmList>())
{
    ui->setupUi(this);
    // New rows take FIRMCODE from the GN_FIRMCODE generator.
    refDataSet("dstFirm", "dsFirm", FirmStatements)
        ->setGenerator(QStringLiteral("GN_FIRMCODE"), QStringLiteral("FIRMCODE"));
    // The references stay bound to the host's storage for the whole life of the form.
    HostSelection& picks = host()->selection();
    setupRefGrid({QStringLiteral("FIRMCODE"), QStringLiteral("FIRMNAME"),
                  QStringLiteral("Предприятие (Подразделение)"), FirmUsers, FirmInUse,
                  &picks.CurFirmCode, &picks.CurFirmName},
                 ui->ehFirm, ui->bSelect, ui->bExit);
    // Called only after the dataset and grid are set up.
    finishCreate();
}

TfmFirmList::~TfmFirmList() = default;

int TfmFirmList::Execute(QWidget* owner)
{
    return executeForm(fmFirmList, owner);
}
