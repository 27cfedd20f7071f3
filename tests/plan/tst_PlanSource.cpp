// Reading the plan of a test from a fresh question bank: the themes of a programme in level
// and code order, their documents with the programme's items counted, a free-format test
// offering every document and a template only those linked to the theme.
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "FreshDb.h"
#include "PlanSource.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QTest>

using plansource::PlanDocs;

Q_DECLARE_METATYPE(plansource::PlanDocs)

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

} // namespace

class TestPlanSource : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readProgramme_data();
    void readProgramme();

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

DODO_TEST_GUILESS_MAIN(TestPlanSource)
#include "tst_PlanSource.moc"
