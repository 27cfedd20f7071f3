/*
 * Exercises the dlg dialog layer in two ways. While a ScriptedResponder is alive, message, ask,
 * file and Progress calls take their answers from its script and are recorded, and no window is
 * shown. Responders nest, and the innermost one answers. Without a responder, real Qt boxes, file
 * dialogs and progress windows come up, and whenModalShown inspects and closes them from a timer
 * that runs inside their modal loop. whenModalShown must be called before the blocking dialog
 * call, because its timer only fires once that call runs the event loop.
 */
#include "Dialogs.h"
#include "ScriptedResponder.h"
#include "TestMain.h"
#include "Translations.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <functional>

using dlg::Answer;
using dlg::Buttons;
using dlg::Icon;

namespace {

// Runs check on the modal window of a dialog once its event loop shows it; the window is
// closed afterwards if check left it open, so a failing check never blocks the test.
void whenModalShown(std::function<void(QWidget*)> check)
{
    // The timer has no parent because it must outlive this function. Its own slot frees it with
    // deleteLater once a modal widget appears. Polling every 5 ms lets it fire from inside the
    // dialog's nested event loop.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        // QPointer because check may close or delete the window; w then becomes null and the close
        // below is skipped.
        QPointer<QWidget> w = QApplication::activeModalWidget();
        if (!w)
            return;
        // Stopping before check runs keeps the timer from firing again while check spins its own
        // event loop (qWait, keyClick, QTRY_VERIFY). Otherwise check would run twice on the same
        // window.
        timer->stop();
        timer->deleteLater();
        check(w);
        // If check returned early, for example on a widget of the wrong type, closing the window
        // ends the blocking dialog call. The test then reaches its failing comparisons instead of
        // hanging.
        if (w && w->isVisible())
            w->close();
    });
    timer->start();
}

} // namespace

class tst_Dialogs : public QObject
{
    Q_OBJECT

private slots:
    void scriptedAnswersAndRecords();
    void unscriptedAnswersAreNegative();
    void strictFailsOnUnscriptedRequest();
    void answerThatDoesNotFitFails();
    void scriptedFilePaths();
    void responderIsRestored();
    void nameFilters_data();
    void nameFilters();
    void realMessageBox();
    void realMessageBoxClosedIsNegative();
    void realMessageBoxDefaultButton_data();
    void realMessageBoxDefaultButton();
    void realMessageBoxWrapsLongTexts_data();
    void realMessageBoxWrapsLongTexts();
    void realFileDialog();
    void realFileDialogInProgramLanguage();
    void openDialogsClosedForTheirOwner();
    void scriptedProgress();
    void realProgressCancelled_data();
    void realProgressCancelled();
    void shortWorkShowsNoProgress();
    void boxOfTheWorkNotCovered();
};

// The three scripted answers are used in order, one per call. ask is recorded as a Question box
// with Yes/No, and message without buttons gets a lone OK. The CRLF in the second text is recorded
// exactly as passed.
void tst_Dialogs::scriptedAnswersAndRecords()
{
    ScriptedResponder r;
    r.answers({Answer::Yes, Answer::No, Answer::Ok});
    QVERIFY(dlg::ask("Внимание!", "Удалить запись?"));
    QVERIFY(!dlg::ask("Внимание!", "Удалить ещё одну?\r\nТочно?"));
    QCOMPARE(dlg::message("Ошибка", "Файл библиотеки не найден", Icon::Error), Answer::Ok);

    QCOMPARE(r.messages().size(), 3);
    QCOMPARE(r.messages()[0].caption, QString("Внимание!"));
    QCOMPARE(r.messages()[0].text, QString("Удалить запись?"));
    QCOMPARE(r.messages()[0].icon, Icon::Question);
    QCOMPARE(r.messages()[0].buttons, Buttons::YesNo);
    QCOMPARE(r.messages()[1].text, QString("Удалить ещё одну?\r\nТочно?"));
    QCOMPARE(r.lastMessage().caption, QString("Ошибка"));
    QCOMPARE(r.lastMessage().icon, Icon::Error);
    QCOMPARE(r.lastMessage().buttons, Buttons::Ok);
    // Zero pending answers shows that each scripted answer was used and none was left over.
    QCOMPARE(r.pendingAnswers(), 0);
    QVERIFY(r.failures().isEmpty());
}

