// The item search of the test-item editor: the search dialog, a code found at two levels and
// walked with "<" and ">", a text found in any letter case, what finds nothing or fails, and a
// found item that no theme leads to.
#include "DBGrid.h"
#include "DataSet.h"
#include "EditorDataModule.h"
#include "FbDatabase.h"
#include "Find.h"
#include "FormDriver.h"
#include "FreshDb.h"
#include "Quest.h"
#include "QuestSearch.h"
#include "ScriptedResponder.h"
#include "SqlRows.h"
#include "TestMain.h"
#include "dmMain.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QString searchItem(int code, int level, int tema, int doc, int number, const QString& text)
{
    return QStringLiteral("insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                          "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, "
                          "QuestType, QuestText) values (%1, %2, %3, 1, %4, 1, 1, 1, 1, %5, %6, "
                          "'%7')")
        .arg(code)
        .arg(level)
        .arg(tema)
        .arg(doc)
        .arg(number)
        .arg(code == 21 ? 2 : 1)
        .arg(text);
}

} // namespace

class TestQuestSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogReturnsOnlyATextGiven();
    void codeAtTwoLevels();
    void wordInAnyLetterCase();
    void nothingFoundOrFailed_data();
    void nothingFoundOrFailed();
    void unlinkedItemLeavesTheListsAlone();
    void textLongerThanTheColumnFindsNothing();

private:
    FreshDb m_fresh;
    QString m_path;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<ScriptedResponder> m_dialogs;
    QPointer<TfmQuest> m_form;

    // Searches as a user does: "Поиск", the text typed, "Найти".
    void search(const QString& text)
    {
        drive::WhenModal dialog([text](QWidget* form) {
            drive::child<QLineEdit>(form, "edCode")->setText(text);
            drive::click(form, "bFind");
        });
        drive::click(m_form, "bFind");
        QVERIFY(dialog.shown());
    }
    QString counter() const { return drive::child<QLabel>(m_form, "lbFoundCnt")->text(); }
    // Which of "<", ">" and "x" a user can click.
    QString buttons() const
    {
        QString states;
        for (const char* name : {"bPrev", "bNext", "bClear"})
            states += drive::child<QPushButton>(m_form, name)->isEnabled() ? '1' : '0';
        return states;
    }
    // Where the three lists stand: theme, document, item with its level.
    QString position() const
    {
        const auto value = [](data::DataSet* ds, const char* field) {
            return ds->isEmpty() ? QStringLiteral("-")
                                 : ds->fieldByName(QLatin1String(field)).asString();
        };
        return value(m_form->dstTema, "TEMACODE") + '/' + value(m_form->dstTemaDoc, "DOCCODE") +
               '/' + value(m_form->dstQuest, "SYSQUESTCODE") + '.' +
               value(m_form->dstQuest, "SYSQUESTLEVEL");
    }
};

void TestQuestSearch::init()
{
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    testenv::execute(
        m_path,
        {"insert into Tema values (1, 1, 'Электробезопасность')",
         "insert into Tema values (2, 1, 'Пожарная безопасность')",
         "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Правила')",
         "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Инструкция')",
         "insert into Doc (DocCode, DocLevel, DocName) values (3, 1, 'Приказ')",
         "insert into TemaDoc values (1, 1, 1, 1)", "insert into TemaDoc values (1, 1, 2, 1)",
         "insert into TemaDoc values (2, 1, 2, 1)", searchItem(19, 1, 1, 1, 1, "Первое"),
         searchItem(20, 1, 1, 1, 2, "ПРАВИЛА ОХРАНЫ ТРУДА"),
         // The same code at level 2, filed elsewhere.
         searchItem(20, 2, 2, 2, 1, "Уровень два"),
         searchItem(21, 1, 1, 2, 1, "Охрана труда при работе"),
         // Document 3 is linked to no theme any more.
         searchItem(22, 1, 1, 3, 1, "Забытое задание")});
    m_dm = openEditorDataModule(m_path);
    CurLevel = 1;
    m_dialogs = std::make_unique<ScriptedResponder>(true);
    m_form = new TfmQuest(nullptr);
    m_form->show();
}

