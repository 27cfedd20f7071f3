/*
 * Builds the question banks the benchmarks read. FreshBank creates a new database of the given
 * kind and connects to it. fill() writes a whole programme bank in one transaction: it inserts the
 * programme row through a bound parameter, then runs one server-side execute block. That block's
 * nested loops insert the themes, documents, links and items. The document and item counters in
 * the block run over the whole bank and do not restart per theme.
 */
#include "Bank.h"

#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"

namespace bench {

// The members are initialised in the order the header declares them (fresh, path, db), so the path
// exists before db connects to it.
FreshBank::FreshBank(dbcreate::Kind kind) : path(fresh.create(kind)), db(FreshDb::connect(path)) {}

QString questText(const char* var)
{
    // The result is an SQL expression, not text: for example questText("i") concatenates the PSQL
    // variable :i into the literal when the statement runs.
    return QStringLiteral("'Вопрос ' || :%1 || ': какое из перечисленных требований относится к "
                          "порядку допуска персонала к самостоятельной работе на объекте?'")
        .arg(QLatin1String(var));
}

void fill(fb::Database& db, const ProgrammeBank& bank)
{
    // %1 to %3 take the counts. The single multi-argument arg() fills %4 to %9, in order, with the
    // name, document, address, text, help-file and condition expressions, pasted into the SQL as
    // they are. With 2 themes, 3 documents each and 4 items each, the block makes documents 1 to 6
    // and items 1 to 24; theme 2's second document is d = 5, holding items c = 17 to 20 with n = 1
    // to 4.
    const QString block =
        QStringLiteral(
            "execute block as"
            " declare t integer = 1; declare k integer; declare d integer = 0;"
            " declare n integer; declare c integer = 0;"
            " begin"
            "  while (t <= %1) do begin"
            "   insert into Tema (TemaCode, TemaLevel, TemaName) values (:t, 1, %4);"
            "   k = 1;"
            "   while (k <= %2) do begin"
            "    d = d + 1;"
            "    insert into Doc (DocCode, DocLevel, DocName) values (:d, 1, %5);"
            "    insert into TemaDoc values (:t, 1, :d, 1);"
            "    n = 1;"
            "    while (n <= %3) do begin"
            "     c = c + 1;"
            "     insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode,"
            "      DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText,"
            "      HelpFile) values (:c, 1, :t, 1, :d, 1, %6, 1, %7, %8);"
            "     if (%9) then insert into QuestProg values (1, 1, :c, 1);"
            "     n = n + 1;"
            "    end"
            "    k = k + 1;"
            "   end"
            "   t = t + 1;"
            "  end"
            " end")
            .arg(bank.themes)
            .arg(bank.docsPerTheme)
            .arg(bank.itemsPerDoc)
            .arg(bank.themeName, bank.docName, bank.address, bank.text, bank.helpFile,
                 bank.inProgramme);
    // The programme row is inserted before the block, in the same transaction. The QuestProg rows
    // then name a programme already present, and one commit publishes both.
    fb::Transaction tr(&db);
    tr.start();
    fb::Statement programme(&tr);
    programme.prepare(QStringLiteral("insert into Programm values (1, 1, 1, :ProgName)"));
    programme.setParam(QStringLiteral("ProgName"), bank.programme);
    programme.execute();
    fb::executeImmediate(&tr, block);
    tr.commit();
}

} // namespace bench
