// The text of imported items: fields, lines, the items and answers read, the first error with
// its line, and the decoding of loaded files.
#include "FbText.h"
#include "ImportFile.h"
#include "ImportParser.h"
#include "TestMain.h"

#include <QFile>
#include <QTest>

using namespace bank;

namespace {

// Flattens an item into one '|'-joined string: its line, the address as razd.glava.para, its type,
// text and reference, then each answer in brackets as line, text, correct, side, number and
// precision. A failed comparison therefore prints every field at once. An answer with no text
// shows as two spaces, as in "[13  0 0 12.5 0.1]".
QString describe(const ImportItem& item)
{
    QStringList parts{
        QString::number(item.line),
        QStringLiteral("%1.%2.%3").arg(item.razdCode).arg(item.glavaCode).arg(item.paraCode),
        QString::number(item.questType), item.questText, item.helpFile};
    for (const ImportAnswer& a : item.answers)
        parts << QStringLiteral("[%1 %2 %3 %4 %5 %6]")
                     .arg(a.line)
                     .arg(a.text)
                     .arg(a.correct)
                     .arg(a.side)
                     .arg(a.number)
                     .arg(a.prec);
    return parts.join(QLatin1Char('|'));
}

// Applies describe() to each item so a whole parse compares as one QStringList.
QStringList describe(const QList<ImportItem>& items)
{
    QStringList list;
    for (const ImportItem& item : items)
        list << describe(item);
    return list;
}

// The message expected for a faulty item line: the quoted line, then " Строка" and the line
// number, with CRLF breaks.
QString question(const QString& line, int n)
{
    return QStringLiteral("Ошибка в вопросе:\r\n\"%1\"\r\n Строка %2").arg(line).arg(n);
}

// The same shape as question(), for a faulty answer line.
QString answer(const QString& line, int n)
{
    return QStringLiteral("Ошибка в ответе:\r\n\"%1\"\r\n Строка %2").arg(line).arg(n);
}

} // namespace

class TestImportParser : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void lineBreaks();
    void itemsOfEveryType();
    void malformed_data();
    void malformed();
    void linesLeftOut_data();
    void linesLeftOut();
    void errorNamesItsLineAfterBlankLines();
    void decoding_data();
    void decoding();
    void progressStops();
    void sampleFileReads();
};

// Only ';' separates fields, and a trailing ';' adds an empty last field, as ";;x;" gives four. A
// field that opens with a quote runs to the closing quote, and a doubled quote inside it gives one
// quote. A quote inside a plain field stays literal, text after a closing quote is appended, and
// an unterminated quote takes the rest of the line, ';' included.
void TestImportParser::fields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("plain") << "1;2;текст" << QStringList{"1", "2", "текст"};
    QTest::newRow("spaces do not separate") << "a b; c" << QStringList{"a b", " c"};
    QTest::newRow("empty fields") << ";;x;" << QStringList{"", "", "x", ""};
    QTest::newRow("quoted with ;") << "\"a; b\";c" << QStringList{"a; b", "c"};
    QTest::newRow("doubled quotes")
        << "\"он сказал \"\"да\"\"\";1" << QStringList{"он сказал \"да\"", "1"};
    QTest::newRow("quote inside a plain field") << "a\"b;c" << QStringList{"a\"b", "c"};
    QTest::newRow("text after the closing quote") << "\"a\"b;c" << QStringList{"ab", "c"};
    QTest::newRow("unterminated quote") << "\"a;b" << QStringList{"a;b"};
    QTest::newRow("empty quoted") << "\"\";1" << QStringList{"", "1"};
}

void TestImportParser::fields()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(splitImportFields(line), fields);
}

