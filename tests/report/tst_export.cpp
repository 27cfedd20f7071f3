/*
 * Exports a small two-page report to PDF, HTML and RTF and reads each back to check text order,
 * styling, escaping and where the page breaks. initTestCase builds the report once, writes the
 * three files and keeps the prepared document; the pdf, html, rtf and print slots then read those
 * files or that document, so they rely on it having run first. PDF is read through the external
 * pdftotext and pdfinfo programs, HTML by stripping tags, and RTF by two small parsers, one for
 * text and styles and one for paragraph positions. Two slots build reports of their own, for RTF
 * indents and for a path that cannot be written.
 */
#include "InOrder.h"
#include "ListCursor.h"
#include "Report.h"
#include "ReportHtml.h"
#include "ReportPainter.h"
#include "ReportRtf.h"
#include "TestMain.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

// Returns the program's standard output. After 30 seconds, or on a non-zero exit code, it returns
// a marked text holding the program's standard error instead, so a following comparison or search
// fails and shows why.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns an empty array when the file cannot be opened, so the checks that follow fail on empty
// content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of an RTF file, with <b>, <i>, <u> around styled text, a line per paragraph,
// cell and row, and "\f" per section break. Skips font tables, info and pictures.
QString rtfText(const QByteArray& rtf, int* sections)
{
    // Formatting inside one RTF group; skip is set inside groups whose text must not be shown.
    struct State
    {
        bool b = false, i = false, u = false, skip = false;
    };
    // One state per open group: '{' pushes a copy of the enclosing state and '}' pops it, so a
    // style set inside a group ends with it.
    QList<State> stack{State{}};
    // The styles whose tags are currently open in out.
    State shown;
    QString out;
    // Appends one character; when the group's styles differ from those shown, it closes the open
    // tags in u, i, b order and opens the new ones in b, i, u order, so tags always nest. A
    // newline never triggers a change, so it lands inside whatever tags are open.
    auto emitChar = [&](QChar c) {
        const State& s = stack.last();
        if (s.skip)
            return;
        if (c != u'\n' && (s.b != shown.b || s.i != shown.i || s.u != shown.u)) {
            if (shown.u)
                out += QStringLiteral("</u>");
            if (shown.i)
                out += QStringLiteral("</i>");
            if (shown.b)
                out += QStringLiteral("</b>");
            shown = s;
            if (shown.b)
                out += QStringLiteral("<b>");
            if (shown.i)
                out += QStringLiteral("<i>");
            if (shown.u)
                out += QStringLiteral("<u>");
        }
        out += c;
    };
    // Closes all open tags before a line or section break: it sets plain styles, emits a
    // zero-width space so that emitChar writes the closing tags, chops that space off and restores
    // the group's styles. Example: "<b>ПРОТОКОЛ" followed by \par gives "<b>ПРОТОКОЛ</b>" and then
    // the newline.
    auto closeStyles = [&] {
        State plain;
        plain.skip = stack.last().skip;
        const State keep = stack.last();
        stack.last() = plain;
        emitChar(QChar(0x200B));
        out.chop(1);
        stack.last() = keep;
    };
    *sections = 0;
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            stack.append(stack.last());
            ++i;
            // "{\*" opens an ignorable destination; its text and that of nested groups, which copy
            // the flag, is dropped.
            if (rtf.mid(i, 2) == "\\*")
                stack.last().skip = true;
            for (const char* word : {"\\fonttbl", "\\info", "\\pict", "\\colortbl"})
                if (rtf.mid(i, qstrlen(word)) == word)
                    stack.last().skip = true;
            continue;
        }
        if (c == '}') {
            stack.removeLast();
            ++i;
            continue;
        }
        // Line breaks in the RTF source are not text; only \par and the like make lines.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            emitChar(QLatin1Char(c));
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        // An escaped backslash or brace stands for itself.
        if (rtf[i] == '\\' || rtf[i] == '{' || rtf[i] == '}') {
            emitChar(QLatin1Char(rtf[i]));
            ++i;
            continue;
        }
        if (rtf[i] == '\'') { // a fallback byte without \u before it
            emitChar(u'?');
            // Steps over the quote and its two hex digits.
            i += 3;
            continue;
        }
        // A control word is its letters, then an optional signed number; one space after it is its
        // delimiter and belongs to it.
        qsizetype start = i;
        while (i < rtf.size() && std::isalpha(uchar(rtf[i])))
            ++i;
        const QByteArray word = rtf.mid(start, i - start);
        start = i;
        if (i < rtf.size() && (rtf[i] == '-' || std::isdigit(uchar(rtf[i])))) {
            ++i;
            while (i < rtf.size() && std::isdigit(uchar(rtf[i])))
                ++i;
        }
        const QByteArray number = rtf.mid(start, i - start);
        if (i < rtf.size() && rtf[i] == ' ')
            ++i;
        State& s = stack.last();
        if (word == "u") {
            // Negative values wrap modulo 65536 in char16_t, which is how RTF writes code units
            // above 32767.
            emitChar(QChar(char16_t(number.toInt())));
            if (rtf[i] == '\\' && rtf[i + 1] == '\'')
                i += 4;
            else
                ++i;
        } else if (word == "b") {
            s.b = number != "0";
        } else if (word == "i") {
            s.i = number != "0";
        } else if (word == "ul") {
            s.u = number != "0";
        } else if (word == "ulnone") {
            s.u = false;
        } else if (word == "plain") {
            s.b = s.i = s.u = false;
        } else if (word == "par" || word == "cell" || word == "row" || word == "line") {
            // Ends of paragraphs, cells, rows and lines all become newlines, after closing the
            // tags so that no tag spans two lines.
            closeStyles();
            emitChar(u'\n');
        } else if (word == "sect") {
            // Each section break counts one and becomes a form feed; a two-page document has one.
            ++*sections;
            closeStyles();
            out += u'\f';
        } else if (word == "tab") {
            emitChar(u'\t');
        }
    }
    return out;
}

