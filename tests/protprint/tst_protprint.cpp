// The printed protocol built from a fresh protocol database with the demo content (three
// protocols, one per scoring type) and a few protocols of its own for the cases the demo
// lacks: the counting of each outcome, the theme table, the question blocks of the four types,
// the headings, the result line, the empty protocol and the three export formats.
#include "FbStatement.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "InOrder.h"
#include "ProtPrint.h"
#include "RichText.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using report::Document;
using report::Item;

namespace {

// ---------------------------------------------------------------- fixture rows

QString protocolRow(int code, int testType, double mark, double correctPoints, int questCnt)
{
    // Builds one Protocol row. The %N placeholders are not localized, so doubles such as 123.456
    // go into the SQL with a decimal point even though the test sets a Russian default locale. The
    // arguments are applied in the order code, testType, correctPoints, questCnt, mark. That puts
    // correctPoints in the Correct column and mark in Mark, and leaves Wrong and Missed at zero.
    return QStringLiteral(
               "insert into Protocol (ProtCode, CurDate, FIO, FirmName, PostName, ProgName, "
               "flQCardSet, TestName, TestType, Correct, Wrong, Missed, Examiner, QuestCnt, "
               "Mark, ShowNextDate, NextDate, TestInterval) values (%1, '2024-06-01', "
               "'Петров Пётр', 'Цех', 'Мастер', 'Программа', 0, 'Регламент', %2, %3, 0, 0, "
               "'Комиссия: Орлова Е. Н.', %4, %5, 0, '', '1899-12-30 00:10:00')")
        .arg(code)
        .arg(testType)
        .arg(correctPoints)
        .arg(questCnt)
        .arg(mark);
}

// The theme text is pasted between single quotes as it stands, so a name that contains a quote
// would end the SQL literal early.
QString themeRow(int prot, int tema, const QString& name)
{
    return QStringLiteral("insert into ProtTema values (%1, %2, 1, '%3')")
        .arg(prot)
        .arg(tema)
        .arg(name);
}

// Links a document to a theme. The same document code can be inserted under two themes, as
// TwoThemes does.
QString docRow(int prot, int tema, int doc, const QString& name)
{
    return QStringLiteral("insert into ProtDoc values (%1, %2, 1, %3, 1, '%4')")
        .arg(prot)
        .arg(tema)
        .arg(doc)
        .arg(name);
}

// Ball defaults to 0, so a question inserted without points adds nothing to the points column. The
// last four answer counters are fixed at 1, 0 and 0.
QString questionRow(int prot, int code, int tema, int doc, int type, int correct, double ball = 0,
                    const QString& text = QStringLiteral("Вопрос"))
{
    // The values line up with the column list: SysQuestCode is %2, TemaCode %3, DocCode %4,
    // QuestText %5, QuestType %6, Correct %7 and Ball %8. Every level column is fixed at 1.
    return QStringLiteral("insert into ProtQuest (ProtCode, SysQuestCode, SysQuestLevel, "
                          "TemaCode, TemaLevel, DocCode, DocLevel, QuestText, QuestType, "
                          "Correct, Ball, CorrAnsCnt, SelAnsCnt, SelCorrAnsCnt) values (%1, %2, "
                          "1, %3, 1, %4, 1, '%5', %6, %7, %8, 1, 0, 0)")
        .arg(prot)
        .arg(code)
        .arg(tema)
        .arg(doc)
        .arg(text)
        .arg(type)
        .arg(correct)
        .arg(ball);
}

// AnsNum sets the printed position of an answer, and the Unnumbered fixture passes -1 to it.
// flCorrAns and flSelAns are written as given, and flSelCorrAns is always 0.
QString answerRow(int prot, int quest, int ansCode, const QString& text, int correct, int ansNum,
                  int flCorrAns, int flSelAns)
{
    return QStringLiteral("insert into ProtAns (ProtCode, SysQuestCode, SysQuestLevel, AnsCode, "
                          "AnsText, Correct, AnsNum, flCorrAns, flSelAns, flSelCorrAns) values "
                          "(%1, %2, 1, %3, '%4', %5, %6, %7, %8, 0)")
        .arg(prot)
        .arg(quest)
        .arg(ansCode)
        .arg(text)
        .arg(correct)
        .arg(ansNum)
        .arg(flCorrAns)
        .arg(flSelAns);
}

// Protocols added to the demo content.
enum Fixture
{
    // With p = 101 + type - 1, the loop in fixtureRows gives this code scoring type 1, and the
    // next two codes types 2 and 3.
    OutcomesType1 = 101, // outcomes 0, 1, 2, 3 and a stray 7, one question each
    OutcomesType2 = 102,
    OutcomesType3 = 103,
    // Questions 1 to 5 have Correct 1 and Ball 1, and questions 6 to 8 have Correct 2 and Ball 0.
    // The theme table must then show 5 (63%) and 3 (38%), because 62.5 and 37.5 round up.
    EightFiveRight = 110, // 5 of 8 right
    TenPoints = 111,      // scoring type 2, mark 7, 10 questions, 1 point each
    TwoThemes = 112,      // two themes over the same document, two questions each
    // The sequence answers carry AnsNum 2, -1 and 1. Printed by that number, the order is -1, 1,
    // 2, which gives the expected lines "-. Второй шаг", "1. Третий шаг", "2. Первый шаг".
    Unnumbered = 113,     // a sequence left partly unnumbered; a choice with nothing chosen
    // Has no ProtTema or ProtDoc rows either, so the theme table has only its totals line.
    Empty = 114,          // no question rows at all
    AllRight = 115,       // every question right
    LongTheme = 116,      // a theme name over several lines
    // Correct 62.5 times two questions makes the maximum 125,00. Mark 123.456 prints rounded to
    // 123,46, and so does the sum of the two 61.728 balls.
    Hundreds = 117,       // scoring type 2 with points in the hundreds
};

// Long enough to wrap over several lines in the theme column. longThemeNameKeepsRowsAligned needs
// at least two lines.
const QString kLongTheme = QStringLiteral(
    "Правила технической эксплуатации электроустановок потребителей и правила по охране "
    "труда при эксплуатации электроустановок, раздел о допуске персонала");

// All fixture codes start at 101, so they never collide with demo protocols 1 to 3, which the
// tests also print. The statements are only returned here; initTestCase executes them.
QStringList fixtureRows()
{
    QStringList rows;
    // Protocols 101, 102 and 103 share the same five questions, so the same outcomes are counted
    // under each scoring type. Every question has Ball 0, so the points column stays at 0,00.
    for (int type = 1; type <= 3; ++type) {
        const int p = OutcomesType1 + type - 1;
        rows << protocolRow(p, type, 1, 1, 5) << themeRow(p, 1, "Тема")
             << docRow(p, 1, 1, "Документ");
        // Under type 1 the expected table has 1 right, 3 wrong and 0 incomplete out of 5. So three
        // of these outcomes fall under wrong, and 7 is counted only in "Всего".
        const int outcomes[] = {0, 1, 2, 3, 7};
        for (int i = 0; i < 5; ++i)
            rows << questionRow(p, i + 1, 1, 1, 4, outcomes[i]);
    }

    rows << protocolRow(EightFiveRight, 1, 3, 1, 8) << themeRow(EightFiveRight, 1, "Восемь")
         << docRow(EightFiveRight, 1, 1, "Документ");
    for (int i = 1; i <= 8; ++i)
        rows << questionRow(EightFiveRight, i, 1, 1, 4, i <= 5 ? 1 : 2, i <= 5 ? 1 : 0);

    // Mark 7 with QuestCnt 10 and Correct 1 must print as "7,00 баллов из 10,00". The maximum is
    // 10 × 1.
    rows << protocolRow(TenPoints, 2, 7, 1, 10) << themeRow(TenPoints, 1, "Десять")
         << docRow(TenPoints, 1, 1, "Документ");
    for (int i = 1; i <= 10; ++i)
        rows << questionRow(TenPoints, i, 1, 1, 4, i <= 7 ? 1 : 2, i <= 7 ? 1 : 0);

    // Questions 1 and 2 go under theme 1 and questions 3 and 4 under theme 2, all with Correct 2
    // and the same document code 1. This lets the test check whether the document heading is
    // repeated when only the theme changes.
    rows << protocolRow(TwoThemes, 1, 2, 1, 4) << themeRow(TwoThemes, 1, "Первая тема")
         << themeRow(TwoThemes, 2, "Вторая тема") << docRow(TwoThemes, 1, 1, "Общий документ")
         << docRow(TwoThemes, 2, 1, "Общий документ");
    for (int i = 1; i <= 4; ++i)
        rows << questionRow(TwoThemes, i, i <= 2 ? 1 : 2, 1, 4, 2);

    rows << protocolRow(Unnumbered, 1, 2, 1, 2) << themeRow(Unnumbered, 1, "Тема")
         << docRow(Unnumbered, 1, 1, "Документ")
         << questionRow(Unnumbered, 1, 1, 1, 2, 2, 0, "Расставьте шаги")
         << answerRow(Unnumbered, 1, 1, "Первый шаг", 0, 2, 1, 1)
         << answerRow(Unnumbered, 1, 2, "Второй шаг", 0, -1, 1, 0)
         << answerRow(Unnumbered, 1, 3, "Третий шаг", 0, 1, 1, 1)
         << questionRow(Unnumbered, 2, 1, 1, 1, 0, 0, "Выберите ответ")
         << answerRow(Unnumbered, 2, 1, "Да", 1, 1, 1, 0)
         << answerRow(Unnumbered, 2, 2, "Нет", 0, 2, 0, 0);

    // With QuestCnt 0 and no question rows, the result must be "0,00 баллов из 0,00", and the
    // totals are printed without a percentage.
    rows << protocolRow(Empty, 2, 0, 1, 0);

    // Both questions are right, so printing with allQuestions off leaves no question block at all.
    rows << protocolRow(AllRight, 1, 5, 1, 2) << themeRow(AllRight, 1, "Тема")
         << docRow(AllRight, 1, 1, "Документ") << questionRow(AllRight, 1, 1, 1, 4, 1, 1)
         << questionRow(AllRight, 2, 1, 1, 4, 1, 1);

    rows << protocolRow(LongTheme, 1, 5, 1, 1) << themeRow(LongTheme, 1, kLongTheme)
         << docRow(LongTheme, 1, 1, "Документ") << questionRow(LongTheme, 1, 1, 1, 4, 1, 1);

    rows << protocolRow(Hundreds, 2, 123.456, 62.5, 2) << themeRow(Hundreds, 1, "Тема")
         << docRow(Hundreds, 1, 1, "Документ") << questionRow(Hundreds, 1, 1, 1, 4, 1, 61.728)
         << questionRow(Hundreds, 2, 1, 1, 4, 1, 61.728);
    return rows;
}

// ---------------------------------------------------------------- reading the output

QStringList paragraphs(const Item& item)
{
    // Returns nothing for a non-text item or one without text. Otherwise it returns only the
    // paragraphs in the item's lineFrom–lineTo range, because one text can be split over several
    // items.
    QStringList out;
    if (item.kind == Item::Kind::Text && item.text)
        for (const report::Paragraph& p : item.text->slice(item.lineFrom, item.lineTo))
            out << p.text;
    return out;
}

QList<const Item*> textItems(const Document& doc)
{
    // The pointers point into doc.pages, so they are valid only while doc is alive and unchanged.
    QList<const Item*> out;
    for (const report::Page& page : doc.pages)
        for (const Item& item : page.items)
            if (item.kind == Item::Kind::Text)
                out << &item;
    return out;
}

// Every written line of the document in printing order.
QStringList documentLines(const Document& doc)
{
    QStringList out;
    for (const Item* item : textItems(doc))
        out << paragraphs(*item);
    return out;
}

// The lines of the theme table column under a heading, the heading left out.
QStringList column(const Document& doc, const QString& heading)
{
    // Takes the first text item whose first paragraph is the heading. Each heading string ends in
    // a space, as it is printed.
    for (const Item* item : textItems(doc)) {
        QStringList lines = paragraphs(*item);
        if (!lines.isEmpty() && lines.first() == heading)
            return lines.mid(1);
    }
    // A missing column becomes a single marker line instead of an empty list. The QCOMPARE failure
    // then names the heading that was not found.
    return {QStringLiteral("<no column %1>").arg(heading)};
}

// The text of the value memo beside a header label.
QString valueBeside(const Document& doc, const QString& label)
{
    // A label item must hold exactly one paragraph equal to the label. The value is the first
    // other item whose top is within one unit of it and that starts further to the right. If
    // several items qualify, the order of textItems decides which one is used.
    const QList<const Item*> items = textItems(doc);
    for (const Item* l : items) {
        if (paragraphs(*l) != QStringList{label})
            continue;
        for (const Item* v : items)
            if (v != l && qAbs(v->rect.top() - l->rect.top()) < 1 &&
                v->rect.left() > l->rect.left())
                return paragraphs(*v).join(u'\n');
    }
    return QStringLiteral("<no label %1>").arg(label);
}

// The header memos of the question blocks: their lines and their top lines.
struct BlockHeader
{
    // The paragraphs of the header item, ending with the "Тестовое задание № N" line. Heading
    // lines such as the theme and document come before it.
    QStringList lines;
    // The border of the header item. headingsOnlyWhenTheyChange uses it to tell heading blocks
    // (solid) from plain ones (dotted).
    report::Frame frame;
};

QList<BlockHeader> blockHeaders(const Document& doc)
{
    QList<BlockHeader> out;
    // An item counts as a block header only when its last paragraph is the question-number line.
    // Items that hold only theme or document lines are not picked up.
    for (const Item* item : textItems(doc)) {
        const QStringList lines = paragraphs(*item);
        if (!lines.isEmpty() && lines.last().startsWith(QStringLiteral("Тестовое задание № ")))
            out.append({lines, item->frame});
    }
    return out;
}

// The lines of one question block, from its number to the next block.
QStringList blockLines(const Document& doc, int sysQuestCode)
{
    // Works on the flattened lines of the whole document, so a block can be collected across items
    // and pages. An empty list means the question was not printed.
    const QStringList all = documentLines(doc);
    const qsizetype from = all.indexOf(QStringLiteral("Тестовое задание № %1").arg(sysQuestCode));
    if (from < 0)
        return {};
    qsizetype to = from + 1;
    // The block ends before the next question number, theme heading or document heading. A heading
    // that opens the next block is therefore never counted in this one.
    while (to < all.size() && !all[to].startsWith(QStringLiteral("Тестовое задание № ")) &&
           !all[to].startsWith(QStringLiteral("ТЕМА: ")) &&
           !all[to].startsWith(QStringLiteral("ДОКУМЕНТ: ")))
        ++to;
    return all.mid(from, to - from);
}

// True when each piece is found in a line after the previous piece's line (or the same line,
// further on); names the first piece that is not.
bool inOrder(const QStringList& lines, const QStringList& pieces, QString* missing)
{
    // The lines are joined with newlines, so one expected piece can span several lines. For
    // example, "1.  (верно) Первичный\n2.  (верно) Повторный" must match two consecutive
    // paragraphs.
    return testenv::inOrder(lines.join(u'\n'), pieces, missing);
}

QString run(const QString& program, const QStringList& arguments)
{
    // The program is looked up by name. A start failure, a run longer than 30 seconds or a
    // non-zero exit code all return a marker string. The marker then appears in the failure
    // message of the checks in exports.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which leads to empty text and failed checks. It
    // does not abort the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The plain text of an RTF file: \uN characters (skipping their fallback), literal
// characters and escaped braces; a line break per paragraph, cell and row; font tables,
// pictures and other destinations skipped.
QString rtfText(const QByteArray& rtf)
{
    QString out;
    // A stack of skip flags, one per open group. A new group inherits its parent's flag, so
    // everything inside a skipped destination stays skipped.
    QList<bool> skip{false};
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            bool s = skip.last();
            // The group is skipped if its parent is skipped or if it opens with one of these
            // destination words. For example, "{\\fonttbl" starts the font table, whose font names
            // must not reach the text.
            for (const char* word : {"{\\*", "{\\fonttbl", "{\\colortbl", "{\\info", "{\\pict"})
                s = s || rtf.mid(i, qstrlen(word)) == word;
            skip.append(s);
            ++i;
        } else if (c == '}') {
            // The bottom flag is never popped, so an unbalanced '}' cannot empty the stack and
            // make skip.last() invalid.
            if (skip.size() > 1)
                skip.removeLast();
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c != '\\') {
            if (!skip.last())
                out += QLatin1Char(c);
            ++i;
        } else if (i + 1 < rtf.size() && QByteArray("\\{}").contains(rtf[i + 1])) {
            if (!skip.last())
                out += QLatin1Char(rtf[i + 1]);
            i += 2;
        } else if (i + 1 < rtf.size() && rtf[i + 1] == '\'') {
            i += 4;
        } else {
            // A control word is the letters after the backslash, optionally followed by a signed
            // number and one delimiting space. The space belongs to the control word and is
            // consumed with it.
            qsizetype end = i + 1;
            while (end < rtf.size() && std::isalpha(uchar(rtf[end])))
                ++end;
            const QByteArray word = rtf.mid(i + 1, end - i - 1);
            qsizetype numEnd = end;
            if (numEnd < rtf.size() && (rtf[numEnd] == '-' || std::isdigit(uchar(rtf[numEnd]))))
                ++numEnd;
            while (numEnd < rtf.size() && std::isdigit(uchar(rtf[numEnd])))
                ++numEnd;
            const int number = rtf.mid(end, numEnd - end).toInt();
            i = numEnd;
            if (i < rtf.size() && rtf[i] == ' ')
                ++i;
            // The control word has already been consumed, so skipped groups lose nothing more than
            // their words.
            if (skip.last())
                continue;
            if (word == "u") {
                out += QChar(char16_t(qint16(number)));
                i += (i < rtf.size() && rtf[i] == '\\' && i + 1 < rtf.size() && rtf[i + 1] == '\'')
                         ? 4
                         : 1;
            } else if (word == "par" || word == "cell" || word == "row" || word == "line") {
                out += u'\n';
            }
        }
    }
    return out;
}

} // namespace

