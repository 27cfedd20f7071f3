// The item editor's notepad: a text file of items loaded, imported into the current theme and
// document, the editor's lists reloaded; a text that fails stores nothing and selects its line;
// the text is never lost by a key pressed in haste or a close the user did not confirm.
#include "DBGrid.h"
#include "DataSet.h"
#include "EditorDataModule.h"
#include "FbDatabase.h"
#include "FbText.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "Quest.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "TestMain.h"
#include "dmMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringConverter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

using dlg::Answer;

namespace {

// All four types; quoted text with ";" and doubled quotes, empty eighth fields; address
// 1.1.1 of the fixture holds the numbers up to 7. An empty eighth field is stored as written.
const QString GoodText =
    QStringLiteral("Раздел;Глава;Параграф;Тип;Вопрос;Эталон;Отклонение;Ссылка\r\n"
                   "1;1;1;1;\"Плакат \"\"Не включать!\"\"; где?\";;;docs/a.htm#s1\r\n"
                   ";;;;На приводе;1\r\n"
                   ";;;;На двери;0\r\n"
                   "\r\n"
                   "1;1;1;2;Порядок;;;\r\n"
                   ";;;;Отключить;1\r\n"
                   ";;;;Проверить;2\r\n"
                   "2;1;1;3;Пары;;;\r\n"
                   ";;;;Группа I;1;1\r\n"
                   ";;;;Неэлектротехнический;1;2\r\n"
                   "2;1;2;4;Сопротивление;12,5;0,1;\r\n"
                   ";;;;;13;0,5\r\n");

QString itemRows(const QString& path)
{
    return testenv::selectRows(path, "select q.RazdCode || '.' || q.GlavaCode || '.' || "
                                     "q.ParaCode || '.' || q.QuestCode, q.QuestType, "
                                     "q.QuestText, coalesce(q.HelpFile, '-') from Quest q "
                                     "where SysQuestCode > 100 order by SysQuestCode")
        .join(QLatin1Char('|'));
}

QString answerRows(const QString& path)
{
    return testenv::selectRows(path, "select a.AnsCode, coalesce(a.AnsText, '-'), "
                                     "coalesce(a.Correct, -1), coalesce(a.AnsType, 0), "
                                     "coalesce(a.AnsNumber, 0), coalesce(a.Prec, 0) from Answer "
                                     "a where SysQuestCode > 100 order by SysQuestCode, AnsCode")
        .join(QLatin1Char('|'));
}

} // namespace

class TestQuestImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importsAFileOfAllTypes();
    void linesLeftOutWherever_data();
    void linesLeftOutWherever();
    void brokenTextStoresNothing_data();
    void brokenTextStoresNothing();
    void encodingsLoadAlike();
    void filesOfEveryKind_data();
    void filesOfEveryKind();
    void cancelledLoadLeavesTheNotepad();
    void cancelledImportStoresNothing_data();
    void cancelledImportStoresNothing();
    void refusedBeforeAnything();
    void lostConnectionSaysSoOnce();
    void escapeLeavesTheText();
    void closingAsksForAChangedText_data();
    void closingAsksForAChangedText();

private:
    FreshDb m_fresh;
    QString m_path;
    QTemporaryDir m_files;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<ScriptedResponder> m_dialogs;
    QPointer<TfmQuest> m_form;

    QPlainTextEdit* memo() const { return drive::child<QPlainTextEdit>(m_form, "mText"); }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    void load(const QString& path)
    {
        m_dialogs->path(path);
        drive::click(m_form, "bLoad");
    }
    // "Внести" answered Yes, then the box that ends the import answered.
    void import()
    {
        m_dialogs->answers({Answer::Yes, Answer::Ok});
        drive::click(m_form, "bAutoInput");
    }
};

void TestQuestImport::init()
{
    QVERIFY(m_files.isValid());
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    testenv::execute(
        m_path,
        {"insert into Tema values (1, 1, 'Электробезопасность')",
         "insert into Tema values (2, 1, 'Без документов')",
         "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Правила')",
         "insert into TemaDoc values (1, 1, 1, 1)",
         "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel,"
         " RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) values (1, 1, 1, 1, "
         "1, 1, 1, 1, 1, 7, 1, 'Седьмой')",
         "set generator GN_SYSQUESTCODE to 100"});
    m_dm = openEditorDataModule(m_path);
    CurLevel = 1;
    m_dialogs = std::make_unique<ScriptedResponder>(true);
    m_form = new TfmQuest(nullptr);
    m_form->show();
}

