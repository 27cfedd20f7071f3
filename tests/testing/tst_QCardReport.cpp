// The printed ticket set built from a fresh question bank and read back from PDF: one
// title, a heading per ticket also without items, the items of each ticket numbered from 1
// in the order of theme, document, section, chapter, paragraph, number and code.
#include "BankRows.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "InOrder.h"
#include "PdfText.h"
#include "QCardReport.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the insert that puts the item with code `code` on ticket `ticket` of set 1. For example,
// onTicket(3, 12) gives "insert into QCardList values (1, 3, 12, 1)".
QString onTicket(int ticket, int code)
{
    return QStringLiteral("insert into QCardList values (1, %1, %2, 1)").arg(ticket).arg(code);
}

// Set 1 with tickets 1 (six items, stored against their printing order), 2 (none) and 3
// (two items, both also on ticket 1).
QStringList fixtureRows()
{
    // The heading expected for item 15 shows the order of the questRow arguments after the code:
    // theme, document, section, chapter, paragraph and number. Items 11 to 14 each sit one step
    // later in a single key, so they print in the order 14, 13, 12, 11. Items 15 and 16 tie on
    // every key, so only the code puts 15 first.
    return {
        "insert into Programm values (1, 1, 1, 'Программа')",
        "insert into Tema values (1, 1, 'Охрана труда')",
        "insert into Tema values (2, 1, 'Электробезопасность')",
        "insert into Doc values (1, 1, 'Инструкция по охране труда', '')",
        "insert into Doc values (2, 1, 'Правила пожарной безопасности', '')",
        testenv::questRow(11, 2, 1, 1, 1, 1, 1, "Задание одиннадцать"),
        testenv::questRow(12, 1, 2, 1, 1, 1, 1, "Задание двенадцать"),
        testenv::questRow(13, 1, 1, 2, 1, 1, 1, "Задание тринадцать"),
        testenv::questRow(14, 1, 1, 1, 3, 1, 1, "Задание четырнадцать"),
        testenv::questRow(16, 1, 1, 1, 1, 2, 5, "Задание шестнадцать"),
        testenv::questRow(15, 1, 1, 1, 1, 2, 5, "Задание пятнадцать"),
        "insert into QCardSet values (1, 'Комплект для мастеров', 1, 1)",
        "insert into QCard values (1, 1, '')",
        "insert into QCard values (1, 2, '')",
        "insert into QCard values (1, 3, 'Резервный')",
        onTicket(1, 11),
        onTicket(1, 12),
        onTicket(1, 13),
        onTicket(1, 14),
        onTicket(1, 16),
        onTicket(1, 15),
        onTicket(3, 11),
        onTicket(3, 12),
    };
}

} // namespace

class TestQCardReport : public QObject
{
    Q_OBJECT

private slots:
    void ticketsWithItemsNumberedFromOne();
};

void TestQCardReport::ticketsWithItemsNumberedFromOne()
{
    // The fresh database's directory also receives the PDF, so `fresh` must live until pdfText has
    // read it back.
    FreshDb fresh;
    std::unique_ptr<fb::Database> db = FreshDb::connect(fresh.create(dbcreate::Kind::Btz));
    testenv::execute(*db, fixtureRows());
    fb::Transaction tr(db.get());
    QCardReportBuilder builder(db.get(), &tr);

    // Builds set 1, with the given text as the name under the single title.
    const report::Document doc = builder.build(1, QStringLiteral("Комплект для мастеров"));
    QVERIFY(doc.pageFrame);
    const QString text = testenv::pdfText(doc, fresh.dir() + "/tickets.pdf");
    // Joining with newlines makes the whole report one string, so it can be counted and sliced by
    // text position below.
    const QString lines = testenv::textLines(text).join(u'\n');

    // Ticket 3 restarts its numbering at 1. Its items print 12 before 11 for the same reason as on
    // ticket 1: document 2 of theme 1 comes before theme 2.
    const QStringList expected{
        "КОМПЛЕКТ БИЛЕТОВ",
        "Название: Комплект для мастеров",
        "БИЛЕТ № 1",
        "Тема: Охрана труда",
        "Документ: Инструкция по охране труда",
        "ТЕСТОВОЕ ЗАДАНИЕ № 1",
        "Тема/ур: 1/1 Документ/ур:1/1 Раздел:1 Глава:1 Параграф:2 №:5 Код задания/ур:15/1",
        "Задание пятнадцать",
        "ТЕСТОВОЕ ЗАДАНИЕ № 2",
        "Задание шестнадцать",
        "ТЕСТОВОЕ ЗАДАНИЕ № 3",
        "Задание четырнадцать",
        "ТЕСТОВОЕ ЗАДАНИЕ № 4",
        "Задание тринадцать",
        "Документ: Правила пожарной безопасности",
        "ТЕСТОВОЕ ЗАДАНИЕ № 5",
        "Задание двенадцать",
        "Тема: Электробезопасность",
        "ТЕСТОВОЕ ЗАДАНИЕ № 6",
        "Задание одиннадцать",
        "БИЛЕТ № 2",
        "БИЛЕТ № 3",
        "Название: Резервный",
        "ТЕСТОВОЕ ЗАДАНИЕ № 1",
        "Задание двенадцать",
        "ТЕСТОВОЕ ЗАДАНИЕ № 2",
        "Задание одиннадцать",
    };
    // On a mismatch, inOrder fills `missing`, and the failure message adds the full text after a
    // separator.
    QString missing;
    QVERIFY2(testenv::inOrder(lines, expected, &missing), qPrintable(missing + "\n---\n" + lines));
    // `lines` is a QString, so count() counts substring hits. The title appears once for the whole
    // set, not once per ticket.
    QCOMPARE(lines.count("КОМПЛЕКТ БИЛЕТОВ"), 1);
    // Two hits: ticket 1 and ticket 3 each start at 1, and ticket 2 has no items. With at most six
    // items on a ticket, no "№ 1x" can add a false hit.
    QCOMPARE(lines.count("ТЕСТОВОЕ ЗАДАНИЕ № 1"), 2);
    // The empty ticket prints its heading and nothing else.
    const qsizetype second = lines.indexOf("БИЛЕТ № 2");
    // The slice runs from ticket 2's heading up to ticket 3's heading. Ticket 2's empty name
    // leaves a bare "Название:" label, and trimmed() drops the line break before ticket 3.
    QCOMPARE(lines.mid(second, lines.indexOf("БИЛЕТ № 3") - second).trimmed(),
             QStringLiteral("БИЛЕТ № 2\nНазвание:"));
}

DODO_TEST_MAIN(TestQCardReport)
#include "tst_QCardReport.moc"
