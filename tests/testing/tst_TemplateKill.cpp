// A template is stored whole or not at all: the template editor saving a template of 3 000
// documents, a new one and a renamed one, runs in a process of its own that is killed
// (SIGKILL) at ten moments of the save; after each, the template is read over a connection
// of the test's own.
#include "FreshDb.h"
#include "SqlRows.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace {

constexpr int Documents = 3000;
constexpr int Moments = 10;

// Programme 1 with 10 themes of 300 documents, two items of each document in the programme,
// regulation 1, and template 1 "Шаблон" taking one question of every document.
const QString Fill = QStringLiteral(
    "execute block as declare d integer = 1; begin "
    "insert into Programm values (1, 1, 1, 'Программа'); "
    "insert into TestOpt (TestCode, TestName) values (1, 'Экзамен'); "
    "insert into Task values (1, 'Шаблон', 1, 1, 1); "
    "while (d <= 10) do begin insert into Tema values (:d, 1, 'Тема ' || :d); d = d + 1; end "
    "d = 1; "
    "while (d <= %1) do begin "
    "insert into Doc values (:d, 1, 'Документ ' || :d, ''); "
    "insert into TemaDoc values ((:d - 1) / 300 + 1, 1, :d, 1); "
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
    "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) values (2 * :d - 1, 1, "
    "(:d - 1) / 300 + 1, 1, :d, 1, 1, 1, 1, 1, 1, 'Задание'); "
    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, DocCode, DocLevel, "
    "RazdCode, GlavaCode, ParaCode, QuestCode, QuestType, QuestText) values (2 * :d, 1, "
    "(:d - 1) / 300 + 1, 1, :d, 1, 1, 1, 1, 2, 1, 'Задание'); "
    "insert into QuestProg values (1, 1, 2 * :d - 1, 1); "
    "insert into QuestProg values (1, 1, 2 * :d, 1); "
    "insert into TaskList values (1, (:d - 1) / 300 + 1, 1, :d, 1, 1, 0); "
    "d = d + 1; end end");

} // namespace

class TestTemplateKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedSaveStoresAllOrNothing_data();
    void killedSaveStoresAllOrNothing();

private:
    // Runs the editor's save on a copy of the bank; kills it killAfter ms after it pressed
    // "Сохранить" (< 0: lets it finish, which it must, and gives how long it took). Answers
    // the template as "name: rows/least count/greatest count" ("none" for no Task row).
    QString save(const QString& mode, int killAfter, qint64* took = nullptr);

    FreshDb m_fresh;
    QTemporaryDir m_home;
    QString m_bank;
    int m_copies = 0;
};

void TestTemplateKill::initTestCase()
{
    m_bank = m_fresh.create(dbcreate::Kind::Btz);
    testenv::execute(m_bank, QStringList{Fill.arg(Documents), "set generator GN_TASKCODE to 10"});
    QCOMPARE(testenv::selectRows(m_bank, "select count(*) from TaskList"),
             QStringList{QString::number(Documents)});
}

QString TestTemplateKill::save(const QString& mode, int killAfter, qint64* took)
{
    const QString copy = m_fresh.dir() + QStringLiteral("/run%1.fdb").arg(++m_copies);
    if (!QFile::copy(m_bank, copy))
        return QStringLiteral("no copy");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", m_home.path());
    QProcess saver;
    const auto stop = qScopeGuard([&] {
        saver.kill();
        saver.waitForFinished();
    });
    saver.setProcessEnvironment(env);
    saver.start(QStringLiteral(TEMPLATE_SAVER), {copy, mode});
    while (!saver.canReadLine())
        if (!saver.waitForReadyRead(120000))
            return QStringLiteral("did not save: ") + saver.readAllStandardError();
    if (saver.readLine() != "saving\n")
        return QStringLiteral("did not save");
    QElapsedTimer clock;
    clock.start();
    if (killAfter >= 0) {
        QThread::msleep(killAfter);
        ::kill(pid_t(saver.processId()), SIGKILL);
    }
    if (!saver.waitForFinished(120000))
        return QStringLiteral("still running");
    if (took)
        *took = clock.elapsed();
    if (killAfter < 0 && (saver.exitCode() != 0 || saver.readLine() != "saved\n"))
        return QStringLiteral("not saved");

    const int task = mode == QLatin1String("new") ? 11 : 1;
    const QStringList name = testenv::selectRows(
        copy, QStringLiteral("select TaskName from Task where TaskCode = %1").arg(task));
    const QStringList rows = testenv::selectRows(
        copy, QStringLiteral("select count(*), min(QuestCnt), max(QuestCnt) from TaskList "
                             "where TaskCode = %1")
                  .arg(task));
    return (name.isEmpty() ? QStringLiteral("none") : name.first()) + QStringLiteral(": ") +
           rows.value(0);
}

void TestTemplateKill::killedSaveStoresAllOrNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("before"); // the template as it was
    QTest::addColumn<QString>("after");  // the template as saved
    const QString all = QString::number(Documents);
    QTest::newRow("new") << "new"
                         << "none: 0//" << "Новый шаблон: " + all + "/2/2";
    QTest::newRow("renamed") << "renamed"
                             << "Шаблон: " + all + "/1/1"
                             << "Переименованный шаблон: " + all + "/2/2";
}

void TestTemplateKill::killedSaveStoresAllOrNothing()
{
    QFETCH(QString, mode);
    QFETCH(QString, before);
    QFETCH(QString, after);

    // A save left alone stores the template and shows how long a save takes.
    qint64 took = 0;
    QCOMPARE(save(mode, -1, &took), after);

    QStringList half;
    for (int moment = 0; moment < Moments; ++moment) {
        const int killAfter = int(took * (2 * moment + 1) / (2 * Moments));
        const QString found = save(mode, killAfter);
        const QString run = QStringLiteral("killed %1 ms after \"Сохранить\" (of %2 ms): %3")
                                .arg(killAfter)
                                .arg(took)
                                .arg(found);
        qInfo().noquote() << run;
        if (found != before && found != after)
            half << run;
    }
    QVERIFY2(half.isEmpty(), qPrintable(half.join('\n')));
}

DODO_TEST_GUILESS_MAIN(TestTemplateKill)
#include "tst_TemplateKill.moc"
