/*
 * Exercises HtmlView, a text view that reads HTML documents and images from disk, keeps a history
 * of them and reports what it does through signals. Each test writes its files into a fresh
 * temporary folder with write(), then drives the view through loadFile, loadImage, followLink,
 * jumpToAnchor or the mouse, and checks the shown text, scroll position, history, selection and
 * emitted signals. tallDocument and blockTop work as a pair: the document is long enough to
 * scroll, and blockTop gives the layout top of a block, which the vertical scroll bar should equal
 * after an anchor jump. pointAt turns a piece of text into a viewport point for clicks and hovers.
 */
#include "HtmlDecoding.h"
#include "HtmlView.h"
#include "TestMain.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {

// The windows-1251 form of kPrivet, used both with no charset declared and with windows-1251
// declared, so the view must reach the same text either way.
const QByteArray kPrivetWin1251 = "\xCF\xF0\xE8\xE2\xE5\xF2 \xB9 \xB8\xEB\xEA\xE0"; // Привет № ёлка
const QString kPrivet = QStringLiteral("Привет № ёлка");

// Builds numbered paragraphs from 0 upward; filler(2) gives "<p>filler 0</p>\n<p>filler 1</p>\n".
// Eighty of them around each anchor of tallDocument put the anchors far enough down that jumping
// to them moves the scroll bar.
QByteArray filler(int paragraphs)
{
    QByteArray html;
    for (int i = 0; i < paragraphs; ++i)
        html += "<p>filler " + QByteArray::number(i) + "</p>\n";
    return html;
}

} // namespace

class tst_HtmlView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void encodings_data();
    void encodings();
    void anchors();
    void fileWithAnchor();
    void jumpInShownDocument();
    void history();
    void historyReturnsWhereLeft();
    void find();
    void linkClickFollowsLocalLinks();
    void linkHover();
    void followLinkTargets();
    void imageDocument();
    void relativeImageInDocument();
    void filePolicyDecidesWhatIsRead();
    void notifications();
    void missingFileLeavesView();

private:
    QString write(const QString& name, const QByteArray& bytes);
    // A document tall enough to scroll, with anchors p2 (a name) and sec3 (an id).
    QString tallDocument(const QString& name);
    int blockTop(HtmlView& view, const QString& text);
    // A point on the middle of the first character of text.
    QPoint pointAt(HtmlView& view, const QString& text);

    // Recreated by init before every test, so no file written by one test is seen by the next;
    // resetting the QScopedPointer deletes the previous QTemporaryDir, which removes its files.
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_HtmlView::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Creates the folders named in name, such as "folder" for "folder/doc.htm", and returns the full
// path, or an empty string if the file cannot be opened for writing.
QString tst_HtmlView::write(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return path;
}

QString tst_HtmlView::tallDocument(const QString& name)
{
    return write(name, "<html><head><title>t</title></head><body><h1>Top</h1>" + filler(80) +
                           "<p><a name=\"p2\">Second part</a></p>" + filler(80) +
                           "<h2 id=\"sec3\">Third part</h2>" + filler(80) + "</body></html>");
}

// Finds the first occurrence of text and returns the top of its whole block in document
// coordinates, not the top of the text itself, so it matches a scroll value that puts that block
// at the top of the viewport.
int tst_HtmlView::blockTop(HtmlView& view, const QString& text)
{
    const QTextCursor c = view.document()->find(text);
    return int(view.document()->documentLayout()->blockBoundingRect(c.block()).top());
}

// The cursor rectangles before and after the first character give its left and right edges; x is
// their midpoint and y the middle of the line. Clicking there lands inside the character rather
// than on its boundary.
QPoint tst_HtmlView::pointAt(HtmlView& view, const QString& text)
{
    QTextCursor c = view.document()->find(text);
    c.setPosition(c.selectionStart());
    const QRect before = view.cursorRect(c);
    c.movePosition(QTextCursor::NextCharacter);
    const QRect after = view.cursorRect(c);
    return QPoint((before.left() + after.left()) / 2, before.center().y());
}