void TestQuestSearch::cleanup()
{
    delete m_form;
    m_dialogs.reset();
    m_dm.reset();
}

// The dialog closes on "Найти" only with a text; Enter is "Найти", "Отмена" and Escape
// leave the text empty, and a search without text changes nothing.
void TestQuestSearch::dialogReturnsOnlyATextGiven()
{
    drive::WhenModal cancelled([](QWidget* form) {
        drive::click(form, "bFind"); // empty: stays open
        QVERIFY(form->isVisible());
        drive::child<QLineEdit>(form, "edCode")->setText(QStringLiteral("20"));
        drive::click(form, "bCancel");
    });
    QVERIFY(TfmFind::Execute(nullptr).isEmpty());
    QVERIFY(cancelled.shown());
    QVERIFY(!fmFind);

    drive::WhenModal escaped([](QWidget* form) {
        drive::child<QLineEdit>(form, "edCode")->setText(QStringLiteral("20"));
        QTest::keyClick(drive::child<QLineEdit>(form, "edCode"), Qt::Key_Escape);
    });
    QVERIFY(TfmFind::Execute(nullptr).isEmpty());

    drive::WhenModal entered([](QWidget* form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("Поиск"));
        QCOMPARE(form->size(), QSize(230, 150));
        auto* edit = drive::child<QLineEdit>(form, "edCode");
        QVERIFY(edit->text().isEmpty());
        edit->setText(QStringLiteral("охрана"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(TfmFind::Execute(nullptr), QStringLiteral("охрана"));
    QCOMPARE(FindString, QStringLiteral("охрана"));

    // Cancelled in the editor: nothing moves, nothing is asked.
    const QString before = position();
    drive::WhenModal cancel([](QWidget* form) { drive::click(form, "bCancel"); });
    drive::click(m_form, "bFind");
    QVERIFY(cancel.shown());
    QCOMPARE(position(), before);
    QCOMPARE(counter(), QString());
    QCOMPARE(buttons(), QStringLiteral("000"));
    QVERIFY(m_dialogs->messages().isEmpty());
}

// A code held at two levels: both are found, level 1 first; the lists follow every step and
// the buttons allow only the steps there are.
void TestQuestSearch::codeAtTwoLevels()
{
    search(QStringLiteral("20"));
    QCOMPARE(counter(), QStringLiteral("1 из 2"));
    QCOMPARE(buttons(), QStringLiteral("011"));
    QCOMPARE(position(), QStringLiteral("1/1/20.1"));

    drive::click(m_form, "bNext");
    QCOMPARE(counter(), QStringLiteral("2 из 2"));
    QCOMPARE(buttons(), QStringLiteral("101"));
    QCOMPARE(position(), QStringLiteral("2/2/20.2"));

    drive::click(m_form, "bPrev");
    QCOMPARE(counter(), QStringLiteral("1 из 2"));
    QCOMPARE(buttons(), QStringLiteral("011"));
    QCOMPARE(position(), QStringLiteral("1/1/20.1"));

    drive::click(m_form, "bClear");
    QCOMPARE(counter(), QString());
    QCOMPARE(buttons(), QStringLiteral("000"));
    QCOMPARE(position(), QStringLiteral("1/1/20.1"));
    QVERIFY(m_dialogs->messages().isEmpty());
}

// A lower-case word finds upper-case text, in code order; the answer panel follows the type
// of the item found.
void TestQuestSearch::wordInAnyLetterCase()
{
    search(QStringLiteral("охран"));
    QCOMPARE(counter(), QStringLiteral("1 из 2"));
    QCOMPARE(position(), QStringLiteral("1/1/20.1"));
    QVERIFY(drive::grid(m_form, "ehAnswerList")->isVisible());
    drive::click(m_form, "bNext");
    QCOMPARE(position(), QStringLiteral("1/2/21.1"));
    QVERIFY(drive::grid(m_form, "ehAnsSequence")->isVisible());
    QCOMPARE(buttons(), QStringLiteral("101"));
    QVERIFY(m_dialogs->messages().isEmpty());
}

// Each case follows a search that found something: its result is dropped, the lists stay on
// the item found, and the box says why nothing is shown.
void TestQuestSearch::nothingFoundOrFailed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message"); // empty: the database's own text

    QTest::newRow("code") << "999"
                          << "Внимание"
                          << "Запись с кодом: 999 не найдена";
    QTest::newRow("code beyond an integer") << "99999999999"
                                            << "Внимание"
                                            << "Запись с текстом:\r\n\"99999999999\"\r\nне найдена";
    QTest::newRow("text") << "пожар"
                          << "Внимание"
                          << "Запись с текстом:\r\n\"пожар\"\r\nне найдена";
    QTest::newRow("quotes") << "' or ''='"
                            << "Внимание"
                            << "Запись с текстом:\r\n\"' or ''='\"\r\nне найдена";
    QTest::newRow("outside the database's letters") << "漢字"
                                                    << "Ошибка"
                                                    << "";
    // Pasted longer than the item texts' column: the field keeps what the column holds.
    QTest::newRow("longer than the column")
        << QString(4001, QChar(u'а')) << "Внимание"
        << "Запись с текстом:\r\n\"" + QString(4000, QChar(u'а')) + "\"\r\nне найдена";
}

void TestQuestSearch::nothingFoundOrFailed()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, message);

    search(QStringLiteral("20"));
    drive::click(m_form, "bNext");
    m_dialogs->answer(dlg::Answer::Ok);
    search(text);
    QCOMPARE(m_dialogs->messages().size(), 1);
    const dlg::MessageRequest box = m_dialogs->lastMessage();
    QCOMPARE(box.caption, caption);
    if (message.isEmpty())
        QVERIFY(!box.text.isEmpty());
    else
        QCOMPARE(box.text, message);
    QCOMPARE(counter(), QString());
    QCOMPARE(buttons(), QStringLiteral("000"));
    QCOMPARE(position(), QStringLiteral("2/2/20.2"));
    QCOMPARE(testenv::selectRows(m_path, "select count(*) from Quest"), QStringList{"5"});
}

