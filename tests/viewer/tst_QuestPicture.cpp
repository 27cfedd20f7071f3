/*
 * Checks ShowQuestPicture, which writes a question's picture bytes to a file under TempDir's Pict
 * folder, named from code, level and extension, then shows it in the fmViewPict window owned by
 * the given dialog. init builds a temporary folder with a tmp subfolder, a TestHost whose TempDir
 * points there, a responder, and a shown owner dialog. cleanup deletes the owner and checks that
 * the window went with it. The file helpers set a modification time far in the past and read it
 * back, so a test can tell a reused file from a rewritten one. shownImage takes the picture out of
 * the viewer's document, and allFiles lists everything written under the temporary folder.
 */
#include "BankRows.h"
#include "HtmlView.h"
#include "PictCache.h"
#include "QuestPicture.h"
#include "ScriptedResponder.h"
#include "TestHost.h"
#include "TestMain.h"
#include "ViewPict.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testenv::pictureBytes;

QByteArray contents(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives a marker that no picture equals, so it fails a
    // comparison rather than matching an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A fixed old modification time. A file that still carries it was not written again.
const QDateTime kLongAgo(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);

// QFile sets file times only on an open file, hence the read-write open.
void makeOld(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(kLongAgo, QFileDevice::FileModificationTime));
}

QDateTime modified(const QString& path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

} // namespace

class tst_QuestPicture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writtenOnceAndReused();
    void changedPictureRewritten_data();
    void changedPictureRewritten();
    void levelsAndExaminationKeepApart();
    void unsafePictFile_data();
    void unsafePictFile();
    void brokenPictureShowsNothingStale();
    void unwritableCacheFileReported();
    void windowGoesWhenClosedOrWithOwner();

private:
    // For example, "125_1.png" maps to <temporary folder>/tmp/Pict/125_1.png.
    QString cacheFile(const QString& name) const { return m_dir->filePath("tmp/Pict/" + name); }
    // The picture the window's document holds.
    QImage shownImage() const;
    QStringList allFiles() const;

    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<TestHost> m_host;
    QScopedPointer<ScriptedResponder> m_responder;
    // A QPointer, so a test that deletes the owner itself leaves this null and cleanup's delete
    // does nothing.
    QPointer<QDialog> m_owner;
};

void tst_QuestPicture::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // Only tmp is made here. Pict below it is left to the code under test, and unsafePictFile
    // expects "/tmp" as the only entry.
    QVERIFY(QDir().mkpath(m_dir->filePath("tmp")));
    m_host.reset(new TestHost);
    // TempDir carries a trailing slash.
    m_host->paths().TempDir = m_dir->filePath("tmp") + "/";
    m_responder.reset(new ScriptedResponder(true));
    m_owner = new QDialog;
    m_owner->show();
}

void tst_QuestPicture::cleanup()
{
    delete m_owner;
    // The window is a child of the owner, so deleting the owner must also clear the global.
    QVERIFY(!fmViewPict);
    m_responder.reset();
    m_host.reset();
}

QImage tst_QuestPicture::shownImage() const
{
    HtmlView* view = fmViewPict->HtmlViewer();
    const QUrl url = QUrl::fromLocalFile(view->currentFile());
    const QVariant resource = view->document()->resource(QTextDocument::ImageResource, url);
    // The document may hold the resource as an image, a pixmap or raw bytes, and each is turned
    // into a QImage. Anything else gives a null image.
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

QStringList tst_QuestPicture::allFiles() const
{
    QStringList files;
    // System is included, so links whose targets are missing are listed too.
    QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(m_dir->path().size());
    return files;
}

void tst_QuestPicture::writtenOnceAndReused()
{
    const QByteArray red = pictureBytes(Qt::red, QSize(30, 20));
    ShowQuestPicture(m_owner, 125, 1, ".png", red);

    const QString file = cacheFile("125_1.png");
    QCOMPARE(contents(file), red);
    QPointer<TfmViewPict> window = fmViewPict;
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->parentWidget(), m_owner.data());
    QCOMPARE(window->windowTitle(), QString("Рисунок"));
    QCOMPARE(window->size(), QSize(642, 281));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window's centre may differ from the screen's by one pixel, from halving odd sizes.
    QVERIFY(qAbs(window->geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window->geometry().center().y() - screen.center().y()) <= 1);
    QCOMPARE(window->HtmlViewer()->currentFile(), file);
    QCOMPARE(shownImage().size(), QSize(30, 20));

    // The same picture again: the file is shown as it is, not written.
    makeOld(file);
    ShowQuestPicture(m_owner, 125, 1, ".png", red);
    // The time is unchanged, so identical bytes did not rewrite the file. The window shown is the
    // same object.
    QCOMPARE(modified(file), kLongAgo);
    QCOMPARE(fmViewPict.data(), window.data());
    QCOMPARE(window->HtmlViewer()->currentFile(), file);
    QVERIFY(m_responder->messages().isEmpty());
}

void tst_QuestPicture::changedPictureRewritten_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Pictures of one size in an uncompressed format have files of one length.
    QTest::newRow("same length, other bytes")
        << pictureBytes(Qt::red, QSize(30, 20), "BMP") << pictureBytes(Qt::blue, QSize(30, 20), "BMP");
    // Different sizes give files of different lengths. The first row has equal lengths, so only
    // the bytes differ there.
    QTest::newRow("other length") << pictureBytes(Qt::red, QSize(30, 20), "BMP")
                                  << pictureBytes(Qt::blue, QSize(60, 40), "BMP");
}

