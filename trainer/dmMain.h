#pragma once

#include "Host.h"

#include <QObject>
#include <QString>

namespace fb {
class Database;
class Transaction;
} // namespace fb

// The training program's data module: only the question bank. The training forms put their
// own datasets on DB_BTZ and IBTransaction1; nothing here writes. Created once at start-up as
// the global dm; nothing is connected then.
class Tdm : public QObject
{
    Q_OBJECT
public:
    explicit Tdm(QObject* parent = nullptr);
    ~Tdm() override;

    fb::Database* DB_BTZ = nullptr; // default transaction IBTransaction1
    fb::Transaction* IBTransaction1 = nullptr;
};

extern Tdm* dm;

// The programme chosen last in the programme list; kept for the rest of the run.
extern int CurProgCode;
extern int CurProgLevel;
extern QString CurProgName;

// The path globals: one HostPaths, which the program also hands to the shared units.
HostPaths& dmPaths();
