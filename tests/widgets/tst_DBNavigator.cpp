// The stand-alone record navigator over a data source: buttons enabled by the dataset's state
// (and a detail's by its master's), chosen buttons and hints, the before-action and click
// hooks, failures shown.
#include "DBNavigator.h"
#include "DataError.h"
#include "DataSet.h"
#include "DataSource.h"
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "MemTable.h"
#include "ScriptedResponder.h"
#include "TestMain.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <functional>

using B = DBNavigator::Button;

namespace {

// A table of Code with the given number of rows, on the first.
std::unique_ptr<data::MemTable> codeTable(int rows)
{
    auto t = std::make_unique<data::MemTable>();
    t->addField("Code", data::FieldType::Integer);
    t->open();
    for (int i = 1; i <= rows; ++i) {
        t->append();
        t->fieldByName("Code").setAsInteger(i);
        t->post();
    }
    t->first();
    return t;
}

// The buttons enabled, as the navigator tells or (shown) as its tool buttons are.
QList<B> enabledButtons(const DBNavigator& nav, bool shown = false)
{
    QList<B> on;
    for (B b : DBNavigator::allButtons())
        if (shown ? nav.button(b)->isEnabled() : nav.buttonEnabled(b))
            on << b;
    return on;
}

} // namespace

class tst_DBNavigator : public QObject
{
    Q_OBJECT

private slots:
    void enabledByState_data();
    void enabledByState();
    void chosenButtonsAndHints();
    void hooksAroundTheAction();
    void failureShownAndNoClickHook();
    void postDropsAnUntouchedRecord();
    void detailNeedsItsMasterRecord();
};

void tst_DBNavigator::enabledByState_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<std::function<void(data::MemTable&, data::DataSource&)>>("setUp");
    QTest::addColumn<QList<B>>("enabled");
    using Setup = std::function<void(data::MemTable&, data::DataSource&)>;
    const QList<B> writes = {B::Insert, B::Delete, B::Edit, B::Refresh};
    QTest::newRow("first row") << 3 << Setup([](auto&, auto&) {})
                               << QList<B>{B::Next, B::Last} + writes;
    QTest::newRow("middle row") << 3 << Setup([](data::MemTable& t, auto&) { t.next(); })
                                << QList<B>{B::First, B::Prior, B::Next, B::Last} + writes;
    QTest::newRow("last row") << 3 << Setup([](data::MemTable& t, auto&) { t.last(); })
                              << QList<B>{B::First, B::Prior} + writes;
    QTest::newRow("editing") << 3 << Setup([](data::MemTable& t, auto&) {
        t.edit();
    }) << QList<B>{B::Next, B::Last, B::Insert, B::Delete, B::Post, B::Cancel, B::Refresh};
    // Edit on an empty dataset appends the record to edit.
    QTest::newRow("empty") << 0 << Setup([](auto&, auto&) {})
                           << QList<B>{B::Insert, B::Edit, B::Refresh};
    QTest::newRow("read-only") << 3 << Setup([](data::MemTable& t, auto&) { t.setReadOnly(true); })
                               << QList<B>{B::Next, B::Last, B::Refresh};
    QTest::newRow("closed") << 3 << Setup([](data::MemTable& t, auto&) { t.close(); })
                            << QList<B>{};
    QTest::newRow("source disabled")
        << 3 << Setup([](auto&, data::DataSource& s) { s.setEnabled(false); }) << QList<B>{};
}

void tst_DBNavigator::enabledByState()
{
    QFETCH(int, rows);
    QFETCH(std::function<void(data::MemTable&, data::DataSource&)>, setUp);
    QFETCH(QList<B>, enabled);
    auto t = codeTable(rows);
    data::DataSource source(t.get());
    DBNavigator nav;
    nav.setDataSource(&source);
    setUp(*t, source);
    nav.updateButtons(); // a read-only switch tells no data source
    QCOMPARE(enabledButtons(nav), enabled);
    QCOMPARE(enabledButtons(nav, true), enabled);
}