// Every test prints from the single database and builder set up in initTestCase. The fixture rows
// are inserted once and shared by all tests.
class TestProtPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void themeTable_data();
    void themeTable();
    void longThemeNameKeepsRowsAligned();
    void resultLine_data();
    void resultLine();
    void header();
    void onlyQuestionsNotRightWhenAllUnticked();
    void headingsOnlyWhenTheyChange();
    void questionBlocks_data();
    void questionBlocks();
    void matchingColumnsSideBySide();
    void progressPerQuestion();
    void exports_data();
    void exports();

private:
    // Builds the report for one protocol and lays it out into pages, so the tests can look at text
    // items and their positions.
    Document print(int protCode, ProtPrintOptions options = {})
    {
        return m_builder->build(protCode, options).prepare();
    }

    FreshDb m_fresh;
    QTemporaryDir m_out;
    std::unique_ptr<fb::Database> m_db;
    // Handed to the builder as a raw pointer, so it must outlive m_builder.
    std::unique_ptr<fb::Transaction> m_tr4;
    // Keeps raw pointers to m_db and m_tr4, and is created last in initTestCase for that reason.
    std::unique_ptr<ProtocolReportBuilder> m_builder;
};

void TestProtPrint::initTestCase()
{
    // The programs run with a Russian user interface: numbers print with its decimal comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    m_db = FreshDb::connect(m_fresh.create(dbcreate::Kind::Prot, true));
    // The fixture rows are inserted before the transaction and builder are created, so the builder
    // sees the demo protocols and the fixture protocols.
    testenv::execute(*m_db, fixtureRows());
    m_tr4 = std::make_unique<fb::Transaction>(m_db.get());
    m_builder = std::make_unique<ProtocolReportBuilder>(m_db.get(), m_tr4.get());
}