// Where a word processor begins the text of each paragraph of an RTF file, in twips from
// the left margin, and the left edges (\\trleft) of each table: rows that follow each other
// without a paragraph between them are joined into one table.
struct RtfLayout
{
    // Each paragraph's trimmed text mapped to its left edge in twips; a text seen twice keeps its
    // last position.
    QMap<QString, int> lefts;
    // One set per table, of the \trleft values its rows use.
    QList<QSet<int>> tableLefts;
};

RtfLayout rtfLayout(const QByteArray& rtf)
{
    RtfLayout layout;
    // One flag per open group, inherited by nested groups, like the state stack of rtfText but
    // without styles.
    QList<bool> skip{false};
    QString text;
    QList<int> cellx;
    int rowLeft = 0, cell = 0, indent = 0;
    bool inCell = false, tableOpen = false;
    // Records the text gathered since the last \par or \cell. Its edge is the margin (0) outside a
    // table, the row's \trleft in the first cell, and the \cellx of cell n-1 in cell n, since
    // \cellx gives right edges; the paragraph's \li is added. Example: cell 1 after \cellx1134
    // with no \li records 1134.
    auto flush = [&] {
        const QString t = text.trimmed();
        text.clear();
        if (t.isEmpty())
            return;
        const int edge = !inCell ? 0 : cell == 0 ? rowLeft : cellx.value(cell - 1);
        layout.lefts.insert(t, edge + indent);
    };
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            ++i;
            bool hidden = skip.last() || rtf.mid(i, 2) == "\\*";
            for (const char* word : {"\\fonttbl", "\\info", "\\pict"})
                hidden = hidden || rtf.mid(i, qstrlen(word)) == word;
            skip.append(hidden);
            continue;
        }
        if (c == '}') {
            skip.removeLast();
            ++i;
            continue;
        }
        if (c != '\\') {
            if (c != '\n' && c != '\r' && !skip.last())
                text += QLatin1Char(c);
            ++i;
            continue;
        }
        ++i;
        // A backslash before a non-letter is an escaped symbol; its character is kept as text.
        if (!std::isalpha(uchar(rtf[i]))) { // an escaped symbol
            if (!skip.last())
                text += QLatin1Char(rtf[i]);
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (std::isalpha(uchar(rtf[i])))
            ++i;
        const QByteArray word = rtf.mid(start, i - start);
        const qsizetype digits = i;
        // An optional sign and digits follow the word; the number is 0 when there are none.
        if (rtf[i] == '-' || std::isdigit(uchar(rtf[i])))
            for (++i; std::isdigit(uchar(rtf[i]));)
                ++i;
        const int number = rtf.mid(digits, i - digits).toInt();
        if (rtf[i] == ' ')
            ++i;
        if (skip.last())
            continue;
        if (word == "u") {
            text += QChar(char16_t(number));
            i += rtf[i] == '\\' ? 4 : 1; // the fallback character
        } else if (word == "trowd") {
            // A \trowd while a table is open extends that table; only a \trowd after the table was
            // closed starts a new set.
            if (!tableOpen)
                layout.tableLefts.append(QSet<int>());
            tableOpen = true;
            cellx.clear();
            cell = 0;
        } else if (word == "trleft") {
            rowLeft = number;
            // Every \trleft of the table goes into its set, so rows with different left edges
            // joined into one table give a set of more than one value.
            layout.tableLefts.last().insert(number);
        } else if (word == "cellx") {
            cellx.append(number);
        } else if (word == "pard") {
            // \pard resets the paragraph: no indent, and not in a cell until \intbl says so.
            indent = 0;
            inCell = false;
        } else if (word == "intbl") {
            inCell = true;
        } else if (word == "li") {
            indent = number;
        } else if (word == "par") {
            flush();
            // A \par outside a cell closes the table, so the next \trowd starts a new one; a \par
            // inside a cell keeps it open.
            tableOpen = tableOpen && inCell;
        } else if (word == "cell") {
            flush();
            // Moves to the next cell's left edge for the text that follows.
            ++cell;
        }
    }
    return layout;
}

