/*
 * Writes a test item's stored picture bytes into the picture cache folder and opens that file in
 * the picture window. It returns silently when the extension is not a picture one or no cache
 * folder is known, and reports a failed write in an error box.
 */
#include "QuestPicture.h"

#include "Dialogs.h"
#include "PictCache.h"
#include "ViewPict.h"

#include <QDir>
#include <QFileInfo>

void ShowQuestPicture(QWidget* owner, int sysQuestCode, int sysQuestLevel, const QString& pictFile,
                      const QByteArray& pictBody)
{
    if (!isPictFileExtension(pictFile))
        return;
    const QString folder = pictCacheFolder();
    if (folder.isEmpty())
        return;
    QDir().mkdir(folder); // one level: the temporary folder exists
    const QString fileName =
        QFileInfo(QDir(folder), pictCacheFileName(sysQuestCode, sysQuestLevel, pictFile))
            .absoluteFilePath();
    if (!storePictCacheFile(fileName, pictBody)) {
        dlg::message(dlg::ErrorCaption,
                     QStringLiteral("Не удалось сохранить файл\r\n") +
                         QDir::toNativeSeparators(fileName),
                     dlg::Icon::Error, dlg::Buttons::Ok, owner);
        return;
    }
    showPictureFile(owner, fileName);
}