void TestQuestImport::cleanup()
{
    delete m_form;
    m_dialogs.reset();
    m_dm.reset();
}

// The rows as written, numbered after the largest number of their address, the success
// message after the commit, and the editor on the last item stored.
void TestQuestImport::importsAFileOfAllTypes()
{
    auto* import = drive::child<QToolButton>(m_form, "bAutoInput");
    QVERIFY(!import->isEnabled());
    load(file("items.txt", GoodText.toUtf8()));
    QCOMPARE(m_dialogs->fileRequests().last().title, QStringLiteral("Выбор файла"));
    QVERIFY(import->isEnabled());
    this->import();

    QCOMPARE(m_dialogs->lastMessage().caption, QString());
    QCOMPARE(m_dialogs->lastMessage().text, QStringLiteral("В БД успешно внесено 4 вопроса."));
    QCOMPARE(itemRows(m_path),
             QStringLiteral("1.1.1.8/1/Плакат \"Не включать!\"; где?/docs/a.htm#s1|"
                            "1.1.1.9/2/Порядок/|2.1.1.1/3/Пары/|2.1.2.1/4/Сопротивление/"));
    QCOMPARE(answerRows(m_path), QStringLiteral("1/На приводе/1/0/0/0|2/На двери/0/0/0/0|"
                                                "1/Отключить/1/0/0/0|2/Проверить/2/0/0/0|"
                                                "1/Группа I/1/1/0/0|2/Неэлектротехнический/1/2/0/0|"
                                                "1/-/-1/0/12.5/0.1|2/-/-1/0/13/0.5"));
    QCOMPARE(m_form->dstQuest->recordCount(), 5);
    QCOMPARE(m_form->dstQuest->fieldByName("QUESTTEXT").asString(),
             QStringLiteral("Сопротивление"));
    QCOMPARE(m_form->dstTemaDoc->fieldByName("QCNT").asInteger(), 5);
    QCOMPARE(m_form->dstAnswer->recordCount(), 2);
}

// Headings, comments and lines whose first field is spaces or ends in one are left out on
// any line, without a message; a text of such lines only stores nothing, as a success.
void TestQuestImport::linesLeftOutWherever_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("done"); // the message of the import
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("answers");

    const QString first = QStringLiteral("1;1;1;1;Первый;;;\r\n;;;;Да;1\r\n");
    const QString second = QStringLiteral("1;1;2;1;Второй;;;\r\n;;;;Нет;0\r\n");
    const QString both = QStringLiteral("1.1.1.8/1/Первый/|1.1.2.1/1/Второй/");
    const QString bothAnswers = QStringLiteral("1/Да/1/0/0/0|1/Нет/0/0/0/0");
    const QString two = QStringLiteral("В БД успешно внесено 2 вопроса.");
    QTest::newRow("comment on line 3")
        << first + "Комментарий;x;y;z\r\n" + second << two << both << bothAnswers;
    QTest::newRow("heading and # lines")
        << "Раздел;Глава;Параграф;Тип;Вопрос\r\n" + first + "# второй раздел\r\n" + second << two
        << both << bothAnswers;
    QTest::newRow("answer whose first field is a space")
        << first + " ;;;;Лишний;1\r\n" + second << two << both << bothAnswers;
    QTest::newRow("item whose first field ends in a space")
        << first + "1 ;1;1;1;Лишний;;;\r\n" + second << two << both << bothAnswers;
    QTest::newRow("every line left out")
        << QStringLiteral("Заголовок\r\n# комментарий\r\n\r\n1 ;1;1;1;Лишний;;;\r\n ;;;;Да;1")
        << QStringLiteral("В БД успешно внесено 0 вопросов.") << QString() << QString();
}

void TestQuestImport::linesLeftOutWherever()
{
    QFETCH(QString, text);
    QFETCH(QString, done);
    QFETCH(QString, items);
    QFETCH(QString, answers);

    memo()->setPlainText(text);
    import();
    QCOMPARE(m_dialogs->messages().size(), 2);
    QCOMPARE(m_dialogs->lastMessage().caption, QString());
    QCOMPARE(m_dialogs->lastMessage().text, done);
    QCOMPARE(itemRows(m_path), items);
    QCOMPARE(answerRows(m_path), answers);
}

