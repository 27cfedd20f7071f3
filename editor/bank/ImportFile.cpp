#include "ImportFile.h"

#include "FbText.h"

#include <QStringDecoder>

namespace bank {

QString decodeImportFile(const QByteArray& bytes)
{
    static const QByteArray Bom("\xEF\xBB\xBF");
    const QByteArrayView body =
        bytes.startsWith(Bom) ? QByteArrayView(bytes).sliced(Bom.size()) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return fb::fromWin1251(bytes);
}

} // namespace bank
