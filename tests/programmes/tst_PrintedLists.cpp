// The printed lists of the question bank by programme, built from a fresh question bank and
// read back from PDF: the documents and the items of a programme, the programmes of a
// document, and the item list of one theme and document as the programme form prints it.
#include "BankRows.h"
#include "DataSet.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "InOrder.h"
#include "PdfText.h"
#include "ProgPrintReports.h"
#include "ProgQuestReport.h"
#include "RichText.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using report::Document;
using report::Item;

namespace {

// The codes match the ProgCode values inserted in fixtureRows; every programme there is of level
// 1, which link(), programme() and document() also assume.
enum Programme
{
    P = 1, // items under linked and unlinked documents of two themes
    Q = 2, // shares an item of the first document with P
    E = 3, // no items
};

// Stored as the name of theme 2 and searched for verbatim by longNamesWrapWithinThePage, so both
// uses must keep the same string; it is long enough to need more than one printed line.
const QString kLongTheme = QStringLiteral(
    "Правила технической эксплуатации электроустановок потребителей и правила по охране "
    "труда при эксплуатации электроустановок напряжением до и выше 1000 вольт");
// Stored as the name of document 2; lists_data expects its first words, and
// longNamesWrapWithinThePage looks it up in full.
const QString kLongDoc = QStringLiteral(
    "Правила по охране труда при эксплуатации электроустановок, утверждённые приказом "
    "Министерства труда и социальной защиты Российской Федерации от 15 декабря 2020 года");

// Builds a QuestProg row in the table's column order: programme, its level (1), item, its level
// (1).
QString link(int prog, int code)
{
    return QStringLiteral("insert into QuestProg values (%1, 1, %2, 1)").arg(prog).arg(code);
}

// Theme 1 holds documents 1, 2 and 4 (document 3 is linked to no theme); theme 2 has its
// items only under document 3. P links items 1, 2, 3 (document 1), 5 (document 2), 6
// (theme 1 under document 3) and 7, 8 (theme 2 under document 3); Q links items 1 and 4.
QStringList fixtureRows()
{
    return {
        "insert into Programm values (1, 1, 1, 'Охрана труда рабочих')",
        "insert into Programm values (2, 1, 2, 'Пожарная безопасность')",
        "insert into Programm values (3, 1, 3, 'Пустая программа')",
        "insert into Tema values (1, 1, 'Электробезопасность')",
        "insert into Tema values (2, 1, '" + kLongTheme + "')",
        "insert into Doc values (1, 1, 'Правила пожарной безопасности', '')",
        "insert into Doc values (2, 1, '" + kLongDoc + "', '')",
        "insert into Doc values (3, 1, 'Инструкция о мерах пожарной безопасности', '')",
        "insert into Doc values (4, 1, 'Неиспользуемый документ', '')",
        "insert into TemaDoc values (1, 1, 1, 1)",
        "insert into TemaDoc values (1, 1, 2, 1)",
        "insert into TemaDoc values (1, 1, 4, 1)",
        testenv::questRow(1, 1, 1, 1, 2, 1, 1, "Вопрос Г"),
        testenv::questRow(2, 1, 1, 1, 1, 1, 2, "Вопрос Б"),
        testenv::questRow(3, 1, 1, 1, 1, 1, 1, "Вопрос А"),
        testenv::questRow(4, 1, 1, 2, 1, 1, 1, "Вопрос Д"),
        testenv::questRow(5, 1, 2, 1, 1, 1, 1, "Вопрос по длинному документу"),
        testenv::questRow(6, 1, 3, 1, 1, 1, 1, "Вопрос несвязанного документа"),
        testenv::questRow(7, 2, 3, 1, 1, 1, 1, "Вопрос второй темы"),
        testenv::questRow(8, 2, 3, 1, 1, 1, 2, "Ещё вопрос второй темы"),
        testenv::questRow(9, 1, 4, 1, 1, 1, 1, "Вопрос вне программ"),
        link(P, 1),
        link(P, 2),
        link(P, 3),
        link(P, 5),
        link(P, 6),
        link(P, 7),
        link(P, 8),
        link(Q, 1),
        link(Q, 4),
    };
}

// Non-text items, and text items without text, give an empty list, so findItem and itemBeside
// comparisons skip them.
QStringList paragraphs(const Item& item)
{
    QStringList out;
    if (item.kind == Item::Kind::Text && item.text)
        for (const report::Paragraph& p : item.text->slice(item.lineFrom, item.lineTo))
            out << p.text;
    return out;
}

// The text item whose written text is `text`, and the number of lines it wraps into.
const Item* findItem(const Document& doc, const QString& text)
{
    // Returns the first match over all pages; the pointer refers into doc and is valid only while
    // that Document lives.
    for (const report::Page& page : doc.pages)
        for (const Item& item : page.items)
            if (paragraphs(item).join(u'\n') == text)
                return &item;
    return nullptr;
}

// The item on the right of `left` whose top is level with it.
const Item* itemBeside(const Document& doc, const Item& left)
{
    // "Level" allows under one unit of difference between tops. The candidate must start no more
    // than one unit left of left's right edge and within 100 units of it.
    for (const report::Page& page : doc.pages)
        for (const Item& item : page.items)
            if (&item != &left && qAbs(item.rect.top() - left.rect.top()) < 1 &&
                item.rect.left() >= left.rect.right() - 1 &&
                item.rect.left() < left.rect.right() + 100)
                return &item;
    return nullptr;
}

} // namespace

