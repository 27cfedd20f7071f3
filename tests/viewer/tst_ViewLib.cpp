/*
 * Checks the library browser fmViewLib, opened through OpenLibRef and driven by its toolbar, and
 * the catalogue test of TfmSetLibraryConnect. init copies the demo library from DODO_SOURCE_DIR
 * into a temporary folder and points the TestHost's library, temp, INI and config paths there. It
 * also stores a small browser size so that the pages scroll, and shows an owner dialog that
 * cleanup later deletes along with the browser. References take the form "folder\file#anchor". The
 * third OpenLibRef argument lets an already shown document be reused instead of loaded again.
 * Tests compare the shown file, the scroll position against the anchor's block, the history, the
 * info panel, and the box left in the responder. Helpers walk the QTextDocument and click text
 * where it lies on screen, so links are followed as a user follows them.
 */
#include "HtmlView.h"
#include "LibRefPath.h"
#include "OpenLibRef.h"
#include "ScriptedResponder.h"
#include "SetLibraryConnect.h"
#include "TestHost.h"
#include "TestMain.h"
#include "ViewLib.h"
#include "ViewLibFind.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

namespace {

// Copies every file under from into to, keeping relative paths: from/pb/x.htm becomes to/pb/x.htm.
// It stops with false at the first folder or copy that fails. A missing or empty source copies
// nothing and returns true.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// Finds a named child and warns when it is missing, so a failing test names the widget. A null
// form gives null. Callers use the result directly.
template <typename T> T* part(QWidget* form, const char* name)
{
    T* widget = form ? form->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!widget)
        qWarning("no %s", name);
    return widget;
}

// Top of the block that holds the anchor name, in document coordinates.
int anchorTop(HtmlView* view, const QString& name)
{
    // Looks through every fragment of every block. Returns -1 if no fragment carries the name.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name))
                return int(view->document()->documentLayout()->blockBoundingRect(block).top());
        }
    }
    return -1;
}

// The vertical scroll value, which is 0 at the top of the page.
int scroll(HtmlView* view)
{
    return view->verticalScrollBar()->value();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Height of the line that holds the document's image.
qreal imageHeight(HtmlView* view)
{
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                return view->document()->documentLayout()->blockBoundingRect(block).height();
        }
    }
    // -1 when the document has no image, which fails any comparison with a height.
    return -1;
}

// A point on the middle of the first character of text.
QPoint pointAt(HtmlView* view, const QString& text)
{
    // find selects the text. The cursor rects at its start and after its first character give that
    // character's left and right edges, and the point lies halfway between them at mid-height.
    QTextCursor c = view->document()->find(text);
    c.setPosition(c.selectionStart());
    const QRect before = view->cursorRect(c);
    c.movePosition(QTextCursor::NextCharacter);
    const QRect after = view->cursorRect(c);
    return QPoint((before.left() + after.left()) / 2, before.center().y());
}

// Takes the addresses handed to the desktop to open, in place of a web browser.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    // Registers this object for each scheme, so QDesktopServices::openUrl calls open here instead
    // of handing the address to a browser. The destructor removes the handlers.
    explicit UrlOpener(const QStringList& schemes) : m_schemes(schemes)
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlOpener() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    const QList<QUrl>& opened() const { return m_opened; }

public slots:
    // Called by name through setUrlHandler, so it must stay a slot that takes a QUrl.
    void open(const QUrl& url) { m_opened << url; }

private:
    QStringList m_schemes;
    QList<QUrl> m_opened;
};

} // namespace

class tst_ViewLib : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openReference_data();
    void openReference();
    void missingFile();
    void outsideLibrary_data();
    void outsideLibrary();
    void linksAndResourcesStayInLibrary_data();
    void linksAndResourcesStayInLibrary();
    void webLinksOpenNothing_data();
    void webLinksOpenNothing();
    void reuseShownDocument();
    void historyOfSixPages();
    void catalogAndFolderIndex();
    void busyWhileLoading();
    void findOnPage();
    void browserGoesWithItsOwner();
    void libraryDialogTest();

private:
    // For example, lib("pb/x.htm") gives <temporary folder>/library/pb/x.htm.
    QString lib(const QString& relative) const { return m_dir->filePath("library/" + relative); }
    // Null when no browser exists, so it can be called before checking.
    HtmlView* view() const { return fmViewLib ? fmViewLib->HtmlViewer() : nullptr; }
    QToolButton* button(const char* name) const { return part<QToolButton>(fmViewLib, name); }
    QString info() const { return part<QLabel>(fmViewLib, "InfoPanel")->text(); }
    // Where the shown document is when it is positioned to anchor.
    int atAnchor(const QString& anchor) const
    {
        // The browser cannot scroll past its maximum, so the expected value is clamped. An anchor
        // block at 900 with a maximum of 700 is shown at 700.
        return qMin(anchorTop(view(), anchor), view()->verticalScrollBar()->maximum());
    }
    void expectError(const QString& text);

    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<TestHost> m_host;
    QScopedPointer<ScriptedResponder> m_responder;
    QPointer<QDialog> m_owner;
};