void tst_HtmlView::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // The UTF-8 rows must reach the same kPrivet as the windows-1251 rows, so each charset source
    // (meta charset, http-equiv in any case, byte order mark) is tested against one expected
    // string.
    const QByteArray utf8 = kPrivet.toUtf8();
    // With nothing declared, the view has to fall back to windows-1251 by itself.
    QTest::newRow("no declaration: windows-1251")
        << "<html><body><p>" + kPrivetWin1251 + "</p></body></html>" << kPrivet;
    QTest::newRow("http-equiv windows-1251")
        << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
           "charset=windows-1251\"></head><body>" +
               kPrivetWin1251 + "</body></html>"
        << kPrivet;
    QTest::newRow("meta charset utf-8")
        << "<html><head><meta charset=\"utf-8\"></head><body>" + utf8 + "</body></html>" << kPrivet;
    QTest::newRow("http-equiv UTF-8 upper case")
        << "<HTML><HEAD><META HTTP-EQUIV='Content-Type' CONTENT='text/html; CHARSET=UTF-8'>"
           "</HEAD><BODY>" +
               utf8 + "</BODY></HTML>"
        << kPrivet;
    // Only the UTF-8 byte order mark tells the view the encoding here; there is no meta tag.
    QTest::newRow("utf-8 byte order mark")
        << "\xEF\xBB\xBF<html><body>" + utf8 + "</body></html>" << kPrivet;
    // The charset value is unquoted, so the declaration must be read without quotes as well.
    QTest::newRow("koi8-r declared") << QByteArray("<html><head><meta charset=koi8-r></head><body>"
                                                   "\xF0\xD2\xC9\xD7\xC5\xD4 \xA3</body></html>")
                                     << QStringLiteral("Привет ё");
}

void tst_HtmlView::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    HtmlView view;
    QVERIFY(view.loadFile(write("doc.htm", bytes)));
    // The decoded text is printed on failure, showing which encoding was actually applied.
    QVERIFY2(view.toPlainText().contains(expected), qPrintable(view.toPlainText()));
}

void tst_HtmlView::anchors()
{
    HtmlView view;
    QVERIFY(view.loadFile(write("a.htm", "<body><h1 id='top'>T</h1><a name=\"one\">1</a>"
                                         "<p>x <span id=two>2</span></p><a name='one'>again</a>"
                                         "<a href='#one'>link</a></body>")));
    // Names and ids both count, in order of first appearance; the repeated name "one" is listed
    // once and the href "#one" adds nothing.
    QCOMPARE(view.anchors(), (QStringList{"top", "one", "two"}));
}

void tst_HtmlView::fileWithAnchor()
{
    HtmlView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString path = tallDocument("folder/doc.htm");
    auto scroll = [&] { return view.verticalScrollBar()->value(); };

    // A fragment after the path loads the file and scrolls to that anchor; currentFile holds the
    // absolute path without the fragment.
    QVERIFY(view.loadFile(path + "#p2"));
    QCOMPARE(view.currentFile(), QFileInfo(path).absoluteFilePath());
    QVERIFY(scroll() > 0);
    QCOMPARE(scroll(), blockTop(view, "Second part"));

    // An unknown anchor and an empty fragment still load the file, leaving it scrolled to the top.
    QVERIFY(view.loadFile(path + "#missing"));
    QCOMPARE(scroll(), 0);
    QVERIFY(view.loadFile(path + "#sec3"));
    QCOMPARE(scroll(), blockTop(view, "Third part"));
    QVERIFY(view.loadFile(path + "#"));
    QCOMPARE(scroll(), 0);

    // Windows-style separators, as library references are written.
    const QString windowsStyle = m_dir->path() + "/folder\\doc.htm#sec3";
    QVERIFY(view.loadFile(windowsStyle));
    QCOMPARE(view.currentFile(), QFileInfo(path).absoluteFilePath());
    QCOMPARE(scroll(), blockTop(view, "Third part"));
}

void tst_HtmlView::jumpInShownDocument()
{
    HtmlView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.loadFile(tallDocument("doc.htm")));
    // The spy is attached after the load, so it would only see history changes caused by the jumps
    // below.
    QSignalSpy history(&view, &HtmlView::historyChanged);

    // The leading "#" is accepted; an unknown or empty name returns false and leaves the position
    // alone. Jumps inside the shown document add no history entry and emit no historyChanged.
    QVERIFY(view.jumpToAnchor("#sec3"));
    QCOMPARE(view.verticalScrollBar()->value(), blockTop(view, "Third part"));
    const int where = view.verticalScrollBar()->value();
    QVERIFY(!view.jumpToAnchor("nowhere"));
    QVERIFY(!view.jumpToAnchor(""));
    QCOMPARE(view.verticalScrollBar()->value(), where);
    QCOMPARE(view.historyCount(), 1);
    QCOMPARE(history.count(), 0);
}

