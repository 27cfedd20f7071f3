/*
 * Tests report layout: markup parsing into styled paragraphs, field expansion against in-memory
 * cursors, and how Report::prepare places memos, bands and pictures on pages. Each result is
 * flattened into a string before it is compared. describe renders paragraphs with style marks.
 * shownLines lists every visible text line with its page. findItem locates a text item by how its
 * first paragraph begins. Geometry checks convert item rectangles from dots to centimetres with cm
 * and round to thousandths, so small floating-point differences do not fail a comparison.
 */
#include "ListCursor.h"
#include "Report.h"
#include "ReportFields.h"
#include "RichText.h"
#include "TestMain.h"

#include <QTest>

using namespace report;

namespace {

// "b:" "i:" "u:" prefixes mark styled spans, "|" separates paragraphs.
QString describe(const QList<Paragraph>& paragraphs)
{
    QStringList out;
    for (const Paragraph& p : paragraphs) {
        QString line;
        for (const Span& span : p.spans) {
            QString marks;
            if (span.style & Bold)
                marks += u'b';
            if (span.style & Italic)
                marks += u'i';
            if (span.style & Underline)
                marks += u'u';
            const QString text = p.text.mid(span.start, span.length);
            // Only styled spans are wrapped, with marks always in the order b, i, u. A bold and
            // italic span "c" gives "{bi:c}", and an unstyled span is copied as it is.
            line += marks.isEmpty() ? text : QStringLiteral("{%1:%2}").arg(marks, text);
        }
        out += line;
    }
    // An empty paragraph shows up as nothing between two separators, as in "a||b".
    return out.join(u'|');
}

// Every shown line of the document, page by page, as "page: text".
QStringList shownLines(const Document& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const Item& item : doc.pages[p].items)
            if (item.kind == Item::Kind::Text && item.text)
                for (int i = item.lineFrom; i < item.lineTo; ++i) {
                    const TextLine& line = item.text->lines()[i];
                    out += QStringLiteral("%1: %2").arg(p + 1).arg(
                        item.text->paragraphs()[line.paragraph]
                            .text.mid(line.start, line.length)
                            .trimmed());
                }
    return out;
}

// Matches by prefix and returns the first text item in page order, so test texts must begin
// uniquely ("27" cannot also match "270"). page is set, counting from 1, only when an item is
// found; otherwise the result is null.
const Item* findItem(const Document& doc, const QString& text, int* page = nullptr)
{
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const Item& item : doc.pages[p].items)
            if (item.kind == Item::Kind::Text && item.text && !item.text->paragraphs().isEmpty() &&
                item.text->paragraphs().first().text.startsWith(text)) {
                if (page)
                    *page = p + 1;
                return &item;
            }
    return nullptr;
}