// With no script, each box gets its negative answer: No for Yes/No, Cancel wherever Cancel is
// offered, and Ok for a box with only OK.
void tst_Dialogs::unscriptedAnswersAreNegative()
{
    ScriptedResponder r;
    QCOMPARE(dlg::message("c", "t", Icon::Question, Buttons::YesNo), Answer::No);
    QCOMPARE(dlg::message("c", "t", Icon::Question, Buttons::YesNoCancel), Answer::Cancel);
    QCOMPARE(dlg::message("c", "t", Icon::Warning, Buttons::OkCancel), Answer::Cancel);
    QCOMPARE(dlg::message("c", "t", Icon::Information), Answer::Ok);

    // The default answers each later unscripted box that offers it, so this Yes answers the Yes/No
    // box of ask.
    r.setDefaultAnswer(Answer::Yes);
    QVERIFY(dlg::ask("c", "t"));
    // A default the box cannot give falls back to the box's negative answer.
    QCOMPARE(dlg::message("c", "t", Icon::Warning, Buttons::OkCancel), Answer::Cancel);
    QVERIFY(r.failures().isEmpty());
}

void tst_Dialogs::strictFailsOnUnscriptedRequest()
{
    // A strict responder (true) records each unscripted request in failures. The call still
    // returns the negative answer.
    ScriptedResponder r(true);
    r.answer(Answer::Yes);
    QVERIFY(dlg::ask("Внимание!", "first"));

    QEXPECT_FAIL("", "the second question is not scripted", Continue);
    const bool second = dlg::ask("Внимание!", "second");
    QVERIFY(!second);
    QCOMPARE(r.failures().size(), 1);
    // The failure entry contains the unscripted request's text, so the failure can be traced to
    // the dialog that caused it.
    QVERIFY(r.failures()[0].contains("second"));

    QEXPECT_FAIL("", "the file dialog is not scripted", Continue);
    // An unscripted file request gives an empty path, the same as a cancelled dialog, and adds the
    // second entry to failures.
    QVERIFY(dlg::file(dlg::FileRequest{}).isEmpty());
    QCOMPARE(r.failures().size(), 2);
}

void tst_Dialogs::answerThatDoesNotFitFails()
{
    ScriptedResponder r;
    // Yes is not among an OK box's buttons, so this scripted answer does not fit. It is counted as
    // a failure and the call still returns Ok.
    r.answer(Answer::Yes);
    QEXPECT_FAIL("", "Yes cannot answer an OK box", Continue);
    QCOMPARE(dlg::message("c", "t", Icon::Information), Answer::Ok);
    QCOMPARE(r.failures().size(), 1);
}

void tst_Dialogs::scriptedFilePaths()
{
    ScriptedResponder r;
    // The scripted path answers only the first file call. setDefaultPath then answers every later
    // unscripted one, and all three requests, including the cancelled one, are recorded with their
    // fields.
    r.path("/tmp/a.fdb");
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Save;
    request.title = "Сохранить";
    request.filter = "Firebird|*.fdb|Все|*.*";
    request.confirmOverwrite = true;
    QCOMPARE(dlg::file(request), QString("/tmp/a.fdb"));
    QCOMPARE(dlg::file(request), QString()); // cancelled by default
    r.setDefaultPath("/tmp/b.fdb");
    QCOMPARE(dlg::file(request), QString("/tmp/b.fdb"));

    QCOMPARE(r.fileRequests().size(), 3);
    QCOMPARE(r.fileRequests()[0].title, QString("Сохранить"));
    QCOMPARE(r.fileRequests()[0].mode, dlg::FileRequest::Save);
    QVERIFY(r.fileRequests()[0].confirmOverwrite);
}

