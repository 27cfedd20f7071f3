/*
 * Binds the shared settings dialog to the protocol database, its DB_Prot INI section and the
 * proposed file RAZU_PROT.FDB.
 */
#pragma once

#include "SetDBConnect.h"

// Settings dialog of the protocol database.
class TfmSetDB_ProtConnect : public TSetDBConnect
{
    Q_OBJECT
public:
    explicit TfmSetDB_ProtConnect(QWidget* parent = nullptr)
        : TSetDBConnect(parent, {DatabaseKind::Protocols, QStringLiteral("Путь к базе протоколов"),
                                 QStringLiteral("DB_Prot"), QStringLiteral("RAZU_PROT.FDB")})
    {
    }
};
