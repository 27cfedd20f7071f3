// A test item's picture and library link in the item editor, as a user attaches, shows and
// clears them through the cell buttons: which files a picture is taken from, the section
// chooser over the library and the reference it stores, and the messages on the way.
#include "DBGrid.h"
#include "DataSet.h"
#include "EditorDataModule.h"
#include "EditorHost.h"
#include "FbDatabase.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "HtmlView.h"
#include "Quest.h"
#include "ScriptedResponder.h"
#include "SelectLibFile.h"
#include "SqlRows.h"
#include "TestMain.h"
#include "TextIn.h"
#include "ViewPict.h"
#include "dmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using dlg::Answer;
using Nav = DBNavigator::Button;

namespace {

// Column indexes in the item grid for the item text, its library link and its picture, as press
// and cellButtonEnabled take them.
enum
{
    AttText = 7,
    AttLink = 8,
    AttPicture = 9
};
// Positions of the buttons inside a link or picture cell, passed as the button argument of
// clickCellButton and cellButtonEnabled.
enum
{
    ViewButton = 0,
    AttachButton = 1,
    ClearButton = 2
};

// Creates the parent folders first, so paths under lib/docs, pictures or outside need no setup;
// true only when the file opens and every byte is written, so a short write also fails.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Each anchor is followed by 80 "line<br>" lines, so a later anchor lies below the first screen;
// page({"s1", "s2"}) puts s2 after 80 lines, which is what makes the chooser's scroll bar move
// when it opens at s2.
QByteArray page(const QStringList& anchors)
{
    QByteArray html = "<html><body>";
    for (const QString& a : anchors)
        html += "<p><a name=\"" + a.toLatin1() + "\">" + a.toLatin1() + "</a></p>" +
                QByteArray("line<br>").repeated(80);
    return html + "</body></html>";
}

} // namespace

// Every slot gets its own database, files, data module and form from init, and cleanup takes them
// down again.
class TestQuestAttachments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pictureOnANewItem();
    void pictureRefused_data();
    void pictureRefused();
    void clearingThePictureAsks();
    void pictureComment();
    void linkThroughTheChooser();
    void linkMessages();

private:
    FreshDb m_fresh;
    QString m_path;
    // Holds lib/, temp/, pictures/ and outside/, all removed with the directory when the test
    // object goes.
    QTemporaryDir m_files;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<EditorHost> m_host;
    std::unique_ptr<ScriptedResponder> m_dialogs;
    // QPointer turns null when the form is destroyed elsewhere, so the delete in cleanup then does
    // nothing.
    QPointer<TfmQuest> m_form;

    // Ends in a slash, so lib() + "docs/a.htm" needs no separator, and the outside-the-library
    // message is checked against this exact text.
    QString lib() const { return m_files.path() + QStringLiteral("/lib/"); }
    DBGrid* items() const { return drive::grid(m_form, "ehQuestList"); }
    int row() const { return m_form->dstQuest->currentRow(); }
    QString field(const char* name) const
    {
        return m_form->dstQuest->fieldByName(QLatin1String(name)).asString();
    }
    // QVERIFY returns from this helper only, so a failed locate or Edit is reported but the
    // calling test runs on.
    void edit(int code)
    {
        QVERIFY(m_form->dstQuest->locate(QStringLiteral("SYSQUESTCODE"), code));
        items()->clickNavigatorButton(Nav::Edit);
        QVERIFY(m_form->dstQuest->isEditing());
    }
    // The button acts on the current item row; the result is whether the click reached an enabled
    // button.
    bool press(int column, int button) { return items()->clickCellButton(row(), column, button); }
};