void tst_Dialogs::responderIsRestored()
{
    // While inner is alive it takes every request, so outer records nothing. Once inner is
    // destroyed, outer answers again with the Yes it still holds.
    ScriptedResponder outer;
    outer.answer(Answer::Yes);
    {
        ScriptedResponder inner;
        inner.answer(Answer::No);
        QVERIFY(!dlg::ask("c", "inner"));
        QCOMPARE(outer.messages().size(), 0);
    }
    QVERIFY(dlg::ask("c", "outer"));
    QCOMPARE(outer.messages().size(), 1);
}

void tst_Dialogs::nameFilters_data()
{
    // The input has "description|patterns" pairs with patterns split by ';', and each pair becomes
    // "description (p1 p2)". "*.*" becomes "*". A description that already ends in a pattern list
    // is given the full list. Blanks are trimmed and repeated patterns dropped. An empty
    // description shows its patterns. A trailing description without patterns, or an empty input,
    // yields no filter.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("pairs") << "Базы данных|*.fdb;*.gdb|Все файлы|*.*"
                           << QStringList{"Базы данных (*.fdb *.gdb)", "Все файлы (*)"};
    QTest::newRow("description shows its patterns")
        << "Каталог (*.htm)|*.htm;*.html" << QStringList{"Каталог (*.htm *.html)"};
    QTest::newRow("blanks and doubles") << "Текст| *.txt ; *.txt |" << QStringList{"Текст (*.txt)"};
    QTest::newRow("no description") << "|*.csv" << QStringList{"*.csv (*.csv)"};
    QTest::newRow("odd part ignored")
        << "Рисунки|*.png;*.jpg|Лишнее" << QStringList{"Рисунки (*.png *.jpg)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_Dialogs::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(dlg::qtNameFilters(filter), expected);
}

void tst_Dialogs::realMessageBox()
{
    // The Qt translations must be installed, since the button texts are compared with "Да" and
    // "Нет".
    QVERIFY(installQtTranslations());
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    whenModalShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // '&' is removed because button texts may carry mnemonic markers.
        for (QAbstractButton* b : box->buttons())
            buttonTexts << b->text().remove('&');
        box->button(QMessageBox::No)->click();
    });
    // Icon::Stop is shown as QMessageBox::Critical and the CRLF as a plain newline. Clicking No
    // gives Answer::No.
    const Answer a = dlg::message("Внимание!", "Строка 1\r\nСтрока 2", Icon::Stop, Buttons::YesNo);
    QCOMPARE(a, Answer::No);
    QCOMPARE(title, QString("Внимание!"));
    QCOMPARE(text, QString("Строка 1\nСтрока 2"));
    QCOMPARE(icon, QMessageBox::Critical);
    // Button order in a box follows the platform's style, so the list is sorted before comparing.
    buttonTexts.sort();
    QCOMPARE(buttonTexts, (QStringList{"Да", "Нет"}));

    whenModalShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        icon = box->icon();
        box->button(QMessageBox::Yes)->click();
    });
    // ask always shows the Question icon, checked here on a real box.
    QVERIFY(dlg::ask("Вопрос", "Да?"));
    QCOMPARE(icon, QMessageBox::Question);
}

// A long name, or a name without blanks, wraps inside the box; a text too long for the screen
// keeps its beginning, its end and the buttons in view.
void tst_Dialogs::realMessageBoxWrapsLongTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("words") << QStringLiteral("Правила по охране труда при эксплуатации "
                                             "электроустановок потребителей ")
                                  .repeated(4)
                           << false;
    QTest::newRow("one long word")
        << QStringLiteral("Правила_по_охране_труда_при_эксплуатации_электроустановок").repeated(3)
        << false;
    QTest::newRow("longer than the screen") << QStringLiteral("очень длинный текст ").repeated(200)
                                            << true;
}

