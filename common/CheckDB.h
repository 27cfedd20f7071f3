#pragma once

#include "DatabaseKind.h"

#include <QString>

class QWidget;
namespace fb {
class Database;
}
namespace data {
class DataSet;
}

// How a program's database check words its messages for one database.
struct CheckDBWording
{
    QString versionWord; // "Версия базы данных " + versionWord + "= " + version ...
    QString requiredWord; // "Попытка подключить БД ..." + "\r\nТребуется БД " + requiredWord
    QString expectedType; // the Sys row DBType of such a database: "BTZ", "Person", "Prot"
};

// The content and testing programs' wording for the question bank, the personnel and the
// protocol database: "тестовых заданий ", "сотрудников ", "протоколов ", each ending in a
// space, in both messages.
CheckDBWording checkDBWording(DatabaseKind databaseKind);
// The training program's, for its only database, the question bank: no word in the version
// message, "тестовых заданий" (no space) in the kind message.
CheckDBWording trainingCheckDBWording();

// The database check of the three programs: (re)connects db, makes sure through dst (the
// main form's dataset on table Sys) that it is a database of the suite of version 3.0.1.3 of
// the expected kind, and answers whether db is connected now. A refused database is
// disconnected after its message ("Внимание!"); errors of the client layer and of the server
// are shown by Firebird error code, and a refused login, a file that is no database or
// missing rights end the check at once with db disconnected. The hourglass cursor is shown
// meanwhile. Other errors pass to the caller. Shows its own messages, never asks.
bool checkDatabase(fb::Database* db, data::DataSet* dst, const CheckDBWording& wording,
                   QWidget* parent);

// The installation's access level: the Sys row CurLevel, read through dst after a check of
// the question bank. An error passes to the caller when the value is no whole number.
int readAccessLevel(data::DataSet* dst);