void TestProtPrint::cleanupTestCase()
{
    // The builder goes first, then the transaction, then the database, because each one holds a
    // pointer to the one after it.
    m_builder.reset();
    m_tr4.reset();
    m_db.reset();
}

// Each column of the theme table: a line per theme with questions, then the totals.
void TestProtPrint::themeTable_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QStringList>("themes");
    QTest::addColumn<QStringList>("all");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QStringList>("wrong");
    QTest::addColumn<QStringList>("incomplete");
    QTest::addColumn<QStringList>("points");

    // The label of the last row of every column. Every data row below ends its lists with the
    // totals entry, which is the same as the single theme's row whenever only one theme is
    // printed.
    const QString total = QStringLiteral("  И Т О Г О :");
    // Skipped is wrong under types 1 and 2, incomplete under 3; incomplete is wrong under
    // type 1 and incomplete under 2 and 3; an unknown outcome counts only as a question.
    QTest::newRow("type 1: skipped and incomplete are wrong")
        << int(OutcomesType1) << QStringList{"  Тема", total} << QStringList{"5", "5"}
        << QStringList{"1 (20%)", "1 (20%)"} << QStringList{"3 (60%)", "3 (60%)"}
        << QStringList{"0 (0%)", "0 (0%)"} << QStringList{"0,00", "0,00"};
    QTest::newRow("type 2: skipped is wrong, incomplete incomplete")
        << int(OutcomesType2) << QStringList{"  Тема", total} << QStringList{"5", "5"}
        << QStringList{"1 (20%)", "1 (20%)"} << QStringList{"2 (40%)", "2 (40%)"}
        << QStringList{"1 (20%)", "1 (20%)"} << QStringList{"0,00", "0,00"};
    QTest::newRow("type 3: skipped and incomplete are incomplete")
        << int(OutcomesType3) << QStringList{"  Тема", total} << QStringList{"5", "5"}
        << QStringList{"1 (20%)", "1 (20%)"} << QStringList{"1 (20%)", "1 (20%)"}
        << QStringList{"2 (40%)", "2 (40%)"} << QStringList{"0,00", "0,00"};
    QTest::newRow("8 questions, 5 right: halves round up")
        << int(EightFiveRight) << QStringList{"  Восемь", total} << QStringList{"8", "8"}
        << QStringList{"5 (63%)", "5 (63%)"} << QStringList{"3 (38%)", "3 (38%)"}
        << QStringList{"0 (0%)", "0 (0%)"} << QStringList{"5,00", "5,00"};
    // Demo protocol 1 has two themes, with 4 and 1 questions. The totals add the rows: 2 + 1 = 3
    // right out of 5, which is 60%.
    QTest::newRow("demo type 1: two themes")
        << 1 << QStringList{"  Охрана труда", "  Электробезопасность", total}
        << QStringList{"4", "1", "5"} << QStringList{"2 (50%)", "1 (100%)", "3 (60%)"}
        << QStringList{"2 (50%)", "0 (0%)", "2 (40%)"} << QStringList{"0 (0%)", "0 (0%)", "0 (0%)"}
        << QStringList{"0,00", "0,00", "0,00"};
    QTest::newRow("demo type 2: points summed")
        << 2 << QStringList{"  Пожарная безопасность", total} << QStringList{"3", "3"}
        << QStringList{"1 (33%)", "1 (33%)"} << QStringList{"1 (33%)", "1 (33%)"}
        << QStringList{"1 (33%)", "1 (33%)"} << QStringList{"2,50", "2,50"};
    QTest::newRow("demo type 3: penalties")
        << 3 << QStringList{"  Пожарная безопасность", total} << QStringList{"4", "4"}
        << QStringList{"2 (50%)", "2 (50%)"} << QStringList{"1 (25%)", "1 (25%)"}
        << QStringList{"1 (25%)", "1 (25%)"} << QStringList{"1,00", "1,00"};
    // Without questions, the counts print as a bare "0" and not as "0 (0%)".
    QTest::newRow("no question rows: totals without a share")
        << int(Empty) << QStringList{total} << QStringList{"0"} << QStringList{"0"}
        << QStringList{"0"} << QStringList{"0"} << QStringList{"0,00"};
    QTest::newRow("points in the hundreds keep their two decimals")
        << int(Hundreds) << QStringList{"  Тема", total} << QStringList{"2", "2"}
        << QStringList{"2 (100%)", "2 (100%)"} << QStringList{"0 (0%)", "0 (0%)"}
        << QStringList{"0 (0%)", "0 (0%)"} << QStringList{"123,46", "123,46"};
}