// One database, transaction and report builder serve every test; they are created once in
// initTestCase. The tests only read from the bank.
class TestPrintedLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void lists_data();
    void lists();
    void nestedListsRunAStatementPerThemeAndDocument();
    void longNamesWrapWithinThePage();
    void itemListTitlePerState_data();
    void itemListTitlePerState();

private:
    // The count covers every QuestProg link of the programme, whatever its theme or document. For
    // P that is 7, the figure the items-list title prints. An unknown code gives an empty name and
    // 0, because value(0) on empty lists yields defaults.
    ProgPrintProgramme programme(int code)
    {
        const QList<QVariantList> rows = testenv::selectValues(
            *m_db,
            "Select p.ProgName, (Select count(*) from QuestProg qp where qp.ProgCode= "
            "p.ProgCode AND qp.ProgLevel= p.ProgLevel) from Programm p where "
            "p.ProgCode= :code AND p.ProgLevel= 1",
            {{"code", code}});
        return {code, 1, rows.value(0).value(0).toString(), rows.value(0).value(1).toInt()};
    }
    // An unknown code gives an empty name, through the same defaults as programme().
    ProgPrintDocument document(int code)
    {
        const QList<QVariantList> rows = testenv::selectValues(
            *m_db, "Select DocName from Doc where DocCode= :code AND DocLevel= 1",
            {{"code", code}});
        return {code, 1, rows.value(0).value(0).toString()};
    }

    FreshDb m_fresh;
    QTemporaryDir m_out;
    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;
    // Builds reports over m_db and m_tr, so it must be released before them.
    std::unique_ptr<ProgPrintReportBuilder> m_builder;
};

void TestPrintedLists::initTestCase()
{
    m_db = FreshDb::connect(m_fresh.create(dbcreate::Kind::Btz));
    testenv::execute(*m_db, fixtureRows());
    m_tr = std::make_unique<fb::Transaction>(m_db.get());
    // The transaction and builder both need the open connection, hence this order.
    m_builder = std::make_unique<ProgPrintReportBuilder>(m_db.get(), m_tr.get());
}

void TestPrintedLists::cleanupTestCase()
{
    // Reverse of creation: the builder goes before the transaction and database it uses.
    m_builder.reset();
    m_tr.reset();
    m_db.reset();
}

// Carried as int in the data table, since the test columns are declared as int.
enum class List
{
    Documents,
    Items,
    Programmes
};