void tst_HtmlView::history()
{
    HtmlView view;
    // A new view holds at most six entries, and its index is -1 while nothing has been loaded.
    QCOMPARE(view.historyMaxCount(), 6);
    QCOMPARE(view.historyIndex(), -1);
    QStringList files;
    for (int i = 1; i <= 7; ++i)
        files << write(QString("p%1.htm").arg(i),
                       "<body>page " + QByteArray::number(i) + "</body>");
    for (const QString& f : files)
        QVERIFY(view.loadFile(f));

    // Index 0 is the newest entry: after seven loads into six places, entry 0 is p7 and entry 5 is
    // p2.
    QCOMPARE(view.historyCount(), 6);
    QCOMPARE(view.historyIndex(), 0);
    QCOMPARE(view.historyFile(0), files[6]);
    QCOMPARE(view.historyFile(5), files[1]); // page 1 fell out

    // Setting the index loads that entry's file; index 6 lies past the last entry, so nothing
    // changes.
    view.setHistoryIndex(5);
    QCOMPARE(view.currentFile(), files[1]);
    QVERIFY(view.toPlainText().contains("page 2"));
    view.setHistoryIndex(6); // out of range: nothing happens
    QCOMPARE(view.historyIndex(), 5);
    // forward goes toward newer entries, lowering the index from 5 to 4 (p3); backward raises it
    // back to 5 (p2).
    view.forward();
    QCOMPARE(view.historyIndex(), 4);
    QCOMPARE(view.currentFile(), files[2]);
    view.backward();
    QCOMPARE(view.currentFile(), files[1]);

    // A new page while an older one is shown drops the newer entries.
    QVERIFY(view.loadFile(files[0]));
    QCOMPARE(view.historyCount(), 2);
    QCOMPARE(view.historyIndex(), 0);
    QCOMPARE(view.historyFile(0), files[0]);
    QCOMPARE(view.historyFile(1), files[1]);

    // Shrinking the limit keeps the newest entry.
    view.setHistoryMaxCount(1);
    QCOMPARE(view.historyCount(), 1);
    QCOMPARE(view.historyFile(0), files[0]);
}

void tst_HtmlView::historyReturnsWhereLeft()
{
    HtmlView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString tall = tallDocument("tall.htm");
    QVERIFY(view.loadFile(tall + "#p2"));
    // Moving 37 pixels past the anchor shows that backward restores the position the reader left,
    // not the anchor's.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 37);
    const int left = view.verticalScrollBar()->value();
    QVERIFY(view.loadFile(write("other.htm", "<body>other</body>")));
    view.backward();
    QCOMPARE(view.currentFile(), QFileInfo(tall).absoluteFilePath());
    QCOMPARE(view.verticalScrollBar()->value(), left);
}

void tst_HtmlView::find()
{
    HtmlView view;
    QVERIFY(view.loadFile(write("f.htm", "<html><head><meta charset='utf-8'></head><body>"
                                         "<p>Привет, мир.</p><p>ещё ПРИВЕТ</p><p>конец</p>"
                                         "</body></html>")));
    // findText's second argument sets the direction (false searches backwards) and the third makes
    // the search case-sensitive, as the lowercase term shows by failing below.
    auto selectedAt = [&] { return view.textCursor().selectionStart(); };
    const QString plain = view.toPlainText();
    const int first = plain.indexOf("Привет");
    const int second = plain.indexOf("ПРИВЕТ");

    // Case-insensitive, forward: the first hit is "Привет", the next "ПРИВЕТ". A failing search
    // leaves the current selection, and a backward search from the second hit returns to the
    // first.
    QVERIFY(view.findText("привет", true, false));
    QCOMPARE(selectedAt(), first);
    QVERIFY(view.findText("привет", true, false));
    QCOMPARE(selectedAt(), second);
    QVERIFY(!view.findText("привет", true, false)); // nothing further; selection kept
    QCOMPARE(selectedAt(), second);
    QVERIFY(view.findText("привет", false, false));
    QCOMPARE(selectedAt(), first);

    // Case-sensitive: the lowercase word is absent from the document, while "ПРИВЕТ" is found
    // after the selection at the first hit.
    QVERIFY(!view.findText("привет", true, true));
    QVERIFY(view.findText("ПРИВЕТ", true, true));
    QCOMPARE(selectedAt(), second);
    QVERIFY(!view.findText("нет такого", true, false));

    // Backwards on a fresh document starts from its end.
    QVERIFY(view.loadFile(view.currentFile()));
    QVERIFY(view.findText("привет", false, false));
    QCOMPARE(selectedAt(), second);
}

