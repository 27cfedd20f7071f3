/*
 * Sets up the reference list of posts over the POST table. The dataset gets its statements, and
 * new codes come from the generator GN_POSTCODE. The grid setup receives the query that lists a
 * post's holders and the text shown for a post still in use.
 */
#include "PostList.h"
#include "ui_PostList.h"

#include "DataSet.h"
#include "Host.h"

namespace {

// modify and remove match on OLD_POSTCODE, so a record whose code was edited still finds its row.
const data::Statements PostStatements{
    .select = QStringLiteral("select * from POST ORDER BY PostCode"),
    .refresh = QStringLiteral(
        "Select POSTCODE, POSTNAME from POST where POSTCODE = :POSTCODE ORDER BY PostCode"),
    .insert = QStringLiteral("insert into POST (POSTNAME, POSTCODE) values (:POSTNAME, :POSTCODE)"),
    .modify = QStringLiteral("update POST set POSTNAME = :POSTNAME, POSTCODE = :POSTCODE where "
                             "POSTCODE = :OLD_POSTCODE"),
    .remove = QStringLiteral("delete from POST where POSTCODE = :OLD_POSTCODE"),
};
// %1 takes the post's code.
const QString PostUsers = QStringLiteral("Select Fio from Person where PostCode=%1");
const QString PostInUse =
    QStringLiteral("Нельзя удалить должность, пока в списке сотрудников есть такие работники:");

} // namespace

QPointer<TfmPostList> fmPostList;

TfmPostList::TfmPostList(QWidget* owner, const TRefListPolicy& policy)
    : TRefListBase(owner, policy), ui(std::make_unique<Ui::TfmPostList>())
{
    ui->setupUi(this);
    refDataSet("dstPost", "dsPost", PostStatements)
        ->setGenerator(QStringLiteral("GN_POSTCODE"), QStringLiteral("POSTCODE"));
    HostSelection& picks = host()->selection();
    // The chosen code and name are written through these pointers into the host's selection.
    setupRefGrid({QStringLiteral("POSTCODE"), QStringLiteral("POSTNAME"),
                  QStringLiteral("Должность"), PostUsers, PostInUse, &picks.CurPostCode,
                  &picks.CurPostName},
                 ui->ehPost, ui->bSelect, ui->bExit);
    finishCreate();
}

TfmPostList::~TfmPostList() = default;

int TfmPostList::Execute(QWidget* owner)
{
    // Goes through the global fmPostList, so the form is reached via that pointer.
    return executeForm(fmPostList, owner);
}