void TestProtPrint::themeTable()
{
    QFETCH(int, protocol);
    QFETCH(QStringList, themes);
    QFETCH(QStringList, all);
    QFETCH(QStringList, right);
    QFETCH(QStringList, wrong);
    QFETCH(QStringList, incomplete);
    QFETCH(QStringList, points);
    // Each column is read on its own, so the test also checks that the columns have the same
    // number of rows.
    const Document doc = print(protocol);
    QCOMPARE(column(doc, "Т Е М Ы "), themes);
    QCOMPARE(column(doc, "Всего "), all);
    QCOMPARE(column(doc, "Правильных "), right);
    QCOMPARE(column(doc, "Неправильных "), wrong);
    QCOMPARE(column(doc, "Неполных "), incomplete);
    QCOMPARE(column(doc, "Баллы "), points);
}

void TestProtPrint::longThemeNameKeepsRowsAligned()
{
    const Document doc = print(LongTheme);
    // Finds the theme column and the five number columns by their heading paragraphs.
    const Item* themes = nullptr;
    QList<const Item*> numbers;
    for (const Item* item : textItems(doc)) {
        const QStringList lines = paragraphs(*item);
        if (lines.isEmpty())
            continue;
        if (lines.first() == "Т Е М Ы ")
            themes = item;
        else if (QStringList{"Всего ", "Правильных ", "Неправильных ", "Неполных ", "Баллы "}
                     .contains(lines.first()))
            numbers << item;
    }
    QVERIFY(themes);
    QCOMPARE(numbers.size(), 5);
    // The name's numbers stand level with its last line, the totals below them.
    int nameLines = 0;
    // Counts the visual lines of paragraph 1, the theme name, which comes after the heading
    // paragraph 0.
    for (const report::TextLine& line : themes->text->lines())
        nameLines += line.paragraph == 1 ? 1 : 0;
    QVERIFY(nameLines >= 2);
    // Each wrapped line of the name except the last gets a one-space line in the number columns.
    // For example, a name on three lines gives {" ", " ", "1", "1"}, where the last two entries
    // are the theme row and the totals.
    QStringList expected(nameLines - 1, QStringLiteral(" "));
    expected << "1"
             << "1";
    QCOMPARE(column(doc, "Всего "), expected);
    // The last visual line of the theme column is the totals row, so the second-to-last line is
    // the bottom line of the name.
    const double nameBottom = themes->text->lines()[themes->text->lines().size() - 2].y;
    for (const Item* column : numbers) {
        // One visual line per written line, headings included.
        QCOMPARE(column->text->lines().size(), paragraphs(*column).size());
        // In each number column, the line at index nameLines (after the heading and nameLines - 1
        // padding lines) is the theme's number. It must lie at the same page height as the name's
        // last line, found by adding each item's own top.
        QCOMPARE(column->text->lines()[nameLines].y + column->rect.top(),
                 nameBottom + themes->rect.top());
    }
}