// CRLF, LF and a lone CR each end one line, but "\n\r" is two breaks with an empty line between. A
// break at the end yields a trailing empty string.
void TestImportParser::lineBreaks()
{
    QCOMPARE(importLines("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    QCOMPARE(importLines("a\r\n\r\nb\r\n"), QStringList({"a", "", "b", ""}));
    QCOMPARE(importLines("a\n\rb"), QStringList({"a", "", "b"}));
}

void TestImportParser::itemsOfEveryType()
{
    const QString text = QStringLiteral(
        "Раздел;Глава;Параграф;Тип;Вопрос;Эталон;Отклонение;Ссылка\r\n"
        "1;1;1;1;\"Что относится к \"\"первичным\"\" средствам; пожаротушения?\";;;pb/p.htm#p1\r\n"
        ";;;;Огнетушитель;1\r\n"
        ";;;;\"Пожарный рукав; ствол\";0\n"
        "   \n"
        "1;1; 1 ;2;Расставьте действия по порядку;;;\r"
        ";;;;Сообщить о пожаре;1;лишнее\r"
        ";;;;Эвакуировать людей; 2 \r\n"
        "1;2;1;3;Установите соответствие;;;\r\n"
        ";;;;Класс A;1;1\r\n"
        ";;;;Твёрдые вещества;1;2\r\n"
        "\r\n"
        "2;1;1;4;Допустимое напряжение, В?;12,5;0,1;eb/p.htm\r\n"
        ";;;;;-3;0\r\n"
        "2;1;1;4;Целое число;42; 0 ;\r\n");

    const ImportParse parse = parseImportText(text);
    // The message is printed only when there is an error; the conditional keeps qPrintable off a
    // missing error.
    QVERIFY2(!parse.error, qPrintable(parse.error ? parse.error->message : QString()));
    QCOMPARE(describe(parse.items),
             QStringList({
                 "2|1.1.1|1|Что относится к \"первичным\" средствам; пожаротушения?|pb/p.htm#p1|"
                 "[3 Огнетушитель 1 0 0 0]|[4 Пожарный рукав; ствол 0 0 0 0]",
                 "6|1.1.1|2|Расставьте действия по порядку||"
                 "[7 Сообщить о пожаре 1 0 0 0]|[8 Эвакуировать людей 2 0 0 0]",
                 "9|1.2.1|3|Установите соответствие||[10 Класс A 1 1 0 0]|"
                 "[11 Твёрдые вещества 1 2 0 0]",
                 "13|2.1.1|4|Допустимое напряжение, В?|eb/p.htm|[13  0 0 12.5 0.1]|"
                 "[14  0 0 -3 0]",
                 "15|2.1.1|4|Целое число||[15  0 0 42 0]",
             }));
}

void TestImportParser::malformed_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");

    // Each line follows a header, an item of the type in its first field and one answer
    // (lines 1 to 3), so it is line 4. Type 9 stands for a line without an item above.
    QTest::addColumn<int>("itemType");

    QTest::newRow("item with three fields") << "1;1;1" << question("1;1;1", 4) << 1;
    QTest::newRow("chapter not a number")
        << "1;a;1;1;Вопрос;;;" << question("1;a;1;1;Вопрос;;;", 4) << 1;
    QTest::newRow("type out of range")
        << "1;1;1;5;Вопрос;;;"
        << "Тип ТЗ должен быть в диапазоне 1-4\r\n" + question("1;1;1;5;Вопрос;;;", 4) << 1;
    QTest::newRow("type 0") << "1;1;1;0;Вопрос;;;"
                            << "Тип ТЗ должен быть в диапазоне 1-4\r\n" +
                                   question("1;1;1;0;Вопрос;;;", 4)
                            << 1;
    // Seven fields are one short, so an item with an empty reference must still end in ';'.
    QTest::newRow("no field 8") << "1;1;1;1;Вопрос;;" << question("1;1;1;1;Вопрос;;", 4) << 1;
    QTest::newRow("numeric item, point")
        << "1;1;1;4;Вопрос;12.5;0,1;" << answer("1;1;1;4;Вопрос;12.5;0,1;", 4) << 1;
    QTest::newRow("numeric item, empty deviation")
        << "1;1;1;4;Вопрос;12,5;;" << answer("1;1;1;4;Вопрос;12,5;;", 4) << 1;
    QTest::newRow("choice answer 2") << ";;;;Ответ;2" << answer(";;;;Ответ;2", 4) << 1;
    QTest::newRow("choice answer without field 6") << ";;;;Ответ" << answer(";;;;Ответ", 4) << 1;
    QTest::newRow("sequence answer not a number")
        << ";;;;Ответ;второй" << answer(";;;;Ответ;второй", 4) << 2;
    QTest::newRow("matching answer side 3") << ";;;;Ответ;1;3" << answer(";;;;Ответ;1;3", 4) << 3;
    QTest::newRow("matching answer without side") << ";;;;Ответ;1" << answer(";;;;Ответ;1", 4) << 3;
    QTest::newRow("numeric answer not a number")
        << ";;;;;много;0" << answer(";;;;;много;0", 4) << 4;
    QTest::newRow("numeric answer without deviation") << ";;;;;5" << answer(";;;;;5", 4) << 4;
    QTest::newRow("answer without an item")
        << ";;;;Ответ;1"
        << "Ответ без вопроса\r\n" + answer(";;;;Ответ;1", 4) << 9;
    // A text longer than its column names the column as the item editor captions it.
    const QString longText(4001, QChar(u'ж'));
    QTest::newRow("question of 4001 characters")
        << "1;1;1;1;" + longText + ";;;"
        << "Поле «Вопрос» длиннее 4000 символов: в нём 4001.\r\n" +
               question("1;1;1;1;" + longText + ";;;", 4)
        << 1;
    QTest::newRow("answer of 4001 characters")
        << ";;;;" + longText + ";1"
        << "Поле «Ответ» длиннее 4000 символов: в нём 4001.\r\n" +
               answer(";;;;" + longText + ";1", 4)
        << 1;
    QTest::newRow("association of 4001 characters")
        << ";;;;" + longText + ";1;2"
        << "Поле «Ассоциация» длиннее 4000 символов: в нём 4001.\r\n" +
               answer(";;;;" + longText + ";1;2", 4)
        << 3;
    const QString longRef(1001, QChar(u'a'));
    QTest::newRow("reference of 1001 characters")
        << "1;1;1;1;Вопрос;;;" + longRef
        << "Поле «Адрес документа» длиннее 1000 символов: в нём 1001.\r\n" +
               question("1;1;1;1;Вопрос;;;" + longRef, 4)
        << 1;
    QTest::newRow("character outside windows-1251")
        << "1;1;1;1;Напряжение ≥ 42 В;;;"
        << "Символ «≥» (U+2265) нельзя сохранить в кодировке WIN1251.\r\n" +
               question("1;1;1;1;Напряжение ≥ 42 В;;;", 4)
        << 1;
    QTest::newRow("answer character outside windows-1251")
        << ";;;;Ответ 😀;0"
        << "Символ «😀» (U+1F600) нельзя сохранить в кодировке WIN1251.\r\n" +
               answer(";;;;Ответ 😀;0", 4)
        << 1;
}

void TestImportParser::malformed()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    QFETCH(int, itemType);

    QString text = QStringLiteral("Раздел;Глава;Параграф;Тип;Вопрос\r\n");
    switch (itemType) {
    case 9:
        text += QStringLiteral("\r\n\r\n");
        break;
    case 4:
        text += QStringLiteral("1;1;1;4;Вопрос;1;0;\r\n;;;;;2;0\r\n");
        break;
    default:
        text += QStringLiteral("1;1;1;%1;Вопрос;;;\r\n;;;;Ответ;1;2\r\n").arg(itemType);
    }
    // A valid item follows the tested line, so the error expected is the first one found and not
    // caused by reaching the end of the text.
    const ImportParse parse = parseImportText(text + line + QStringLiteral("\r\n1;1;1;1;;;;"));
    QVERIFY(parse.error);
    QCOMPARE(parse.error->line, 4);
    QCOMPARE(parse.error->message, message);
}

