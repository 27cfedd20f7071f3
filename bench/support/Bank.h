#pragma once

// The benchmarks' databases: a fresh embedded one, and the question banks built in it.
#include "FreshDb.h"

#include <QString>
#include <memory>

namespace fb {
class Database;
} // namespace fb

namespace bench {

// A fresh embedded database of the kind in a temporary folder of its own (removed with it),
// connected.
class FreshBank
{
public:
    explicit FreshBank(dbcreate::Kind kind = dbcreate::Kind::Btz);

    QString dir() const { return fresh.dir(); }

    FreshDb fresh;
    QString path;
    std::unique_ptr<fb::Database> db;
};

// The text of a bank item as an SQL expression over the PSQL variable var (its number):
// "Вопрос <n>: какое из перечисленных требований ...?"
QString questText(const char* var);

// A programme's bank: themes of documents of items, every document linked to its theme, and
// programme 1 (level 1, named programme) holding the items inProgramme says; all of level 1.
// Theme t counts from 1; document d and item c count from 1 over the bank; n is an item's
// number within its document. The names, address and texts are SQL expressions over :t, :d,
// :c and :n.
struct ProgrammeBank
{
    int themes = 1;
    int docsPerTheme = 1;
    int itemsPerDoc = 1;
    QString programme = QStringLiteral("Электробезопасность персонала, IV группа");
    QString themeName = QStringLiteral("'Тема ' || :t");
    QString docName =
        QStringLiteral("'Правила по охране труда при эксплуатации электроустановок, глава ' || :d");
    QString address = QStringLiteral("1, 1, 1, :n"); // RazdCode, GlavaCode, ParaCode, QuestCode
    QString text = QStringLiteral("'Вопрос'");
    QString helpFile = QStringLiteral("null");
    QString inProgramme = QStringLiteral("1 = 1"); // a condition on :t, :d, :c, :n
};

// Fills db with the bank in one committed transaction, run by the server.
void fill(fb::Database& db, const ProgrammeBank& bank);

} // namespace bench