void TestProtPrint::resultLine_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("result");
    QTest::newRow("type 2: mark 7 of 10 questions at 1 point")
        << int(TenPoints) << "7,00 баллов из 10,00";
    QTest::newRow("type 2: points per question") << 2 << "2,50 баллов из 6,00";
    QTest::newRow("type 3") << 3 << "1,00 баллов из 4,00";
    // Under type 1, the stored Mark is printed without decimals or a maximum.
    QTest::newRow("type 1: the mark as stored") << 1 << "3";
    QTest::newRow("type 2 without questions") << int(Empty) << "0,00 баллов из 0,00";
    QTest::newRow("type 2: points in the hundreds") << int(Hundreds) << "123,46 баллов из 125,00";
}

void TestProtPrint::resultLine()
{
    QFETCH(int, protocol);
    QFETCH(QString, result);
    QCOMPARE(valueBeside(print(protocol), "Результат"), result);
}

void TestProtPrint::header()
{
    const QList<std::pair<QString, QString>> ticket = {
        {"Фамилия И.О.", "Сидоров Пётр Алексеевич"},
        {"Дата тестирования", "02.04.2024"},
        {"Должность", "Электромонтёр"},
        {"Место работы", "Производственный цех № 1"},
        {"Время тестирования", "00ч. 04м. 12с."},
        {"Следующая проверка", "Не установлена"},
        {"Программа", "Пожарно-технический минимум"},
        {"Билет", "Билеты по пожарной безопасности. Билет № 1"},
        {"Тип оценки", "Сумма баллов за правильные ответы"},
    };
    ProtPrintOptions options;
    options.qcardMode = true;
    // Protocol 2 is printed with qcardMode set, so the ticket line shows the ticket name. Protocol
    // 1 without it shows "Не использовался".
    Document doc = print(2, options);
    QCOMPARE(paragraphs(*textItems(doc).first()), QStringList{"ПРОТОКОЛ"});
    for (const auto& [label, value] : ticket)
        QCOMPARE(valueBeside(doc, label), value);

    // Resets all options before the second print, so qcardMode from the first print does not carry
    // over.
    options = {};
    options.showNextDate = true;
    doc = print(1, options);
    QCOMPARE(valueBeside(doc, "Следующая проверка"), QStringLiteral("15.03.2025"));
    QCOMPARE(valueBeside(doc, "Билет"), QStringLiteral("Не использовался"));
    QCOMPARE(valueBeside(doc, "Тип оценки"), QStringLiteral("4-х балльная оценка"));
    QCOMPARE(valueBeside(doc, "Время тестирования"), QStringLiteral("00ч. 07м. 30с."));
}