// Item rectangles are in dots, while the sizes given to addMemo and addBand are compared in
// centimetres.
double cm(double dots)
{
    return dotsToCm(dots);
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    // With html false, tags stay literal text. With html true, only b, i and u are recognised, in
    // either case. A style left open runs to the end of the text, across paragraph breaks. Closing
    // tags without an opener are dropped.
    void markup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain keeps tags") << "<b>x</b>" << false << "<b>x</b>";
        QTest::newRow("nested") << "a<b>b<i>c</i></b><u>d</u>" << true << "a{b:b}{bi:c}{u:d}";
        QTest::newRow("upper case") << "<B>x</B>y" << true << "{b:x}y";
        // The second <b> does not switch bold off, so both paragraphs stay bold and the leading
        // spaces are kept.
        QTest::newRow("unclosed runs across lines")
            << "  <b>И Т О Г О :<b>\r\n5" << true << "  {b:И Т О Г О :}|{b:5}";
        QTest::newRow("other tags are text") << "<p>a < b</p>" << true << "<p>a < b</p>";
        // CRLF, a lone LF and a lone CR each end a paragraph, so this input gives five paragraphs,
        // the second one empty.
        QTest::newRow("line breaks and empty lines") << "a\r\n\r\nb\nc\rd" << true << "a||b|c|d";
        QTest::newRow("break inside a style") << "<u>ТЕМА:\r\nx</u>" << true << "{u:ТЕМА:}|{u:x}";
        QTest::newRow("stray closing tag") << "</b>a<b>b" << true << "a{b:b}";
    }
    void markup()
    {
        QFETCH(QString, text);
        QFETCH(bool, html);
        QFETCH(QString, expected);
        // Parsing yields styled runs first; splitParagraphs then cuts them at line breaks while
        // keeping each run's style.
        QCOMPARE(describe(splitParagraphs(parseMarkup(text, html))), expected);
    }

    // The dataset name goes through context.dataset, which compares it without regard to case.
    // Field names match in any case, quoted or bare. The same "mm" reads as month in "dd.mm.yyyy"
    // but as minutes after "hh".
    void fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quoted field, any case") << "ФИО: [DSTRPROT.\"fio\"]"
                                                << ""
                                                << "ФИО: Иванов И.И.";
        QTest::newRow("bare field") << "[dstRProt.PostName]!"
                                    << ""
                                    << "Инженер!";
        QTest::newRow("date format") << "[dstRProt.\"CURDATE\"]"
                                     << "dd.mm.yyyy"
                                     << "05.03.2024";
        // TESTINTERVAL lies on 1899-12-30, so only its time 01:02:03 shows, formatted as 01ч. 02м.
        // 03с.
        QTest::newRow("minutes after hours") << "[dstRProt.\"TESTINTERVAL\"]"
                                             << "hh\"ч. \"mm\"м. \"ss\"с.\""
                                             << "01ч. 02м. 03с.";
        QTest::newRow("date without format") << "[dstRProt.\"CURDATE\"]"
                                             << ""
                                             << "05.03.2024";
        QTest::newRow("null is empty") << "<[dstRProt.\"NEXTDATE\"]>"
                                       << ""
                                       << "<>";
        // A bracket whose dataset the resolver does not know, or that is not in dataset.field
        // form, is left untouched.
        QTest::newRow("unknown dataset stays") << "см. [рис. 1] и [x.\"y\"]"
                                               << ""
                                               << "см. [рис. 1] и [x.\"y\"]";
        QTest::newRow("line number") << "№ [Line#]"
                                     << ""
                                     << "№ 7";
        // Substitution is a single pass: a value that itself looks like a field stays literal.
        QTest::newRow("value not expanded again") << "[dstRProt.\"NOTE\"]"
                                                  << ""
                                                  << "[dstRProt.\"FIO\"]";
    }
    void fields()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // One row whose NEXTDATE is a null string variant, which expands to nothing.
        ListCursor protocol({{{"FIO", "Иванов И.И."},
                              {"PostName", "Инженер"},
                              {"CURDATE", QDate(2024, 3, 5)},
                              {"TESTINTERVAL", QDateTime(QDate(1899, 12, 30), QTime(1, 2, 3))},
                              {"NEXTDATE", QVariant(QMetaType(QMetaType::QString))},
                              {"NOTE", "[dstRProt.\"FIO\"]"}}});
        FieldContext context;
        context.dataset = [&](const QString& name) {
            return name.compare(u"dstRProt", Qt::CaseInsensitive) == 0 ? &protocol : nullptr;
        };
        // [Line#] expands to context.line.
        context.line = 7;
        context.displayFormat = format;
        QCOMPARE(expandFields(text, context), expected);
    }

    // A field value is text, never markup, even in a memo that allows tags.
    void fieldValueIsNotMarkup()
    {
        ListCursor firm({{{"NAME", "ООО <b>Ромашка</b>"}}});
        Report r;
        r.addDataset("dstFirm", &firm);
        // Memo geometry is left, top, width and height in centimetres, within a 1 cm title band.
        Memo& m =
            r.addBand(Band::Kind::Title, 1).addMemo(0, 0, 19, 0.5, "<i>[dstFirm.\"NAME\"]</i>");
        // Allowing tags makes the surrounding <i> style the value, while the tags inside the value
        // stay plain text.
        m.html = true;
        const Document doc = r.prepare();
        const Item* item = findItem(doc, "ООО");
        QVERIFY(item);
        QCOMPARE(describe(item->text->paragraphs()), QStringLiteral("{i:ООО <b>Ромашка</b>}"));
    }

    // A growing memo pushes down what lies below it, a row side by side moves below its
    // tallest memo, the band grows by the same amount, and memos that do not grow are cut
    // to the lines that fit.
    void stretch()
    {
        Report r;
        Band& band = r.addBand(Band::Kind::Data, 3.0);
        band.addMemo(0, 0, 2, 0.5, "Вопрос:");
        Memo& question = band.addMemo(2, 0, 17, 0.5, "один\r\nдва\r\nтри\r\nчетыре");
        question.stretch = Stretch::Grow;
        // Each new row starts at band.bottom(), directly under the rows already added, so it is
        // pushed down by their growth.
        Memo& left = band.addMemo(1, band.bottom(), 8, 0.5, "a\r\nb");
        left.stretch = Stretch::Grow;
        Memo& right = band.addMemo(10, left.top, 8, 0.5, "a\r\nb\r\nc");
        right.stretch = Stretch::Grow;
        Memo& below = band.addMemo(0, band.bottom(), 19, 0.5, "ниже");
        // Shares the row of the "ниже" memo; ToBand makes it reach the band's final bottom instead
        // of growing with its own text.
        Memo& count = band.addMemo(18, below.top, 1, 0.5, "x");
        count.stretch = Stretch::ToBand;
        // Fixed at 2.5 cm with three lines, but not growing, so only the one line that fits in 0.5
        // cm is shown.
        band.addMemo(0, 2.5, 5, 0.5, "раз\r\nдва\r\nтри");

        const Document doc = r.prepare();
        QCOMPARE(doc.pageCount(), 1);
        const double top = doc.content.top();
        const Item* q = findItem(doc, "один");
        const Item* l = findItem(doc, "a");
        const Item* b = findItem(doc, "ниже");
        const Item* c = findItem(doc, "x");
        const Item* k = findItem(doc, "раз");
        QVERIFY(q && l && b && c && k);

        // Read after prepare, textHeight is the height the four lines need, which must exceed
        // three 0.5 cm lines.
        const double grownQuestion = question.textHeight();
        QVERIFY(grownQuestion > 1.5);
        QCOMPARE(qRound(cm(q->rect.height()) * 1000), qRound(grownQuestion * 1000));
        // The two columns start right below the question, the next line below the taller.
        QCOMPARE(qRound(cm(l->rect.top() - top) * 1000), qRound(grownQuestion * 1000));
        const double tallerColumn = qMax(left.textHeight(), right.textHeight());
        // The "ниже" memo started at 1.0 cm. It moves down by (grownQuestion − 0.5) plus
        // (tallerColumn − 0.5), which lands it at grownQuestion + tallerColumn.
        QCOMPARE(qRound(cm(b->rect.top() - top) * 1000),
                 qRound((grownQuestion + tallerColumn) * 1000));
        // Memos that do not grow keep their size and show what fits.
        QCOMPARE(qRound(cm(b->rect.height()) * 1000), 500);
        QCOMPARE(k->lineTo - k->lineFrom, 1);
        // The band grew by the growth of its lowest row; the count memo reaches its bottom.
        const double growth = grownQuestion - 0.5 + tallerColumn - 0.5;
        QCOMPARE(qRound(cm(c->rect.bottom() - top) * 1000), qRound((3.0 + growth) * 1000));
    }

    // Bands fill a page and the first band that does not fit starts the next one.
    void pageBreak()
    {
        Report r;
        r.page.margins = QMarginsF(10, 10, 10, 10); // 27.7 cm of A4 height to fill
        for (int i = 1; i <= 30; ++i)
            r.addBand(Band::Kind::Data, 1.0).addMemo(0, 0, 19, 1.0, QString::number(i));
        // The summary band is 0.5 cm high, but its memo grows with the five added lines.
        Memo& tall = r.addBand(Band::Kind::Summary, 0.5).addMemo(0, 0, 19, 0.5, "итог");
        tall.stretch = Stretch::Grow;
        for (int i = 0; i < 5; ++i)
            tall.addLine(QStringLiteral("строка %1").arg(i));
        const Document doc = r.prepare();
        // 27 bands of 1 cm fit into 27.7 cm. The 28th would need 28 cm, so it starts page 2.
        QCOMPARE(doc.pageCount(), 2);
        int page = 0;
        QVERIFY(findItem(doc, "27", &page));
        QCOMPARE(page, 1);
        const Item* first = findItem(doc, "28", &page);
        QCOMPARE(page, 2);
        QCOMPARE(first->rect.top(), doc.content.top());
        // The summary follows on the same page, below the last data band.
        const Item* summary = findItem(doc, "итог", &page);
        QCOMPARE(page, 2);
        // Bands 28, 29 and 30 fill 3 cm of page 2 before the summary.
        QCOMPARE(qRound(cm(summary->rect.top() - doc.content.top()) * 1000), 3000);
    }

    // A band taller than a page is cut between lines: every line once, in order, none
    // crossing a page's bottom; the frame closes only at the memo's real ends.
    void splitTallBand()
    {
        Report r;
        r.addBand(Band::Kind::Title, 1).addMemo(0, 0, 19, 1, "заголовок");
        Band& band = r.addBand(Band::Kind::Data, 1);
        Memo& side = band.addMemo(0, 0, 3, 0.5, "слева");
        Memo& memo = band.addMemo(3, 0, 16, 0.5);
        memo.stretch = Stretch::Grow;
        memo.frame.sides = Frame::All;
        // The title and the non-growing side memo come before all 150 lines, on page 1.
        QStringList expected{"1: заголовок", "1: слева"};
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines += QStringLiteral("строка %1").arg(i);
        memo.setText(lines.join("\r\n"));
        (void)side;

        const Document doc = r.prepare();
        // 150 lines cannot fit on two pages, so at least three pages are expected.
        QVERIFY(doc.pageCount() >= 3);
        QStringList shown = shownLines(doc);
        QCOMPARE(shown.mid(0, 2), expected);
        // shown.value returns an empty string past the end, so a missing line fails the check
        // instead of indexing out of range. Matching the suffix ignores the page prefix.
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(shown.value(i + 2).endsWith(QStringLiteral(": ") + lines[i]),
                     qPrintable(shown.value(i + 2)));
        // The exact count rules out lines that were repeated or added.
        QCOMPARE(shown.size(), lines.size() + 2);

        // Each page's part of the memo keeps the whole paragraph list, so every part starts with
        // "строка 1". That is how the parts are found. A tolerance of 1 dot is allowed at the page
        // bottom.
        QList<const Item*> parts;
        for (const Page& page : doc.pages)
            for (const Item& item : page.items)
                if (item.text && !item.text->paragraphs().isEmpty() &&
                    item.text->paragraphs().first().text == u"строка 1") {
                    QVERIFY(item.rect.bottom() <= doc.content.bottom() + 1);
                    parts.append(&item);
                }
        // Exactly one part per page, which means the title and the memo's start share page 1.
        QCOMPARE(parts.size(), doc.pageCount());
        QVERIFY(parts.first()->frame.has(Frame::Top));
        QVERIFY(!parts.first()->frame.has(Frame::Bottom));
        QVERIFY(!parts.last()->frame.has(Frame::Top));
        QVERIFY(parts.last()->frame.has(Frame::Bottom));
        // The second page starts at its top with the next line.
        QCOMPARE(parts[1]->rect.top(), doc.content.top());
    }

    // A picture taller than a page cannot be cut: it is placed once and runs past the page.
    void pictureTallerThanPage()
    {
        Report r;
        r.addBand(Band::Kind::Data, 1).addMemo(0, 0, 19, 1, "до");
        QImage image(10, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        // A 40 cm band cannot fit on any page, so it takes a page of its own between "до" and
        // "после".
        r.addBand(Band::Kind::Data, 40).addPicture(0, 0, 19, 40, image);
        r.addBand(Band::Kind::Data, 1).addMemo(0, 0, 19, 1, "после");
        const Document doc = r.prepare();
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.pages[1].items.size(), 1);
        const Item& picture = doc.pages[1].items.first();
        QCOMPARE(picture.kind, Item::Kind::Image);
        // Proportions kept: 10 x 40 pixels into 19 x 40 cm gives 10 x 40 cm, centred.
        QCOMPARE(qRound(cm(picture.imageRect.width()) * 10), 100);
        QCOMPARE(qRound(cm(picture.imageRect.center().x() - picture.rect.center().x()) * 10), 0);
        int page = 0;
        QVERIFY(findItem(doc, "после", &page));
        QCOMPARE(page, 3);
    }

    // Master rows each followed by their details; a master without details still prints;
    // [Line#] counts the rows of each detail list from 1.
    void masterDetail()
    {
        // Detail cursors link to their master by a shared key: documents to themes by TEMACODE,
        // questions to documents by DOCCODE.
        ListCursor themes({{{"TEMACODE", 1}, {"TEMANAME", "Тема А"}},
                           {{"TEMACODE", 2}, {"TEMANAME", "Тема Б"}},
                           {{"TEMACODE", 3}, {"TEMANAME", "Тема В"}}});
        ListCursor docs({{{"TEMACODE", 1}, {"DOCCODE", 10}, {"DOCNAME", "Док 1"}},
                         {{"TEMACODE", 1}, {"DOCCODE", 11}, {"DOCNAME", "Док 2"}},
                         {{"TEMACODE", 3}, {"DOCCODE", 30}, {"DOCNAME", "Док 3"}}},
                        &themes, "TEMACODE");
        ListCursor quests({{{"DOCCODE", 10}, {"Q", "в1"}},
                           {{"DOCCODE", 10}, {"Q", "в2"}},
                           {{"DOCCODE", 30}, {"Q", "в3"}}},
                          &docs, "DOCCODE");
        Report r;
        r.addDataset("frxTemaList", &themes);
        r.addDataset("frxDocList", &docs);
        r.addDataset("frxQuest", &quests);
        // The summary is added first and the title last, yet the expected output puts the title
        // first and the summary last.
        r.addBand(Band::Kind::Summary, 0.5).addMemo(0, 0, 19, 0.5, "конец");
        Band& master = r.addBand(Band::Kind::Data, 0.5, "frxTemaList");
        master.addMemo(0, 0, 19, 0.5, "[frxTemaList.\"TEMANAME\"]");
        Band& detail = master.addDetail(0.5, "frxDocList");
        detail.addMemo(1, 0, 18, 0.5, "[frxDocList.\"DOCNAME\"]");
        detail.addDetail(0.5, "frxQuest").addMemo(2, 0, 17, 0.5, "[Line#]. [frxQuest.\"Q\"]");
        r.addBand(Band::Kind::Title, 0.5).addMemo(0, 0, 19, 0.5, "начало");

        // Тема Б has no documents and Док 2 has no questions, yet both still print. Numbering
        // restarts at 1 for в3 under Док 3.
        const QStringList expected{"1: начало", "1: Тема А", "1: Док 1",  "1: 1. в1",
                                   "1: 2. в2",  "1: Док 2",  "1: Тема Б", "1: Тема В",
                                   "1: Док 3",  "1: 1. в3",  "1: конец"};
        QCOMPARE(shownLines(r.prepare()), expected);
        // Preparing again walks the datasets from their first rows again.
        QCOMPARE(shownLines(r.prepare()), expected);
    }
};

DODO_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