void tst_Dialogs::realMessageBoxWrapsLongTexts()
{
    QFETCH(QString, name);
    QFETCH(bool, shortened);
    QStringList shown;
    bool fits = false;
    // The check requires every line of the label to fit the label's content width. It also
    // requires the box to fit the screen's available height with its No button inside the box.
    whenModalShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // The text label is found by the object name Qt gives it inside a message box.
        auto* label = w->findChild<QLabel*>("qt_msgbox_label");
        if (!box || !label)
            return;
        shown = label->text().split('\n');
        const QFontMetrics fm(label->font());
        fits = true;
        for (const QString& line : shown)
            fits = fits && fm.horizontalAdvance(line) <= label->contentsRect().width();
        const QRect screen = box->screen()->availableGeometry();
        fits = fits && box->height() <= screen.height() &&
               box->rect().contains(box->button(QMessageBox::No)->geometry());
        box->button(QMessageBox::No)->click();
    });
    // Example: "Удалить вопрос", then CRLF, then the quoted name followed by "?". This gives a
    // fixed first line and a known ending to check after wrapping.
    const QString text = QStringLiteral("Удалить вопрос\r\n\"") + name + QStringLiteral("\"?");
    QVERIFY(!dlg::ask("Внимание!", text));
    QVERIFY(fits);
    // The lead line and the ending survive even when the text is shortened. A line holding only
    // "…" marks where the middle was cut.
    QCOMPARE(shown.first(), QString("Удалить вопрос"));
    QVERIFY(shown.last().endsWith("\"?"));
    QCOMPARE(shown.contains("…"), shortened);
    if (!shortened)
        QCOMPARE(shown.join("").remove(' '), QString(text).remove("\r\n").remove(' '));
}

void tst_Dialogs::realMessageBoxClosedIsNegative()
{
    // close() acts like closing the window by its title bar. With Cancel among the buttons, this
    // gives Cancel.
    whenModalShown([](QWidget* w) { w->close(); });
    QCOMPARE(dlg::message("c", "t", Icon::Warning, Buttons::YesNoCancel), Answer::Cancel);
}

// Enter in a question gives its negative answer unless the question names the positive one
// as its default; a plain box has its OK.
void tst_Dialogs::realMessageBoxDefaultButton_data()
{
    using dlg::DefaultButton;
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<DefaultButton>("defaultButton");
    QTest::addColumn<Answer>("enter");
    QTest::newRow("Yes/No") << Buttons::YesNo << DefaultButton::Negative << Answer::No;
    QTest::newRow("Yes/No, Yes named") << Buttons::YesNo << DefaultButton::Positive << Answer::Yes;
    QTest::newRow("Yes/No/Cancel") << Buttons::YesNoCancel << DefaultButton::Negative
                                   << Answer::Cancel;
    QTest::newRow("OK/Cancel") << Buttons::OkCancel << DefaultButton::Negative << Answer::Cancel;
    QTest::newRow("OK/Cancel, OK named") << Buttons::OkCancel << DefaultButton::Positive
                                         << Answer::Ok;
    QTest::newRow("OK") << Buttons::Ok << DefaultButton::Negative << Answer::Ok;
}

void tst_Dialogs::realMessageBoxDefaultButton()
{
    QFETCH(Buttons, buttons);
    QFETCH(dlg::DefaultButton, defaultButton);
    QFETCH(Answer, enter);
    bool defaultHasFocus = false;
    whenModalShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // The default button gets focus only once the window is active. If there is no default or
        // the box never becomes active, check returns, whenModalShown closes the box, and
        // defaultHasFocus stays false.
        if (!box || !box->defaultButton() || !QTest::qWaitForWindowActive(box))
            return;
        defaultHasFocus = QApplication::focusWidget() == box->defaultButton();
        // Return goes to the focus widget, so the test sees what a user's Enter would do.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    dlg::MessageRequest request;
    request.caption = "Вопрос";
    request.text = "Удалить?";
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    QCOMPARE(dlg::message(request), enter);
    QVERIFY(defaultHasFocus);
}