// The numeric answer's navigator: four buttons with their own hints; the hidden ones neither
// show nor act, and a button filter takes more away.
void tst_DBNavigator::chosenButtonsAndHints()
{
    auto t = codeTable(2);
    data::DataSource source(t.get());
    DBNavigator nav;
    nav.setDataSource(&source);
    nav.setVisibleButtons({B::Refresh, B::Edit, B::Post, B::Cancel});
    QCOMPARE(nav.visibleButtons(), (QList<B>{B::Edit, B::Post, B::Cancel, B::Refresh}));
    nav.setHint(B::Post, "Подтвердить изменения");
    QCOMPARE(nav.button(B::Post)->toolTip(), QStringLiteral("Подтвердить изменения"));
    QCOMPARE(nav.findChild<QToolButton*>("nbEdit"), nav.button(B::Edit));
    for (B b : DBNavigator::allButtons())
        QCOMPARE(nav.button(b)->isHidden(), !nav.visibleButtons().contains(b));
    QCOMPARE(enabledButtons(nav), (QList<B>{B::Edit, B::Refresh}));
    nav.click(B::Next);
    QCOMPARE(t->recNo(), 1);

    // Dropping Edit (an item below the current level) leaves nothing to start an edit with.
    nav.setVisibleButtons({B::Post, B::Cancel, B::Refresh});
    nav.click(B::Edit);
    QCOMPARE(t->state(), data::DataSetBase::State::Browse);

    nav.setVisibleButtons(DBNavigator::allButtons());
    nav.setButtonFilter([](B b) { return b != B::Delete; });
    QVERIFY(!nav.button(B::Delete)->isEnabled());
    nav.click(B::Delete);
    QCOMPARE(t->recordCount(), 2);

    // A disabled navigator does nothing; enabled again, its buttons follow the state.
    nav.setEnabled(false);
    nav.click(B::Last);
    QCOMPARE(t->recNo(), 1);
    nav.setEnabled(true);
    QVERIFY(nav.button(B::Last)->isEnabled());
    nav.button(B::Last)->click();
    QCOMPARE(t->recNo(), 2);
}

void tst_DBNavigator::hooksAroundTheAction()
{
    auto t = codeTable(2);
    data::DataSource source(t.get());
    DBNavigator nav;
    nav.setDataSource(&source);
    QStringList log;
    bool stop = false;
    bool abort = false;
    nav.setBeforeAction([&](B b, bool& handled) {
        log << QStringLiteral("before %1 %2").arg(int(b)).arg(int(t->state()));
        handled = stop;
        if (abort)
            data::abortOperation();
    });
    nav.setOnClick(
        [&](B b) { log << QStringLiteral("click %1 %2").arg(int(b)).arg(int(t->state())); });
    const int browse = int(data::DataSetBase::State::Browse);
    const int edit = int(data::DataSetBase::State::Edit);

    // The hook sees the state before the action, the click hook the state after it.
    nav.button(B::Edit)->click();
    QCOMPARE(log, QStringList({QStringLiteral("before %1 %2").arg(int(B::Edit)).arg(browse),
                               QStringLiteral("click %1 %2").arg(int(B::Edit)).arg(edit)}));

    // Stopped by handled or by an abort: no action, no click hook.
    for (bool byAbort : {false, true}) {
        log.clear();
        stop = !byAbort;
        abort = byAbort;
        nav.click(B::Cancel);
        QCOMPARE(t->state(), data::DataSetBase::State::Edit);
        QCOMPARE(log.size(), 1);
    }
    stop = abort = false;

    // A post refused by the dataset went nowhere: no click hook either.
    t->setBeforePost([](data::DataSetBase&) { data::abortOperation(); });
    log.clear();
    nav.click(B::Post);
    QCOMPARE(t->state(), data::DataSetBase::State::Edit);
    QCOMPARE(log.size(), 1);
    t->setBeforePost({});
    nav.click(B::Post);
    QCOMPARE(t->state(), data::DataSetBase::State::Browse);
    QCOMPARE(log.size(), 3);
}

