#include "ImportFile.h"

#include "FbText.h"

namespace bank {

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

const QString OneEncoding =
    QStringLiteral("\r\nСохраните весь файл в одной кодировке: UTF-8 или windows-1251.");

// The length of the valid UTF-8 sequence that starts at p with a byte above 127; 0 when
// there is none (a stray byte, a sequence cut short, an overlong or surrogate form).
int sequenceLength(const uchar* p, qsizetype left)
{
    const uchar lead = p[0];
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

// What the bytes of one line are.
struct LineBytes
{
    bool nul = false;
    qsizetype sequenceBytes = 0; // in valid UTF-8 sequences
    qsizetype strayBytes = 0;    // above 127 outside them
    qsizetype utf8Length = 0;    // characters, read as UTF-8

    bool ascii() const { return sequenceBytes == 0 && strayBytes == 0; }
    bool validUtf8() const { return strayBytes == 0; }
    // A UTF-8 line, whole or broken: in windows-1251 text (letters from 192 up, most of
    // them followed by another letter) a valid sequence is a rare accident.
    bool mostlyUtf8() const { return sequenceBytes > strayBytes; }
};

LineBytes scan(const uchar* p, qsizetype size)
{
    LineBytes line;
    for (qsizetype i = 0; i < size; ++line.utf8Length) {
        if (p[i] < 0x80) {
            line.nul = line.nul || p[i] == 0;
            ++i;
        } else if (const int length = sequenceLength(p + i, size - i)) {
            line.sequenceBytes += length;
            i += length;
        } else {
            ++line.strayBytes;
            ++i;
        }
    }
    return line;
}

// The file is decoded in parts of about this many bytes, each ending with a line.
constexpr qsizetype DecodePart = 1024 * 1024;

// The bytes of whole lines in the file's encoding, their line breaks turned into LF.
QString decodedLines(const char* bytes, qsizetype size, bool win1251)
{
    QString text = win1251 ? fb::fromWin1251(bytes, size) : QString::fromUtf8(bytes, size);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

ImportFileText refused(int line, const QString& message)
{
    return ImportFileText{QString(), ImportError{line, message}, false};
}

} // namespace

ImportFileText decodeImportFile(const QByteArray& bytes,
                                const std::function<bool(qsizetype)>& progress)
{
    enum class Encoding
    {
        Undecided, // ASCII so far
        Utf8,
        Win1251
    };
    const bool bom = bytes.startsWith(Bom);
    Encoding encoding = bom ? Encoding::Utf8 : Encoding::Undecided;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    const qsizetype bodyStart = bom ? Bom.size() : 0;

    // Lines are decoded as they pass, in parts: the bytes before the line that decides the
    // encoding are ASCII, which both encodings read alike.
    QString text;
    text.reserve(size - bodyStart);
    qsizetype decoded = bodyStart;
    qsizetype start = bodyStart;
    for (int number = 1;; ++number) {
        qsizetype end = start;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        const LineBytes line = scan(data + start, end - start);
        if (line.nul)
            return refused(number, QStringLiteral("В строке %1 нулевой байт: это не текстовый "
                                                  "файл.")
                                       .arg(number));
        if (!line.ascii()) {
            if (encoding == Encoding::Undecided)
                encoding = line.mostlyUtf8() ? Encoding::Utf8 : Encoding::Win1251;
            if (encoding == Encoding::Utf8 && !line.validUtf8())
                return refused(number,
                               QStringLiteral("Файл записан в кодировке UTF-8, а строка %1 — нет.")
                                       .arg(number) +
                                   OneEncoding);
            if (encoding == Encoding::Win1251 && line.mostlyUtf8())
                return refused(number, QStringLiteral("Файл записан в кодировке windows-1251, а "
                                                      "строка %1 — в UTF-8.")
                                               .arg(number) +
                                           OneEncoding);
        }
        const qsizetype length = encoding == Encoding::Utf8 ? line.utf8Length : end - start;
        if (length > MaxImportLine)
            return refused(number, QStringLiteral("Строка %1 длиннее %2 символов: это не текст "
                                                  "тестовых заданий.")
                                       .arg(number)
                                       .arg(MaxImportLine));
        const qsizetype next =
            end >= size
                ? size
                : end + (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
        if (next - decoded >= DecodePart || next >= size) {
            text += decodedLines(bytes.constData() + decoded, next - decoded,
                                 encoding == Encoding::Win1251);
            decoded = next;
        }
        if (progress && !progress(end))
            return ImportFileText{QString(), std::nullopt, true};
        if (end >= size)
            break;
        start = next;
    }
    return ImportFileText{text, std::nullopt, false};
}

} // namespace bank