// A line whose first field is neither empty nor a whole number as written is left out
// wherever it stands, without an error.
void TestImportParser::linesLeftOut_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("field 1 not a number") << "1a;1;1;1;Вопрос;;;";
    QTest::newRow("field 1 a word, two fields") << "x;1";
    QTest::newRow("comment") << "Комментарий;x;y;z";
    QTest::newRow("# line") << "# раздел 2";
    QTest::newRow("answer whose field 1 is a space") << " ;;;;Лишний;1";
    QTest::newRow("item whose field 1 ends in a space") << "1 ;1;1;1;Лишний;;;";
}

void TestImportParser::linesLeftOut()
{
    QFETCH(QString, line);
    const ImportParse parse = parseImportText(QStringLiteral("1;1;1;1;Вопрос;;;\r\n;;;;Да;1\r\n") +
                                              line + QStringLiteral("\r\n;;;;Нет;0"));
    QVERIFY2(!parse.error, qPrintable(parse.error ? parse.error->message : QString()));
    QCOMPARE(describe(parse.items),
             QStringList{"1|1.1.1|1|Вопрос||[2 Да 1 0 0 0]|[4 Нет 0 0 0 0]"});
}

void TestImportParser::errorNamesItsLineAfterBlankLines()
{
    QString text;
    for (int n = 1; n <= 39; ++n)
        text += n % 3 == 0 ? QStringLiteral("\r") : QStringLiteral("1;1;1;1;Вопрос %1;;;\n").arg(n);
    text += QStringLiteral("1;1;1;1;Вопрос без ссылки\r\n1;1;1;1;Ещё;;;");
    const ImportParse parse = parseImportText(text);
    QVERIFY(parse.error);
    QCOMPARE(parse.error->line, 40);
    QCOMPARE(parse.error->message, question("1;1;1;1;Вопрос без ссылки", 40));
    QCOMPARE(parse.items.size(), 26);
}

