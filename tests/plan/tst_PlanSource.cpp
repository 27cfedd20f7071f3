// Reading the plan of a test from a fresh question bank: the themes of a programme in level
// and code order, their documents with the programme's items counted, a free-format test
// offering every document and a template only those linked to the theme; and the theme and
// document lists that browse a programme.
#include "DataSet.h"
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "PlanSource.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QTest>

using plansource::KeyOrder;
using plansource::PlanDocs;

Q_DECLARE_METATYPE(plansource::PlanDocs)
Q_DECLARE_METATYPE(plansource::KeyOrder)

namespace {

// "theme/level: doc=available doc=available | ..."
QString describe(const QList<TTema>& plan)
{
    QStringList temas;
    for (const TTema& t : plan) {
        QStringList docs;
        for (const TDoc& d : t.Docs)
            docs << QStringLiteral("%1=%2").arg(d.DocCode).arg(d.QuestCnt);
        temas << QStringLiteral("%1/%2 %3:").arg(t.TemaCode).arg(t.TemaLevel).arg(t.TemaName) +
                     (docs.isEmpty() ? QString() : u' ' + docs.join(u' '));
    }
    return temas.join(QStringLiteral(" | "));
}

// "code/level" of the current row of a theme or document list (prefix TEMA or DOC), with the
// programme's key it carries and its count: "1/1 (1/1):3".
QString listRow(const data::DataSet& ds, const QString& prefix)
{
    const auto value = [&ds](const QString& name) { return ds.fieldByName(name).asString(); };
    return QStringLiteral("%1/%2 (%3/%4):%5")
        .arg(value(prefix + QStringLiteral("CODE")), value(prefix + QStringLiteral("LEVEL")),
             value(QStringLiteral("PROGCODE")), value(QStringLiteral("PROGLEVEL")),
             value(QStringLiteral("QCNT")));
}

} // namespace

class TestPlanSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readProgramme_data();
    void readProgramme();
    void themesAndLinkedDocuments_data();
    void themesAndLinkedDocuments();

private:
    FreshDb m_fresh;
    QString m_path;
};

void TestPlanSource::initTestCase()
{
    m_path = m_fresh.create(dbcreate::Kind::Btz);
    QStringList rows{
        "insert into Programm values (1, 1, 1, 'Программа')",
        "insert into Programm values (2, 1, 2, 'Другая')",
        "insert into Tema values (2, 1, 'Б')",
        "insert into Tema values (1, 2, 'В')",
        "insert into Tema values (1, 1, 'А')",
        "insert into Tema values (3, 1, 'Г')",
        "insert into Doc (DocCode, DocLevel, DocName) values (1, 1, 'Д1')",
        "insert into Doc (DocCode, DocLevel, DocName) values (2, 1, 'Д2')",
        "insert into Doc (DocCode, DocLevel, DocName) values (3, 1, 'Д3')",
        "insert into Doc (DocCode, DocLevel, DocName) values (4, 1, 'Д4')",
        "insert into TemaDoc values (1, 1, 1, 1)",
        "insert into TemaDoc values (1, 1, 2, 1)",
        "insert into TemaDoc values (1, 2, 4, 1)",
        "insert into TemaDoc values (3, 1, 1, 1)",
        // Programme 4: theme 3/1 with documents of both levels, and theme 1/2.
        "insert into Programm values (4, 1, 4, 'Уровни')",
        "insert into Doc (DocCode, DocLevel, DocName) values (1, 2, 'Д1 ур2')",
        "insert into TemaDoc values (3, 1, 1, 2)",
        "insert into TemaDoc values (3, 1, 2, 1)",
        // An item of theme 1/2 without a document counts for no document.
        "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, RazdCode, "
        "GlavaCode, ParaCode, QuestCode) values (99, 1, 1, 2, 1, 1, 1, 1)",
        "insert into QuestProg values (1, 1, 99, 1)",
    };
    // Items: theme, level, document, how many; each in programme prog.
    struct Items
    {
        int tema, level, doc, count, prog;
    };
    const Items items[] = {
        {1, 1, 1, 3, 1}, {1, 1, 2, 2, 1}, {1, 1, 2, 1, 2}, // one of document 2 elsewhere
        {1, 1, 3, 1, 1},                                   // document 3 not linked to 1/1
        {2, 1, 3, 2, 1},                                   // theme 2/1 links no document
        {1, 2, 4, 1, 1}, {3, 1, 1, 4, 2},                  // theme 3/1 in programme 2 only
        {3, 1, 2, 1, 4}, {1, 2, 4, 1, 4},
    };
    int code = 0;
    for (const Items& it : items)
        for (int i = 0; i < it.count; ++i) {
            ++code;
            rows << QStringLiteral("insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, "
                                   "TemaLevel, DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, "
                                   "QuestCode) values (%1, 1, %2, %3, %4, 1, 1, 1, 1, %1)")
                        .arg(code)
                        .arg(it.tema)
                        .arg(it.level)
                        .arg(it.doc)
                 << QStringLiteral("insert into QuestProg values (%1, 1, %2, 1)")
                        .arg(it.prog)
                        .arg(code);
        }
    rows << "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, "
            "DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode) values (98, 1, 3, 1, 1, 2, 1, 1, "
            "1, 1)"
         << "insert into QuestProg values (4, 1, 98, 1)";
    testenv::execute(m_path, rows);
}