void tst_HtmlView::linkClickFollowsLocalLinks()
{
    HtmlView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString target = tallDocument("sub/page.htm");
    // The href uses a backslash and is relative to start.htm's folder.
    const QString start =
        write("start.htm", "<body><p><a href=\"sub\\page.htm#sec3\">Go there</a></p></body>");
    QVERIFY(view.loadFile(start));
    QSignalSpy clicked(&view, &HtmlView::linkClicked);

    const QPoint at = pointAt(view, "Go there");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);

    // linkClicked carries the href exactly as written, and the view also follows it: it opens the
    // target, scrolls to sec3 and adds a second history entry.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked[0][0].toString(), QString("sub\\page.htm#sec3"));
    QCOMPARE(view.currentFile(), QFileInfo(target).absoluteFilePath());
    QCOMPARE(view.verticalScrollBar()->value(), blockTop(view, "Third part"));
    QCOMPARE(view.historyCount(), 2);
}

void tst_HtmlView::linkHover()
{
    HtmlView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.loadFile(
        write("h.htm", "<body><p><a href=\"x.htm#a\">Link</a></p>" + filler(5) + "</body>")));
    QSignalSpy hovered(&view, &HtmlView::linkHovered);
    // QTRY_COMPARE waits because hover signals come from mouse-move events that the view handles
    // after the call returns.
    QTest::mouseMove(view.viewport(), pointAt(view, "Link"));
    QTRY_COMPARE(hovered.count(), 1);
    QCOMPARE(hovered[0][0].toString(), QString("x.htm#a"));
    // The point lies away from the link text, so leaving the link emits linkHovered with an empty
    // string.
    QTest::mouseMove(view.viewport(), QPoint(300, 250));
    QTRY_COMPARE(hovered.count(), 2);
    QCOMPARE(hovered[1][0].toString(), QString());
}

void tst_HtmlView::followLinkTargets()
{
    HtmlView view;
    const QString page = tallDocument("dir/page.htm");
    const QString other = write("dir/other.htm", "<body>other</body>");
    QVERIFY(view.loadFile(page));
    // Same-document anchors are followed; an unknown anchor, web and mailto links and a missing
    // file return false without changing the current file.
    QVERIFY(view.followLink("#p2"));
    QVERIFY(!view.followLink("#absent"));
    QVERIFY(!view.followLink("http://example.org/x.htm"));
    QVERIFY(!view.followLink("mailto:someone@example.org"));
    QVERIFY(!view.followLink("missing.htm"));
    QCOMPARE(view.currentFile(), QFileInfo(page).absoluteFilePath());
    QVERIFY(view.followLink("other.htm"));
    QCOMPARE(view.currentFile(), QFileInfo(other).absoluteFilePath());
    // Relative links resolve against the current file's folder, backslashes and ".." included, so
    // from dir/other.htm this leads back to dir/page.htm; a file URL is accepted too.
    QVERIFY(view.followLink("..\\dir\\page.htm#sec3"));
    QCOMPARE(view.currentFile(), QFileInfo(page).absoluteFilePath());
    QVERIFY(view.followLink(QUrl::fromLocalFile(other).toString()));
    QCOMPARE(view.currentFile(), QFileInfo(other).absoluteFilePath());
}

void tst_HtmlView::imageDocument()
{
    HtmlView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = m_dir->filePath("125.png");
    QVERIFY(image.save(png));

    // A picture loads as a document of its own whose height covers the 20-pixel image.
    QVERIFY(view.loadImage(png));
    QCOMPARE(view.currentFile(), png);
    const QSizeF size = view.document()->documentLayout()->documentSize();
    QVERIFY(size.height() >= 20);
    // A file that cannot be decoded as an image fails, and the previous picture stays current.
    QVERIFY(!view.loadImage(write("not-a-picture.png", "plain text")));
    QCOMPARE(view.currentFile(), png);
}

