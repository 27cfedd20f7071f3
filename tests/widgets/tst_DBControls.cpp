/*
 * Tests the data-aware controls against an in-memory table: each test starts from a fresh fixture
 * whose two posted rows are shown by one bound control per field, plus a plain line edit named
 * "other". Tests drive the controls through key clicks, mouse clicks, focus changes or table
 * calls, then check the table's state, the stored field and what the control shows. Messages
 * raised by the controls are read back from a ScriptedResponder instead of going to the user. The
 * controls follow the current record, so a test that moves, posts or cancels sees the controls
 * redisplay.
 */
#include "DBCheckBox.h"
#include "DBEdit.h"
#include "DBMemo.h"
#include "DBNumberEdit.h"
#include "DBRadioGroup.h"
#include "DisplayFormat.h"
#include "MemTable.h"
#include "ScriptedResponder.h"
#include "TestMain.h"
#include "Translations.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using data::FieldType;
using State = data::DataSetBase::State;

// A regulation-like record: two rows with text flags, a scoring type, numbers and a memo,
// shown by one control of each kind on one form (the mark read-only, in a display format).
class tst_DBControls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so each starts on the
    // first record, in Browse, with unchanged values.
    void init();
    // Tears down in reverse dependency order: the form and its bound controls go first, then the
    // source they point to, then the table the source refers to.
    void cleanup();

    void checkBoxStoresItsValues_data();
    void checkBoxStoresItsValues();
    void radioGroupValues();
    void typingEditsAndWrites();
    void numberEditRefusesText();
    void decimalsInTheProgramLocale_data();
    void decimalsInTheProgramLocale();
    void autoEditOffMeansNoEditing();
    void readOnlySwitch();
    void readOnlyEditKeepsItsFormatWithFocus();
    void formBindsItsControlsInOneCall();
    void textStopsAtTheColumnSize_data();
    void textStopsAtTheColumnSize();

private:
    std::unique_ptr<data::MemTable> m_table;
    std::unique_ptr<data::DataSource> m_source;
    std::unique_ptr<QWidget> m_form;
    // The control pointers are children of m_form, which owns and deletes them; they dangle once
    // cleanup resets the form.
    DBEdit* m_name = nullptr;
    DBNumberEdit* m_time = nullptr;
    DBCheckBox* m_keep = nullptr;
    DBRadioGroup* m_type = nullptr;
    DBMemo* m_memo = nullptr;
    DBEdit* m_mark = nullptr;
};

void tst_DBControls::init()
{
    m_table = std::make_unique<data::MemTable>();
    m_table->addField("TestName", FieldType::Text, 50);
    m_table->addField("TestTime", FieldType::Integer);
    m_table->addField("KeepQuest", FieldType::Text, 1);
    m_table->addField("TestType", FieldType::Integer);
    m_table->addField("Examiner", FieldType::Memo);
    m_table->addField("Mark", FieldType::Float);
    m_table->open();
    // Values are assigned by position through field(i), so each row's order must match the
    // addField order above.
    const QVariantList rows[] = {
        {"Первый", 30, "1", 2, "Иванов", 3.456},
        {"Второй", 45, "0", 3, "Петров", 4.0},
    };
    for (const QVariantList& r : rows) {
        m_table->append();
        for (int i = 0; i < r.size(); ++i)
            m_table->field(i)->setValue(r.at(i));
        m_table->post();
    }
    // Every test expects the first row ("Первый", TestType 2) to be current at the start.
    m_table->first();
    m_source = std::make_unique<data::DataSource>(m_table.get());

    m_form = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_form.get());
    m_name = new DBEdit(m_form.get());
    m_time = new DBNumberEdit(m_form.get());
    m_keep = new DBCheckBox("Запретить возврат к предыдущему вопросу", m_form.get());
    m_type = new DBRadioGroup("Тип оценки", m_form.get());
    m_type->setItems(
        {"4-х балльная оценка", "Сумма баллов за правильные ответы", "Сумма баллов и штрафов"});
    // Items and values pair up by index: stored TestType 2 matches "2", the second value, so the
    // group shows index 1.
    m_type->setValues({"1", "2", "3"});
    m_memo = new DBMemo(m_form.get());
    m_mark = new DBEdit(m_form.get());
    // The mark is read-only and formatted "##.##", so 3.456 is expected as "3,46" in
    // typingEditsAndWrites.
    m_mark->setReadOnly(true);
    m_mark->setDisplayFormat("##.##");
    // Source is set before field for each control, and widgets are laid out in binding order.
    const auto bind = [&](auto* control, const char* field) {
        control->setDataSource(m_source.get());
        control->setDataField(field);
        layout->addWidget(control);
    };
    bind(m_name, "TestName");
    bind(m_time, "TestTime");
    bind(m_keep, "KeepQuest");
    bind(m_type, "TestType");
    bind(m_memo, "Examiner");
    bind(m_mark, "Mark");
    // Not data-aware; tests move focus here to make a bound control handle leaving.
    auto* other = new QLineEdit(m_form.get());
    other->setObjectName("other");
    layout->addWidget(other);
}