// Each text fails at one line: the message ends with its number, nothing is stored, the
// line is selected in the notepad.
void TestQuestImport::brokenTextStoresNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("start"); // of the message

    const QString items = QStringLiteral("1;1;1;1;Первый;;;\r\n;;;;Да;1\r\n");
    QTest::newRow("chapter not a number") << items + "1;x;1;1;Второй;;;\r\n"
                                          << 3 << "Ошибка в вопросе:\r\n\"1;x;1;1;Второй;;;\"";
    QTest::newRow("type out of range") << items + "1;1;1;5;Второй;;;\r\n"
                                       << 3 << "Тип ТЗ должен быть в диапазоне 1-4";
    QTest::newRow("decimal point") << items + "1;1;1;4;Число;12.5;0,1;\r\n"
                                   << 3 << "Ошибка в ответе:";
    QTest::newRow("answer before any item")
        << QStringLiteral("Заголовок\r\n;;;;Да;1\r\n") << 2 << "Ответ без вопроса\r\n";
    QTest::newRow("database refuses line 4") << items + "1;1;1;1;Второй;;;\r\n;;;;сбой;0\r\n"
                                             << 4 << "";
    const QString longQuestion = QStringLiteral("1;1;1;1;") + QString(5000, QChar(u'ж')) + ";;;";
    const QString tooLong = QStringLiteral("Поле «Вопрос» длиннее 4000 символов: в нём 5000.\r\n"
                                           "Ошибка в вопросе:");
    QTest::newRow("question longer than its column") << items + longQuestion << 3 << tooLong;
    // A file of one line gets the import's own messages.
    QTest::newRow("one line, its question too long") << longQuestion << 1 << tooLong;
}

void TestQuestImport::brokenTextStoresNothing()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, start);

    testenv::execute(m_path, "alter table Answer add constraint CK_ANSWER_TEST "
                             "check (AnsText is distinct from 'сбой')");
    load(file("broken.txt", text.toUtf8()));
    import();
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    QCOMPARE(box.caption, QStringLiteral("Ошибка разбора документа"));
    QCOMPARE(box.icon, dlg::Icon::Error);
    QVERIFY2(box.text.startsWith(start), qPrintable(box.text));
    QVERIFY2(box.text.endsWith(QStringLiteral(" Строка ") + QString::number(line)),
             qPrintable(box.text));
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Quest"), QStringList{"1"});
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Answer"), QStringList{"0"});
    QCOMPARE(memo()->textCursor().blockNumber(), line - 1);
    QCOMPARE(memo()->textCursor().selectedText(),
             memo()->document()->findBlockByNumber(line - 1).text());
    QVERIFY(memo()->hasFocus() || !m_form->isActiveWindow());
    QCOMPARE(m_form->dstQuest->recordCount(), 1);
}