void tst_HtmlView::relativeImageInDocument()
{
    HtmlView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QImage image(10, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QDir().mkpath(m_dir->filePath("doc/img"));
    QVERIFY(image.save(m_dir->filePath("doc/img/pic.png")));
    // A backslash image path relative to the page's folder must be found; a laid-out height of at
    // least 200 shows the 10x200 picture was read.
    QVERIFY(view.loadFile(write("doc/page.htm", "<body><img src=\"img\\pic.png\"></body>")));
    QVERIFY(view.document()->documentLayout()->documentSize().height() >= 200);
}

void tst_HtmlView::filePolicyDecidesWhatIsRead()
{
    HtmlView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QImage image(10, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Both pictures have the same size, so any difference in laid-out height comes from the policy
    // alone.
    QVERIFY(image.save(m_dir->filePath("ok.png")) && image.save(m_dir->filePath("no.png")));
    const QString page =
        write("page.htm", "<body><p>Pictures</p><p><img src=\"ok.png\"></p><p><img src=\"no.png\">"
                          "</p><p><img src=\"" + m_dir->filePath("no.png").toUtf8() +
                              "\"></p></body>");
    const QString other = write("other.htm", "<body>other</body>");
    const QString refused = write("no.htm", "<body>refused</body>");
    // The policy receives the path of every file about to be read and refuses those whose name
    // starts with "no".
    view.setFilePolicy(
        [](const QString& path) { return !QFileInfo(path).fileName().startsWith("no"); });
    QSignalSpy refusals(&view, &HtmlView::fileRefused);

    // The image the policy allows is laid out; the other one is not read, by a relative or
    // an absolute name, without a word.
    QVERIFY(view.loadFile(page));
    QList<qreal> heights;
    // Each image is laid out as a block whose text is a single object replacement character; the
    // three img tags give three such blocks.
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        if (block.text() == QString(QChar::ObjectReplacementCharacter))
            heights << view.document()->documentLayout()->blockBoundingRect(block).height();
    }
    QCOMPARE(heights.size(), 3);
    // Only ok.png is laid out at full height; no.png, by relative and by absolute name, is skipped
    // without any fileRefused signal.
    QVERIFY(heights[0] >= 200);
    QVERIFY(heights[1] < 200);
    QVERIFY(heights[2] < 200);
    QCOMPARE(refusals.count(), 0);

    // Documents it refuses, loaded, linked or as pictures, leave the view as it is.
    QVERIFY(!view.loadFile(refused));
    QVERIFY(!view.followLink("no.htm#x"));
    QVERIFY(!view.loadImage(m_dir->filePath("no.png")));
    QCOMPARE(refusals.count(), 3);
    QCOMPARE(refusals[0][0].toString(), refused);
    QCOMPARE(refusals[1][0].toString(), refused);
    QCOMPARE(view.currentFile(), page);
    QCOMPARE(view.historyCount(), 1);

    // A page of the history is read again only while the policy allows it.
    QVERIFY(view.followLink("other.htm"));
    // A policy that refuses everything makes backward fail on page.htm: the view stays on
    // other.htm with index 0, and a fourth refusal names the page.
    view.setFilePolicy([](const QString&) { return false; });
    view.backward();
    QCOMPARE(refusals.count(), 4);
    QCOMPARE(refusals[3][0].toString(), page);
    QCOMPARE(view.currentFile(), other);
    QCOMPARE(view.historyIndex(), 0);
}

void tst_HtmlView::notifications()
{
    HtmlView view;
    QSignalSpy busy(&view, &HtmlView::processing);
    QSignalSpy progress(&view, &HtmlView::progress);
    QSignalSpy parsed(&view, &HtmlView::parseEnd);
    QSignalSpy history(&view, &HtmlView::historyChanged);
    QVERIFY(view.loadFile(write("n.htm", "<body>n</body>")));

    // One load emits processing true then false, progress starting with Start and ending with End
    // at 100, one parseEnd and one historyChanged for the new entry.
    QCOMPARE(busy.count(), 2);
    QCOMPARE(busy[0][0].toBool(), true);
    QCOMPARE(busy[1][0].toBool(), false);
    QVERIFY(progress.count() >= 2);
    QCOMPARE(progress.first()[0].value<HtmlView::ProgressStage>(), HtmlView::ProgressStage::Start);
    QCOMPARE(progress.last()[0].value<HtmlView::ProgressStage>(), HtmlView::ProgressStage::End);
    QCOMPARE(progress.last()[1].toInt(), 100);
    QCOMPARE(parsed.count(), 1);
    QCOMPARE(history.count(), 1);
}

void tst_HtmlView::missingFileLeavesView()
{
    HtmlView view;
    const QString shown = write("shown.htm", "<body>shown</body>");
    QVERIFY(view.loadFile(shown));
    // The spy is attached after the successful load, so it counts only the two failing loads
    // below.
    QSignalSpy busy(&view, &HtmlView::processing);
    // A missing file, even with a fragment, and a folder both fail before processing is emitted,
    // leaving the shown document and the history untouched.
    QVERIFY(!view.loadFile(m_dir->filePath("gone.htm#x")));
    QVERIFY(!view.loadFile(m_dir->path())); // a folder is no document
    QCOMPARE(view.currentFile(), shown);
    QVERIFY(view.toPlainText().contains("shown"));
    QCOMPARE(view.historyCount(), 1);
    QCOMPARE(busy.count(), 0);
}

DODO_TEST_MAIN(tst_HtmlView)
#include "tst_HtmlView.moc"
