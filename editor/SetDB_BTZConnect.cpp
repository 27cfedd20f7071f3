/*
 * Configures the shared connection dialog for the question bank with its kind, caption and two
 * names.
 */
#include "SetDB_BTZConnect.h"

#include "dmMain.h"

TfmSetDB_BTZConnect::TfmSetDB_BTZConnect(QWidget* parent)
    : TSetDBConnect(parent,
                    {DatabaseKind::QuestionBank, QStringLiteral("Путь к базе тестовых заданий"),
                     QStringLiteral("DB_BTZ"), QStringLiteral("RAZU_BTZ.FDB")})
{
}

QString TfmSetDB_BTZConnect::successMessage() const
{
    // Shows CurLevel as it stands when the message is built.
    return QStringLiteral("База данных подключена.\r\nУровень доступа ") +
           QString::number(CurLevel);
}