void tst_Dialogs::realFileDialog()
{
    // A real base.fdb is created so that the Open dialog can accept it as an existing file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile existing(dir.filePath("base.fdb"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Open;
    request.title = "Выбор базы данных";
    request.filter = "Firebird|*.fdb|Все файлы|*.*";
    request.defaultExt = ".fdb";
    request.initialDir = dir.path();
    request.fileName = "base.fdb";
    request.mustExist = true;

    QStringList filters;
    QString title, suffix, folder;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptSave;
    whenModalShown([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d)
            return;
        filters = d->nameFilters();
        title = d->windowTitle();
        suffix = d->defaultSuffix();
        folder = d->directory().absolutePath();
        mode = d->fileMode();
        accept = d->acceptMode();
        // accept is called through QDialog, where it is public. Virtual dispatch still runs the
        // file dialog's own accept, which takes the preselected base.fdb.
        static_cast<QDialog*>(d)->accept();
    });
    // defaultExt ".fdb" appears as suffix "fdb" without its dot. Open with mustExist gives
    // ExistingFile and AcceptOpen, and "*.*" is shown as "*".
    QCOMPARE(dlg::file(request), dir.filePath("base.fdb"));
    QCOMPARE(filters, (QStringList{"Firebird (*.fdb)", "Все файлы (*)"}));
    QCOMPARE(title, request.title);
    QCOMPARE(suffix, QString("fdb"));
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QCOMPARE(accept, QFileDialog::AcceptOpen);

    request.mode = dlg::FileRequest::Save;
    request.confirmOverwrite = true;
    bool confirms = false;
    whenModalShown([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d)
            return;
        // Save with confirmOverwrite must leave DontConfirmOverwrite off. Rejecting the dialog
        // gives an empty path.
        confirms = !d->testOption(QFileDialog::DontConfirmOverwrite);
        accept = d->acceptMode();
        d->reject();
    });
    QCOMPARE(dlg::file(request), QString());
    QVERIFY(confirms);
    QCOMPARE(accept, QFileDialog::AcceptSave);
}

// Qt's file dialog lists a folder's type and date in the program's language, also where the
// system's locale names none (C, POSIX).
void tst_Dialogs::realFileDialogInProgramLanguage()
{
    QVERIFY(installQtTranslations());
    // The current default is captured before it is replaced. The scope guard restores it even when
    // a QVERIFY returns early, so later tests keep their locale.
    const QLocale before;
    QLocale::setDefault(programLocale(QLocale::c()));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("Протоколы"));
    const QDateTime modified = QFileInfo(dir.filePath("Протоколы")).lastModified();

    dlg::FileRequest request;
    request.title = "Выбор файла";
    request.initialDir = dir.path();
    QString type, date;
    whenModalShown([&](QWidget* w) {
        // The check reads the widget-based Qt dialog; its list view is found by object name.
        auto* view = w->findChild<QTreeView*>("treeView");
        QVERIFY(view);
        const QAbstractItemModel* files = view->model();
        const auto folderRow = [&] {
            for (int row = 0; row < files->rowCount(view->rootIndex()); ++row)
                if (files->index(row, 0, view->rootIndex()).data() == "Протоколы")
                    return row;
            return -1;
        };
        // The file system model fills its rows in the background, so the check waits for the
        // folder's row. Columns 2 and 3 of that model are type and date modified.
        QTRY_VERIFY(folderRow() >= 0);
        type = files->index(folderRow(), 2, view->rootIndex()).data().toString();
        date = files->index(folderRow(), 3, view->rootIndex()).data().toString();
    });
    dlg::file(request);
    // The expected date uses the Russian short format whatever the system's locale is.
    QCOMPARE(
        (QStringList{type, date}),
        (QStringList{"Папка", QLocale(QLocale::Russian).toString(modified, QLocale::ShortFormat)}));
}