void tst_DBControls::cleanup()
{
    m_form.reset();
    m_source.reset();
    m_table.reset();
}

void tst_DBControls::checkBoxStoresItsValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("afterClick");
    QTest::newRow("1 unticks to 0") << "1" << true << "0";
    QTest::newRow("0 ticks to 1") << "0" << false << "1";
    // "x" is neither stored value, so the box shows unticked and a click stores "1".
    QTest::newRow("other value ticks to 1") << "x" << false << "1";
}

void tst_DBControls::checkBoxStoresItsValues()
{
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    QFETCH(QString, afterClick);
    m_table->edit();
    m_table->fieldByName("KeepQuest").setAsString(stored);
    m_table->post();
    QCOMPARE(m_keep->isChecked(), ticked);

    // With the default auto-edit, the click itself puts the table into Edit and writes the field.
    m_keep->click();
    QCOMPARE(m_table->state(), State::Edit);
    QCOMPARE(m_table->fieldByName("KeepQuest").asString(), afterClick);
    QCOMPARE(m_keep->isChecked(), !ticked);

    // Another record shows its own value.
    m_table->post();
    // The post keeps the clicked value; the second row holds "0", so the box must show unticked
    // there.
    m_table->next();
    QVERIFY(!m_keep->isChecked());
}

void tst_DBControls::radioGroupValues()
{
    QSignalSpy changed(m_type, &DBRadioGroup::changed);
    QCOMPARE(m_type->itemIndex(), 1); // TestType 2
    m_table->next();
    QCOMPARE(m_type->itemIndex(), 2);
    // Moving from TestType 2 to 3 emits changed exactly once, carrying the new index 2.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toInt(), 2);

    // Clicking button 0 stores values[0], "1", read back as the integer 1.
    m_type->button(0)->click();
    QCOMPARE(m_table->state(), State::Edit);
    QCOMPARE(m_table->fieldByName("TestType").asInteger(), 1);
    QCOMPARE(m_type->itemIndex(), 0);
    QVERIFY(m_type->button(0)->isChecked());
    QVERIFY(!m_type->button(2)->isChecked());
    QCOMPARE(changed.count(), 2);

    // A value that is no item's leaves every button unchosen.
    m_table->fieldByName("TestType").setAsInteger(7);
    // 7 matches no value, so the index is -1 and no button stays checked.
    QCOMPARE(m_type->itemIndex(), -1);
    QVERIFY(!m_type->button(0)->isChecked());
    // Cancel restores the row's TestType 3, which the group shows again as index 2.
    m_table->cancel();
    QCOMPARE(m_type->itemIndex(), 2);
}

void tst_DBControls::typingEditsAndWrites()
{
    QCOMPARE(m_name->text(), QString("Первый"));
    QCOMPARE(m_time->text(), QString("30"));
    QCOMPARE(m_mark->text(), QString("3,46"));
    QCOMPARE(m_memo->toPlainText(), QString("Иванов"));

    m_name->setFocus();
    // Moves the cursor to the end without selecting, so the typed text is appended rather than
    // replacing.
    m_name->end(false);
    QTest::keyClicks(m_name, " 2a");
    QCOMPARE(m_table->state(), State::Edit);
    QCOMPARE(m_table->fieldByName("TestName").asString(), QString("Первый 2a"));
    QCOMPARE(m_name->text(), QString("Первый 2a")); // nothing typed was lost on the way

    m_memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_memo, "!");
    QCOMPARE(m_table->fieldByName("Examiner").asString(), QString("Иванов!"));
    // Posting before navigating keeps both edits, which prior then shows again.
    m_table->post();

    m_table->next();
    QCOMPARE(m_name->text(), QString("Второй"));
    QCOMPARE(m_memo->toPlainText(), QString("Петров"));
    m_table->prior();
    QCOMPARE(m_name->text(), QString("Первый 2a"));
}

