/*
 * Builds the picture cache's folder and file names and writes picture bytes into it.
 * pictCacheFolder reads the host's TempDir, and the name functions join an item's code, level and
 * extension. storePictCacheFile first compares the bytes already on disk, so an unchanged picture
 * is not rewritten.
 */
#include "PictCache.h"

#include "Host.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

QString pictCacheFolder()
{
    Host* h = host();
    // A missing host or TempDir gives an empty path, which callers take as no cache folder.
    if (!h || h->paths().TempDir.isEmpty())
        return QString();
    return h->paths().TempDir + QStringLiteral("Pict");
}

bool isPictFileExtension(const QString& pictFile)
{
    // The pattern must match the whole string: ".png" passes, while "png" and ".abcdef" (six
    // characters) fail; \p{L} accepts letters of any script.
    static const QRegularExpression extension(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.[\\p{L}\\p{Nd}]{1,5}")));
    return extension.match(pictFile).hasMatch();
}

QString pictCacheFileName(int sysQuestCode, int sysQuestLevel, const QString& pictFile)
{
    return QString::number(sysQuestCode) + QLatin1Char('_') + QString::number(sysQuestLevel) +
           pictFile;
}

QString examPictCacheFileName(int sysQuestCode, int sysQuestLevel, const QString& pictFile)
{
    return QStringLiteral("exam_") + pictCacheFileName(sysQuestCode, sysQuestLevel, pictFile);
}

namespace {

bool holds(const QString& fileName, const QByteArray& body)
{
    const QFileInfo info(fileName);
    // A size mismatch settles it without reading the file.
    if (!info.isFile() || info.size() != body.size())
        return false;
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.readAll() == body;
}

} // namespace

bool storePictCacheFile(const QString& fileName, const QByteArray& body)
{
    if (holds(fileName, body))
        return true;
    // Written aside and renamed over the old file: a failed write leaves no half picture.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write cancels, so the old file stays in place.
    if (file.write(body) != body.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
