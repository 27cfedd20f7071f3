/*
 * Turns the bytes of an HTML file into text. A byte-order mark decides first, then the charset
 * named in a <meta> tag. windows-1251 is used when there is no declaration and when the platform
 * has no decoder for the declared charset.
 */
#include "HtmlDecoding.h"

#include "FbText.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

bool isWin1251(const QString& charset)
{
    // Names are compared exactly; declaredHtmlCharset() hands the charset over already
    // lower-cased.
    return charset == QLatin1String("windows-1251") || charset == QLatin1String("cp1251") ||
           charset == QLatin1String("win-1251") || charset == QLatin1String("x-cp1251") ||
           charset == QLatin1String("win1251");
}

} // namespace

QString declaredHtmlCharset(const QByteArray& bytes)
{
    // The declaration sits in the head; the first few kilobytes are enough and the pattern
    // only sees ASCII, which every charset in question shares.
    const QString head = QString::fromLatin1(bytes.left(8192));
    static const QRegularExpression meta(QStringLiteral("<meta\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression charset(
        QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    auto tags = meta.globalMatch(head);
    while (tags.hasNext()) {
        // A charset is looked for only inside each meta tag, so "charset=" in body text is not
        // taken; the first tag that has one wins.
        const QRegularExpressionMatch found = charset.match(tags.next().captured(0));
        if (found.hasMatch())
            return found.captured(1).toLower();
    }
    return QString();
}

QString decodeHtml(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // These are the UTF-16 byte-order marks, little and big endian; decoderForHtml picks the
    // decoder from the mark.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        return decoder.decode(bytes);
    }
    const QString charset = declaredHtmlCharset(bytes);
    if (charset.isEmpty() || isWin1251(charset))
        return fb::fromWin1251(bytes.data(), bytes.size());
    if (charset == QLatin1String("utf-8") || charset == QLatin1String("utf8"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(charset.toLatin1().constData());
    if (decoder.isValid())
        return decoder.decode(bytes);
    return fb::fromWin1251(bytes.data(), bytes.size());
}