void tst_ViewLib::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // With DODO_SOURCE_DIR unset, the source is "/db/demo/library". If that is absent, copyTree
    // copies nothing and the tests then fail on missing pages.
    const QString source = qEnvironmentVariable("DODO_SOURCE_DIR") + "/db/demo/library";
    QVERIFY(copyTree(source, m_dir->filePath("library")));
    m_host.reset(new TestHost);
    HostPaths& paths = m_host->paths();
    // LibDir ends with a slash. The same value feeds outsideLibraryMessage, whose text the tests
    // compare.
    paths.LibDir = m_dir->filePath("library") + "/";
    paths.LibIndexFile = lib("Index.htm");
    paths.TempDir = m_dir->path() + "/";
    paths.IniFile = m_dir->filePath("Test.ini");
    paths.CfgFile = m_dir->filePath("Test.cfg");
    // A small browser window, so that the demo pages scroll.
    QSettings(paths.CfgFile, QSettings::IniFormat)
        .setValue(
            "FormSettings/TfmViewLib",
            R"({"Bounds":{"Left":40,"Top":40,"Width":420,"Height":240,"WindowState":"wsNormal"}})");
    m_responder.reset(new ScriptedResponder(true));
    m_owner = new QDialog;
    m_owner->show();
}

void tst_ViewLib::cleanup()
{
    delete m_owner;
    QVERIFY(!fmViewLib);
    m_responder.reset();
    m_host.reset();
}

// Every error box is checked the same way: exactly one message, the error caption and icon, the
// given text, and only an Ok button.
void tst_ViewLib::expectError(const QString& text)
{
    QCOMPARE(m_responder->messages().size(), 1);
    const dlg::MessageRequest box = m_responder->lastMessage();
    QCOMPARE(box.caption, QString("Ошибка"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, dlg::Icon::Error);
    QCOMPARE(box.buttons, dlg::Buttons::Ok);
}

void tst_ViewLib::openReference_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("anchor"); // empty: at the top
    // The reference's backslash becomes the expected file's forward slash.
    QTest::newRow("folder\\file#anchor") << "pb\\pravila_pb.htm#p2"
                                         << "pb/pravila_pb.htm"
                                         << "p2";
    QTest::newRow("empty anchor") << "pb\\pravila_pb.htm#"
                                  << "pb/pravila_pb.htm"
                                  << "";
    QTest::newRow("no anchor") << "pb\\pravila_pb.htm"
                               << "pb/pravila_pb.htm"
                               << "";
    // An anchor the document lacks leaves the page at its top, as no anchor does.
    QTest::newRow("missing anchor") << "pb\\pravila_pb.htm#p9"
                                    << "pb/pravila_pb.htm"
                                    << "";
    // Blanks around the reference are dropped and forward slashes are accepted.
    QTest::newRow("slashes, blanks") << "  ot/instr_ot.htm#p3 "
                                     << "ot/instr_ot.htm"
                                     << "p3";
}

void tst_ViewLib::openReference()
{
    QFETCH(QString, reference);
    QFETCH(QString, file);
    QFETCH(QString, anchor);

    // Without reuse, so every row loads its page into a new browser.
    OpenLibRef(m_owner, reference, false);

    QVERIFY(m_responder->messages().isEmpty());
    QVERIFY(fmViewLib);
    QVERIFY(fmViewLib->isVisible());
    QCOMPARE(fmViewLib->parentWidget(), m_owner.data());
    QCOMPARE(fmViewLib->windowTitle(), QString("Библиотека"));
    QCOMPARE(view()->currentFile(), lib(file));
    // With an anchor the page must actually scroll. Comparing with the clamped anchor top then
    // proves it stopped at that anchor.
    if (anchor.isEmpty()) {
        QCOMPARE(scroll(view()), 0);
    } else {
        QVERIFY(scroll(view()) > 0);
        QCOMPARE(scroll(view()), atAnchor(anchor));
    }
    QCOMPARE(info(), QDir::toNativeSeparators(lib(file)));
    QVERIFY(!part<QProgressBar>(fmViewLib, "ProgressBar")->isVisible());
    // A single page gives neither Back nor Forward anything to go to.
    QVERIFY(!button("sbtBack")->isEnabled());
    QVERIFY(!button("sbtForward")->isEnabled());
    QVERIFY(button("sbtSearch")->isEnabled());
}

