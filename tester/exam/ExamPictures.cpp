/*
 * Writes the questions' picture bytes to files in the picture cache folder and removes them again,
 * with each question's PictPath recording which file is its own.
 */
#include "ExamPictures.h"

#include "PictCache.h"

#include <QDir>
#include <QFile>

QString StoreExamPictures(QList<TQuestEl>& quests)
{
    const QString folder = pictCacheFolder();
    bool folderMade = false;
    for (TQuestEl& quest : quests) {
        // Cleared before the checks, so a question that is skipped keeps no path from an earlier
        // run.
        quest.PictPath.clear();
        if (quest.PictFile.isEmpty() || !isPictFileExtension(quest.PictFile) || folder.isEmpty())
            continue;
        const QString path = QDir(folder).filePath(
            examPictCacheFileName(quest.SysQuestCode, quest.SysQuestLevel, quest.PictFile));
        // mkpath is tried again until it succeeds once; a failure is not reported here and shows
        // up when the store fails.
        if (!folderMade)
            folderMade = QDir().mkpath(folder);
        if (!storePictCacheFile(path, quest.PictBody))
            return path;
        quest.PictPath = path;
    }
    return QString();
}

void RemoveExamPictures(QList<TQuestEl>& quests)
{
    for (TQuestEl& quest : quests) {
        if (!quest.PictPath.isEmpty())
            QFile::remove(quest.PictPath);
        quest.PictPath.clear();
    }
}