// A windows-1251 file, a UTF-8 file with its byte-order mark and one with LF breaks give the
// same notepad text.
void TestQuestImport::encodingsLoadAlike()
{
    const QString text = QStringLiteral("1;1;1;1;Вопрос «ёлка»;;;\r\n;;;;Да;1\r\n");
    auto toWin1251 = QStringEncoder("windows-1251");
    QVERIFY(toWin1251.isValid());
    load(file("cp1251.txt", toWin1251.encode(text)));
    const QString loaded = memo()->toPlainText();
    QCOMPARE(loaded, QStringLiteral("1;1;1;1;Вопрос «ёлка»;;;\n;;;;Да;1\n"));
    load(file("bom.txt", "\xEF\xBB\xBF" + text.toUtf8()));
    QCOMPARE(memo()->toPlainText(), loaded);
    load(file("lf.txt", QString(text).remove(QLatin1Char('\r')).toUtf8()));
    QCOMPARE(memo()->toPlainText(), loaded);

    // Saved with CR LF breaks, in UTF-8.
    m_dialogs->path(m_files.filePath("saved.txt"));
    drive::click(m_form, "bSave");
    QFile saved(m_files.filePath("saved.txt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), text + QStringLiteral("\r\n"));
}

// Files as users bring them: every encoding reads alike and is stored as written, read back
// over another connection; a file that mixes encodings, breaks UTF-8, holds a NUL byte or a
// line of megabytes is refused with its line, the notepad left as it was.
void TestQuestImport::filesOfEveryKind_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // why the load is refused, empty when it loads
    QTest::addColumn<QString>("stored");  // the items "Внести" stores

    const QString first = QStringLiteral("1;1;1;1;Вопрос «ёлка» №1;;;\r\n;;;;Ответ — да;1\r\n");
    const QString second = QStringLiteral("1;1;2;1;Второй вопрос;;;\r\n;;;;Нет;0\r\n");
    const QString both = QStringLiteral("1.1.1.8/1/Вопрос «ёлка» №1/|1.1.2.1/1/Второй вопрос/");
    const QString oneEncoding =
        QStringLiteral("\r\nСохраните весь файл в одной кодировке: UTF-8 или windows-1251.");

    QTest::newRow("UTF-8") << (first + second).toUtf8() << QString() << both;
    QTest::newRow("UTF-8 with BOM")
        << "\xEF\xBB\xBF" + (first + second).toUtf8() << QString() << both;
    QTest::newRow("windows-1251") << fb::toWin1251(first + second) << QString() << both;
    QTest::newRow("mixed") << first.toUtf8() + fb::toWin1251(second)
                           << "Файл записан в кодировке UTF-8, а строка 3 — нет." + oneEncoding
                           << QString();
    QTest::newRow("invalid UTF-8")
        << first.toUtf8() + QStringLiteral("1;1;2;1;Второй").toUtf8() + "\xD0 вопрос;;;\r\n"
        << "Файл записан в кодировке UTF-8, а строка 3 — нет." + oneEncoding << QString();
    QTest::newRow("NUL") << first.toUtf8() + QByteArray("1;1;2;1;\0;;;\r\n", 15)
                         << QStringLiteral("В строке 3 нулевой байт: это не текстовый файл.")
                         << QString();
    QTest::newRow("one huge line")
        << "1;1;1;1;" + QStringLiteral("Вопрос ").repeated(800000).toUtf8() + ";;;"
        << QStringLiteral("Строка 1 длиннее 32768 символов: это не текст тестовых заданий.")
        << QString();
    QTest::newRow("one line") << QByteArray("1;1;1;4;Число;12,5;0,1;") << QString()
                              << QStringLiteral("1.1.1.8/4/Число/");
}

void TestQuestImport::filesOfEveryKind()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);

    memo()->setPlainText(QStringLiteral("Прежний текст"));
    const QString path = file("items.txt", bytes);
    if (!refusal.isEmpty())
        m_dialogs->answer(Answer::Ok);
    load(path);
    if (refusal.isEmpty()) {
        QVERIFY(m_dialogs->messages().isEmpty());
        import();
        QVERIFY2(m_dialogs->lastMessage().text.startsWith(QStringLiteral("В БД успешно внес")),
                 qPrintable(m_dialogs->lastMessage().text));
    } else {
        const dlg::MessageRequest box = m_dialogs->lastMessage();
        QCOMPARE(box.caption, QStringLiteral("Ошибка"));
        QCOMPARE(box.icon, dlg::Icon::Error);
        QCOMPARE(box.text, QStringLiteral("Не удалось загрузить файл\r\n") +
                               QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + refusal);
        QCOMPARE(memo()->toPlainText(), QStringLiteral("Прежний текст"));
    }
    QCOMPARE(itemRows(m_path), stored);
}

// A load cancelled halfway leaves the notepad as it was.
void TestQuestImport::cancelledLoadLeavesTheNotepad()
{
    memo()->setPlainText(QStringLiteral("Прежний текст"));
    m_dialogs->cancelProgressAt(0.5);
    load(file("long.txt", GoodText.repeated(20000).toUtf8()));
    QCOMPARE(m_dialogs->works().size(), 1);
    QVERIFY(m_dialogs->works()[0].cancelled);
    QCOMPARE(m_dialogs->works()[0].request.caption, QStringLiteral("Загрузка файла"));
    QCOMPARE(memo()->toPlainText(), QStringLiteral("Прежний текст"));
    QVERIFY(m_dialogs->messages().isEmpty());

    // Loaded whole, the text replaces it.
    load(file("items.txt", GoodText.toUtf8()));
    QCOMPARE(memo()->toPlainText(), QString(GoodText).remove(QLatin1Char('\r')));
}