void tst_ViewLib::missingFile()
{
    const QString error = "Файл библиотеки не найден";
    // A missing file, a folder and an empty reference all give the same error and no browser. The
    // responder is cleared and given an Ok for each.
    for (const QString reference : {"pb\\absent.htm#p1", "pb", ""}) {
        m_responder->clear();
        m_responder->answer(dlg::Answer::Ok);
        OpenLibRef(m_owner, reference, true);
        expectError(error);
        QVERIFY2(!fmViewLib, qPrintable(reference));
    }

    // A file deleted while the browser shows it.
    m_responder->clear();
    OpenLibRef(m_owner, "ot\\rassl.htm#p2", false);
    QVERIFY(fmViewLib);
    // The position is kept before the file is removed. The failed request must leave the same
    // file, one history entry and this scroll.
    const int where = scroll(view());
    QVERIFY(QFile::remove(lib("ot/rassl.htm")));
    m_responder->answer(dlg::Answer::Ok);
    OpenLibRef(m_owner, "ot\\rassl.htm#p1", true);
    expectError(error);
    QCOMPARE(view()->currentFile(), lib("ot/rassl.htm"));
    QCOMPARE(view()->historyCount(), 1);
    QCOMPARE(scroll(view()), where);
}

void tst_ViewLib::outsideLibrary_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("outside"); // false: taken under LibDir, where it is not found
    // "<secret>": the absolute path of a file beside the library
    QTest::newRow("..") << "../secret.htm" << true;
    QTest::newRow("..\\ with anchor") << "pb\\..\\..\\secret.htm#p1" << true;
    // <root> becomes enough "../" to climb from LibDir to the root.
    QTest::newRow("up to the root") << "<root><secret>" << true;
    QTest::newRow("link to a file") << "pb/link.htm" << true;
    QTest::newRow("link to a folder") << "away/secret.htm" << true;
    QTest::newRow("missing file outside") << "../absent.htm" << true;
    // An absolute path is taken under LibDir, where it is not found, so it gives the error instead
    // of the notice.
    QTest::newRow("absolute path") << "<secret>" << false;
}

// References come from stored rows: none opens a file out of the library, whatever the
// browser shows at the time.
void tst_ViewLib::outsideLibrary()
{
    QFETCH(QString, reference);
    QFETCH(bool, outside);
    QFile secret(m_dir->filePath("secret.htm"));
    // The count of '/' in the secret's path is one less than the folder depth of LibDir, which
    // lies one folder deeper. For /tmp/x/secret.htm it gives "../../../", and
    // /tmp/x/library/../../../ is the root.
    reference.replace("<root>", QString("../").repeated(secret.fileName().count('/')));
    reference.replace("<secret>", secret.fileName());
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("<html><body><a name=\"p1\">secret</a></body></html>");
    secret.close();
    // A link inside the library to the secret file, and a folder link inside it to the folder
    // beside the library.
    QVERIFY(QFile::link(secret.fileName(), lib("pb/link.htm")));
    QVERIFY(QFile::link(m_dir->path(), lib("away")));

    // Each reference is tried twice: with no browser yet, and with a browser already showing a
    // page inside the library.
    for (const bool shown : {false, true}) {
        m_responder->clear();
        if (shown) {
            // This ".." resolves inside the library, so it opens without a box.
            OpenLibRef(m_owner, "pb/../ot/rassl.htm#p2", true); // ".." that stays inside
            QVERIFY(m_responder->messages().isEmpty());
            QCOMPARE(view()->currentFile(), lib("ot/rassl.htm"));
        }
        m_responder->answer(dlg::Answer::Ok);
        OpenLibRef(m_owner, reference, true);
        // A reference leading out gives an information notice built from LibDir. An absolute path
        // gives the not-found error instead.
        if (outside) {
            QCOMPARE(m_responder->messages().size(), 1);
            const dlg::MessageRequest box = m_responder->lastMessage();
            QCOMPARE(box.caption, QString("Внимание"));
            QCOMPARE(box.text, outsideLibraryMessage(m_host->paths().LibDir));
            QCOMPARE(box.icon, dlg::Icon::Information);
        } else {
            expectError("Файл библиотеки не найден");
        }
        // A refused reference leaves the shown page and its history untouched, or opens no browser
        // at all.
        if (shown) {
            QCOMPARE(view()->currentFile(), lib("ot/rassl.htm"));
            QCOMPARE(view()->historyCount(), 1);
        } else {
            QVERIFY(!fmViewLib);
        }
    }
}