void tst_DBNavigator::failureShownAndNoClickHook()
{
    ScriptedResponder responder;
    auto t = codeTable(1);
    t->requireField("Code", "Код");
    data::DataSource source(t.get());
    DBNavigator nav;
    nav.setDataSource(&source);
    int clicks = 0;
    nav.setOnClick([&](B) { ++clicks; });
    nav.click(B::Insert);
    QCOMPARE(clicks, 1);
    t->fieldByName("Code").setAsInteger(5);
    t->fieldByName("Code").clear(); // typed, then taken back
    nav.click(B::Post);
    QCOMPARE(clicks, 1);
    QCOMPARE(responder.messages().size(), 1);
    QCOMPARE(responder.lastMessage().caption, QStringLiteral("Ошибка"));
    // What was not done first, then why, naming the field as the user sees it.
    QCOMPARE(responder.lastMessage().text,
             QStringLiteral("Запись не сохранена.\r\n\r\nПоле \"Код\" должно быть заполнено."));
    QCOMPARE(t->state(), data::DataSetBase::State::Insert);
    QVERIFY(nav.button(B::Cancel)->isEnabled());
}

// Post on a new record nobody typed into drops it: nothing is stored, nothing is asked.
void tst_DBNavigator::postDropsAnUntouchedRecord()
{
    ScriptedResponder responder;
    auto t = codeTable(2);
    t->requireField("Code", "Код");
    // What the program gives the new record is no typing.
    t->setAfterInsert([](data::DataSetBase& ds) { ds.fieldByName("Code").setAsInteger(99); });
    data::DataSource source(t.get());
    DBNavigator nav;
    nav.setDataSource(&source);
    nav.click(B::Insert);
    QCOMPARE(t->recordCount(), 3);
    nav.click(B::Post);
    QCOMPARE(t->state(), data::DataSetBase::State::Browse);
    QCOMPARE(t->recordCount(), 2);
    QCOMPARE(responder.messages().size(), 0);
}

// A detail's record belongs to its master's current one: Insert, and Edit on the empty detail
// (which inserts), are offered only while the master has a record, following it as it gets
// one, loses its last and closes.
void tst_DBNavigator::detailNeedsItsMasterRecord()
{
    FreshDb fresh;
    auto db = FreshDb::connect(fresh.create(dbcreate::Kind::Person));
    fb::Transaction tr(db.get());
    data::MemTable firms;
    firms.addField("FirmCode", data::FieldType::Integer);
    firms.open();
    data::DataSource firmSource(&firms);
    data::DataSet people;
    people.setDatabase(db.get());
    people.setTransaction(&tr);
    people.setSelectSql("select * from Person where FirmCode = :FirmCode");
    people.setMasterSource(&firmSource);
    people.open();
    data::DataSource source(&people);
    DBNavigator nav;
    nav.setDataSource(&source);
    const auto offered = [&] {
        const bool insert = nav.buttonEnabled(B::Insert);
        if (nav.buttonEnabled(B::Edit) != insert || nav.button(B::Insert)->isEnabled() != insert ||
            nav.button(B::Edit)->isEnabled() != insert)
            QTest::qFail("Insert and Edit of the empty detail differ", __FILE__, __LINE__);
        return insert;
    };

    const auto addFirm = [&](int code) {
        firms.append();
        firms.fieldByName("FirmCode").setAsInteger(code);
        firms.post();
    };

    QVERIFY(!offered());
    addFirm(1);
    QVERIFY(offered());
    firms.remove();
    QVERIFY(!offered());
    addFirm(2);
    QVERIFY(offered());
    firms.close();
    QVERIFY(!offered());
}

DODO_TEST_MAIN(tst_DBNavigator)
#include "tst_DBNavigator.moc"
