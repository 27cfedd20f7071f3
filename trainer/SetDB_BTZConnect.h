#pragma once

#include "SetDBConnect.h"

// Settings dialog of the question bank; the training program reads no access level, so a
// successful test only says "База данных подключена.".
class TfmSetDB_BTZConnect : public TSetDBConnect
{
    Q_OBJECT
public:
    explicit TfmSetDB_BTZConnect(QWidget* parent = nullptr)
        : TSetDBConnect(parent,
                        {DatabaseKind::QuestionBank, QStringLiteral("Путь к базе тестовых заданий"),
                         QStringLiteral("DB_BTZ"), QStringLiteral("RAZU_BTZ.FDB")})
    {
    }
};