void TestQuestAttachments::init()
{
    QVERIFY(m_files.isValid());
    // Item 10 is seeded with link docs/a.htm#s2, extension ".png", comment and body "old"; item 11
    // has neither link nor picture, and the generator at 100 keeps new keys clear of 10 and 11.
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    testenv::execute(
        m_path,
        {"insert into Tema values (1, 1, 'Электробезопасность')",
         "insert into Doc (DocCode, DocLevel, DocName, DocFile) values (1, 1, 'Правила', "
         "'docs/a.htm')",
         "insert into TemaDoc values (1, 1, 1, 1)",
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
         "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText, HelpFile, "
         "PictFile, PictComment, PictBody) values (10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 'Со "
         "ссылкой', 'docs/a.htm#s2', '.png', 'Схема', 'old')",
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
         "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) values "
         "(11, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 'Без ссылки')",
         "set generator GN_SYSQUESTCODE to 100"});
    // a.htm and b.htm both hold an s2 anchor, so a chooser opened on b.htm can still go to the s2
    // of item 10's link; c.htm is written outside the library.
    QVERIFY(writeFile(lib() + "docs/a.htm", page({"s1", "s2"})));
    QVERIFY(writeFile(lib() + "docs/b.htm", page({"s2", "s3"})));
    QVERIFY(writeFile(m_files.path() + "/outside/c.htm", page({"s9"})));

    // The module is opened after the seed rows are in, then the host is set before the paths it
    // serves are changed.
    m_dm = openEditorDataModule(m_path);
    m_host = std::make_unique<EditorHost>();
    setHost(m_host.get());
    dmPaths().LibDir = lib();
    dmPaths().TempDir = m_files.path() + QStringLiteral("/temp/");
    // Created here because a shown picture is cached under TempDir + "Pict/".
    QDir().mkpath(dmPaths().TempDir);
    // Emptied so pictureOnANewItem can see the attach set it.
    LastPictDir.clear();
    // At level 1 the seeded level-1 items can be edited.
    CurLevel = 1;
    m_dialogs = std::make_unique<ScriptedResponder>(true);
    m_form = new TfmQuest(nullptr);
    m_form->show();
}

// The form goes before the responder and host it may call; setHost(nullptr) comes before the host
// is freed, and the paths go back to a default HostPaths for the next slot.
void TestQuestAttachments::cleanup()
{
    delete m_form;
    m_dialogs.reset();
    setHost(nullptr);
    m_host.reset();
    m_dm.reset();
    dmPaths() = HostPaths();
}

// Photo.JPG on a new item: stored with ".JPG" and its bytes when the item is posted, and
// shown from the picture cache.
void TestQuestAttachments::pictureOnANewItem()
{
    // 18 bytes repeated 100 times gives a 1800-byte picture.
    const QByteArray bytes = QByteArray("\x89PNG picture bytes", 18).repeated(100);
    const QString photo = m_files.path() + QStringLiteral("/pictures/Photo.JPG");
    QVERIFY(writeFile(photo, bytes));

    // Attaching is off while the item is not being edited.
    QVERIFY(!items()->cellButtonEnabled(row(), AttPicture, AttachButton)); // not in edit
    items()->clickNavigatorButton(Nav::Insert);
    QVERIFY(drive::setCell(items(), row(), AttText, "С рисунком"));
    // Columns 2 to 4 get 1 and column 5 gets 3.
    for (int column = 2; column <= 5; ++column) // address 1.1.1, number 3
        QVERIFY(drive::setCell(items(), row(), column, column == 5 ? "3" : "1"));
    QVERIFY(items()->cellButtonEnabled(row(), AttPicture, AttachButton));
    // A new item has no picture, so there is nothing to clear.
    QVERIFY(!items()->cellButtonEnabled(row(), AttPicture, ClearButton));
    // The path the scripted file dialog will return.
    m_dialogs->path(photo);
    QVERIFY(press(AttPicture, AttachButton));
    const dlg::FileRequest request = m_dialogs->fileRequests().last();
    QCOMPARE(request.title, QStringLiteral("Выбор рисунка"));
    QCOMPARE(request.filter,
             QStringLiteral("Графические файлы|*.jpg; *.bmp; *.gif; *.png|Все файлы|*.*"));
    // The folder of the chosen file is remembered for the next picture dialog.
    QCOMPARE(LastPictDir, QFileInfo(photo).absolutePath());
    items()->clickNavigatorButton(Nav::Post);
    QVERIFY(!m_form->dstQuest->isEditing());

    auto db = FreshDb::connect(m_path);
    const auto rows = testenv::selectValues(
        *db, "select SysQuestCode, PictFile, PictBody from Quest where QuestText = 'С рисунком'");
    QCOMPARE(rows.size(), 1);
    // The extension is stored with its dot and its case as picked: ".JPG".
    QCOMPARE(rows[0][1].toString(), QStringLiteral(".JPG"));
    QVERIFY(rows[0][2].toByteArray() == bytes);

    QVERIFY(items()->cellButtonEnabled(row(), AttPicture, ViewButton));
    QVERIFY(press(AttPicture, ViewButton));
    QVERIFY(fmViewPict && fmViewPict->isVisible());
    // For a stored key K the cached copy is TempDir/Pict/K_1.JPG, holding the same bytes as
    // PictBody.
    QFile cached(dmPaths().TempDir + QStringLiteral("Pict/") + rows[0][0].toString() +
                 QStringLiteral("_1.JPG"));
    QVERIFY(cached.open(QIODevice::ReadOnly));
    QVERIFY(cached.readAll() == bytes);
    // Frees the viewer so the next slot does not find it open.
    delete fmViewPict;
}