void tst_ViewLib::linksAndResourcesStayInLibrary_data()
{
    QTest::addColumn<QString>("kind"); // "link", "image" or "style"
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shown"); // a link followed: the file it shows; empty: refused
    // <out>: the folder that holds the library and, beside it, secret.htm, .png and .css;
    // <url>: the same as a file: address. The page is pb/page.htm.
    QTest::newRow("link: absolute path") << "link" << "<out>/secret.htm" << "";
    QTest::newRow("link: file: address") << "link" << "<url>/secret.htm#p1" << "";
    QTest::newRow("link: ..") << "link" << "../../secret.htm" << "";
    QTest::newRow("link: ..\\") << "link" << "..\\..\\secret.htm" << "";
    QTest::newRow("link: symbolic link out") << "link" << "link.htm" << "";
    QTest::newRow("link: through a linked folder") << "link" << "../away/secret.htm" << "";
    QTest::newRow("link: anchor inside") << "link" << "#p2" << "pb/page.htm";
    QTest::newRow("link: page inside") << "link" << "../ot/rassl.htm#p2" << "ot/rassl.htm";
    QTest::newRow("link: .. that stays inside") << "link" << "../pb/instr_pb.htm"
                                                << "pb/instr_pb.htm";
    QTest::newRow("link: file: address inside") << "link" << "<url>/library/eb/Index.htm"
                                                << "eb/Index.htm";
    QTest::newRow("image: absolute path") << "image" << "<out>/secret.png" << "";
    QTest::newRow("image: file: address") << "image" << "<url>/secret.png" << "";
    QTest::newRow("image: ..") << "image" << "../../secret.png" << "";
    QTest::newRow("image: symbolic link out") << "image" << "link.png" << "";
    QTest::newRow("image: inside") << "image" << "own.png" << "shown";
    QTest::newRow("style sheet: absolute path") << "style" << "<out>/secret.css" << "";
    QTest::newRow("style sheet: ..") << "style" << "../../secret.css" << "";
    QTest::newRow("style sheet: symbolic link out") << "style" << "link.css" << "";
    QTest::newRow("style sheet: inside") << "style" << "own.css" << "shown";
}

// A library page's links, images and style sheets lead only to the library's files: the
// links are clicked in the browser as a user clicks them.
void tst_ViewLib::linksAndResourcesStayInLibrary()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(QString, shown);
    const QString out = m_dir->path();
    // <out> becomes the temporary folder's path and <url> its file: address.
    target.replace("<out>", out).replace("<url>", QUrl::fromLocalFile(out).toString());

    // What lies out of the library, and the library's own picture and style sheet.
    QImage tall(20, 600, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    // A 600-pixel-tall picture. Its line is taller than 600 only when the picture actually loaded.
    QVERIFY(tall.save(m_dir->filePath("secret.png")) && tall.save(lib("pb/own.png")));
    const QByteArray red = "p { color: #ff0000 }";
    // The same red rule is used for both sheets, so only the one allowed to load can colour the
    // page.
    QVERIFY(writeFile(m_dir->filePath("secret.css"), red) && writeFile(lib("pb/own.css"), red));
    QVERIFY(writeFile(m_dir->filePath("secret.htm"),
                      "<html><body><p><a name=\"p1\">secret</a></p></body></html>"));
    // One symbolic link inside pb for each of the secret's three files.
    for (const QString ext : {"htm", "png", "css"})
        QVERIFY(QFile::link(m_dir->filePath("secret." + ext), lib("pb/link." + ext)));
    QVERIFY(QFile::link(out, lib("away")));

    // Sixty filler paragraphs before and after anchor p2 make the page scroll, so p2 sits at a
    // nonzero position.
    QByteArray filler;
    for (int i = 0; i < 60; ++i)
        filler += "<p>filler " + QByteArray::number(i) + "</p>";
    const QByteArray to = target.toUtf8();
    // By default the body holds a link. An image row replaces the body, and a style row adds a
    // sheet link to the head.
    QByteArray head, body = "<p><a href=\"" + to + "\">Go there</a></p>";
    if (kind == "image")
        body = "<p>Picture</p><img src=\"" + to + "\">";
    else if (kind == "style")
        head = "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + to + "\">";
    QVERIFY(writeFile(lib("pb/page.htm"),
                      "<html><head>" + head + "</head><body>" + body + filler +
                          "<p><a name=\"p2\">Second part</a></p>" + filler + "</body></html>"));

    OpenLibRef(m_owner, "pb\\page.htm", false);
    HtmlView* v = view();
    QVERIFY(v);
    // The window must be exposed so that the layout, and the rects used to click, are real.
    QVERIFY(QTest::qWaitForWindowExposed(fmViewLib));
    const QString page = lib("pb/page.htm");
    QCOMPARE(v->currentFile(), page);

    if (kind == "image") {
        // The line is taller than the picture only for an image allowed to load.
        QCOMPARE(imageHeight(v) > tall.height(), !shown.isEmpty());
    } else if (kind == "style") {
        const QTextCursor text = v->document()->find("filler 1");
        // Filler text turns red only when the sheet was applied.
        QCOMPARE(text.charFormat().foreground().color() == QColor(Qt::red), !shown.isEmpty());
    } else {
        // An Ok answer is queued only when a refusal notice is expected.
        if (shown.isEmpty())
            m_responder->answer(dlg::Answer::Ok);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, pointAt(v, "Go there"));
        if (shown.isEmpty()) {
            QCOMPARE(m_responder->messages().size(), 1);
            const dlg::MessageRequest box = m_responder->lastMessage();
            QCOMPARE(box.caption, QString("Внимание"));
            QCOMPARE(box.text, outsideLibraryMessage(m_host->paths().LibDir));
            QCOMPARE(box.icon, dlg::Icon::Information);
            // A refused link leaves the page, a history of one, no secret text and the same info
            // panel.
            QCOMPARE(v->currentFile(), page);
            QCOMPARE(v->historyCount(), 1);
            QVERIFY(!v->toPlainText().contains("secret"));
            QCOMPARE(info(), QDir::toNativeSeparators(page));
            return;
        }
        QCOMPARE(v->currentFile(), lib(shown));
        // An anchor link must also scroll to p2, clamped as atAnchor does.
        if (target.contains("#p2"))
            QCOMPARE(scroll(v), atAnchor("p2"));
    }
    QVERIFY(m_responder->messages().isEmpty());
}