// What each list prints, read back from PDF: the pieces in order and what must not appear;
// a list with nothing to show prints exactly its title lines.
void TestPrintedLists::lists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("expected");
    // When true, the printed lines must equal expected exactly and absent is not checked.
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QStringList>("absent");

    // These names belong to content a programme list must not show. Document 3 is linked to no
    // theme. Item 4 is only in Q. Item 9 and document 4 are in no programme.
    const QStringList unlisted{"Инструкция о мерах", "Вопрос несвязанного", "Вопрос второй темы",
                               "Вопрос Д",           "Вопрос вне программ", "Неиспользуемый"};
    // The title counts all 7 links of P; the first theme counts its 5 items (one under a
    // document not linked to it), the second its 2 items, all under that document, so its
    // header stands alone.
    QTest::newRow("items of a programme")
        << int(List::Items) << int(P)
        << QStringList{"Список заданий по программе:",
                       "Охрана труда рабочих",
                       "(Всего тестовых заданий: 7 )",
                       "по теме: Код: 1; Уровень: 1",
                       "Электробезопасность",
                       "(Всего тестовых заданий: 5 )",
                       "по документу: Код: 1; Уровень:1 Заданий",
                       "Правила пожарной безопасности 3",
                       "Разд: 1 Глава: 1 Пар.: 1 Вопр.: 1 Ур: 1 Код: 3",
                       "Вопрос А",
                       "Разд: 1 Глава: 1 Пар.: 1 Вопр.: 2 Ур: 1 Код: 2",
                       "Вопрос Б",
                       "Разд: 1 Глава: 2 Пар.: 1 Вопр.: 1 Ур: 1 Код: 1",
                       "Вопрос Г",
                       "по документу: Код: 2; Уровень:1 Заданий",
                       "Правила по охране труда при эксплуатации",
                       "Вопрос по длинному документу",
                       "по теме: Код: 2; Уровень: 1",
                       "Правила технической эксплуатации",
                       "(Всего тестовых заданий: 2 )"}
        << false << unlisted;
    // Per-document counts come from P only: document 1 holds items 1, 2 and 3, giving 3; document
    // 2 holds item 5, giving 1. Theme 2 still prints its header although none of its documents is
    // listed.
    QTest::newRow("documents of a programme")
        << int(List::Documents) << int(P)
        << QStringList{"Список документов по программе:",
                       "Охрана труда рабочих",
                       "по теме: Код: 1; Уровень: 1",
                       "Электробезопасность",
                       "Код: 1; Уровень:1 Заданий",
                       "Правила пожарной безопасности 3",
                       "Код: 2; Уровень:1 Заданий",
                       "Правила по охране труда при эксплуатации электроустановок, утверждённые "
                       "приказом 1",
                       "по теме: Код: 2; Уровень: 1",
                       "Правила технической эксплуатации"}
        << false << unlisted + QStringList{"Вопрос А", "Всего тестовых заданий"};
    // With no links, the only lines are the title, the name and a zero total.
    QTest::newRow("items of an empty programme")
        << int(List::Items) << int(E)
        << QStringList{"Список заданий по программе:", "Пустая программа",
                       "(Всего тестовых заданий: 0 )"}
        << true << QStringList{};
    // Unlike the items list, the documents list of an empty programme prints no count line.
    QTest::newRow("documents of an empty programme")
        << int(List::Documents) << int(E)
        << QStringList{"Список документов по программе:", "Пустая программа"} << true
        << QStringList{};
    // For document 1, P links items 1, 2 and 3, giving 3. Q links item 1 here, and item 4 (also
    // under document 1), giving 2. Programme 3 links nothing and must not appear.
    QTest::newRow("programmes of a document") << int(List::Programmes) << 1
                                              << QStringList{"Документ",
                                                             "Правила пожарной безопасности",
                                                             "входит в программы:",
                                                             "Уровень: 1; Код: 1 Заданий:",
                                                             "Охрана труда рабочих 3",
                                                             "Уровень: 1; Код: 2 Заданий:",
                                                             "Пожарная безопасность 2"}
                                              << false << QStringList{"Пустая программа"};
    QTest::newRow("programmes of a document used by none")
        << int(List::Programmes) << 4
        << QStringList{"Документ", "Неиспользуемый документ", "входит в программы:"} << true
        << QStringList{};
}

void TestPrintedLists::lists()
{
    QFETCH(int, list);
    QFETCH(int, code);
    QFETCH(QStringList, expected);
    QFETCH(bool, exact);
    QFETCH(QStringList, absent);

    // Items and Documents rows read code as a programme; Programmes rows read it as a document.
    const Document doc = list == int(List::Items)       ? m_builder->questList(programme(code))
                         : list == int(List::Documents) ? m_builder->documentList(programme(code))
                                                        : m_builder->programmeList(document(code));
    // Each data row writes its PDF under its own tag name in the temporary directory, so rows do
    // not overwrite each other.
    const QString text = testenv::pdfText(doc, m_out.filePath(QTest::currentDataTag()));
    const QStringList lines = testenv::textLines(text);
    if (exact) {
        QCOMPARE(lines, expected);
        return;
    }
    QString missing;
    // expected pieces must occur in this order in the joined lines. The full text is appended to
    // the failure message for diagnosis.
    QVERIFY2(testenv::inOrder(lines.join(u'\n'), expected, &missing),
             qPrintable(missing + "\n---\n" + lines.join(u'\n')));
    // absent is checked against the raw text, so a piece split across lines is still found.
    for (const QString& piece : absent)
        QVERIFY2(!text.contains(piece), qPrintable(piece + "\n---\n" + text));
}

// The themes' documents run one statement per theme and their items one per document: the
// count stays below one per printed item.
void TestPrintedLists::nestedListsRunAStatementPerThemeAndDocument()
{
    // Measured as a difference, so statements run by earlier tests do not count.
    const quint64 before = data::statementsExecuted();
    m_builder->questList(programme(P));
    const quint64 statements = data::statementsExecuted() - before;
    const int themes = 2, documents = 2, items = 5;
    // For P the bound is 1 + 2·2 + 2 = 7: one for the programme, two per theme and one per
    // document.
    QVERIFY2(statements <= 1 + 2 * themes + documents, qPrintable(QString::number(statements)));
    // It must also stay under 5 + 2 + 1 = 8, below what one statement per printed item would need.
    QVERIFY(statements < quint64(items + themes + 1));
}

