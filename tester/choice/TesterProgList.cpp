#include "TesterProgList.h"
#include "ui_ProgList.h"

TTesterProgList::TTesterProgList(QWidget* owner)
    : TfmProgList(owner, TfmProgList::pickerStatements())
{
    setWindowTitle(QStringLiteral("Справочник программ обучения"));
    setEditable(false);
    ui->bSelect->setToolTip(QStringLiteral("Выбрать текущую тему"));
}