void tst_ViewLib::webLinksOpenNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("http") << "http://example.org/rules.htm";
    QTest::newRow("https") << "https://example.org/rules.htm";
    QTest::newRow("with an anchor") << "https://example.org/rules.htm#p2";
    // The scheme is matched in any letter case.
    QTest::newRow("in capitals") << "HTTP://EXAMPLE.ORG/";
}

// A library page's link to a web address is refused with a word, as a file out of the
// library is: nothing is opened, neither in the browser nor outside it.
void tst_ViewLib::webLinksOpenNothing()
{
    QFETCH(QString, target);
    QVERIFY(writeFile(lib("pb/page.htm"), "<html><body><p><a href=\"" + target.toUtf8() +
                                              "\">Go there</a></p></body></html>"));
    // Catches http and https addresses, so a hand-off to the desktop would show up in opened().
    const UrlOpener desktop({"http", "https"});
    OpenLibRef(m_owner, "pb/page.htm", false);
    HtmlView* v = view();
    QVERIFY(v);
    QVERIFY(QTest::qWaitForWindowExposed(fmViewLib));
    // The spy is attached after the page is in, so it counts only the loads a click would cause.
    QSignalSpy loads(v, &HtmlView::parseEnd);

    m_responder->answer(dlg::Answer::Ok);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, pointAt(v, "Go there"));
    QCOMPARE(m_responder->messages().size(), 1);
    const dlg::MessageRequest box = m_responder->lastMessage();
    QCOMPARE(box.caption, QString("Внимание"));
    QCOMPARE(box.text, QString("Ссылки на адреса в сети не открываются."));
    QCOMPARE(box.icon, dlg::Icon::Information);
    QCOMPARE(box.buttons, dlg::Buttons::Ok);
    // A refused web link loads nothing and hands nothing to the desktop.
    QCOMPARE(loads.count(), 0);
    QCOMPARE(v->currentFile(), lib("pb/page.htm"));
    QCOMPARE(v->historyCount(), 1);
    QCOMPARE(info(), QDir::toNativeSeparators(lib("pb/page.htm")));
    QVERIFY(desktop.opened().isEmpty());
}

void tst_ViewLib::reuseShownDocument()
{
    // The same document under a name in other letter case, as on a case-insensitive disk.
    QVERIFY(QFile::link("pravila_pb.htm", lib("pb/PRAVILA_PB.HTM")));
    // With reuse, so later requests for this document may keep it.
    OpenLibRef(m_owner, "pb\\pravila_pb.htm#p1", true);
    HtmlView* v = view();
    QVERIFY(v);
    // Attached after the first load, so only later loads count.
    QSignalSpy loads(v, &HtmlView::parseEnd);

    // The upper-case name reaches the same document through the link. With reuse it is not loaded
    // again but only scrolled to p3, and the shown file keeps its first name.
    OpenLibRef(m_owner, "pb\\PRAVILA_PB.HTM#p3", true);
    QCOMPARE(loads.count(), 0);
    QCOMPARE(v->historyCount(), 1);
    QCOMPARE(v->currentFile(), lib("pb/pravila_pb.htm"));
    QVERIFY(scroll(v) > 0);
    QCOMPARE(scroll(v), atAnchor("p3"));

    // No anchor, an empty one or one the document lacks: the view stays.
    const int p3 = scroll(v);
    // None of these moves the view away from p3, and none loads anything.
    for (const QString reference :
         {"pb/pravila_pb.htm", "pb/pravila_pb.htm#", "pb/pravila_pb.htm#x"}) {
        OpenLibRef(m_owner, reference, true);
        QCOMPARE(scroll(v), p3);
    }
    QCOMPARE(loads.count(), 0);

    // Without reuse the document is loaded again.
    OpenLibRef(m_owner, "pb\\pravila_pb.htm#p2", false);
    // Without reuse the same document loads again and adds a second history entry.
    QCOMPARE(loads.count(), 1);
    QCOMPARE(v->historyCount(), 2);
    QCOMPARE(scroll(v), atAnchor("p2"));

    // Another document is loaded whatever the flag.
    OpenLibRef(m_owner, "pb\\instr_pb.htm#p2", true);
    // A different file loads even with reuse on.
    QCOMPARE(loads.count(), 2);
    QCOMPARE(v->currentFile(), lib("pb/instr_pb.htm"));
    QVERIFY(m_responder->messages().isEmpty());
}

