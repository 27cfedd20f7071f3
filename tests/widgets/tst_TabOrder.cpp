#include "DBCheckBox.h"
#include "DBGrid.h"
#include "DBRadioGroup.h"
#include "MemTable.h"
#include "TestMain.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using data::FieldType;

// A form's .ui file lists its tab order, which QWidget::setTabOrder() sets while the form's
// data-aware controls have no data source yet (read-only). Every control keeps its place in
// that order: a check box or a radio group read-only then, and a grid with all its parts;
// Tab passes a read-only control by.
class tst_TabOrder : public QObject
{
    Q_OBJECT

private slots:
    void formOrderHoldsForDataControls();
    void radioGroupArrowsChoose();
};

namespace {

// The control a widget with the focus belongs to: a radio button by its group and text, a
// grid's table by the grid.
QString focusedControl()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return QString();
    if (auto* button = qobject_cast<QRadioButton*>(w))
        return w->parentWidget()->objectName() + QLatin1Char(':') + button->text();
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<DBGrid*>(p))
            return p->objectName();
    return w->objectName();
}

QStringList tabRound(QWidget* start, int steps)
{
    start->setFocus();
    QStringList seen;
    for (int i = 0; i < steps; ++i) {
        seen << focusedControl();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return seen;
}

} // namespace

void tst_TabOrder::formOrderHoldsForDataControls()
{
    data::MemTable table;
    table.addField("KeepQuest", FieldType::Text, 1);
    table.addField("TestType", FieldType::Integer);
    table.open();
    table.append();
    table.fieldByName("KeepQuest").setAsString("1");
    table.fieldByName("TestType").setAsInteger(2);
    table.post();
    data::DataSource source(&table);

    // Made in another order than the form reads, as a form's parts may be.
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    const auto add = [&](auto* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        layout->addWidget(control);
        return control;
    };
    auto* edLast = add(new QLineEdit(&form), "edLast");
    auto* ehGrid = add(new DBGrid(&form), "ehGrid");
    auto* cbKeep = add(new DBCheckBox(QStringLiteral("Запретить возврат"), &form), "cbKeep");
    auto* rgType = add(new DBRadioGroup(QStringLiteral("Тип оценки"), &form), "rgType");
    rgType->setItems({"a", "b", "c"});
    auto* edFirst = add(new QLineEdit(&form), "edFirst");

    // What uic makes of <tabstops>, before the controls are bound.
    const QList<QWidget*> order{edFirst, rgType, cbKeep, ehGrid, edLast};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));

    cbKeep->setDataSource(&source);
    cbKeep->setDataField("KeepQuest");
    rgType->setDataSource(&source);
    rgType->setDataField("TestType");
    ehGrid->addColumn("TestType", "Тип");
    ehGrid->setDataSource(&source);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // A radio group is one stop, entered at its first button (the arrows move inside it).
    QCOMPARE(tabRound(edFirst, 6),
             (QStringList{"edFirst", "rgType:a", "cbKeep", "ehGrid", "edLast", "edFirst"}));

    cbKeep->setReadOnly(true);
    rgType->setReadOnly(true);
    QCOMPARE(tabRound(edFirst, 4), (QStringList{"edFirst", "ehGrid", "edLast", "edFirst"}));

    cbKeep->setReadOnly(false);
    rgType->setReadOnly(false);
    QCOMPARE(tabRound(edFirst, 3), (QStringList{"edFirst", "rgType:a", "cbKeep"}));
}

// In a radio group the arrows go from item to item and choose it; Tab and Shift+Tab enter the
// group at its chosen item.
void tst_TabOrder::radioGroupArrowsChoose()
{
    data::MemTable table;
    table.addField("TestType", FieldType::Integer);
    table.open();
    table.append();
    table.post();
    data::DataSource source(&table);
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    auto* edFirst = new QLineEdit(&form);
    edFirst->setObjectName("edFirst");
    auto* rgType = new DBRadioGroup(QStringLiteral("Тип оценки"), &form);
    rgType->setObjectName("rgType");
    rgType->setItems({"a", "b", "c"});
    rgType->setValues({"1", "2", "3"});
    auto* edLast = new QLineEdit(&form);
    edLast->setObjectName("edLast");
    layout->addWidget(edFirst);
    layout->addWidget(rgType);
    layout->addWidget(edLast);
    rgType->setDataSource(&source);
    rgType->setDataField("TestType");
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    edFirst->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusedControl(), QStringLiteral("rgType:a")); // none chosen: the first
    QCOMPARE(rgType->itemIndex(), -1);
    const std::pair<Qt::Key, QString> steps[] = {{Qt::Key_Down, "rgType:b"},
                                                 {Qt::Key_Right, "rgType:c"},
                                                 {Qt::Key_Down, "rgType:c"},
                                                 {Qt::Key_Up, "rgType:b"}};
    for (const auto& [key, control] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(focusedControl(), control);
        QCOMPARE(rgType->button(rgType->itemIndex())->text(), control.section(u':', 1));
    }
    QCOMPARE(table.fieldByName("TestType").asInteger(), 2);
    QCOMPARE(tabRound(edFirst, 3), (QStringList{"edFirst", "rgType:b", "edLast"}));
    edLast->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedControl(), QStringLiteral("rgType:b"));
}

DODO_TEST_MAIN(tst_TabOrder)
#include "tst_TabOrder.moc"
