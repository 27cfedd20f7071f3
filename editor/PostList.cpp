/*
 * Defines the post reference list as a TRefList with post-specific field names, SQL, refusal text
 * and pick globals, and gives it its designer layout. The global fmPostList holds the single
 * instance that Execute and the employee list's post button share.
 */
#include "PostList.h"
#include "ui_PostList.h"

#include "dmMain.h"

QPointer<TfmPostList> fmPostList;

namespace {
// Built fresh for each form, since TRefList keeps its own copy.
RefListDef postDef()
{
    RefListDef d;
    d.codeField = QStringLiteral("POSTCODE");
    d.nameField = QStringLiteral("POSTNAME");
    d.nameTitle = QStringLiteral("Должность");
    d.generator = QStringLiteral("GN_POSTCODE");
    d.selectSql = QStringLiteral("select * from POST ORDER BY PostCode");
    d.refreshSql = QStringLiteral("Select POSTCODE, POSTNAME from POST where POSTCODE = "
                                  ":POSTCODE ORDER BY PostCode");
    d.insertSql =
        QStringLiteral("insert into POST (POSTNAME, POSTCODE) values (:POSTNAME, :POSTCODE)");
    d.modifySql = QStringLiteral("update POST set POSTNAME = :POSTNAME, POSTCODE = :POSTCODE "
                                 "where POSTCODE = :OLD_POSTCODE");
    d.deleteSql = QStringLiteral("delete from POST where POSTCODE = :OLD_POSTCODE");
    // The code of the post being deleted is appended to this text to find employees that still use
    // it.
    d.usersSelect = QStringLiteral("Select Fio from Person where PostCode=");
    d.refusal =
        QStringLiteral("Нельзя удалить должность, пока в списке сотрудников есть такие работники:");
    // The employee list reads the chosen post from these two globals once picking ends.
    d.pickCode = &CurPostCode;
    d.pickName = &CurPostName;
    return d;
}
} // namespace

TfmPostList::TfmPostList(QWidget* owner)
    : TRefList(owner, postDef(), QStringLiteral("dstPost"), QStringLiteral("dsPost")),
      ui(std::make_unique<Ui::TfmPostList>())
{
    ui->setupUi(this);
    // bind() needs the widgets that setupUi() creates, and finishCreate() needs them bound.
    bind(ui->ehPost, ui->bSelect, ui->bExit);
    finishCreate();
}

TfmPostList::~TfmPostList()
{
    saveLayout();
}

int TfmPostList::Execute(QWidget* owner)
{
    if (!fmPostList)
        fmPostList = new TfmPostList(owner);
    return fmPostList->exec();
}