void tst_ViewLib::historyOfSixPages()
{
    // Seven pages are opened but the history holds six, so Index.htm drops out. historyIndex 0 is
    // the newest entry.
    const QStringList pages{"Index.htm",       "pb/Index.htm", "pb/pravila_pb.htm",
                            "pb/instr_pb.htm", "eb/Index.htm", "eb/pravila_eb.htm",
                            "ot/Index.htm"};
    for (const QString& page : pages)
        OpenLibRef(m_owner, page, false);
    HtmlView* v = view();
    QVERIFY(v);
    QCOMPARE(v->historyCount(), 6);
    QCOMPARE(v->historyIndex(), 0);
    QVERIFY(button("sbtBack")->isEnabled());
    QVERIFY(!button("sbtForward")->isEnabled());

    // Each Back raises historyIndex by one and shows pages[6 - i]. For i = 1 that is pages[5],
    // eb/pravila_eb.htm, and for i = 5 it is pages[1], pb/Index.htm, the oldest kept, where Back
    // turns off.
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseClick(button("sbtBack"), Qt::LeftButton);
        QCOMPARE(v->historyIndex(), i);
        QCOMPARE(v->currentFile(), lib(pages[6 - i]));
        QCOMPARE(info(), QDir::toNativeSeparators(lib(pages[6 - i])));
        QVERIFY(button("sbtForward")->isEnabled());
        QCOMPARE(button("sbtBack")->isEnabled(), i < 5);
    }
    // The first page fell out; back on the oldest entry does nothing.
    QTest::mouseClick(button("sbtBack"), Qt::LeftButton);
    // Back at the oldest entry leaves the index at 5.
    QCOMPARE(v->historyIndex(), 5);

    // Forward from index 5 goes to 4, which is pages[2].
    QTest::mouseClick(button("sbtForward"), Qt::LeftButton);
    QCOMPARE(v->historyIndex(), 4);
    QCOMPARE(v->currentFile(), lib(pages[2]));
    QCOMPARE(info(), QDir::toNativeSeparators(lib(pages[2])));
    QVERIFY(button("sbtBack")->isEnabled());
    QVERIFY(button("sbtForward")->isEnabled());
}

void tst_ViewLib::catalogAndFolderIndex()
{
    OpenLibRef(m_owner, "ot\\rassl.htm#p2", false);
    QVERIFY(fmViewLib);
    // sbtIndex opens Index.htm in the shown page's folder, here ot/.
    QTest::mouseClick(button("sbtIndex"), Qt::LeftButton);
    QCOMPARE(view()->currentFile(), lib("ot/Index.htm"));
    QCOMPARE(info(), QDir::toNativeSeparators(lib("ot/Index.htm")));

    // sbtCatalog opens the library's catalogue file from any page.
    QTest::mouseClick(button("sbtCatalog"), Qt::LeftButton);
    QCOMPARE(view()->currentFile(), lib("Index.htm"));
    QCOMPARE(info(), QDir::toNativeSeparators(lib("Index.htm")));

    // A folder without an index: the view stays.
    QDir().mkpath(lib("extra"));
    QVERIFY(QFile::copy(lib("ot/rassl.htm"), lib("extra/page.htm")));
    OpenLibRef(m_owner, "extra\\page.htm", false);
    // The history count is taken so the click below can be shown to have added nothing.
    const int pages = view()->historyCount();
    QTest::mouseClick(button("sbtIndex"), Qt::LeftButton);
    QCOMPARE(view()->currentFile(), lib("extra/page.htm"));
    QCOMPARE(view()->historyCount(), pages);
}