// A file a picture could never be shown from, or one that cannot be read, changes nothing.
void TestQuestAttachments::pictureRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Only the start is compared, since the message may go on after it.
    QTest::addColumn<QString>("start"); // of the message

    QTest::newRow("no extension") << "Photo"
                                  << "Внимание"
                                  << "Файл \"Photo\" не подключен";
    QTest::newRow("extension too long") << "Photo.picture"
                                        << "Внимание"
                                        << "Файл \"Photo.picture\" не подключен";
    QTest::newRow("odd extension") << "Photo.j;pg"
                                   << "Внимание"
                                   << "Файл \"Photo.j;pg\"";
    // Created as a folder, so the dialog hands back a name with a valid extension that cannot be
    // read as a file.
    QTest::newRow("unreadable") << "folder.png"
                                << "Ошибка"
                                << "Не удалось прочитать файл рисунка";
}

void TestQuestAttachments::pictureRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, start);

    const QString path = m_files.path() + QStringLiteral("/pictures/") + name;
    if (name == QLatin1String("folder.png"))
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(writeFile(path, "bytes"));
    edit(10);
    // The Ok closes the one message the attach shows.
    m_dialogs->path(path).answer(Answer::Ok);
    QVERIFY(press(AttPicture, AttachButton));
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->lastMessage().caption, caption);
    QVERIFY2(m_dialogs->lastMessage().text.startsWith(start),
             qPrintable(m_dialogs->lastMessage().text));
    // Both still hold the seeded values, so the refused file left the field and body untouched.
    QCOMPARE(field("PICTFILE"), QStringLiteral(".png"));
    QVERIFY(m_form->dstQuest->fieldByName("PICTBODY").asBytes() == "old");
}

// Clearing asks first; No keeps the picture, Yes empties the picture, its extension and its
// comment, stored with the post.
void TestQuestAttachments::clearingThePictureAsks()
{
    edit(10);
    // No answers the confirmation, so the picture must stay.
    m_dialogs->answer(Answer::No);
    QVERIFY(press(AttPicture, ClearButton));
    QCOMPARE(m_dialogs->lastMessage().caption, QStringLiteral("Внимание!"));
    QCOMPARE(m_dialogs->lastMessage().buttons, dlg::Buttons::YesNo);
    QCOMPARE(field("PICTFILE"), QStringLiteral(".png"));

    m_dialogs->answer(Answer::Yes);
    QVERIFY(press(AttPicture, ClearButton));
    items()->clickNavigatorButton(Nav::Post);
    // coalesce turns each null into "-" or -1, and the columns come back joined by "/", so
    // "-/-/-1" means extension, comment and body are all null.
    QCOMPARE(testenv::selectRows(m_path, "select coalesce(PictFile, '-'), coalesce(PictComment, "
                                         "'-'), coalesce(octet_length(PictBody), -1) from "
                                         "Quest where SysQuestCode = 10"),
             QStringList{"-/-/-1"});
}