// An import cancelled while the text is read, or halfway through the writing, stores nothing
// and says so; the editor's lists are read again.
void TestQuestImport::cancelledImportStoresNothing_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<bool>("written"); // some items were written before the cancel
    QTest::newRow("while reading") << 0.01 << false;
    QTest::newRow("halfway through the writing") << 0.5 << true;
}

void TestQuestImport::cancelledImportStoresNothing()
{
    QFETCH(double, share);
    QFETCH(bool, written);

    load(file("items.txt", GoodText.toUtf8()));
    const int lines = memo()->document()->blockCount();
    m_dialogs->cancelProgressAt(share);
    m_dialogs->answers({Answer::Yes, Answer::Ok});
    drive::click(m_form, "bAutoInput");

    QVERIFY(!m_dialogs->works().isEmpty());
    const ScriptedResponder::Work work = m_dialogs->works().last();
    QCOMPARE(work.request.caption, QStringLiteral("Ввод тестовых заданий"));
    QVERIFY(work.cancelled);
    QCOMPARE(work.reports.last() > lines, written);
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    QCOMPARE(box.caption, QStringLiteral("Внимание"));
    QCOMPARE(box.text, QStringLiteral("Ввод тестовых заданий отменён: в БД ничего не внесено."));
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Quest"), QStringList{"1"});
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Answer"), QStringList{"0"});
    QCOMPARE(m_form->dstQuest->recordCount(), 1);
    QVERIFY(m_form->dstQuest->active());
}

// "No", an item or answer in edit, and a theme without a document stop the import before
// anything is read or written.
void TestQuestImport::refusedBeforeAnything()
{
    memo()->setPlainText(GoodText);
    m_dialogs->answer(Answer::No);
    drive::click(m_form, "bAutoInput");
    QCOMPARE(m_dialogs->messages().size(), 1);

    DBGrid* grid = drive::grid(m_form, "ehQuestList");
    grid->clickNavigatorButton(DBNavigator::Button::Edit);
    QVERIFY(drive::setCell(grid, 0, 7, "Изменён"));
    import();
    QVERIFY(m_dialogs->lastMessage().text.startsWith(QStringLiteral("Сохраните или отмените")));
    QVERIFY(m_form->dstQuest->isEditing()); // the edit is kept
    QCOMPARE(m_form->dstQuest->fieldByName("QUESTTEXT").asString(), QStringLiteral("Изменён"));
    grid->clickNavigatorButton(DBNavigator::Button::Cancel);

    drive::grid(m_form, "ehAnswerList")->clickNavigatorButton(DBNavigator::Button::Insert);
    QVERIFY(m_form->dstAnswer->isEditing());
    import();
    QVERIFY(m_dialogs->lastMessage().text.startsWith(QStringLiteral("Сохраните или отмените")));
    drive::grid(m_form, "ehAnswerList")->clickNavigatorButton(DBNavigator::Button::Cancel);

    QVERIFY(m_form->dstTema->locate(QStringLiteral("TEMACODE"), 2));
    import();
    QVERIFY(m_dialogs->lastMessage().text.startsWith(QStringLiteral("У текущей темы нет")));
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Quest"), QStringList{"1"});
}

// The connection lost (another attachment ends the editor's) before "Внести": one box says
// the import was not done and why, nothing is stored, and nothing escapes the click.
void TestQuestImport::lostConnectionSaysSoOnce()
{
    load(file("items.txt", GoodText.toUtf8()));
    testenv::execute(m_path,
                     "delete from mon$attachments where mon$attachment_id <> current_connection");
    import();
    QCOMPARE(m_dialogs->messages().size(), 2); // the question, then the one box
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    QCOMPARE(box.caption, QStringLiteral("Ошибка разбора документа"));
    QCOMPARE(box.icon, dlg::Icon::Error);
    QVERIFY2(box.text.startsWith(
                 QStringLiteral("Импорт не выполнен.\r\nНет соединения с базой данных.\r\n\r\n")),
             qPrintable(box.text));
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Quest"), QStringList{"1"});
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Answer"), QStringList{"0"});
}

