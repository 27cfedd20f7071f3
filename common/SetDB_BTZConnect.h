#pragma once

#include "SetDBConnect.h"

// Settings dialog of the question bank. A successful test says "База данных подключена."; the
// content program, which reads an access level, has a variant that names it
// (editor/EditorSetDB_BTZConnect.h).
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