// The dialogs open for a window or for a window it owns are known and close with their
// negative answer; those of other windows are not touched.
void tst_Dialogs::openDialogsClosedForTheirOwner()
{
    // owned has owner as its parent, so a box shown for owned counts among owner's dialogs, while
    // other has none.
    QWidget owner;
    QDialog owned(&owner);
    QWidget other;
    QStringList ofOwner; // the classes of the dialogs open for owner
    qsizetype ofOther = -1;
    int closed = -1;
    const auto closeFromOwner = [&](QWidget* shown) {
        ofOwner.clear();
        for (QWidget* open : dlg::openDialogs(&owner))
            ofOwner << QString::fromLatin1(open->metaObject()->className());
        ofOther = dlg::openDialogs(&other).size();
        // closeDialogs returns how many dialogs it closed. Each one closes with its negative
        // answer, as the Cancel and empty path below show.
        closed = dlg::closeDialogs(&owner);
        QVERIFY(!shown->isVisible());
    };

    whenModalShown(closeFromOwner);
    QCOMPARE(dlg::message("c", "t", Icon::Question, Buttons::YesNoCancel, &owned),
             Answer::Cancel);
    QCOMPARE(ofOwner, QStringList{"QMessageBox"});
    QCOMPARE(ofOther, 0);
    QCOMPARE(closed, 1);
    QVERIFY(dlg::openDialogs(&owner).isEmpty());

    QTemporaryDir dir;
    dlg::FileRequest request;
    request.initialDir = dir.path();
    request.fileName = "base.fdb";
    whenModalShown(closeFromOwner);
    QCOMPARE(dlg::file(request, &owner), QString());
    QCOMPARE(ofOwner, QStringList{"QFileDialog"});
    QCOMPARE(closed, 1);
}

// A scripted responder lets long work go on, or cancels it where the script says, as it
// begins or part way; no window comes up.
void tst_Dialogs::scriptedProgress()
{
    QWidget owner;
    ScriptedResponder r;
    // Each Progress takes the next script in order: the first cancels at half, the second at once,
    // and the third runs whole. Of 10 steps, the step to 5 is refused, so done stays 4, yet 5 is
    // recorded in reports.
    r.cancelProgressAt(0.5).cancelProgressAt(0);
    const auto run = [&owner](const QString& text) {
        dlg::Progress progress({QStringLiteral("Загрузка"), text, 10}, &owner);
        int done = 0;
        while (done < 10 && progress.step(done + 1))
            ++done;
        // Any window open for owner makes run return -1, so a scripted Progress that showed a
        // window would fail every comparison below.
        if (!dlg::openDialogs(&owner).isEmpty())
            return -1;
        return progress.cancelled() ? done : 10;
    };
    QCOMPARE(run("halfway"), 4); // the step to 5 was cancelled
    QCOMPARE(run("at once"), 0);
    QCOMPARE(run("whole"), 10);

    QCOMPARE(r.works().size(), 3);
    QCOMPARE(r.works()[0].request.caption, QString("Загрузка"));
    QCOMPARE(r.works()[0].request.text, QString("halfway"));
    QCOMPARE(r.works()[0].request.total, 10);
    QCOMPARE(r.works()[0].reports, (QList<qint64>{1, 2, 3, 4, 5}));
    QVERIFY(r.works()[0].cancelled);
    QVERIFY(r.works()[1].cancelled);
    QVERIFY(r.works()[1].reports.isEmpty());
    QVERIFY(!r.works()[2].cancelled);
    QCOMPARE(r.works()[2].reports.size(), 10);
}

// Work that goes on for a while brings up its window, modal, with its caption, text and
// "Отмена"; each way a user (or closeDialogs) can close it cancels the work at its next step,
// and the window is gone with the Progress.
void tst_Dialogs::realProgressCancelled_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Отмена") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
    QTest::newRow("closeDialogs") << "closeDialogs";
}