void TestProtPrint::onlyQuestionsNotRightWhenAllUnticked()
{
    ProtPrintOptions wrongOnly;
    wrongOnly.allQuestions = false;

    // Demo protocol 1: 2 is incomplete and 5 wrong; 3, 6 and 15 are right.
    QList<BlockHeader> headers = blockHeaders(print(1, wrongOnly));
    QCOMPARE(headers.size(), 2);
    QCOMPARE(headers[0].lines,
             (QStringList{"Неверные ответы", "ТЕМА: Охрана труда",
                          "ДОКУМЕНТ: Инструкция по охране труда для работников офиса",
                          "Тестовое задание № 2"}));
    QCOMPARE(headers[1].lines,
             (QStringList{"ДОКУМЕНТ: Порядок расследования несчастных случаев на производстве",
                          "Тестовое задание № 5"}));

    const Document all = print(1);
    headers = blockHeaders(all);
    QCOMPARE(headers.size(), 5);
    QVERIFY(!documentLines(all).contains("Неверные ответы"));
    // The board's text closes the last block, in the typewriter font.
    const Item* board = textItems(all).last();
    QCOMPARE(paragraphs(*board).first(), QStringLiteral("Председатель комиссии: Иванов И. И."));
    QCOMPARE(board->text->font().family, QStringLiteral("Courier New"));

    // Nothing to print: title, theme table and the board's text in the summary.
    const Document none = print(AllRight, wrongOnly);
    QVERIFY(blockHeaders(none).isEmpty());
    QVERIFY(!documentLines(none).contains("Неверные ответы"));
    QCOMPARE(column(none, "Правильных "), (QStringList{"2 (100%)", "2 (100%)"}));
    QCOMPARE(paragraphs(*textItems(none).last()), QStringList{"Комиссия: Орлова Е. Н."});
    QCOMPARE(textItems(none).last()->text->font().family, QStringLiteral("Arial"));
}

