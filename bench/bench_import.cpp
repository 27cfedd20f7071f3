// The import of test items against the Firebird layer alone, on a fresh embedded question
// bank: 10 000 items of the four types with 50 000 answers, 1 000 addresses of ten items,
//   ours: parse the generated text (quoted fields, decimal commas) and store it under an
//         empty theme-document pair (numbers read per address, then counted on), committed;
//   base: insert the same rows by raw prepared statements in one transaction, the key from
//         the generator per item, the numbers known beforehand, committed.
// Every run stores into a pair of its own. The two sides run alternately; each figure is the
// best and the median of the runs. At the end the rows of both sides are compared.
#include "Bank.h"
#include "FbDatabase.h"
#include "FbStatement.h"
#include "FbTransaction.h"
#include "ImportParser.h"
#include "ImportWriter.h"
#include "MatchingSide.h"
#include "QuestionType.h"
#include "SqlRows.h"
#include "Verdict.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

using namespace bench;

namespace {

// Item i's address below gives 10 sections × 10 chapters × 10 paragraphs, so the 10 000 items fall
// on 1 000 addresses of ten consecutive items each.
constexpr int Items = 10000;
// Every item gets this many answers, 50 000 in all; importText relies on each item having at least
// one.
constexpr int AnswersPerItem = 5;
// main fills 2 * Runs empty documents, so each run's two sides store under a document of their
// own.
constexpr int Runs = 7;
constexpr int Level = 1;

// Wraps a field in double quotes, doubling any quote inside, when it holds the ';' separator or
// starts with a quote; e.g. a;"b" becomes "a;""b""". A field with a quote only inside stays bare.
QString quoted(const QString& field)
{
    if (!field.contains(u';') && !field.startsWith(u'"'))
        return field;
    QString text = field;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QString decimal(double value)
{
    // Two decimals with a decimal comma, e.g. 7.25 becomes "7,25" and 0.25 becomes "0,25".
    return QString::number(value, 'f', 2).replace(u'.', u',');
}

// Item i: type i mod 4 + 1, address (i / 1000 + 1).(i / 100 mod 10 + 1).(i / 10 mod 10 + 1).
QList<bank::ImportItem> generate()
{
    QList<bank::ImportItem> items;
    for (int i = 0; i < Items; ++i) {
        bank::ImportItem item;
        // For i = 1234: section 2, chapter 3, paragraph 4.
        item.razdCode = i / 1000 + 1;
        item.glavaCode = i / 100 % 10 + 1;
        item.paraCode = i / 10 % 10 + 1;
        // Cycles through the four types in turn; the switch below treats every type other than the
        // first three cases as a numeric one.
        item.questType = i % 4 + 1;
        // Even items have plain text; odd ones carry a ';' and embedded quotes, so the parser must
        // handle quoted fields.
        item.questText =
            i % 2 == 0
                ? QStringLiteral("Вопрос %1: какое из требований относится к допуску персонала "
                                 "к самостоятельной работе на объекте?")
                      .arg(i)
                : QStringLiteral("Вопрос %1; что означает плакат \"Не включать! Работают "
                                 "люди\" на приводе разъединителя?")
                      .arg(i);
        item.helpFile = QStringLiteral("rules/part%1.htm#p%2").arg(i % 9).arg(i);
        for (int a = 1; a <= AnswersPerItem; ++a) {
            bank::ImportAnswer answer;
            switch (item.questType) {
            case qtChoice:
                answer.text = QStringLiteral("Ответ %1 к вопросу %2, изложенный так, как его "
                                             "увидит испытуемый")
                                  .arg(a)
                                  .arg(i);
                // Exactly one answer, the second, is correct.
                answer.correct = a == 2 ? 1 : 0;
                break;
            case qtSequence:
                answer.text = QStringLiteral("Шаг %1: отключить, проверить, заземлить").arg(a);
                // The correct value is the step's position, 1 to 5.
                answer.correct = a;
                break;
            case qtMatching:
                answer.text = QStringLiteral("%1 %2 группы по электробезопасности")
                                  .arg(a <= 2 ? QStringLiteral("Утверждение")
                                              : QStringLiteral("Сопоставление"))
                                  .arg(a);
                // Correct alternates 1, 2, 1, 2, 1; the first two answers are statements, the
                // other three associations.
                answer.correct = (a - 1) % 2 + 1;
                answer.side = a <= 2 ? msStatement : msAssociation;
                break;
            default:
                // E.g. i = 7, a = 2 gives 7.5. All values are multiples of 0.25, so two decimals
                // in the text reproduce them exactly and both sides can store equal rows.
                answer.number = i + a / 4.0;
                answer.prec = 0.25;
            }
            item.answers << answer;
        }
        items << item;
    }
    return items;
}

// The items as an import file, a header line first; a numeric item's first answer stands on
// its own line.
QString importText(const QList<bank::ImportItem>& items)
{
    // Eight header fields, matching the eight fields of each item line.
    QStringList lines{QStringLiteral("Раздел;Глава;Параграф;Тип;Текст;Значение;Погрешность;"
                                     "Ссылка")};
    for (const bank::ImportItem& item : items) {
        const bool numeric = item.questType == qtNumeric;
        // The first answer is only used for numeric items, whose value and precision share the
        // item's line.
        const bank::ImportAnswer& first = item.answers.first();
        // The four integer arg calls fill %1 to %4; the last call fills %5 to %8 in one pass, so a
        // '%' in one value is not substituted again by a later one.
        lines << QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8")
                     .arg(item.razdCode)
                     .arg(item.glavaCode)
                     .arg(item.paraCode)
                     .arg(item.questType)
                     .arg(quoted(item.questText), numeric ? decimal(first.number) : QString(),
                          numeric ? decimal(first.prec) : QString(), quoted(item.helpFile));
        // A numeric item's first answer already stands on the item line, so its answer lines start
        // with the second.
        for (qsizetype a = numeric ? 1 : 0; a < item.answers.size(); ++a) {
            const bank::ImportAnswer& answer = item.answers.at(a);
            // Numeric answer lines leave five fields empty and fill value and precision; matching
            // lines put text, correct and side in fields 5 to 7; other types put text and correct.
            if (numeric)
                lines << QStringLiteral(";;;;;%1;%2")
                             .arg(decimal(answer.number), decimal(answer.prec));
            else if (item.questType == qtMatching)
                lines << QStringLiteral(";;;;%1;%2;%3")
                             .arg(quoted(answer.text))
                             .arg(answer.correct)
                             .arg(answer.side);
            else
                lines << QStringLiteral(";;;;%1;%2").arg(quoted(answer.text)).arg(answer.correct);
        }
    }
    // CRLF line ends, the last line terminated as well.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FreshBank questBank;
    // Theme 1 with empty documents 1 .. 2 * Runs.
    fill(*questBank.db, {.docsPerTheme = 2 * Runs,
                         .itemsPerDoc = 0,
                         .themeName = QStringLiteral("'Электробезопасность'"),
                         .docName = QStringLiteral("'Документ ' || :d")});
    const std::unique_ptr<fb::Database>& db = questBank.db;

    // The items are generated and written as text once, outside any timing; both sides work from
    // these same items.
    const QList<bank::ImportItem> items = generate();
    const QString text = importText(items);
    // The expected number of answer rows, checked against what each side stored.
    int answers = 0;
    for (const bank::ImportItem& item : items)
        answers += int(item.answers.size());

    // Base and ours of run r store under documents 2r + 1 and 2r + 2.
    const auto base = [&](int r) {
        const int baseDoc = 2 * r + 1;
        fb::Transaction tr(db.get());
        tr.start();
        fb::Statement quest(&tr);
        // The key comes from the generator inside the insert, and the returning clause hands it
        // straight to the answer inserts.
        quest.prepare("insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                      "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, "
                      "QuestText, HelpFile) values (gen_id(GN_SYSQUESTCODE, 1), :a, :b, :c, "
                      ":d, :e, :f, :g, :h, :i, :j, :k, :l) returning SysQuestCode");
        fb::Statement answer(&tr);
        answer.prepare("insert into Answer (SysQuestCode, SysQuestLevel, AnsCode, AnsText, "
                       "Correct, AnsType, AnsNumber, Prec) values (:a, :b, :c, :d, :e, :f, "
                       ":g, :h)");
        // Parameters 0 to 4 (level, theme, theme level, document, document level) stay the same
        // for every item, so they are bound once.
        quest.setParam(0, Level);
        quest.setParam(1, 1);
        quest.setParam(2, 1);
        quest.setParam(3, baseDoc);
        quest.setParam(4, 1);
        answer.setParam(1, Level);
        for (int i = 0; i < items.size(); ++i) {
            const bank::ImportItem& item = items.at(i);
            quest.setParam(5, item.razdCode);
            quest.setParam(6, item.glavaCode);
            quest.setParam(7, item.paraCode);
            // Items of an address are ten consecutive i, so this numbers them 1 to 10 within the
            // address; e.g. i = 1234 gets 5.
            quest.setParam(8, i % 10 + 1);
            quest.setParam(9, item.questType);
            quest.setParam(10, item.questText);
            quest.setParam(11, item.helpFile);
            quest.execute();
            // The answer rows take the key the quest insert just returned.
            answer.setParam(0, quest.value(0));
            const bool numeric = item.questType == qtNumeric;
            const bool matching = item.questType == qtMatching;
            for (int a = 0; a < item.answers.size(); ++a) {
                const bank::ImportAnswer& ans = item.answers.at(a);
                answer.setParam(2, a + 1);
                // Columns that do not apply to the item's type are bound as null, so both sides'
                // rows compare equal.
                answer.setParam(3, numeric ? QVariant() : QVariant(ans.text));
                answer.setParam(4, numeric ? QVariant() : QVariant(ans.correct));
                answer.setParam(5, matching ? QVariant(ans.side) : QVariant());
                answer.setParam(6, numeric ? QVariant(ans.number) : QVariant());
                answer.setParam(7, numeric ? QVariant(ans.prec) : QVariant());
                answer.execute();
            }
        }
        // A single commit covers all 60 000 inserts.
        tr.commit();
    };
    const auto ours = [&](int r) {
        const int oursDoc = 2 * r + 2;
        // The text is parsed again on every run, so parsing is inside the measured time.
        const bank::ImportParse parse = bank::parseImportText(text);
        if (parse.error)
            qFatal("%s", qPrintable(parse.error->message));
        fb::Transaction tr(db.get());
        const bank::ImportOutcome outcome =
            bank::writeImport(&tr, {1, 1, oursDoc, 1}, Level, parse.items);
        // A run that stores fewer than all items aborts, rather than letting a shorter store count
        // as faster.
        if (outcome.error || outcome.stored != Items)
            qFatal("import: %s", outcome.error ? qPrintable(outcome.error->message) : "short");
    };
    const auto import = compare(Runs, base, ours);

    // The rows stored under a document, keys left out, in the order they were stored.
    const auto storedRows = [&](int docCode) {
        // Each row is one answer joined to its item; the ordering by generated key and answer
        // number reproduces the order of storing.
        return testenv::selectRows(
            *db, QStringLiteral("select q.RazdCode, q.GlavaCode, q.ParaCode, q.QuestCode, "
                                "q.QuestType, q.QuestText, q.HelpFile, a.AnsCode, a.AnsText, "
                                "a.Correct, a.AnsType, a.AnsNumber, a.Prec from Quest q join "
                                "Answer a on a.SysQuestCode = q.SysQuestCode and "
                                "a.SysQuestLevel = q.SysQuestLevel where q.DocCode = %1 "
                                "order by q.SysQuestCode, a.AnsCode")
                     .arg(docCode));
    };
    // Documents 1 and 2 are the pair of the first run, base and ours.
    const QStringList baseRows = storedRows(1);
    const QStringList oursRows = storedRows(2);
    // Both sides must have stored one row per generated answer, with equal values in equal order.
    if (baseRows.size() != answers || baseRows != oursRows)
        qFatal("the two sides stored different rows (%d and %d answer rows)", int(baseRows.size()),
               int(oursRows.size()));

    std::printf("import of %d items, %d answers (%lld characters of text), %d runs\n", Items,
                answers, qlonglong(text.size()), Runs);
    // The goal is that ours takes at most 1.5 times the base.
    print("parse and store (ours), committed:",
          {"one prepared insert per row",
           "the items and answers by prepared inserts, the key from the generator within the "
           "insert, the numbers known beforehand, a commit"},
          import, 1.5);
    return 0;
}
