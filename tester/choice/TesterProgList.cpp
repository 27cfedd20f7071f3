#include "TesterProgList.h"
#include "ui_ProgList.h"

#include "DBGrid.h"

TTesterProgList::TTesterProgList(QWidget* owner)
    : TfmProgList(owner, TfmProgList::pickerStatements())
{
    setWindowTitle(QStringLiteral("Справочник программ обучения"));
    setEditable(false);
    grid()->setAllowedOperations({});
    ui->bSelect->setToolTip(QStringLiteral("Выбрать текущую тему"));
}
