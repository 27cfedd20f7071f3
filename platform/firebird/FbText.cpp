/*
 * Converts between QString and windows-1251 bytes, the connection character set, through two
 * lookup tables built once on first use. Decoding maps each byte to one UTF-16 unit and cannot
 * fail, while encoding maps each UTF-16 unit to one byte and throws ClientError at the first unit
 * that has no byte. Because every character takes exactly one byte, a result is always as long as
 * its input, and callers size their buffers on that.
 */
#include "FbText.h"

#include "FbError.h"

#include <array>

namespace fb {

namespace {

// Upper half of windows-1251 (0x80..0xFF). 0x98 has no character; it maps to U+0098 so
// that such a byte survives a read and a write unchanged.
constexpr char16_t UpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The highest character windows-1251 holds is U+2122; everything above is refused.
constexpr char16_t EncodableLimit = 0x2123;

// A decode entry for each of the 256 bytes, and an encode entry for each UTF-16 unit below
// EncodableLimit, where 0 marks a unit with no byte.
struct Tables
{
    std::array<char16_t, 256> decode{};
    std::array<unsigned char, EncodableLimit> encode{}; // 0: not encodable (except U+0000)

    Tables()
    {
        // The lower half is the identity both ways, so encode[0] stays 0 without clashing with the
        // "not encodable" mark; toWin1251 handles units below 0x80 before it ever looks at the
        // table.
        for (int b = 0; b < 0x80; ++b) {
            decode[b] = char16_t(b);
            encode[b] = static_cast<unsigned char>(b);
        }
        // Each upper-half byte writes its own encode slot, so a table entry read back through
        // encode gives the byte it came from.
        for (int b = 0x80; b < 0x100; ++b) {
            decode[b] = UpperHalf[b - 0x80];
            encode[UpperHalf[b - 0x80]] = static_cast<unsigned char>(b);
        }
    }
};

const Tables& tables()
{
    // A function-local static, so the tables are built once, on the first call, and C++ makes that
    // first construction happen only once even across threads.
    static const Tables instance;
    return instance;
}

// Reports the character at index at, and its code point as at least four upper-case hex digits:
// code 0x3B1 becomes "03B1".
[[noreturn]] void refuse(const QString& text, qsizetype at)
{
    char32_t code = text.at(at).unicode();
    QString shown = text.mid(at, 1);
    // A surrogate pair is shown whole, with its combined code point: the pair D83D DE00 is
    // reported as U+1F600, not as its high half alone.
    if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        code = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
        shown = text.mid(at, 2);
    }
    const QString hex =
        QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    throw ClientError(
        QStringLiteral("Символ «%1» (U+%2) нельзя сохранить в кодировке WIN1251.").arg(shown, hex));
}

} // namespace

QByteArray toWin1251(const QString& text)
{
    const Tables& t = tables();
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char* o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        // Units below 0x80 are copied as they are, without a table lookup.
        if (c < 0x80) {
            o[i] = char(c);
            continue;
        }
        // Any unit at or above EncodableLimit is refused, and that includes both halves of every
        // surrogate pair.
        const unsigned char b = c < EncodableLimit ? t.encode[c] : 0;
        if (b == 0)
            refuse(text, i);
        o[i] = char(b);
    }
    return out;
}

// out must have room for size characters.
void fromWin1251(const char* bytes, qsizetype size, char16_t* out)
{
    const Tables& t = tables();
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = t.decode[in[i]];
}

QString fromWin1251(const char* bytes, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    fromWin1251(bytes, size, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

QString fromWin1251(const QByteArray& bytes)
{
    return fromWin1251(bytes.constData(), bytes.size());
}

} // namespace fb