void tst_DBControls::numberEditRefusesText()
{
    ScriptedResponder responder;
    m_form->show();
    m_form->activateWindow();
    // Focus is only delivered to an active window, and QTRY_VERIFY waits because focus changes
    // arrive as events.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_time->setFocus();
    QTRY_VERIFY(m_time->hasFocus());
    m_time->selectAll();
    // selectAll makes "4" replace "30", and the field takes 4 at once, key by key.
    QTest::keyClicks(m_time, "4");
    QCOMPARE(m_table->fieldByName("TestTime").asInteger(), 4);
    QTest::keyClicks(m_time, "x");
    QCOMPARE(responder.messages().size(), 0); // nothing said while typing

    // Leaving the edit refuses the text: message, old value, focus kept.
    m_form->findChild<QLineEdit*>("other")->setFocus();
    // Focus moves back to the number edit, checked with QTRY because it happens through events.
    QTRY_VERIFY(m_time->hasFocus());
    QCOMPARE(responder.messages().size(), 1);
    QCOMPARE(responder.lastMessage().icon, dlg::Icon::Error);
    QVERIFY2(responder.lastMessage().text.contains("4x"), qPrintable(responder.lastMessage().text));
    // The record goes back to its original 30 while the refused text "4x" stays in the edit for
    // correction.
    QCOMPARE(m_table->fieldByName("TestTime").asInteger(), 30);
    QCOMPARE(m_time->text(), QString("4x"));

    // Corrected, it is stored and the edit may be left.
    m_time->selectAll();
    QTest::keyClicks(m_time, "50");
    // "50" replaces "4x"; leaving now succeeds with no further message.
    m_form->findChild<QLineEdit*>("other")->setFocus();
    QTRY_VERIFY(!m_time->hasFocus());
    QCOMPARE(responder.messages().size(), 1);
    QCOMPARE(m_table->fieldByName("TestTime").asInteger(), 50);
}

// The programs' locale is the system's, Russian where the system's has no language (C): a
// decimal shows one separator in every control, and either separator may be typed.
void tst_DBControls::decimalsInTheProgramLocale_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("point");
    QTest::newRow("C") << QLocale::c() << ",";
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << ",";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << ".";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << ",";
}

void tst_DBControls::decimalsInTheProgramLocale()
{
    QFETCH(QLocale, system);
    QFETCH(QString, point);
    const QLocale before;
    // The guard restores the default locale even when a QCOMPARE fails and returns early, so later
    // rows and tests see the locale they started with.
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    QLocale::setDefault(programLocale(system));
    // A system locale with language C maps to Russian; every other system language is kept.
    QCOMPARE(programLocale(system).language(),
             system.language() == QLocale::C ? QLocale::Russian : system.language());

    ScriptedResponder responder;
    // Added per row to the fixture form, which deletes it in cleanup.
    auto* mark = new DBNumberEdit(m_form.get());
    mark->setDataSource(m_source.get());
    mark->setDataField("Mark");
    m_form->layout()->addWidget(mark);
    m_form->show();
    // Moving away and back makes every control redisplay under the default locale just set.
    m_table->last(); // shown again in the locale
    m_table->first();
    // The unformatted number edit shows all three decimals (3.456), while the "##.##" mark rounds
    // to two.
    QCOMPARE(mark->text(), "3" + point + "456");
    QCOMPARE(m_mark->text(), "3" + point + "46");
    QCOMPARE(dbformat::fixedNumber(7, 2), "7" + point + "00");
    QCOMPARE(dbformat::plainNumber(12345.5), "12345" + point + "5");

    // Dot, comma and padded comma must all parse to 0.9; cancel restores 3.456 and Browse before
    // the next spelling.
    for (const QString& typed : {QString("0.9"), QString("0,9"), QString(" 0,9 ")}) {
        mark->setFocus();
        QTRY_VERIFY(mark->hasFocus());
        mark->selectAll();
        QTest::keyClicks(mark, typed);
        m_form->findChild<QLineEdit*>("other")->setFocus();
        QTRY_VERIFY(!mark->hasFocus());
        QCOMPARE(m_table->fieldByName("Mark").asFloat(), 0.9);
        QCOMPARE(mark->text(), "0" + point + "9");
        m_table->cancel();
    }
    // No spelling may be refused with a message.
    QVERIFY(responder.messages().isEmpty());
}