// Esc in the notepad, a text typed there, leaves the editor open with the text, without a box.
void TestQuestImport::escapeLeavesTheText()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    memo()->setFocus();
    drive::typeKeys(QStringLiteral("1;1;1;1;Вопрос"));
    drive::pressKey(Qt::Key_Escape);
    drive::pressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(m_form && m_form->isVisible());
    QCOMPARE(drive::focusName(), QStringLiteral("mText"));
    QCOMPARE(memo()->toPlainText(), QStringLiteral("1;1;1;1;Вопрос"));
    QVERIFY(m_dialogs->messages().isEmpty());
}

// Closing the editor ("Выход", the window's button, Esc elsewhere) with a text changed since it
// was loaded, saved or imported asks first, "Нет" by default: "Нет" keeps the editor open with
// the text, "Да" closes it. A text as it was loaded, saved or imported, and an empty one, close
// without a word.
void TestQuestImport::closingAsksForAChangedText_data()
{
    QTest::addColumn<QString>("text"); // how the notepad got its text
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::newRow("typed, Выход, Нет") << "typed"
                                       << "Выход" << int(Answer::No);
    QTest::newRow("typed, Выход, Да") << "typed"
                                      << "Выход" << int(Answer::Yes);
    QTest::newRow("typed, window's button, Нет") << "typed"
                                                 << "button" << int(Answer::No);
    QTest::newRow("typed, Esc, Нет") << "typed"
                                     << "Esc" << int(Answer::No);
    QTest::newRow("loaded and corrected, Esc, Да") << "loaded, corrected"
                                                   << "Esc" << int(Answer::Yes);
    QTest::newRow("loaded") << "loaded"
                            << "Выход" << -1;
    QTest::newRow("typed and saved") << "saved"
                                     << "Выход" << -1;
    QTest::newRow("loaded, corrected and imported") << "imported"
                                                    << "Esc" << -1;
    QTest::newRow("typed and cleared") << "cleared"
                                       << "Выход" << -1;
}

void TestQuestImport::closingAsksForAChangedText()
{
    QFETCH(QString, text);
    QFETCH(QString, way);
    QFETCH(int, answer);
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    if (text.startsWith(QStringLiteral("loaded")) || text == "imported")
        load(file("items.txt", GoodText.toUtf8()));
    memo()->setFocus();
    if (text != "loaded") { // a line added at the end
        memo()->moveCursor(QTextCursor::End);
        drive::typeKeys(QStringLiteral("1;1;2;1;Ещё вопрос;;;"));
    }
    if (text == "saved") {
        m_dialogs->path(m_files.filePath(QStringLiteral("saved.txt")));
        drive::click(m_form, "bSave");
    } else if (text == "imported") {
        import();
        QCOMPARE(m_dialogs->lastMessage().text, QStringLiteral("В БД успешно внесено 5 вопросов."));
    } else if (text == "cleared") {
        drive::click(m_form, "bClearText");
    }
    const QString kept = memo()->toPlainText();
    m_dialogs->clear();

    if (answer >= 0)
        m_dialogs->answer(Answer(answer));
    if (way == "Выход") {
        drive::click(m_form, "bExit");
    } else if (way == "button") {
        m_form->close();
    } else {
        drive::grid(m_form, "ehQuestList")->setFocus();
        drive::pressKey(Qt::Key_Escape);
    }
    if (answer < 0) {
        QVERIFY(m_dialogs->messages().isEmpty());
    } else {
        QCOMPARE(m_dialogs->messages().size(), 1);
        const dlg::MessageRequest box = m_dialogs->lastMessage();
        QCOMPARE(box.caption, QStringLiteral("Внимание!"));
        QCOMPARE(box.text, QStringLiteral("Текст в блокноте не сохранён. Закрыть?"));
        QCOMPARE(box.buttons, dlg::Buttons::YesNo);
        QCOMPARE(box.defaultButton, dlg::DefaultButton::Negative);
    }
    const bool stays = answer == int(Answer::No);
    QTRY_COMPARE(m_form && m_form->isVisible(), stays);
    if (stays)
        QCOMPARE(memo()->toPlainText(), kept);
}

DODO_TEST_MAIN(TestQuestImport)
#include "tst_QuestImport.moc"