void TestProtPrint::headingsOnlyWhenTheyChange()
{
    // Two themes over the same document: the second theme repeats the document line.
    const QList<BlockHeader> headers = blockHeaders(print(TwoThemes));
    QCOMPARE(headers.size(), 4);
    QCOMPARE(headers[0].lines, (QStringList{"ТЕМА: Первая тема", "ДОКУМЕНТ: Общий документ",
                                            "Тестовое задание № 1"}));
    QCOMPARE(headers[1].lines, QStringList{"Тестовое задание № 2"});
    QCOMPARE(headers[2].lines, (QStringList{"ТЕМА: Вторая тема", "ДОКУМЕНТ: Общий документ",
                                            "Тестовое задание № 3"}));
    QCOMPARE(headers[3].lines, QStringList{"Тестовое задание № 4"});
    // A heading is marked by a solid line above the block, a plain block by a dotted one.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(headers[i].frame.has(report::Frame::Top));
        QCOMPARE(headers[i].frame.style, i % 2 == 0 ? report::Frame::Solid : report::Frame::Dotted);
    }
}

void TestProtPrint::questionBlocks_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("question");
    QTest::addColumn<bool>("allAnswers");
    QTest::addColumn<QStringList>("expected"); // in this order
    QTest::addColumn<QStringList>("absent");

    // The counts line of demo question 2. The exact runs of spaces are part of the expected text.
    const QString counts = QStringLiteral("               Всего ответов: 3             Выбрано: 2"
                                          "             Из них правильных: 2");
    QTest::newRow("choice, all answers")
        << 1 << 2 << true
        << QStringList{"Вопрос: ",
                       "Какие инструктажи по охране труда проводятся на рабочем месте?",
                       counts,
                       "Ответ: ",
                       "1.  (верно) Первичный",
                       "2.  (верно) Повторный",
                       "      Все ответы:",
                       "1.  (верно) Первичный",
                       "2.  (верно) Повторный",
                       "3.  (верно) Внеплановый",
                       "4. Вступительный"}
        << QStringList{};
    QTest::newRow("choice, chosen answers only")
        << 1 << 2 << false
        << QStringList{counts, "Ответ: ", "1.  (верно) Первичный\n2.  (верно) Повторный"}
        << QStringList{"Все ответы:", "Вступительный"};
    QTest::newRow("choice, nothing chosen")
        << int(Unnumbered) << 2 << false << QStringList{"Ответ: ", "Выбранных ответов нет"}
        << QStringList{"Да", "Нет"};
    QTest::newRow("sequence, wrong")
        << 1 << 5 << true
        << QStringList{"Вопрос: ",
                       "Произошёл несчастный случай на производстве.\n"
                       "Установите правильную последовательность действий.",
                       "               Последовательность введена неверно.",
                       "Введена последовательность: ",
                       "1. Организовать первую помощь",
                       "2. Сохранить до начала",
                       "3. Сообщить о происшедшем",
                       "4. Принять участие",
                       "Верная последовательность: ",
                       "1. Организовать первую помощь",
                       "2. Сообщить о происшедшем",
                       "3. Сохранить до начала",
                       "4. Принять участие"}
        << QStringList{};
    QTest::newRow("sequence, right")
        << 3 << 9 << true << QStringList{"Последовательность введена верно."}
        << QStringList{"Верная последовательность"};
    QTest::newRow("sequence, unnumbered step")
        << int(Unnumbered) << 1 << false
        << QStringList{"-. Второй шаг\n1. Третий шаг\n2. Первый шаг"} << QStringList{"Верная"};
    QTest::newRow("matching, wrong")
        << 3 << 11 << true
        << QStringList{"               Соответствие установлено неверно.",
                       "Установлено соответствие: ",
                       "1. Класс A",
                       "1. Электроустановки под напряжением",
                       "2. Класс B",
                       "2. Горючие жидкости",
                       "3. Класс E",
                       "3. Твёрдые горючие вещества",
                       "Верное соответствие: ",
                       "1. Класс A",
                       "1. Твёрдые горючие вещества",
                       "2. Класс B",
                       "2. Горючие жидкости",
                       "3. Класс E",
                       "3. Электроустановки под напряжением"}
        << QStringList{};
    QTest::newRow("matching, right")
        << 1 << 6 << true
        << QStringList{"Соответствие установлено верно.", "1. Лёгкий несчастный случай"}
        << QStringList{"Верное соответствие"};
    QTest::newRow("numeric, wrong")
        << 2 << 8 << true
        << QStringList{"               Введён неверный ответ: 300", "Правильный ответ: ", "233"}
        << QStringList{};
    QTest::newRow("numeric, wrong, without the right answer")
        << 2 << 8 << false << QStringList{"Введён неверный ответ: 300"}
        << QStringList{"Правильный ответ"};
    QTest::newRow("numeric, right")
        << 1 << 3 << true << QStringList{"               Введён верный ответ: 40"}
        << QStringList{"Правильный ответ"};
}