// A file is read in one encoding, its line breaks turned into LF; a line that breaks the
// encoding, a NUL byte and an overlong line stop it with the line's number.
void TestImportParser::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line"); // of the error, 0 when the file reads
    QTest::addColumn<QString>("error");

    const QString header = QStringLiteral("Раздел;Глава;Вопрос\r\n");
    const QString item = QStringLiteral("1;1;1;1;Огнетушитель «ОП-4», ёмкость 4 л;;;\n");
    const QString answer = QStringLiteral(";;;;Ответ по «ПУЭ» и «МЧС»;1\r");
    const QString lf = QStringLiteral("Раздел;Глава;Вопрос\n1;1;1;1;Огнетушитель «ОП-4», ёмкость "
                                      "4 л;;;\n;;;;Ответ по «ПУЭ» и «МЧС»;1\n");
    const QByteArray utf8 = (header + item + answer).toUtf8();
    const QByteArray win1251 = fb::toWin1251(header + item + answer);
    const QString mixedUtf8First =
        QStringLiteral("Файл записан в кодировке UTF-8, а строка 3 — нет.\r\n"
                       "Сохраните весь файл в одной кодировке: UTF-8 или windows-1251.");

    QTest::newRow("utf-8") << utf8 << lf << 0 << QString();
    // "\xEF\xBB\xBF" is the UTF-8 byte order mark.
    QTest::newRow("utf-8 with bom") << "\xEF\xBB\xBF" + utf8 << lf << 0 << QString();
    QTest::newRow("windows-1251") << win1251 << lf << 0 << QString();
    QTest::newRow("ascii") << QByteArray("1;1;1;1;Q;;;\r\n\r\n")
                           << QStringLiteral("1;1;1;1;Q;;;\n\n") << 0 << QString();
    QTest::newRow("mixed, utf-8 first") << header.toUtf8() + item.toUtf8() + fb::toWin1251(answer)
                                        << QString() << 3 << mixedUtf8First;
    QTest::newRow("mixed, windows-1251 first")
        << fb::toWin1251(header) + fb::toWin1251(item) + answer.toUtf8() << QString() << 3
        << QStringLiteral("Файл записан в кодировке windows-1251, а строка 3 — в UTF-8.\r\n"
                          "Сохраните весь файл в одной кодировке: UTF-8 или windows-1251.");
    QTest::newRow("bom, then a windows-1251 line")
        << "\xEF\xBB\xBF" + header.toUtf8() + fb::toWin1251(item) + answer.toUtf8() << QString()
        << 2
        << QStringLiteral("Файл записан в кодировке UTF-8, а строка 2 — нет.\r\n"
                          "Сохраните весь файл в одной кодировке: UTF-8 или windows-1251.");
    // Invalid UTF-8 on the first line that is not ASCII: a character cut short, a stray byte.
    const QByteArray cut = QStringLiteral("Огнетушитель").toUtf8().chopped(1);
    QTest::newRow("utf-8 cut short")
        << "Q\n" + cut + "\r\n" + utf8 << QString() << 2
        << QStringLiteral("Файл записан в кодировке UTF-8, а строка 2 — "
                          "нет.\r\nСохраните весь файл в одной "
                          "кодировке: UTF-8 или windows-1251.");
    QTest::newRow("stray byte in utf-8")
        << header.toUtf8() + item.toUtf8() + "\xFF" + answer.toUtf8() << QString() << 3
        << mixedUtf8First;
    QTest::newRow("nul byte") << utf8 + QByteArray("1;1;1;1;Q\0;;;\n", 14) << QString() << 4
                              << QStringLiteral("В строке 4 нулевой байт: это не текстовый файл.");
    const QByteArray longLine(MaxImportLine + 1, 'x');
    QTest::newRow("overlong line") << utf8 + longLine << QString() << 4
                                   << QStringLiteral("Строка 4 длиннее 32768 символов: это не "
                                                     "текст тестовых заданий.");
    // Counted in characters: a line of MaxImportLine two-byte characters reads.
    const QString longest(MaxImportLine, QChar(u'ж'));
    QTest::newRow("longest line") << longest.toUtf8() << longest << 0 << QString();
}