void tst_QuestPicture::changedPictureRewritten()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString file = cacheFile("7_2.bmp");
    ShowQuestPicture(m_owner, 7, 2, ".bmp", before);
    QCOMPARE(contents(file), before);
    makeOld(file);

    ShowQuestPicture(m_owner, 7, 2, ".bmp", after);
    QCOMPARE(contents(file), after);
    // A changed time shows that the file was written again for both kinds of change.
    QVERIFY(modified(file) != kLongAgo);
    const QImage shown = shownImage();
    QCOMPARE(shown.size(), QImage::fromData(after).size());
    // The top-left pixel is blue, so the window shows the new picture and not one kept from the
    // first call.
    QCOMPARE(QColor(shown.pixel(0, 0)), QColor(Qt::blue));
}

void tst_QuestPicture::levelsAndExaminationKeepApart()
{
    // One code at two levels: two items, two pictures.
    const QByteArray red = pictureBytes(Qt::red, QSize(30, 20));
    const QByteArray blue = pictureBytes(Qt::blue, QSize(40, 10));
    ShowQuestPicture(m_owner, 125, 1, ".png", red);
    ShowQuestPicture(m_owner, 125, 2, ".png", blue);
    QCOMPARE(shownImage().size(), QSize(40, 10));
    ShowQuestPicture(m_owner, 125, 1, ".png", red);
    QCOMPARE(shownImage().size(), QSize(30, 20));
    QCOMPARE(contents(cacheFile("125_1.png")), red);
    QCOMPARE(contents(cacheFile("125_2.png")), blue);

    // Codes and levels that run together the same way stay apart.
    QVERIFY(pictCacheFileName(12, 51, ".png") != pictCacheFileName(125, 1, ".png"));
    // The examination's names never meet an item's.
    const QString exam = examPictCacheFileName(125, 1, ".png");
    // The examination name differs from the item's and starts with neither a digit nor '-'. An
    // item name can only start with its code, so the two can never collide.
    QVERIFY(exam != pictCacheFileName(125, 1, ".png"));
    QVERIFY(!exam.front().isDigit() && exam.front() != '-');
}

void tst_QuestPicture::unsafePictFile_data()
{
    QTest::addColumn<QString>("pictFile");
    // Each extension here is refused. No file or folder is written, no window opens and no box is
    // shown.
    QTest::newRow("empty") << "";
    QTest::newRow("climbs out") << "/../x";
    QTest::newRow("two dots") << "..png";
    QTest::newRow("slash inside") << ".p/g";
    QTest::newRow("backslash") << ".p\\g";
    QTest::newRow("no dot") << "png";
    QTest::newRow("blank") << ". png";
    QTest::newRow("too long") << ".abcdef";
    QTest::newRow("line break") << ".png\n";
}

void tst_QuestPicture::unsafePictFile()
{
    QFETCH(QString, pictFile);
    ShowQuestPicture(m_owner, 7, 1, pictFile, pictureBytes(Qt::red, QSize(4, 4)));
    // Not even the Pict folder is created for a refused extension.
    QCOMPARE(allFiles(), QStringList{"/tmp"});
    QVERIFY(!fmViewPict);
    QVERIFY(m_responder->messages().isEmpty());
}

void tst_QuestPicture::brokenPictureShowsNothingStale()
{
    ShowQuestPicture(m_owner, 1, 1, ".png", pictureBytes(Qt::red, QSize(30, 20)));
    QVERIFY(!fmViewPict->HtmlViewer()->document()->isEmpty());
    // Bytes that are not a picture keep the window open but empty its document, so picture 1 does
    // not stay on view.
    ShowQuestPicture(m_owner, 2, 1, ".png", "no picture");
    QVERIFY(fmViewPict->isVisible());
    QVERIFY(fmViewPict->HtmlViewer()->document()->isEmpty());
}

void tst_QuestPicture::unwritableCacheFileReported()
{
    // A folder in the way of the cache file: the picture cannot be written, even by root.
    QVERIFY(QDir().mkpath(cacheFile("9_1.png")));
    // The Ok answer is queued for the single error box the failed write shows.
    m_responder->answer(dlg::Answer::Ok);
    ShowQuestPicture(m_owner, 9, 1, ".png", pictureBytes(Qt::red, QSize(4, 4)));
    QCOMPARE(m_responder->messages().size(), 1);
    const dlg::MessageRequest box = m_responder->lastMessage();
    QCOMPARE(box.caption, QString("Ошибка"));
    // The path follows "\r\n" in native separators.
    QCOMPARE(box.text,
             "Не удалось сохранить файл\r\n" + QDir::toNativeSeparators(cacheFile("9_1.png")));
    QCOMPARE(box.icon, dlg::Icon::Error);
    // A failed write opens no window.
    QVERIFY(!fmViewPict);
}

void tst_QuestPicture::windowGoesWhenClosedOrWithOwner()
{
    const QByteArray red = pictureBytes(Qt::red, QSize(30, 20));
    ShowQuestPicture(m_owner, 3, 1, ".png", red);
    QPointer<TfmViewPict> closing = fmViewPict;
    // Closing clears the global at once. The object itself is deleted later from the event loop,
    // hence the QTRY_VERIFY that waits.
    QVERIFY(closing->close());
    QVERIFY(!fmViewPict);
    QTRY_VERIFY(!closing);

    ShowQuestPicture(m_owner, 3, 1, ".png", red);
    QPointer<TfmViewPict> window = fmViewPict;
    QVERIFY(window && window->isVisible());
    // Deleting the owner destroys its child window and clears the global.
    delete m_owner;
    QVERIFY(!window);
    QVERIFY(!fmViewPict);
}

DODO_TEST_MAIN(tst_QuestPicture)
#include "tst_QuestPicture.moc"