void tst_ViewLib::busyWhileLoading()
{
    // Two pages, so Back is on before the load under test.
    OpenLibRef(m_owner, "pb\\Index.htm", false);
    OpenLibRef(m_owner, "pb\\pravila_pb.htm", false);
    QVERIFY(fmViewLib);
    QVERIFY(button("sbtBack")->isEnabled());

    struct Seen
    {
        bool back, forward, search, catalog, index, bar;
    };
    QList<Seen> seen;
    // Records the button states and the bar's visibility at each Running stage of the next load.
    // Exactly one such stage is expected.
    connect(view(), &HtmlView::progress, this, [&](HtmlView::ProgressStage stage, int) {
        if (stage == HtmlView::ProgressStage::Running)
            seen << Seen{button("sbtBack")->isEnabled(),
                         button("sbtForward")->isEnabled(),
                         button("sbtSearch")->isEnabled(),
                         button("sbtCatalog")->isEnabled(),
                         button("sbtIndex")->isEnabled(),
                         part<QProgressBar>(fmViewLib, "ProgressBar")->isVisible()};
    });
    QTest::mouseClick(button("sbtCatalog"), Qt::LeftButton);

    QCOMPARE(seen.size(), 1);
    // During the load Back, Forward and Search are off while Catalogue and Index stay on.
    // Afterwards the bar is hidden and the buttons are restored.
    QVERIFY(!seen[0].back && !seen[0].forward && !seen[0].search);
    QVERIFY(seen[0].catalog && seen[0].index);
    QVERIFY(seen[0].bar);
    QVERIFY(!part<QProgressBar>(fmViewLib, "ProgressBar")->isVisible());
    QVERIFY(button("sbtBack")->isEnabled());
    QVERIFY(!button("sbtForward")->isEnabled());
    QVERIFY(button("sbtSearch")->isEnabled());
}

void tst_ViewLib::findOnPage()
{
    OpenLibRef(m_owner, "pb\\pravila_pb.htm", false);
    QVERIFY(fmViewLib);
    QTest::mouseClick(button("sbtSearch"), Qt::LeftButton);
    auto* dialog = part<ViewLibFindDialog>(fmViewLib, "FindDialog1");
    QVERIFY(dialog && dialog->isVisible());
    auto* text = part<QLineEdit>(dialog, "edFindText");
    // The dialog opens with preset text, searching down, with match case off.
    QCOMPARE(text->text(), QString("Поиск"));
    QVERIFY(part<QRadioButton>(dialog, "rbDown")->isChecked());
    QVERIFY(!part<QCheckBox>(dialog, "cbMatchCase")->isChecked());
    auto findNext = [&] { part<QPushButton>(dialog, "btnFindNext")->click(); };
    auto selected = [&] { return view()->textCursor().selectionStart(); };
    const QString plain = view()->toPlainText();
    // The word's first two positions, found ignoring case. The upper-case search below must land
    // on them because match case is off.
    const int first = plain.indexOf("огнетушител", 0, Qt::CaseInsensitive);
    const int second = plain.indexOf("огнетушител", first + 1, Qt::CaseInsensitive);
    QVERIFY(first >= 0 && second > first);

    text->setText("ОГНЕТУШИТЕЛ");
    findNext();
    QCOMPARE(selected(), first);
    findNext();
    QCOMPARE(selected(), second);
    part<QRadioButton>(dialog, "rbUp")->setChecked(true);
    // Searching up from the second match finds the first.
    findNext();
    QCOMPARE(selected(), first);
    QVERIFY(m_responder->messages().isEmpty());

    // Not found: a notice, and the selection stays.
    const int scrolled = scroll(view());
    // Two misses: the upper-case word with match case on, which the page does not hold in that
    // case, and text the page lacks. Each gives one notice naming the text, and the selection and
    // scroll stay where they were.
    for (const bool matchCase : {true, false}) {
        const QString missing = matchCase ? "ОГНЕТУШИТЕЛ" : "нет такого текста";
        part<QCheckBox>(dialog, "cbMatchCase")->setChecked(matchCase);
        text->setText(missing);
        m_responder->clear();
        m_responder->answer(dlg::Answer::Ok);
        findNext();
        QCOMPARE(m_responder->messages().size(), 1);
        QCOMPARE(m_responder->lastMessage().text, "Не найден текст \"" + missing + "\"");
        QCOMPARE(m_responder->lastMessage().icon, dlg::Icon::Information);
        QCOMPARE(m_responder->lastMessage().buttons, dlg::Buttons::Ok);
        QCOMPARE(selected(), first);
        QCOMPARE(scroll(view()), scrolled);
    }
}

