/*
 * Appends CurLevel, as a decimal number, to the success text.
 */
#include "EditorSetDB_BTZConnect.h"

#include "dmMain.h"

QString TEditorSetDB_BTZConnect::successMessage() const
{
    return QStringLiteral("База данных подключена.\r\nУровень доступа ") +
           QString::number(CurLevel);
}
