/*
 * Scans every .ui, .cpp and .h file under the common, editor, tester and trainer folders of the
 * source tree. It fails on the first listed misspelling found, naming the file and the word. The
 * tree comes from DODO_SOURCE_DIR, and the test needs that variable set and at least one file
 * found.
 */
#include "TestMain.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

// The captions, labels, hints and messages of the three programs, as their forms and
// sources hold them, carry none of the misspellings users met.
class tst_ScreenTexts : public QObject
{
    Q_OBJECT

private slots:
    void noKnownMisspelling()
    {
        const QStringList misspelt{
            "Фукции",         "балов",      "бальная", " рограмму", "<string> Обучаемые",
            "подключеннгого", "документыы", "Добавть", "уверенны?",
        };
        // Without the variable the test stops rather than passing over no files.
        const QString source = qEnvironmentVariable("DODO_SOURCE_DIR");
        QVERIFY(!source.isEmpty());
        int files = 0;
        for (const char* folder : {"common", "editor", "tester", "trainer"}) {
            QDirIterator it(source + '/' + folder, {"*.ui", "*.cpp", "*.h"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(file.readAll());
                ++files;
                for (const QString& word : misspelt)
                    QVERIFY2(!text.contains(word), qPrintable(file.fileName() + ": " + word));
            }
        }
        // Guards against a wrong source path passing with zero files read.
        QVERIFY(files > 0);
    }
};

DODO_TEST_MAIN(tst_ScreenTexts)
#include "tst_ScreenTexts.moc"