void tst_DBControls::autoEditOffMeansNoEditing()
{
    // With auto-edit off, the controls become read-only while the table is in Browse, and clicks
    // change nothing.
    m_source->setAutoEdit(false);
    // The qualified call reads the Qt widget's own read-only flag rather than any DBEdit member of
    // the same name.
    QVERIFY(m_name->QLineEdit::isReadOnly());
    QVERIFY(m_memo->QPlainTextEdit::isReadOnly());
    QTest::keyClicks(m_name, "x");
    m_keep->click();
    m_type->button(0)->click();
    QCOMPARE(m_table->state(), State::Browse);
    QCOMPARE(m_table->fieldByName("TestName").asString(), QString("Первый"));
    QCOMPARE(m_table->fieldByName("KeepQuest").asString(), QString("1"));
    QVERIFY(m_keep->isChecked());
    QCOMPARE(m_type->itemIndex(), 1);

    // Once the record is being edited the controls write.
    m_table->edit();
    QVERIFY(!m_name->QLineEdit::isReadOnly());
    m_keep->click();
    QCOMPARE(m_table->fieldByName("KeepQuest").asString(), QString("0"));
    m_table->cancel();
    QVERIFY(m_name->QLineEdit::isReadOnly());
    QVERIFY(m_keep->isChecked());
}

void tst_DBControls::readOnlySwitch()
{
    // Per-control read-only blocks input even though the source allows auto-edit.
    m_name->setReadOnly(true);
    m_keep->setReadOnly(true);
    m_type->setReadOnly(true);
    QVERIFY(m_name->QLineEdit::isReadOnly());
    m_keep->click();
    m_type->button(2)->click();
    QCOMPARE(m_table->state(), State::Browse);
    QVERIFY(m_keep->isChecked());
    QCOMPARE(m_type->itemIndex(), 1);
    m_name->setReadOnly(false);
    QVERIFY(!m_name->QLineEdit::isReadOnly());

    // Disabled controls take no input at all, whatever the record allows.
    m_time->setEnabled(false);
    // Key clicks sent to a disabled widget are ignored, so the table stays in Browse and the text
    // stays "30".
    QTest::keyClicks(m_time, "9");
    QCOMPARE(m_table->state(), State::Browse);
    QCOMPARE(m_time->text(), QString("30"));
}

void tst_DBControls::readOnlyEditKeepsItsFormatWithFocus()
{
    auto* mark = new DBEdit(m_form.get());
    mark->setDataSource(m_source.get());
    mark->setDataField("Mark");
    // Format "0.0" rounds 3.456 to one decimal, "3,5", for display when not focused.
    mark->setDisplayFormat("0.0");
    m_form->layout()->addWidget(mark);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    mark->setFocus();
    QTRY_VERIFY(mark->hasFocus());
    QCOMPARE(mark->text(), QString("3,456")); // an editable edit shows the plain value
    m_form->findChild<QLineEdit*>("other")->setFocus();
    // The formatted text comes back after focus leaves, which happens asynchronously.
    QTRY_COMPARE(mark->text(), QString("3,5"));

    mark->setReadOnly(true);
    mark->setFocus();
    QTRY_VERIFY(mark->hasFocus());
    // A read-only edit keeps its formatted text even when focused.
    QCOMPARE(mark->text(), QString("3,5"));
}

// The fields named in the form's .ui file (properties, as the form's generated code sets
// them), the sources given once: each control that has none yet, on this form only.
void tst_DBControls::formBindsItsControlsInOneCall()
{
    QWidget form;
    auto* name = new DBEdit(&form);
    auto* keep = new DBCheckBox(&form);
    auto* type = new DBRadioGroup(&form);
    auto* mark = new DBEdit(&form);
    auto* unnamed = new DBEdit(&form);
    auto* own = new DBEdit(&form); // bound to another source before
    // A dialog child is a separate window, and its control must stay unbound by this form's call.
    auto* other = new QDialog(&form);
    auto* onOther = new DBEdit(other);
    // setProperty returns true only for a declared Q_PROPERTY, so each check proves the name is a
    // real property and not a dynamic one.
    QVERIFY(name->setProperty("dataField", "TestName"));
    QVERIFY(keep->setProperty("dataField", "KeepQuest"));
    // Inverted values: the stored "1" must read as unchecked.
    QVERIFY(keep->setProperty("valueChecked", "0"));
    QVERIFY(keep->setProperty("valueUnchecked", "1"));
    QVERIFY(type->setProperty("dataField", "TestType"));
    QVERIFY(type->setProperty("items", QStringList{"a", "b", "c"}));
    QVERIFY(type->setProperty("values", QStringList{"1", "2", "3"}));
    QVERIFY(mark->setProperty("dataField", "Mark"));
    QVERIFY(mark->setProperty("displayFormat", "##.##"));
    QVERIFY(onOther->setProperty("dataField", "TestName"));
    // A second source on the same table, so keeping it proves already-bound controls are left
    // alone.
    data::DataSource elsewhere(m_table.get());
    own->setDataSource(&elsewhere);
    own->setDataField("TestTime");

    bindDataControls(&form, m_source.get());
    QCOMPARE(name->dataSource(), m_source.get());
    QCOMPARE(name->text(), QStringLiteral("Первый"));
    QVERIFY(!keep->isChecked()); // "1" is the unchecked value here
    QCOMPARE(type->itemIndex(), 1);
    QCOMPARE(mark->text(), m_mark->text()); // the same format as set in code
    // No dataField set, so the control gets no source.
    QVERIFY(!unnamed->dataSource());
    QCOMPARE(own->dataSource(), &elsewhere);
    QVERIFY(!onOther->dataSource());
}