// Turns the exported HTML back into plain text for the order check.
QString htmlText(const QString& html)
{
    QString text = html;
    // Drops the head, so the title and the style rules do not count as page text.
    text.remove(QRegularExpression(QStringLiteral("<head>.*</head>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    // Closing divs and line breaks become newlines before all other tags are removed.
    text.replace(QRegularExpression(QStringLiteral("</div>|<br>")), QStringLiteral("\n"));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // &amp; is decoded last, so a text such as "&amp;lt;" becomes "&lt;" rather than "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

// One small protocol-like report exported to each format and read back.
class TestExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Texts in the order they must come out; the long note's last line closes page 1.
    QStringList m_order;
    // The long note's last line; it must stay on page 1 while "Док третий" goes to page 2.
    QString m_lastNoteLine;
    // Kept from initTestCase so that print() sends the same prepared pages to a printer.
    Document m_document;

    // A file name inside the temporary directory, which is removed with all its files when the
    // test object goes.
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A note just long enough that the second theme's band still ends on page 1 but
        // its 3 cm document band no longer fits there: 7.5 cm of bands come before the note.
        Memo probe(0, 0, 18, 0.5);
        // Lines are added until 7.5 plus the note's height reaches 27.7 - 2.0 = 25.7, so the loop
        // stops at the first line count that fills that height.
        while (7.5 + probe.textHeight() < 27.7 - 2.0)
            probe.addLine(QStringLiteral("строка %1 пояснения").arg(probe.lines.size() + 1));
        const QStringList note = probe.lines;
        m_lastNoteLine = note.last();
        m_order = QStringList{"ПРОТОКОЛ",
                              "Фамилия И.О.",
                              "Ёлкин Пётр Семёнович",
                              "Дата тестирования",
                              "05.03.2024",
                              "Тема «Электробезопасность»",
                              "Код: 10",
                              "Допуск & <группы> {1\\2}",
                              "Тема вторая",
                              m_lastNoteLine,
                              "Код: 30",
                              "Док третий",
                              "Комиссия: Иванов, Петров"};
        // One protocol row; the memo's displayFormat turns the date into "05.03.2024".
        ListCursor protocol({{{"FIO", "Ёлкин Пётр Семёнович"}, {"CURDATE", QDate(2024, 3, 5)}}});
        // Only the second theme has the long note, joined with CRLF so that the memo must split it
        // into lines.
        ListCursor themes(
            {{{"TEMACODE", 1}, {"TEMANAME", "Тема «Электробезопасность»"}, {"NOTE", ""}},
             {{"TEMACODE", 2}, {"TEMANAME", "Тема вторая"}, {"NOTE", note.join("\r\n")}}});
        // A detail of themes by TEMACODE: under the first theme only document 10 shows, under the
        // second only document 30.
        ListCursor docs(
            {{{"TEMACODE", 1}, {"DOCCODE", 10}, {"DOCNAME", "Допуск & <группы> {1\\2}"}},
             {{"TEMACODE", 2}, {"DOCCODE", 30}, {"DOCNAME", "Док третий"}}},
            &themes, "TEMACODE");

        Report r;
        r.title = QStringLiteral("Протокол тестирования");
        r.addDataset("dstRProt", &protocol);
        r.addDataset("frxTemaList", &themes);
        r.addDataset("frxDocList", &docs);

        // Positions and sizes are in centimetres: x, y, width and height for memos, height for
        // bands.
        Band& title = r.addBand(Band::Kind::Title, 3);
        Memo& heading = title.addMemo(0, 0, 19, 0.6, "ПРОТОКОЛ");
        heading.font.bold = true;
        heading.font.size = 12;
        heading.align = Align::Center;
        title.addMemo(0, 0.6, 5, 0.5, "Фамилия И.О.").font.bold = true;
        title.addMemo(5, 0.6, 10, 0.5, "[dstRProt.\"FIO\"]");
        title.addMemo(0, 1.1, 5, 0.5, "Дата тестирования").font.bold = true;
        title.addMemo(5, 1.1, 10, 0.5, "[dstRProt.\"CURDATE\"]").displayFormat = "dd.mm.yyyy";
        // Styled through HTML tags; every format must show the three styles, and the HTML check
        // also finds its dotted top frame.
        Memo& styles =
            title.addMemo(0, 1.6, 15, 0.5, "<b>Жирный</b> <i>курсив</i> <u>подчёркнутый</u>");
        styles.html = true;
        styles.frame.sides = Frame::Top;
        styles.frame.style = Frame::Dotted;
        // The report's only picture: the HTML must hold one PNG data image and the RTF one
        // \pngblip.
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(10, 10, 40, 20, Qt::darkBlue);
        title.addPicture(15.5, 0.6, 3.5, 2.3, picture);

        Band& theme = r.addBand(Band::Kind::Data, 1, "frxTemaList");
        Memo& themeName = theme.addMemo(0, 0, 19, 0.5, "<u>[frxTemaList.\"TEMANAME\"]</u>");
        themeName.html = true;
        // Placed right under the theme name; Grow lets it take as many lines as the note has,
        // which pushes the second theme's document band to page 2.
        Memo& themeNote = theme.addMemo(1, theme.bottom(), 18, 0.5, "[frxTemaList.\"NOTE\"]");
        themeNote.stretch = Stretch::Grow;
        // One detail band per document row of the current theme.
        Band& doc = theme.addDetail(3, "frxDocList");
        doc.addMemo(0, 0, 3, 0.5, "Код: [frxDocList.\"DOCCODE\"]").font.italic = true;
        doc.addMemo(3, 0, 16, 0.5, "[frxDocList.\"DOCNAME\"]").frame.sides = Frame::Bottom;

        Memo& board =
            r.addBand(Band::Kind::Summary, 1).addMemo(0, 0.2, 19, 0.5, "Комиссия: Иванов, Петров");
        board.font.family = "Courier New";
        board.frame.sides = Frame::Top;

        // Prepared once; the same pages go to all three writers and to print().
        m_document = r.prepare();
        const Document& document = m_document;
        QCOMPARE(document.pageCount(), 2);
        QVERIFY(writePdf(document, path("r.pdf")));
        QVERIFY(writeHtml(document, path("r.html")));
        QVERIFY(writeRtf(document, path("r.rtf")));
        // The convenience calls prepare afresh and write the same.
        QVERIFY(r.exportPdf(path("again.pdf")));
        // Compares the text of the two PDFs, not their bytes.
        QCOMPARE(run("pdftotext", {path("again.pdf"), "-"}),
                 run("pdftotext", {path("r.pdf"), "-"}));
    }

    void pdf()
    {
        const QString info = run("pdfinfo", {path("r.pdf")});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("Title:\\s+Протокол тестирования\\n")),
                 qPrintable(info));
        // A4 in points: 595 wide, 841 or 842 high, fractions allowed.
        QVERIFY2(info.contains(QRegularExpression(
                     "Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")),
                 qPrintable(info));

        const QString text = run("pdftotext", {path("r.pdf"), "-"});
        QString missing;
        // The texts of m_order must appear in that order; on failure missing names the first one
        // not found.
        QVERIFY2(testenv::inOrder(text, m_order, &missing), qPrintable(missing + "\n" + text));
        QVERIFY(text.contains("Жирный курсив подчёркнутый"));
        // The long note pushed the second document onto page 2.
        const QString page2 = run("pdftotext", {"-f", "2", "-l", "2", path("r.pdf"), "-"});
        QVERIFY(page2.contains("Док третий"));
        QVERIFY(!page2.contains(m_lastNoteLine));
    }

    void html()
    {
        const QString html = QString::fromUtf8(readAll(path("r.html")));
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        // One element with this class per page.
        QCOMPARE(html.count("class=\"page\""), 2);
        QVERIFY(html.contains("<title>Протокол тестирования</title>"));
        QVERIFY(html.contains("<b>Жирный</b> <i>курсив</i> <u>подчёркнутый</u>"));
        // &, < and > are escaped; braces and the backslash are written as they are.
        QVERIFY(html.contains("Допуск &amp; &lt;группы&gt; {1\\2}"));
        QVERIFY(html.contains("border-top:0.75pt dotted"));
        QCOMPARE(html.count("src=\"data:image/png;base64,"), 1);
        const QString text = htmlText(html);
        QString missing;
        QVERIFY2(testenv::inOrder(text, m_order, &missing), qPrintable(missing + "\n" + text));
        // Page 2 holds the second document, page 1 the note's last line.
        const qsizetype second = html.indexOf("id=\"page2\"");
        QVERIFY(html.indexOf("Док третий") > second);
        QVERIFY(html.indexOf(m_lastNoteLine) < second);
    }

    void rtf()
    {
        const QByteArray rtf = readAll(path("r.rtf"));
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
        int depth = 0;
        // Braces must balance and never close more than is open; escaped braces are counted too,
        // and the only ones, from "{1\2}", pair up.
        for (char c : rtf) {
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            QVERIFY(depth >= 0);
        }
        QCOMPARE(depth, 0);
        // Pure ASCII: everything else is escaped; the fallback of "П" is its 1251 byte.
        for (char c : rtf)
            QVERIFY(uchar(c) < 0x80);
        QVERIFY(rtf.contains("\\u1055\\'cf"));
        QCOMPARE(rtf.count("\\pngblip"), 1);
        QVERIFY(rtf.contains("\\trowd")); // code and name stand side by side

        int sections = 0;
        const QString text = rtfText(rtf, &sections);
        QCOMPARE(sections, 1); // two pages
        QString missing;
        QVERIFY2(testenv::inOrder(text, m_order, &missing), qPrintable(missing + "\n" + text));
        QVERIFY2(text.contains("<b>Жирный</b> <i>курсив</i> <u>подчёркнутый</u>"),
                 qPrintable(text));
        // The italic font of the code memo shows as <i> around its text.
        QVERIFY(text.contains("<i>Код: 10</i>"));
        QVERIFY(text.contains("<b>ПРОТОКОЛ</b>"));
        // The form feed rtfText writes for the one section break divides the pages.
        const qsizetype pageBreak = text.indexOf(u'\f');
        QVERIFY(text.indexOf("Док третий") > pageBreak);
        QVERIFY(text.indexOf(m_lastNoteLine) < pageBreak);
    }

    // A band whose first line is indented and whose second starts at the margin, back to
    // back (the document band of the printed item list): each text begins where the PDF
    // shows it, also when a word processor joins the two rows into one table.
    void rtfRowsKeepTheirIndents()
    {
        Report r;
        Band& band = r.addBand(Band::Kind::Title, 1.5);
        band.addMemo(2.0, 0.5, 2.8, 0.5, "по документу:").font.bold = true;
        band.addMemo(4.8, 0.5, 12.1, 0.5, "Код: 7;   Уровень: 1");
        band.addMemo(16.9, 0.5, 2.1, 0.5, "Заданий");
        band.addMemo(0, 1.0, 16.9, 0.5, "Правила допуска").frame.sides = Frame::Bottom;
        band.addMemo(16.9, 1.0, 2.1, 0.5, "12").frame.sides = Frame::Bottom;
        QVERIFY(r.exportRtf(path("indents.rtf")));

        // Each table must use one \trleft for all its rows, so rows joined into one table keep
        // their own edges.
        const RtfLayout layout = rtfLayout(readAll(path("indents.rtf")));
        for (const QSet<int>& lefts : layout.tableLefts)
            QCOMPARE(lefts.size(), 1);
        const QList<std::pair<QString, double>> expected{{"по документу:", 2.0},
                                                         {"Код: 7;   Уровень: 1", 4.8},
                                                         {"Заданий", 16.9},
                                                         {"Правила допуска", 0},
                                                         {"12", 16.9}};
        for (const auto& [text, cm] : expected) {
            QVERIFY2(layout.lefts.contains(text), qPrintable(text));
            // Expected positions in twips are cm × 1440 / 2.54, within 2 twips: 2.0 cm gives 1134
            // and 16.9 cm gives 9581.
            QVERIFY2(qAbs(layout.lefts[text] - qRound(cm * 1440 / 2.54)) <= 2,
                     qPrintable(QString("%1 at %2 twips").arg(text).arg(layout.lefts[text])));
        }
    }

    // Printing scales the page to the printer's resolution and keeps to the chosen range.
    void print()
    {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("printed.pdf"));
        // Only page 2 is printed: one page results, without the title's "ПРОТОКОЛ".
        printer.setFromTo(2, 2);
        QVERIFY(printDocument(&printer, m_document));
        QVERIFY(
            run("pdfinfo", {path("printed.pdf")}).contains(QRegularExpression("Pages:\\s+1\\n")));
        // -layout keeps columns, so the code and the name of a document stand on one line.
        const QString text = run("pdftotext", {"-layout", path("printed.pdf"), "-"});
        QVERIFY2(text.contains(QRegularExpression("Код: 30\\s+Док третий")), qPrintable(text));
        QVERIFY(!text.contains("ПРОТОКОЛ"));
    }

    // A file that cannot be written is reported, and nothing is left behind.
    void unwritablePath()
    {
        Report r;
        r.addBand(Band::Kind::Title, 1).addMemo(0, 0, 5, 1, "x");
        // A path under directories that do not exist.
        const QString missingDir = m_dir.filePath("no/such/dir/file");
        QVERIFY(!r.exportPdf(missingDir + ".pdf"));
        QVERIFY(!r.exportHtml(missingDir + ".html"));
        QVERIFY(!r.exportRtf(missingDir + ".rtf"));
        // Only the PDF is checked for a leftover file.
        QVERIFY(!QFile::exists(missingDir + ".pdf"));
    }
};

DODO_TEST_MAIN(TestExport)
#include "tst_export.moc"
