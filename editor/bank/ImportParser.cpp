/*
 * Parses the semicolon-separated import text into items and their answers, stopping at the first
 * bad line. parseImportText builds a Parser whose run walks the lines through forEachImportLine,
 * skips blank ones and hands the rest to readLine. readLine splits the line with splitImportFields
 * and sends it to readItem or readAnswer, or drops it. Answer lines attach to the last item read.
 * The per-line state (m_line, m_number, m_fields) is set before readLine and shared by every read
 * method. Failures are thrown as LineError and caught only in run, which records them with the
 * line number.
 */
#include "ImportParser.h"

#include "AnswerRules.h"
#include "FbError.h"
#include "FbText.h"
#include "MatchingSide.h"

#include <QLocale>
#include <cmath>

namespace bank {

namespace {

// Column widths of the stored texts.
constexpr int TextLimit = 4000;     // QuestText, AnsText
constexpr int HelpFileLimit = 1000; // HelpFile

// The captions of the item and answer columns, as the item editor shows them.
const QString QuestTextCaption = QStringLiteral("Вопрос");
const QString HelpFileCaption = QStringLiteral("Адрес документа");

// Matching items take their caption from the side's name, so a too-long answer text is reported
// under the column name the editor shows for that side.
QString answerTextCaption(int questType, int side)
{
    if (questType != qtMatching)
        return QStringLiteral("Ответ");
    return matchingSideName(side);
}

// Any character at or below a space counts as blank, so a line of only spaces, tabs or control
// characters is skipped, and so is an empty line.
bool isBlank(const QString& line)
{
    for (QChar c : line)
        if (c.unicode() > u' ')
            return false;
    return true;
}

// The field is trimmed first, so " 12 " reads as 12; an empty field, non-digits or a value beyond
// int's range give nullopt.
std::optional<int> wholeNumber(const QString& field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A decimal number written with a comma, read here without touching the program's locale.
std::optional<double> decimalNumber(const QString& field)
{
    // Trimmed, so spaces around the number are allowed, as the format permits for number fields
    // other than the first.
    QString text = field.trimmed();
    // Only the comma form is accepted: "2,5" becomes "2.5" and reads as 2.5 in the C locale, while
    // "2.5" is refused here.
    if (text.contains(QLatin1Char('.')))
        return std::nullopt;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // Any infinite or NaN result of the conversion is refused as well.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The message holds what went wrong, a colon, CR LF, the whole line in quotes, CR LF, then the
// label and the number; questionError(line, 5) ends with the number 5.
QString located(const QString& what, const QString& line, int number)
{
    return what + QStringLiteral(":\r\n\"") + line + QStringLiteral("\"\r\n Строка ") +
           QString::number(number);
}

QString questionError(const QString& line, int number)
{
    return located(QStringLiteral("Ошибка в вопросе"), line, number);
}

QString answerError(const QString& line, int number)
{
    return located(QStringLiteral("Ошибка в ответе"), line, number);
}

// Why the database would refuse a text of the column, empty when it would not.
QString textProblem(const QString& text, const QString& caption, int limit)
{
    // Length is checked before encoding, so an overlong text that also holds unencodable
    // characters reports only its length.
    if (text.size() > limit)
        return QStringLiteral("Поле «%1» длиннее %2 символов: в нём %3.")
            .arg(caption)
            .arg(limit)
            .arg(text.size());
    // The conversion is run only to see whether it throws; its result is dropped, and the client
    // error's message becomes the problem.
    try {
        fb::toWin1251(text);
    } catch (const fb::ClientError& e) {
        return e.message();
    }
    return {};
}

// Thrown by the read methods and caught only in run, which pairs the message with m_number.
struct LineError
{
    QString message;
};

class Parser
{
public:
    ImportParse run(const QString& text, const std::function<bool(int)>& progress)
    {
        forEachImportLine(text, [&](int number, QStringView line) {
            m_number = number;
            if (progress && !progress(m_number)) {
                m_result.cancelled = true;
                return false;
            }
            // Kept as a copy because every error message quotes the whole line.
            m_line = line.toString();
            if (isBlank(m_line))
                return true;
            try {
                readLine();
            } catch (const LineError& e) {
                m_result.error = ImportError{m_number, e.message};
                return false;
            }
            return true;
        });
        // m_result is moved out, so a Parser serves one run; parseImportText builds a fresh one
        // each call.
        return std::move(m_result);
    }

private:
    ImportParse m_result;
    QString m_line;
    int m_number = 0;
    QStringList m_fields;

    // [[noreturn]] lets callers go on after a failed check without a return; a non-empty reason
    // goes above the located message, separated by CR LF.
    [[noreturn]] void failQuestion(const QString& reason = {})
    {
        throw LineError{prefixed(reason, questionError(m_line, m_number))};
    }
    [[noreturn]] void failAnswer(const QString& reason = {})
    {
        throw LineError{prefixed(reason, answerError(m_line, m_number))};
    }
    static QString prefixed(const QString& reason, const QString& message)
    {
        return reason.isEmpty() ? message : reason + QStringLiteral("\r\n") + message;
    }

    // The first field decides what a line is: empty, an answer line; a whole number as
    // written (no spaces around it), an item line; anything else (a heading, a comment, a
    // field of spaces) leaves the line out.
    void readLine()
    {
        // splitImportFields returns at least one field even for an empty line, so first() always
        // has an element. Example: ";;;;a;1" goes to readAnswer, "1;2;3;1;q;;;" goes to readItem,
        // and " 1;2;3;1" (a space before the number) is dropped.
        m_fields = splitImportFields(m_line);
        const QString& first = m_fields.first();
        if (first.isEmpty())
            readAnswer();
        else if (first == first.trimmed() && wholeNumber(first))
            readItem();
    }

    void readItem()
    {
        if (m_fields.size() < 4)
            failQuestion();
        int numbers[4];
        for (int f = 0; f < 4; ++f) {
            const std::optional<int> value = wholeNumber(m_fields.at(f));
            if (!value) {
                if (m_number == 1)
                    return; // a heading whose first field is a number
                failQuestion();
            }
            numbers[f] = *value;
        }
        const int type = numbers[3];
        // The type is checked before the field count, so a bad type gives the range message even
        // on a line shorter than eight fields.
        if (!isQuestionType(type))
            failQuestion(QStringLiteral("Тип ТЗ должен быть в диапазоне 1-4"));
        // The eighth field must exist though it may be empty: "1;1;1;1;q;;" has seven fields and
        // fails.
        if (m_fields.size() < 8)
            failQuestion();

        ImportItem item;
        item.line = m_number;
        item.razdCode = numbers[0];
        item.glavaCode = numbers[1];
        item.paraCode = numbers[2];
        item.questType = type;
        item.questText = m_fields.at(4);
        item.helpFile = m_fields.at(7);
        if (const QString problem = textProblem(item.questText, QuestTextCaption, TextLimit);
            !problem.isEmpty())
            failQuestion(problem);
        if (const QString problem = textProblem(item.helpFile, HelpFileCaption, HelpFileLimit);
            !problem.isEmpty())
            failQuestion(problem);
        // Fields 6 and 7 of a numeric item's own line make its first answer, appended before any
        // answer line; other types ignore them. A bad value there is reported as an answer error.
        if (type == qtNumeric)
            item.answers.append(numericAnswer());
        m_result.items.append(item);
    }

    void readAnswer()
    {
        // An answer line before any item line has nothing to attach to.
        if (m_result.items.isEmpty())
            failAnswer(QStringLiteral("Ответ без вопроса"));
        ImportItem& item = m_result.items.last();
        const int type = item.questType;
        // Choice and sequence need text and the correct mark (6 fields); matching also needs the
        // side, and numeric answers sit in fields 6 and 7, so both need 7.
        const int needed = type == qtChoice || type == qtSequence ? 6 : 7;
        if (m_fields.size() < needed)
            failAnswer();
        if (type == qtNumeric) {
            item.answers.append(numericAnswer());
            return;
        }
        ImportAnswer answer;
        answer.line = m_number;
        answer.text = m_fields.at(4);
        const std::optional<int> correct = wholeNumber(m_fields.at(5));
        // Sequence and matching accept any whole number as correct; choice only 0 or 1.
        if (!correct || (type == qtChoice && *correct != 0 && *correct != 1))
            failAnswer();
        answer.correct = *correct;
        // The side is read only for matching; other answers keep side 0.
        if (type == qtMatching) {
            const std::optional<int> side = wholeNumber(m_fields.at(6));
            if (!side || !isMatchingSide(*side))
                failAnswer();
            answer.side = *side;
        }
        if (const QString problem =
                textProblem(answer.text, answerTextCaption(type, answer.side), TextLimit);
            !problem.isEmpty())
            failAnswer(problem);
        item.answers.append(answer);
    }

    // Fields 6 and 7 of a numeric item's line or of its answer line.
    ImportAnswer numericAnswer()
    {
        // Indexes 5 and 6 are the sixth and seventh fields; the caller has already checked that
        // they exist.
        const std::optional<double> number = decimalNumber(m_fields.at(5));
        const std::optional<double> prec = decimalNumber(m_fields.at(6));
        if (!number || !prec)
            failAnswer();
        ImportAnswer answer;
        answer.line = m_number;
        answer.number = *number;
        answer.prec = *prec;
        return answer;
    }
};

} // namespace

ImportParse parseImportText(const QString& text, const std::function<bool(int)>& progress)
{
    return Parser().run(text, progress);
}

void forEachImportLine(QStringView text, const std::function<bool(int, QStringView)>& line)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (int number = 1;; ++number) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        if (!line(number, text.sliced(start, end - start)) || end >= n)
            return;
        // end < n holds here, since the loop returned when end reached n.
        start = end + (text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n' ? 2 : 1);
    }
}

QStringList importLines(const QString& text)
{
    QStringList lines;
    forEachImportLine(text, [&lines](int, QStringView line) {
        lines.append(line.toString());
        return true;
    });
    return lines;
}

// A field is quoted only when its first character is a quote. Inside, a doubled quote gives one
// quote; the next single quote closes it, and any text after it up to ";" is appended. An unclosed
// quote runs to the line's end. Example: "\"x;y\"\"z\"w;2" gives the fields x;y"zw and 2.
QStringList splitImportFields(const QString& line)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        QString field;
        if (i < n && line.at(i) == u'"') {
            for (++i; i < n; ++i) {
                if (line.at(i) != u'"') {
                    field.append(line.at(i));
                } else if (i + 1 < n && line.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        }
        // Text after a closing quote, or an unquoted field, runs to the next ";".
        while (i < n && line.at(i) != u';')
            field.append(line.at(i++));
        fields.append(field);
        // A trailing ";" still makes one more, empty field: "a;" gives "a" and "".
        if (i >= n)
            return fields;
        ++i;
    }
}

} // namespace bank