void TestPlanSource::readProgramme_data()
{
    QTest::addColumn<int>("prog");
    QTest::addColumn<PlanDocs>("docs");
    QTest::addColumn<QString>("plan");
    QTest::newRow("free format: every document")
        << 1 << PlanDocs::All << "1/1 А: 1=3 2=2 3=1 | 2/1 Б: 3=2 | 1/2 В: 4=1";
    QTest::newRow("template: linked documents, a theme without any kept")
        << 1 << PlanDocs::Linked << "1/1 А: 1=3 2=2 | 2/1 Б: | 1/2 В: 4=1";
    QTest::newRow("another programme") << 2 << PlanDocs::Linked << "1/1 А: 2=1 | 3/1 Г: 1=4";
    QTest::newRow("a programme without items") << 3 << PlanDocs::All << "";
}

void TestPlanSource::readProgramme()
{
    QFETCH(int, prog);
    QFETCH(PlanDocs, docs);
    QFETCH(QString, plan);
    auto db = FreshDb::connect(m_path);
    fb::Transaction tr(db.get());
    tr.start();
    QCOMPARE(describe(plansource::readProgramme(db.get(), &tr, prog, 1, docs)), plan);
    tr.commit();
}

// The themes of a programme with their items in it, and each theme's linked documents with
// the theme's items in them: an unlinked document and a missing one count for their theme
// alone; both halves of every key are matched, in the order asked for.
void TestPlanSource::themesAndLinkedDocuments_data()
{
    QTest::addColumn<int>("prog");
    QTest::addColumn<KeyOrder>("order");
    QTest::addColumn<QStringList>("themes");
    QTest::newRow("linked, unlinked and missing documents")
        << 1 << KeyOrder::LevelFirst
        << QStringList{"1/1 (1/1):6 = 1/1 (1/1):3 2/1 (1/1):2",
                       "2/1 (1/1):2 =", "1/2 (1/1):2 = 4/1 (1/1):1"};
    QTest::newRow("code first") << 1 << KeyOrder::CodeFirst
                                << QStringList{"1/1 (1/1):6 = 1/1 (1/1):3 2/1 (1/1):2",
                                               "1/2 (1/1):2 = 4/1 (1/1):1", "2/1 (1/1):2 ="};
    QTest::newRow("another programme")
        << 2 << KeyOrder::LevelFirst
        << QStringList{"1/1 (2/1):1 = 2/1 (2/1):1", "3/1 (2/1):4 = 1/1 (2/1):4"};
    QTest::newRow("levels, level first")
        << 4 << KeyOrder::LevelFirst
        << QStringList{"3/1 (4/1):2 = 2/1 (4/1):1 1/2 (4/1):1", "1/2 (4/1):1 = 4/1 (4/1):1"};
    QTest::newRow("levels, code first")
        << 4 << KeyOrder::CodeFirst
        << QStringList{"1/2 (4/1):1 = 4/1 (4/1):1", "3/1 (4/1):2 = 1/2 (4/1):1 2/1 (4/1):1"};
    QTest::newRow("a programme without items") << 3 << KeyOrder::CodeFirst << QStringList{};
}

void TestPlanSource::themesAndLinkedDocuments()
{
    QFETCH(int, prog);
    QFETCH(KeyOrder, order);
    QFETCH(QStringList, themes);
    auto db = FreshDb::connect(m_path);
    fb::Transaction tr(db.get());
    data::DataSet temas;
    data::DataSet docs;
    for (data::DataSet* ds : {&temas, &docs}) {
        ds->setDatabase(db.get());
        ds->setTransaction(&tr);
    }
    temas.setSelectSql(plansource::themeSelect(order));
    temas.setParam(QStringLiteral("ProgCode"), prog);
    temas.setParam(QStringLiteral("ProgLevel"), 1);
    docs.setSelectSql(plansource::linkedDocSelect(order));
    data::DataSource master(&temas);
    docs.setMasterSource(&master);
    temas.open();
    docs.open();
    QStringList shown;
    for (temas.first(); !temas.eof(); temas.next()) {
        QString row = listRow(temas, QStringLiteral("TEMA")) + QStringLiteral(" =");
        for (docs.first(); !docs.eof(); docs.next())
            row += u' ' + listRow(docs, QStringLiteral("DOC"));
        shown << row;
    }
    QCOMPARE(shown, themes);
    tr.commit();
}

DODO_TEST_GUILESS_MAIN(TestPlanSource)
#include "tst_PlanSource.moc"