void tst_ViewLib::browserGoesWithItsOwner()
{
    OpenLibRef(m_owner, "Index.htm", false);
    QPointer<TfmViewLib> first = fmViewLib;
    QVERIFY(first);

    // A later caller reuses the browser, which keeps its first owner.
    auto* other = new QDialog;
    other->show();
    // A second caller reuses the browser, which stays the child of the first owner.
    OpenLibRef(other, "pb\\Index.htm", false);
    QCOMPARE(fmViewLib.data(), first.data());
    QCOMPARE(first->parentWidget(), m_owner.data());

    // Deleting the first owner destroys the browser. The next call builds a new one under the
    // other dialog, with a fresh history.
    delete m_owner;
    QVERIFY(!first);
    QVERIFY(!fmViewLib);

    OpenLibRef(other, "eb\\Index.htm", false);
    QVERIFY(fmViewLib);
    QCOMPARE(fmViewLib->parentWidget(), other);
    QCOMPARE(view()->historyCount(), 1);

    // Closing frees the browser; the global is clear at once.
    QPointer<TfmViewLib> closing = fmViewLib;
    // Closing clears the global at once. The object is deleted later, hence the QTRY_VERIFY that
    // waits.
    QVERIFY(closing->close());
    QVERIFY(!fmViewLib);
    QTRY_VERIFY(!closing);
    OpenLibRef(other, "ot\\Index.htm", false);
    QVERIFY(fmViewLib);
    QCOMPARE(view()->historyCount(), 1);
    // Deleting the second owner takes the new browser with it.
    delete other;
    QVERIFY(!fmViewLib);
}

void tst_ViewLib::libraryDialogTest()
{
    // The paths are copied first, so the failed tests below can be shown to leave them unchanged.
    const HostPaths before = m_host->paths();
    const QString iniFile = before.IniFile;
    auto* dialog = new TfmSetLibraryConnect;
    dialog->show();
    auto* path = part<QLineEdit>(dialog, "KatalogString");
    auto* test = part<QPushButton>(dialog, "btnTest");

    // A catalogue that is not there (or is a folder) changes nothing.
    for (const QString& missing : {lib("absent.htm"), lib("pb")}) {
        m_responder->clear();
        m_responder->answer(dlg::Answer::Ok);
        path->setText(missing);
        test->click();
        expectError("Файл оглавления библиотеки не найден");
        QVERIFY(!fmViewLib);
        QCOMPARE(m_host->paths().LibIndexFile, before.LibIndexFile);
        QCOMPARE(m_host->paths().LibDir, before.LibDir);
        // No INI file is created by a failed test.
        QVERIFY(!QFile::exists(iniFile));
    }

    // Another catalogue: shown, kept as the library's and written to the INI file.
    m_responder->clear();
    const QString catalog = lib("pb/Index.htm");
    // A catalogue inside pb: LibDir becomes its folder, in native separators, and the INI gets
    // Library/Katalog.
    path->setText(catalog);
    test->click();

    QVERIFY(m_responder->messages().isEmpty());
    QPointer<TfmViewLib> browser = fmViewLib;
    QVERIFY(browser);
    // The browser opened by the dialog is the dialog's child.
    QCOMPARE(browser->parentWidget(), dialog);
    QVERIFY(browser->isVisible());
    QCOMPARE(view()->currentFile(), catalog);
    QCOMPARE(m_host->paths().LibIndexFile, catalog);
    QCOMPARE(m_host->paths().LibDir, QDir::toNativeSeparators(lib("pb") + "/"));
    QCOMPARE(QSettings(iniFile, QSettings::IniFormat).value("Library/Katalog").toString(), catalog);

    // The next test brings the same browser back to its normal state.
    browser->showMaximized();
    // Testing again reuses the browser and takes it out of the maximized state.
    test->click();
    QCOMPARE(fmViewLib.data(), browser.data());
    QVERIFY(!browser->isMaximized());
    QVERIFY(browser->isVisible());

    // A catalogue out of the library used so far is the new library's: shown with its picture.
    QImage tall(20, 600, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    QVERIFY(QDir().mkpath(m_dir->filePath("other")));
    QVERIFY(tall.save(m_dir->filePath("other/logo.png")));
    const QString other = m_dir->filePath("other/Index.htm");
    // The new catalogue lies outside the old LibDir and names its picture relatively. The tall
    // line shows the picture resolved against the new library.
    QVERIFY(writeFile(other, "<html><body><p>Other</p><img src=\"logo.png\"></body></html>"));
    path->setText(other);
    test->click();
    QVERIFY(m_responder->messages().isEmpty());
    QCOMPARE(view()->currentFile(), other);
    QVERIFY(imageHeight(view()) > tall.height());

    // Deleting the dialog destroys its browser and clears the global.
    delete dialog;
    QVERIFY(!browser);
    QVERIFY(!fmViewLib);
}

DODO_TEST_MAIN(tst_ViewLib)
#include "tst_ViewLib.moc"