void TestProtPrint::questionBlocks()
{
    QFETCH(int, protocol);
    QFETCH(int, question);
    QFETCH(bool, allAnswers);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    ProtPrintOptions options;
    options.allAnswers = allAnswers;
    // Only the lines of the chosen question are checked. A text that appears elsewhere in the
    // document cannot satisfy the expected or absent lists.
    const QStringList lines = blockLines(print(protocol, options), question);
    QVERIFY2(!lines.isEmpty(), "block not printed");
    QString missing;
    // On failure, the message names the first piece not found and lists the block's lines.
    QVERIFY2(inOrder(lines, expected, &missing),
             qPrintable(missing + "\n---\n" + lines.join('\n')));
    // Searches the joined block, so an absent text is rejected even if it appears only inside a
    // longer line.
    for (const QString& text : absent)
        QVERIFY2(!lines.join('\n').contains(text), qPrintable(text));
}

void TestProtPrint::matchingColumnsSideBySide()
{
    const Document doc = print(3);
    const QList<const Item*> items = textItems(doc);
    // Returns the first item whose only paragraph equals the text. For protocol 3 this is the
    // entered matching of question 11, which comes before the right matching that repeats "1.
    // Класс A".
    auto find = [&](const QString& text) -> const Item* {
        for (const Item* item : items)
            if (paragraphs(*item) == QStringList{text})
                return item;
        return nullptr;
    };
    // The first list of question 11 (the entered matching).
    const Item* statement1 = find("1. Класс A");
    const Item* entered1 = find("1. Электроустановки под напряжением");
    const Item* statement2 = find("2. Класс B");
    const Item* entered2 = find("2. Горючие жидкости");
    QVERIFY(statement1 && entered1 && statement2 && entered2);
    // Each statement and its entered answer share a top, with the statement on the left.
    QCOMPARE(statement1->rect.top(), entered1->rect.top());
    QVERIFY(statement1->rect.left() < entered1->rect.left());
    QCOMPARE(statement2->rect.top(), entered2->rect.top());
    // The second pair starts no higher than the bottom of the taller item in the first pair. The
    // 1-unit tolerance allows for rounding in the layout.
    QVERIFY(statement2->rect.top() >= qMax(statement1->rect.bottom(), entered1->rect.bottom()) - 1);
}

void TestProtPrint::progressPerQuestion()
{
    QList<std::pair<int, int>> steps;
    // The progress callback is called once before the first question and once after each one. Demo
    // protocol 1 has five questions, so it yields (0,5) through (5,5).
    m_builder->build(1, {}, [&](int position, int maximum) { steps.append({position, maximum}); });
    QCOMPARE(steps, (QList<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
}

void TestProtPrint::exports_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("html") << "html";
    QTest::newRow("rtf") << "rtf";
}

void TestProtPrint::exports()
{
    QFETCH(QString, format);
    ProtPrintOptions options;
    options.showNextDate = true;
    // Held by reference, so the report stays owned by the builder while it is exported.
    report::Report& report = m_builder->build(1, options);
    const QString path = m_out.filePath("protocol." + format);
    QString text;
    if (format == "pdf") {
        QVERIFY(report.exportPdf(path));
        // Reading the PDF needs pdftotext on the PATH. Its output is requested in UTF-8 so the
        // Cyrillic text can be compared.
        text = run("pdftotext", {"-enc", "UTF-8", path, "-"});
    } else if (format == "html") {
        QVERIFY(report.exportHtml(path));
        QTextDocument html;
        // Loading the HTML into a QTextDocument strips the markup and leaves the plain text to
        // search.
        html.setHtml(QString::fromUtf8(readFile(path)));
        text = html.toPlainText();
    } else {
        QVERIFY(report.exportRtf(path));
        text = rtfText(readFile(path));
    }
    // The pieces are only checked for presence, not order. They cover the header values, including
    // the next-check date from showNextDate, the theme table, a question block and the board's
    // text at the end.
    const QStringList pieces = {
        "ПРОТОКОЛ",
        "Иванов Иван Иванович",
        "15.03.2024",
        "Инженер по охране труда",
        "ООО «Ромашка», администрация",
        "00ч. 07м. 30с.",
        "15.03.2025",
        "Охрана труда для работников офиса",
        "Не использовался",
        "4-х балльная оценка",
        "Электробезопасность",
        "3 (60%)",
        "ТЕМА: Охрана труда",
        "Тестовое задание № 2",
        "Вступительный",
        "Последовательность введена неверно.",
        "Тестовое задание № 15",
        "Председатель комиссии: Иванов И. И.",
    };
    for (const QString& piece : pieces)
        QVERIFY2(text.contains(piece), qPrintable(piece + "\n---\n" + text));
}

// Expands to the test program's main function, which runs the TestProtPrint slots.
DODO_TEST_MAIN(TestProtPrint)
#include "tst_protprint.moc"