// The item linked to docs/a.htm#s2: the file dialog starts at a.htm, b.htm picked opens the
// chooser at b.htm#s2 with b.htm's sections, and "Выбрать" stores the document, then the
// document with the section chosen.
// The comment to an item's picture, in "Ввод текста" (its button stays hidden): "Готово"
// stores the text with the item at once, "Выход" stores nothing, also after an earlier
// "Готово".
void TestQuestAttachments::pictureComment()
{
    // The button is hidden, so the test calls its slot directly at spbPictCommentClick.
    QVERIFY(!m_form->findChild<QToolButton*>("spbPictComment")->isVisibleTo(m_form));
    QVERIFY(m_form->dstQuest->locate(QStringLiteral("SYSQUESTCODE"), 10));
    const auto comment = [this] {
        return testenv::selectRows(m_path, "select PictComment from Quest where SysQuestCode = 10");
    };
    const auto write = [this](const QString& text, const char* button) {
        // The handler is registered before the modal dialog opens and runs inside it: it checks
        // the form, replaces the text shown and presses the given button.
        drive::WhenModal dialog([&](QWidget* form) {
            QCOMPARE(form, fmTextIn.data());
            QCOMPARE(form->windowTitle(), QStringLiteral("Ввод текста"));
            QVERIFY(!form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QCOMPARE(form->minimumSize(), QSize(450, 200));
            auto* memo = drive::child<QPlainTextEdit>(form, "mText");
            QCOMPARE(memo->toPlainText(), field("PICTCOMMENT"));
            memo->setPlainText(text);
            drive::click(form, button);
        });
        m_form->spbPictCommentClick();
        QVERIFY(dialog.shown());
        // Waits until the input form has been destroyed, so the next write gets a new one.
        QTRY_VERIFY(!fmTextIn);
    };

    write(QStringLiteral("Схема щита\nвид спереди"), "bOk");
    QVERIFY(dm->TextInAccepted);
    QCOMPARE(comment(), QStringList{"Схема щита\nвид спереди"});
    // The comment is posted by the dialog itself, leaving the item out of edit.
    QVERIFY(!m_form->dstQuest->isEditing());
    QCOMPARE(field("PICTCOMMENT"), QStringLiteral("Схема щита\nвид спереди"));

    // "Другой" is typed but never reaches the database.
    write(QStringLiteral("Другой"), "bExit");
    QVERIFY(!dm->TextInAccepted);
    QCOMPARE(comment(), QStringList{"Схема щита\nвид спереди"});
    QCOMPARE(m_dialogs->messages().size(), 0);
}

void TestQuestAttachments::linkThroughTheChooser()
{
    edit(10);
    m_dialogs->path(lib() + "docs/b.htm");
    QVERIFY(press(AttLink, AttachButton));
    const dlg::FileRequest request = m_dialogs->fileRequests().last();
    QCOMPARE(request.title, QStringLiteral("Выбор документа"));
    QCOMPARE(request.filter, QStringLiteral("Файлы HTML|*.htm; *.html|Все файлы|*.*"));
    // Compared by canonical path, so a slash or link in the temporary path does not matter; the
    // dialog starts at the linked document with the anchor dropped.
    QCOMPARE(QDir(request.initialDir).canonicalPath(), QDir(lib() + "docs").canonicalPath());
    QCOMPARE(request.fileName, QStringLiteral("a.htm"));

    QVERIFY(fmSelectLibFile && fmSelectLibFile->isVisible());
    QCOMPARE(fmSelectLibFile->windowTitle(), QStringLiteral("Выбор раздела в документе"));
    HtmlView* view = drive::child<HtmlView>(fmSelectLibFile, "HtmlViewer");
    QCOMPARE(QFileInfo(view->currentFile()).fileName(), QStringLiteral("b.htm"));
    // page() puts 80 lines before s2, so standing at s2 means the view has scrolled.
    QVERIFY(view->verticalScrollBar()->value() > 0); // at s2, the second section
    auto* tags = drive::child<QListWidget>(fmSelectLibFile, "lbTags");
    // b.htm's own anchors s2 and s3, not those of a.htm.
    QCOMPARE(tags->count(), 2);
    QCOMPARE(tags->item(1)->text(), QStringLiteral("s3"));

    // With no section row chosen the link is the document alone.
    drive::click(fmSelectLibFile, "bSelect");
    QCOMPARE(field("HELPFILE"), QStringLiteral("docs/b.htm"));
    tags->setCurrentRow(1);
    drive::click(fmSelectLibFile, "bSelect");
    QCOMPARE(field("HELPFILE"), QStringLiteral("docs/b.htm#s3"));
    QVERIFY(fmSelectLibFile->isVisible()); // stays for another pick

    // Attaching again brings the open chooser forward.
    QVERIFY(press(AttLink, AttachButton));
    // Still one file request: the second press reused the open chooser.
    QCOMPARE(m_dialogs->fileRequests().size(), 1);

    items()->clickNavigatorButton(Nav::Post);
    QCOMPARE(testenv::selectRows(m_path, "select HelpFile from Quest where SysQuestCode = 10"),
             QStringList{"docs/b.htm#s3"});
    QVERIFY(m_dialogs->messages().isEmpty());
    // Closing destroys the chooser; QTRY waits until the pointer is null.
    fmSelectLibFile->close();
    QTRY_VERIFY(!fmSelectLibFile);
}

// Without a library folder, outside it, with the item not in edit, and a document that
// leads out of the library: a message each, and the link stays as it was.
void TestQuestAttachments::linkMessages()
{
    // An item without a link starts at its document's file.
    edit(11);
    // c.htm lies outside the library, so the link is refused with a message and no chooser opens.
    m_dialogs->path(m_files.path() + "/outside/c.htm").answer(Answer::Ok);
    QVERIFY(press(AttLink, AttachButton));
    // With no link of its own the dialog starts at the file of the item's document, a.htm.
    QCOMPARE(m_dialogs->fileRequests().last().fileName, QStringLiteral("a.htm"));
    QCOMPARE(m_dialogs->lastMessage().caption, QStringLiteral("Внимание"));
    QVERIFY(m_dialogs->lastMessage().text.startsWith(
        QStringLiteral("Файл библиотеки должен находиться в каталоге\r\n") + lib()));
    QVERIFY(!fmSelectLibFile);
    QCOMPARE(field("HELPFILE"), QString());

    const QString libDir = dmPaths().LibDir;
    // With no library folder the press only reports it; the folder is restored for the rest of the
    // test.
    dmPaths().LibDir.clear();
    m_dialogs->answer(Answer::Ok);
    QVERIFY(press(AttLink, AttachButton));
    QCOMPARE(m_dialogs->lastMessage().text, QStringLiteral("Не задан каталог библиотеки"));
    dmPaths().LibDir = libDir;

    // A document that leads out of the library (a symbolic link to a file outside it): the
    // chooser does not show it, and it has no reference.
    QVERIFY(QFile::link(m_files.path() + "/outside/c.htm", lib() + "docs/out.htm"));
    // Two Oks for the two library messages that follow: one on the press, one on "Выбрать".
    m_dialogs->path(lib() + "docs/out.htm").answers({Answer::Ok, Answer::Ok});
    QVERIFY(press(AttLink, AttachButton));
    QVERIFY(fmSelectLibFile);
    QVERIFY(drive::child<HtmlView>(fmSelectLibFile, "HtmlViewer")->currentFile().isEmpty());
    drive::click(fmSelectLibFile, "bSelect");
    // One for c.htm, one for the missing folder and two for out.htm.
    QCOMPARE(m_dialogs->messages().size(), 4);
    for (const dlg::MessageRequest& box : m_dialogs->messages().mid(2))
        QVERIFY(box.text.startsWith(
            QStringLiteral("Файл библиотеки должен находиться в каталоге")));
    QCOMPARE(field("HELPFILE"), QString());

    // Not in edit: the chooser refuses.
    drive::child<HtmlView>(fmSelectLibFile, "HtmlViewer")->loadFile(lib() + "docs/a.htm");
    // Leaves edit while the chooser stays open.
    items()->clickNavigatorButton(Nav::Cancel);
    m_dialogs->answer(Answer::Ok);
    drive::click(fmSelectLibFile, "bSelect");
    QCOMPARE(m_dialogs->lastMessage().caption, QStringLiteral("Внимание!"));
    QCOMPARE(m_dialogs->lastMessage().text,
             QStringLiteral("Включите режим редактирования текстового задания"));
    QCOMPARE(field("HELPFILE"), QString());
    // The refusal adds exactly one message to the four before.
    QCOMPARE(m_dialogs->messages().size(), 5);
}

DODO_TEST_MAIN(TestQuestAttachments)
#include "tst_QuestAttachments.moc"