void TestImportParser::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, error);

    const ImportFileText file = decodeImportFile(bytes);
    QCOMPARE(file.text, text);
    QCOMPARE(file.error ? file.error->line : 0, line);
    QCOMPARE(file.error ? file.error->message : QString(), error);
}

// The caller's progress hears of every line and can stop the reading.
void TestImportParser::progressStops()
{
    const QString text = QStringLiteral("1;1;1;1;Первый;;;\r\n;;;;Да;1\r\n1;1;1;1;Второй;;;\r\n"
                                        ";;;;Нет;0");
    QList<int> lines;
    const ImportParse whole = parseImportText(text, [&](int line) {
        lines << line;
        return true;
    });
    QCOMPARE(lines, QList<int>({1, 2, 3, 4}));
    QCOMPARE(whole.items.size(), 2);
    QVERIFY(!whole.cancelled);

    const ImportParse stopped = parseImportText(text, [](int line) { return line < 3; });
    QVERIFY(stopped.cancelled);
    QVERIFY(!stopped.error);

    // A file's reading hears where each line ends.
    const QByteArray bytes = text.toUtf8();
    QList<qsizetype> read;
    // The decoding callback receives the byte offset of each line's end, which here is the
    // position of its '\r'. The second line's end is searched from firstEnd + 2 to step over the
    // CRLF pair. Returning false on the second call cancels, and the text comes back empty.
    const ImportFileText file = decodeImportFile(bytes, [&](qsizetype at) {
        read << at;
        return read.size() < 2;
    });
    QVERIFY(file.cancelled);
    QVERIFY(file.text.isEmpty());
    const qsizetype firstEnd = bytes.indexOf('\r');
    QCOMPARE(read, QList<qsizetype>({firstEnd, bytes.indexOf('\r', firstEnd + 2)}));
}

// Reads the sample bank from the source tree, located by DODO_SOURCE_DIR. It must parse without
// error, every item must have at least one answer, and all four types must occur.
void TestImportParser::sampleFileReads()
{
    QFile file(qEnvironmentVariable("DODO_SOURCE_DIR") + "/db/demo/items.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ImportParse parse = parseImportText(decodeImportFile(file.readAll()).text);
    QVERIFY2(!parse.error, qPrintable(parse.error ? parse.error->message : QString()));
    QSet<int> types;
    for (const ImportItem& item : parse.items) {
        types << item.questType;
        QVERIFY(!item.answers.isEmpty());
    }
    QCOMPARE(types, QSet<int>({1, 2, 3, 4}));
}

DODO_TEST_GUILESS_MAIN(TestImportParser)
#include "tst_ImportParser.moc"