// An item whose document left its theme is found but cannot be shown: the box names it and
// the lists stay where they were.
void TestQuestSearch::unlinkedItemLeavesTheListsAlone()
{
    QVERIFY(m_form->dstQuest->locate(QStringLiteral("SYSQUESTCODE"), 19));
    m_dialogs->answer(dlg::Answer::Ok);
    search(QStringLiteral("22"));
    QCOMPARE(m_dialogs->messages().size(), 1);
    QCOMPARE(m_dialogs->lastMessage().caption, QStringLiteral("Внимание"));
    QVERIFY2(m_dialogs->lastMessage().text.startsWith(
                 QStringLiteral("Запись с кодом: 22 уровня 1 недоступна")),
             qPrintable(m_dialogs->lastMessage().text));
    QCOMPARE(counter(), QStringLiteral("1 из 1"));
    QCOMPARE(position(), QStringLiteral("1/1/19.1"));

    // From another theme as well.
    QVERIFY(m_form->dstTema->locate(QStringLiteral("TEMACODE"), 2));
    m_dialogs->answer(dlg::Answer::Ok);
    search(QStringLiteral("Забытое"));
    QCOMPARE(position(), QStringLiteral("2/2/20.2"));
}

// A text longer than the item texts' column is in no item: the search finds nothing and asks
// the database nothing (which would refuse the parameter).
void TestQuestSearch::textLongerThanTheColumnFindsNothing()
{
    bank::QuestSearch finder(dm->DB_BTZ, dm->IBTransaction1);
    const QString text = QString(4000, QChar(u'я')) + QStringLiteral("!");
    QCOMPARE(finder.run(text, bank::wholeBankSearch()), bank::QuestSearch::Outcome::NotFound);
    QCOMPARE(finder.count(), 0);
    QCOMPARE(finder.run(text, bank::programmeSearch(1, 1, true)),
             bank::QuestSearch::Outcome::NotFound);
}

DODO_TEST_MAIN(TestQuestSearch)
#include "tst_QuestSearch.moc"
