/*
 * Binds the shared settings dialog to the personnel database, its DB_Pers INI section and the
 * proposed file RAZU_PERSON.FDB.
 */
#pragma once

#include "SetDBConnect.h"

// Settings dialog of the personnel database.
class TfmSetDB_PersConnect : public TSetDBConnect
{
    Q_OBJECT
public:
    explicit TfmSetDB_PersConnect(QWidget* parent = nullptr)
        : TSetDBConnect(parent, {DatabaseKind::Personnel, QStringLiteral("Путь к базе сотрудников"),
                                 QStringLiteral("DB_Pers"), QStringLiteral("RAZU_PERSON.FDB")})
    {
    }
};
