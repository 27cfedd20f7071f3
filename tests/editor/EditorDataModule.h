#pragma once

#include "FbDatabase.h"
#include "FreshDb.h"
#include "dmMain.h"

#include <QCoreApplication>
#include <memory>

// The content program's data module on a test database: made, installed as dm and connected
// to the question bank at path.
inline std::unique_ptr<Tdm> openEditorDataModule(const QString& path)
{
    auto module = std::make_unique<Tdm>();
    dm = module.get();
    FreshDb::attach(dm->DB_BTZ, path);
    return module;
}
