/*
 * Tests the preview window over a document of three pages: the navigation buttons and page spin
 * box, the zoom choices, and export to PDF, HTML and RTF. Widgets are found by object name through
 * child, which stops the whole run if a name is missing. A ScriptedResponder stands in for the
 * dialogs. It records the file requests and messages and returns the path it was given, and an
 * empty path makes an export report failure without any message. Exported files go into the
 * temporary directory m_dir.
 */
#include "Preview.h"
#include "Report.h"
#include "ScriptedResponder.h"
#include "TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace report;

namespace {

// Three pages: bands of 20 cm do not share a page.
Document threePages()
{
    // The title "Список" becomes the proposed export file name.
    Report r;
    r.title = QStringLiteral("Список");
    // Each band is 20 cm high, so no two of them fit on a page, giving exactly three pages.
    for (int i = 1; i <= 2; ++i)
        r.addBand(Band::Kind::Data, 20).addMemo(0, 0, 19, 1, QStringLiteral("Лист %1").arg(i));
    r.addBand(Band::Kind::Summary, 20).addMemo(0, 0, 19, 1, QStringLiteral("Конец"));
    return r.prepare();
}

// Looks a widget up by object name, anywhere among the parent's descendants.
template <typename T> T* child(QWidget& parent, const char* name)
{
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void navigation()
    {
        Preview preview(threePages());
        auto* page = child<QSpinBox>(preview, "sePage");
        auto* first = child<QToolButton>(preview, "bFirst");
        auto* prior = child<QToolButton>(preview, "bPrior");
        auto* next = child<QToolButton>(preview, "bNext");
        auto* last = child<QToolButton>(preview, "bLast");
        QCOMPARE(child<QPrintPreviewWidget>(preview, "pvPages")->pageCount(), 3);
        QCOMPARE(child<QLabel>(preview, "lbPageCount")->text(), QStringLiteral("из 3"));
        QCOMPARE(page->value(), 1);
        // On the first page, only the forward buttons are enabled.
        QVERIFY(!first->isEnabled() && !prior->isEnabled() && next->isEnabled());

        next->click();
        QCOMPARE(preview.currentPage(), 2);
        QCOMPARE(page->value(), 2);
        last->click();
        QCOMPARE(preview.currentPage(), 3);
        // On the last page, the forward buttons are disabled and going back is possible.
        QVERIFY(!next->isEnabled() && !last->isEnabled() && prior->isEnabled());
        prior->click();
        QCOMPARE(preview.currentPage(), 2);
        first->click();
        QCOMPARE(preview.currentPage(), 1);
        // Setting the spin box directly also changes the shown page.
        page->setValue(3);
        QCOMPARE(preview.currentPage(), 3);
    }

    void zoom()
    {
        Preview preview(threePages());
        auto* zoom = child<QComboBox>(preview, "cbZoom");
        auto* pages = child<QPrintPreviewWidget>(preview, "pvPages");
        QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
        // Picking a percentage switches to a custom zoom with that factor, so 200% gives 2.0.
        zoom->setCurrentIndex(zoom->findText("200%"));
        QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::CustomZoom);
        QCOMPARE(pages->zoomFactor(), 2.0);
        // This entry fits the whole page into the view.
        zoom->setCurrentIndex(zoom->findText("Страница целиком"));
        QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::FitInView);
    }

    void exportFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("start");
        // Each expected start is the header of that file format.
        QTest::newRow("pdf") << "bExportPdf"
                             << "Список.pdf"
                             << ".pdf" << QByteArray("%PDF-1.6");
        QTest::newRow("html") << "bExportHtml"
                              << "Список.html"
                              << ".html" << QByteArray("<!DOCTYPE html>");
        QTest::newRow("rtf") << "bExportRtf"
                             << "Список.rtf"
                             << ".rtf" << QByteArray("{\\rtf1");
    }
    // The file is asked for as a save with overwrite confirmation, under the report's title,
    // and then written.
    void exportFile()
    {
        QFETCH(QString, button);
        QFETCH(QString, fileName);
        QFETCH(QString, extension);
        QFETCH(QByteArray, start);
        const QString path = m_dir.filePath(QStringLiteral("out") + extension);
        // Creating an empty file beforehand means the export must overwrite it. Reading back the
        // format header then proves the replacement happened.
        QFile(path).open(QIODevice::WriteOnly); // an older file the user agreed to replace

        Preview preview(threePages());
        ScriptedResponder dialogs(true);
        dialogs.path(path);
        child<QToolButton>(preview, qPrintable(button))->click();

        QCOMPARE(dialogs.fileRequests().size(), 1);
        const dlg::FileRequest request = dialogs.fileRequests().first();
        QCOMPARE(request.mode, dlg::FileRequest::Save);
        QVERIFY(request.confirmOverwrite);
        // The proposed name comes from the title even though the file is finally written to the
        // scripted path.
        QCOMPARE(request.fileName, fileName);
        QCOMPARE(request.defaultExt, extension);
        QVERIFY(request.filter.contains(QLatin1Char('*') + extension));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(start));
        // A successful export shows no message.
        QVERIFY(dialogs.messages().isEmpty());
    }

    // The name proposed is the report's title as a file name can hold it.
    void proposedName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << "Протокол № 17"
                               << "Протокол № 17.pdf";
        // Path separators, colons, quotes, backslashes and wildcards are removed, with the
        // remaining words separated by single spaces.
        QTest::newRow("separators and wildcards") << "Итоги 2026/03: \"цех\\участок\" *?<>|"
                                                  << "Итоги 2026 03 цех участок.pdf";
        QTest::newRow("control characters") << "Список\tзаданий\n"
                                            << "Список заданий.pdf";
        QTest::newRow("dots and blanks at the ends") << " ..Список. "
                                                     << "Список.pdf";
        // An empty title, or one left with nothing usable, falls back to "Отчёт".
        QTest::newRow("no title") << ""
                                  << "Отчёт.pdf";
        QTest::newRow("nothing a name can hold") << "/.?"
                                                 << "Отчёт.pdf";
    }
    void proposedName()
    {
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        Report r;
        r.title = title;
        r.addBand(Band::Kind::Data, 1).addMemo(0, 0, 19, 1, QStringLiteral("Строка"));
        Preview preview(r.prepare());
        ScriptedResponder dialogs(true);
        // The empty path makes exportTo fail after the request is recorded, so only the proposed
        // name is checked.
        dialogs.path(QString());
        QVERIFY(!preview.exportTo(Preview::Format::Pdf));
        QCOMPARE(dialogs.fileRequests().size(), 1);
        QCOMPARE(dialogs.fileRequests().first().fileName, fileName);
    }

    // Cancelling the file dialog writes nothing; a file that cannot be written is reported.
    void exportCancelledOrFailing()
    {
        Preview preview(threePages());
        ScriptedResponder dialogs(true);
        dialogs.path(QString());
        QVERIFY(!preview.exportTo(Preview::Format::Pdf));
        QVERIFY(dialogs.messages().isEmpty());

        // The directory does not exist, so writing fails. The error message must name the path,
        // and no file may be left behind.
        const QString bad = m_dir.filePath(QStringLiteral("missing/dir/out.rtf"));
        dialogs.path(bad).answer(dlg::Answer::Ok);
        QVERIFY(!preview.exportTo(Preview::Format::Rtf));
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.lastMessage().caption, QStringLiteral("Ошибка"));
        QCOMPARE(dialogs.lastMessage().icon, dlg::Icon::Error);
        QVERIFY(dialogs.lastMessage().text.contains(bad));
        QVERIFY(!QFile::exists(bad));
    }
};

DODO_TEST_MAIN(TestPreview)
#include "tst_preview.moc"