void tst_Dialogs::realProgressCancelled()
{
    QFETCH(QString, how);
    QVERIFY(installQtTranslations());
    QWidget owner;
    owner.show();
    // 2000 steps of 5 ms give a ceiling of about 10 s if the close is never noticed.
    constexpr int Steps = 2000; // 5 ms each: 10 s unless cancelled
    int actedAt = 0;
    int lastStep = 0;
    QString title, label, button;
    bool modal = false;
    {
        dlg::Progress progress(
            {QStringLiteral("Загрузка файла"), QStringLiteral("Загрузка файла в блокнот"), Steps},
            &owner);
        for (int i = 1; i <= Steps; ++i) {
            QThread::msleep(5);
            lastStep = i;
            // step returns false once the work is cancelled. lastStep is then the step that
            // noticed it.
            if (!progress.step(i))
                break;
            const QList<QWidget*> open = dlg::openDialogs(&owner);
            auto* window = open.isEmpty() ? nullptr : qobject_cast<QProgressDialog*>(open.last());
            // Keys go where the focus is: Escape once the window has it.
            const bool focused = window && QApplication::focusWidget() &&
                                 window->isAncestorOf(QApplication::focusWidget());
            // The test acts only once, and only after the window exists. For Escape it also waits
            // until focus lies inside the window.
            if (actedAt || !window || (how == "escape" && !focused))
                continue;
            actedAt = i;
            title = window->windowTitle();
            label = window->labelText();
            modal = window->isModal();
            auto* cancel = window->findChild<QPushButton*>();
            button = cancel ? cancel->text() : QString();
            if (how == "button" && cancel)
                cancel->click();
            else if (how == "escape")
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else if (how == "close")
                window->close();
            else if (how == "closeDialogs")
                QCOMPARE(dlg::closeDialogs(&owner), 1);
        }
        QVERIFY(progress.cancelled());
    }
    QVERIFY2(actedAt > 0, "the progress window never came up");
    QCOMPARE(title, QString("Загрузка файла"));
    QCOMPARE(label, QString("Загрузка файла в блокнот"));
    QCOMPARE(button, QString("Отмена"));
    QVERIFY(modal);
    // Noticed at the next step that moves the bar, at most a repaint interval later.
    QVERIFY2(lastStep - actedAt <= 20, qPrintable(QString::number(lastStep - actedAt)));
    // Destroying the Progress at the end of the block removes its window.
    QVERIFY(dlg::openDialogs(&owner).isEmpty());
}

void tst_Dialogs::shortWorkShowsNoProgress()
{
    QWidget owner;
    owner.show();
    bool shown = false;
    {
        dlg::Progress progress({QStringLiteral("Загрузка"), QStringLiteral("Файл"), 100}, &owner);
        // 100 steps with no sleep end before a progress window is due. So neither a window for
        // owner nor any modal widget may appear at any step.
        for (int i = 1; i <= 100; ++i) {
            QVERIFY(progress.step(i));
            shown =
                shown || !dlg::openDialogs(&owner).isEmpty() || QApplication::activeModalWidget();
        }
    }
    QVERIFY(!shown);
}

// A box the work shows before its progress window is due stays on top, however long it is
// open: the window comes only with a step of the work.
void tst_Dialogs::boxOfTheWorkNotCovered()
{
    QWidget owner;
    owner.show();
    dlg::Progress progress({QStringLiteral("Загрузка"), QStringLiteral("Файл"), 100}, &owner);
    // covered starts true, so the test also fails if check never runs.
    bool covered = true;
    whenModalShown([&covered](QWidget* box) {
        // Waiting past ProgressDelay while the box is open shows that the delay alone brings up no
        // window. Only a step of the work would.
        QTest::qWait(dlg::ProgressDelay + 300);
        covered = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            covered = covered || (qobject_cast<QProgressDialog*>(w) && w->isVisible());
        covered = covered || QApplication::activeModalWidget() != box;
    });
    dlg::message(QStringLiteral("Ошибка"), QStringLiteral("Файл не загружен"), Icon::Error,
                 Buttons::Ok, &owner);
    QVERIFY(!covered);
}

DODO_TEST_MAIN(tst_Dialogs)
#include "tst_Dialogs.moc"
