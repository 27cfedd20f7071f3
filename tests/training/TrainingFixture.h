#pragma once

#include "Application.h"
#include "BankRows.h"
#include "FbDatabase.h"
#include "FreshDb.h"
#include "Main.h"
#include "SqlRows.h"
#include "TrainerHost.h"
#include "dmMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// The training program's data module and main form in the test process, as its start-up
// builds them, with the user's configuration and temporary folders in a private folder.
class TrainingFixture
{
public:
    TrainingFixture()
    {
        static QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("TMPDIR", (home.path() + QStringLiteral("/tmp")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
        QDir().mkpath(home.path() + QStringLiteral("/tmp"));
        keepEngineLoaded();
        setApplicationTitle(QStringLiteral("DODO - Модуль обучения"));
        setHost(&trainerHost);
        CurProgCode = 0;
        CurProgLevel = 0;
        CurProgName.clear();
        dm = new Tdm;
        fmMain = new TfmMain;
    }
    ~TrainingFixture()
    {
        delete fmMain;
        fmMain = nullptr;
        delete dm;
        dm = nullptr;
        setHost(nullptr);
    }
    TrainingFixture(const TrainingFixture&) = delete;
    TrainingFixture& operator=(const TrainingFixture&) = delete;

    HostPaths& paths() { return trainerHost.paths(); }

    // A question bank with the small training bank below, connected and checked.
    QString connectBank()
    {
        const QString path = fresh.create(dbcreate::Kind::Btz);
        fillBank(path);
        dm->DB_BTZ->setDatabaseName(path);
        fmMain->CheckDB();
        return path;
    }

    // A picture of one colour, as PNG bytes: each item's picture differs from the others'.
    static QByteArray picture(Qt::GlobalColor colour) { return testenv::pictureBytes(colour); }

    // Themes, documents and items with equal codes on levels 1 and 2:
    //   theme 1/1 with documents 1/1, 2/1 and 3/1 (3/1 holds item 5, in no programme);
    //   theme 1/2 with document 1/2; theme 2/1 with document 2/1.
    //   items (code/level: theme, document, address, library link, picture)
    //     1/1: 1/1, 1/1, 1.1.1.2, doc1.htm#a, red      2/1: 1/1, 1/1, 1.1.1.1, -, -
    //     3/1: 1/1, 1/1, 1.1.2.1, doc1.htm#c, green    4/1: 1/1, 2/1, 1.2.1.1, doc2.htm, -
    //     5/1: 1/1, 3/1, 1.1.1.1, -, -                 6/1: 2/1, 2/1, 2.1.1.1, -, blue
    //     1/2: 1/2, 1/2, 1.1.1.1, doc2.htm, yellow
    //   programmes: 1/1 "Программа 1" (items 1-4/1 and 6/1), 1/2 "Программа 1 ур2" (item 1/2),
    //   2/1 "Без заданий" (none).
    //   ticket sets of programme 1/1: 1 "Комплект" with ticket 1 (items 3/1, 4/1, 1/1, 2/1
    //   stored in that order) and ticket 2 (items 1/2, 6/1); 2 "Пустой" without tickets.
    static void fillBank(const QString& path)
    {
        std::unique_ptr<fb::Database> db = FreshDb::connect(path);
        testenv::execute(*db,
                         QStringList{
                             "insert into Tema values (1, 1, 'Тема один')",
                             "insert into Tema values (1, 2, 'Тема один второго уровня')",
                             "insert into Tema values (2, 1, 'Тема два')",
                             "insert into Doc values (1, 1, 'Документ один', null)",
                             "insert into Doc values (1, 2, 'Документ один второго уровня', null)",
                             "insert into Doc values (2, 1, 'Документ два', null)",
                             "insert into Doc values (3, 1, 'Документ три', null)",
                             "insert into TemaDoc values (1, 1, 1, 1)",
                             "insert into TemaDoc values (1, 1, 2, 1)",
                             "insert into TemaDoc values (1, 1, 3, 1)",
                             "insert into TemaDoc values (1, 2, 1, 2)",
                             "insert into TemaDoc values (2, 1, 2, 1)",
                             "insert into Programm values (1, 1, 1, 'Программа 1')",
                             "insert into Programm values (1, 2, 2, 'Программа 1 ур2')",
                             "insert into Programm values (2, 1, 3, 'Без заданий')",
                             "insert into QCardSet values (1, 'Комплект', 1, 1)",
                             "insert into QCardSet values (2, 'Пустой', 1, 1)",
                             "insert into QCard values (1, 1, null)",
                             "insert into QCard values (1, 2, null)",
                         });
        struct Item
        {
            int code, level, tema, temaLevel, doc, docLevel, razd, glava, para, number;
            const char* help;
            Qt::GlobalColor colour;
        };
        const Item items[] = {
            {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, "doc1.htm#a", Qt::red},
            {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, "", Qt::transparent},
            {3, 1, 1, 1, 1, 1, 1, 1, 2, 1, "doc1.htm#c", Qt::green},
            {4, 1, 1, 1, 2, 1, 1, 2, 1, 1, "doc2.htm", Qt::transparent},
            {5, 1, 1, 1, 3, 1, 1, 1, 1, 1, "", Qt::transparent},
            {6, 1, 2, 1, 2, 1, 2, 1, 1, 1, "", Qt::blue},
            {1, 2, 1, 2, 1, 2, 1, 1, 1, 1, "doc2.htm", Qt::yellow},
        };
        for (const Item& i : items) {
            const bool pict = i.colour != Qt::transparent;
            testenv::execute(
                *db,
                QStringLiteral(
                    "insert into Quest (SysQuestCode, SysQuestLevel, TemaCode, TemaLevel, "
                    "DocCode, DocLevel, RazdCode, GlavaCode, ParaCode, QuestCode, "
                    "QuestType, QuestText, HelpFile, PictFile, PictBody) values "
                    "(:c, :l, :t, :tl, :d, :dl, :r, :g, :p, :n, 1, :text, :help, "
                    ":pf, :pb)"),
                {{"c", i.code},
                 {"l", i.level},
                 {"t", i.tema},
                 {"tl", i.temaLevel},
                 {"d", i.doc},
                 {"dl", i.docLevel},
                 {"r", i.razd},
                 {"g", i.glava},
                 {"p", i.para},
                 {"n", i.number},
                 {"text", QStringLiteral("Задание %1/%2").arg(i.code).arg(i.level)},
                 {"help", QString::fromLatin1(i.help)},
                 {"pf", pict ? QStringLiteral(".png") : QString()},
                 {"pb", pict ? picture(i.colour) : QByteArray()}});
        }
        testenv::execute(*db, QStringList{
                                  "insert into QuestProg values (1, 1, 1, 1)",
                                  "insert into QuestProg values (1, 1, 2, 1)",
                                  "insert into QuestProg values (1, 1, 3, 1)",
                                  "insert into QuestProg values (1, 1, 4, 1)",
                                  "insert into QuestProg values (1, 1, 6, 1)",
                                  "insert into QuestProg values (1, 2, 1, 2)",
                                  "insert into QCardList values (1, 1, 3, 1)",
                                  "insert into QCardList values (1, 1, 4, 1)",
                                  "insert into QCardList values (1, 1, 1, 1)",
                                  "insert into QCardList values (1, 1, 2, 1)",
                                  "insert into QCardList values (1, 2, 1, 2)",
                                  "insert into QCardList values (1, 2, 6, 1)",
                              });
    }

    // A library folder with the two documents the items name.
    void makeLibrary()
    {
        const QString dir = fresh.dir() + QStringLiteral("/lib");
        QDir().mkpath(dir);
        for (const char* name : {"doc1.htm", "doc2.htm"}) {
            QFile f(dir + QLatin1Char('/') + QLatin1String(name));
            f.open(QIODevice::WriteOnly);
            f.write("<html><body><a name=\"a\">a</a><p>text</p><a name=\"c\">c</a></body></html>");
        }
        paths().LibDir = dir + QLatin1Char('/');
        paths().LibIndexFile = dir + QStringLiteral("/doc1.htm");
    }

    FreshDb fresh;
    TrainerHost trainerHost;

private:
    // One attachment held for the life of the test process, so that the embedded engine is
    // not unloaded between tests or while the process ends: the leak checker's scan of the
    // thread-local storage of an unloaded library can crash it at exit.
    static void keepEngineLoaded()
    {
        static FreshDb keeperDir;
        static fb::Database* keeper =
            FreshDb::connect(keeperDir.create(dbcreate::Kind::Btz)).release();
        Q_UNUSED(keeper);
    }
};