// Typed or pasted (Ctrl+V, to the control with the focus), a text stops at what the column
// holds (TestName: 50 characters) in a line edit and in a memo alike: the end of what was put
// in goes, and the database never sees a longer text.
void tst_DBControls::textStopsAtTheColumnSize_data()
{
    QTest::addColumn<bool>("memo");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from"); // the selection the input replaces; -1: none, at the end
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    // 48 of 50 characters are used, so only "ab" of "abcd" fits.
    const QString full(48, QChar(u'x'));
    const QString long60(60, QChar(u'я'));
    for (const bool memo : {false, true}) {
        const QByteArray kind = memo ? "memo: " : "edit: ";
        QTest::newRow(kind + "typed past the end")
            << memo << full << -1 << 0 << false << "abcd" << full + "ab";
        QTest::newRow(kind + "pasted at the end")
            << memo << "Первый" << -1 << 0 << true << long60 << "Первый" + QString(44, QChar(u'я'));
        // Replacing two characters keeps four, so 46 pasted characters fit between "Пе" and "ый".
        QTest::newRow(kind + "pasted over a selection")
            << memo << "Первый" << 2 << 2 << true << long60
            << "Пе" + QString(46, QChar(u'я')) + "ый";
    }
    // "строка\n" is 7 characters and is repeated 20 times, giving 140; newlines count toward the
    // limit, so the first 44 characters are kept.
    QTest::newRow("memo: pasted lines")
        << true << "Первый" << -1 << 0 << true << QString("строка\n").repeated(20)
        << "Первый" + QString("строка\n").repeated(20).left(44);
}

void tst_DBControls::textStopsAtTheColumnSize()
{
    QFETCH(bool, memo);
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(bool, paste);
    QFETCH(QString, input);
    QFETCH(QString, after);
    ScriptedResponder responder(true);
    // The memo is rebound to the 50-character TestName, so both kinds of control face the same
    // column size.
    m_memo->setDataField("TestName");
    m_table->edit();
    // The starting text is posted, so the typing or paste itself must put the table into Edit.
    m_table->fieldByName("TestName").setAsString(before);
    m_table->post();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    QWidget* control = memo ? static_cast<QWidget*>(m_memo) : m_name;
    control->setFocus();
    // Input goes to QApplication::focusWidget(), so the chosen control must hold focus first.
    QTRY_COMPARE(QApplication::focusWidget(), control);
    if (memo) {
        QTextCursor cursor = m_memo->textCursor();
        // Sets the anchor at the selection start (or at the end of the text); the second
        // setPosition with KeepAnchor extends it over length characters.
        cursor.setPosition(from < 0 ? before.size() : from);
        if (from >= 0)
            cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        m_memo->setTextCursor(cursor);
    } else if (from < 0) {
        m_name->end(false);
    } else {
        m_name->setSelection(from, length);
    }
    if (paste) {
        // The clipboard is filled first, then Ctrl+V goes to whichever widget has focus, as a
        // user's paste would.
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(QApplication::focusWidget(), input);
    }

    QCOMPARE(m_table->state(), State::Edit);
    QCOMPARE(m_table->fieldByName("TestName").asString(), after);
    QCOMPARE(memo ? m_memo->toPlainText() : m_name->text(), after);
    // Overlong input is cut off silently, without any message.
    QVERIFY(responder.messages().isEmpty());
}

DODO_TEST_MAIN(tst_DBControls)
#include "tst_DBControls.moc"