// A long document name wraps and its count cell grows to the same height; a long theme name
// wraps within the printed width instead of running off the page.
void TestPrintedLists::longNamesWrapWithinThePage()
{
    // Both lists print the long theme and document names, so each is checked.
    for (bool items : {false, true}) {
        const Document doc =
            items ? m_builder->questList(programme(P)) : m_builder->documentList(programme(P));
        const Item* name = findItem(doc, kLongDoc);
        QVERIFY(name);
        // A span of at least two lines means the name wrapped.
        QVERIFY(name->lineTo - name->lineFrom >= 2);
        const Item* count = itemBeside(doc, *name);
        QVERIFY(count);
        // P links a single item (5) under document 2, so its count cell prints "1".
        QCOMPARE(paragraphs(*count), QStringList{"1"});
        QCOMPARE(count->rect.top(), name->rect.top());
        QCOMPARE(count->rect.bottom(), name->rect.bottom());

        const Item* theme = findItem(doc, kLongTheme);
        QVERIFY(theme);
        QVERIFY(theme->lineTo - theme->lineFrom >= 2);
        // Both sides allow one unit of tolerance against the document's content rectangle.
        QVERIFY(theme->rect.left() >= doc.content.left() - 1);
        QVERIFY(theme->rect.right() <= doc.content.right() + 1);
    }
}

// The programme form's printed list: its title says whether the items are in the programme
// or outside it; the items follow in the dataset's order; the dataset keeps its row.
void TestPrintedLists::itemListTitlePerState_data()
{
    QTest::addColumn<bool>("outside");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("in the programme")
        << false
        << QStringList{"Список тестовых заданий, входящих в программу:",
                       "Охрана труда рабочих",
                       "по теме: Электробезопасность",
                       "по документу: Правила пожарной безопасности",
                       "Вопрос А",
                       "Вопрос Б",
                       "Вопрос Г"};
    QTest::newRow("outside the programme")
        << true
        << QStringList{"Список тестовых заданий, не входящих в программу:",
                       "Охрана труда рабочих",
                       "по теме: Электробезопасность",
                       "по документу: Правила пожарной безопасности",
                       "Разд: 2 Глава: 1 Пар.: 1 Вопр.: 1 Ур: 1 Код: 4",
                       "Вопрос Д"};
}

void TestPrintedLists::itemListTitlePerState()
{
    QFETCH(bool, outside);
    QFETCH(QStringList, expected);

    data::DataSet items;
    items.setDatabase(m_db.get());
    items.setTransaction(m_tr.get());
    // The same query selects either the rows that have a QuestProg link to programme 1 or those
    // that lack one. For theme 1 and document 1, the inside rows are items 3, 2 and 1 in position
    // order (А, Б, Г). The outside row is only item 4 (Д), which is linked just to Q.
    items.setSelectSql(
        QStringLiteral("Select * from Quest q where q.TemaCode= 1 AND q.TemaLevel= 1 AND "
                       "q.DocCode= 1 AND q.DocLevel= 1 AND %1 (Select * from QuestProg qp "
                       "where qp.ProgCode= 1 AND qp.ProgLevel= 1 AND qp.SysQuestCode= "
                       "q.SysQuestCode AND qp.SysQuestLevel= q.SysQuestLevel) ORDER BY "
                       "RazdCode, GlavaCode, ParaCode, QuestCode")
            .arg(outside ? "NOT EXISTS" : "EXISTS"));
    items.open();
    // Leaving the cursor on the last row gives a position that is not the default. The check at
    // the end then shows printing restores it.
    items.last();
    const int row = items.recNo();

    ProgQuestPrintTitle title;
    title.listing = outside ? ProgQuestPrintTitle::Listing::OutsideProgramme
                            : ProgQuestPrintTitle::Listing::InProgramme;
    title.progName = QStringLiteral("Охрана труда рабочих");
    title.temaName = QStringLiteral("Электробезопасность");
    title.docName = QStringLiteral("Правила пожарной безопасности");
    const QString text =
        testenv::pdfText(printProgQuestList(items, title), m_out.filePath("rep1.pdf"));
    const QStringList lines = testenv::textLines(text);
    QString missing;
    QVERIFY2(testenv::inOrder(lines.join(u'\n'), expected, &missing),
             qPrintable(missing + "\n---\n" + lines.join(u'\n')));
    // "не входящих" contains "входящих", so this only shows that one of the two titles was
    // printed.
    QCOMPARE(text.contains("входящих"), true);
    QCOMPARE(text.contains("Вопрос Д"), outside);
    QCOMPARE(text.contains("Вопрос А"), !outside);
    // Printing walks the dataset, so it must return to the saved row and re-enable controls
    // afterwards.
    QCOMPARE(items.recNo(), row);
    QVERIFY(!items.controlsDisabled());
}

DODO_TEST_MAIN(TestPrintedLists)
#include "tst_PrintedLists.moc"
