/*
 * Builds the programme list as a read-only picker from the picker statements, with its own title
 * and select-button hint.
 */
#include "TesterProgList.h"

#include <QPushButton>

TTesterProgList::TTesterProgList(QWidget* owner)
    : TfmProgList(owner, TfmProgList::pickerStatements())
{
    setWindowTitle(QStringLiteral("Справочник программ обучения"));
    setEditable(false);
    selectButton()->setToolTip(QStringLiteral("Выбрать текущую тему"));
}
