/*
 * Handles the picture and library-link fields of the current item in the editor's item set.
 * addButtons hangs view, attach and clear glyph buttons on two grid columns, each button enabled
 * per row by a predicate over m_quest and wired to one click handler. Attaching a picture reads a
 * chosen file into PICTBODY and keeps its extension in PICTFILE; attaching a link opens the
 * library-file chooser at the item's link or at the topic's document; clearing empties fields of
 * the item in edit. These changes wait for the item's post, except the picture comment, which
 * edits and posts the item itself.
 */
#include "QuestAttachments.h"

#include "BaseFormUnit.h"
#include "ChosenFile.h"
#include "CurrentItemViews.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "Host.h"
#include "LibRefPath.h"
#include "PictCache.h"
#include "QuestPicture.h"
#include "QuestRecord.h"
#include "SelectLibFile.h"
#include "TextIn.h"
#include "dmMain.h"

#include <QFileInfo>
#include <QStyle>
#include <functional>

QuestAttachments::QuestAttachments(QWidget* form, data::DataSet* dstQuest,
                                   data::DataSet* dstTemaDoc, QWidget* spbPictComment)
    : QObject(form), m_form(form), m_quest(dstQuest), m_temaDoc(dstTemaDoc),
      m_spbPictComment(spbPictComment)
{
}

void QuestAttachments::addButtons(DBGrid* grid, DBGridColumn& link, DBGridColumn& picture)
{
    // A button acts only on the current row of an open set; its predicate returns false on every
    // other row.
    const auto current = [this](int row) {
        return m_quest->active() && row == m_quest->currentRow();
    };
    // View needs a real current record whose field is not empty.
    const auto has = [this, current](int row, const char* field) {
        return current(row) && !m_quest->isEmpty() &&
               !m_quest->fieldByName(QLatin1String(field)).asString().isEmpty();
    };
    // Attach needs the item in edit at CurLevel.
    const auto attachable = [this, current](int row) {
        return current(row) && m_quest->isEditing() && !bank::belowCurLevel(*m_quest);
    };
    const auto add = [grid](DBGridColumn& column, const QString& hint, QStyle::StandardPixmap icon,
                            std::function<bool(int)> enabled, std::function<void()> click) {
        DBGridCellButton& b = column.addCellButton(DBGridCellButton::Style::Glyph, hint);
        b.glyph = grid->style()->standardIcon(icon);
        b.enabledHandler = std::move(enabled);
        // The row given to the click is dropped: the handlers work on m_quest's current row, which
        // the predicates already require.
        b.clickHandler = [click = std::move(click)](int) { click(); };
    };
    const QString clearHint = QStringLiteral("Очистить поле");
    add(
        link, QStringLiteral("Посмотреть документ"), QStyle::SP_FileDialogDetailedView,
        [has](int row) { return has(row, "HELPFILE"); }, [this] { spbViewLibClick(); });
    add(link, QStringLiteral("Подключить документ"), QStyle::SP_DirOpenIcon, attachable,
        [this] { spbLoadDocClick(); });
    // Clear combines both tests: the item is in edit at CurLevel and the field is set.
    add(
        link, clearHint, QStyle::SP_DialogDiscardButton,
        [has, attachable](int row) { return attachable(row) && has(row, "HELPFILE"); },
        [this] { spbDelDocClick(); });
    add(
        picture, QStringLiteral("Посмотреть рисунок"), QStyle::SP_FileDialogContentsView,
        [has](int row) { return has(row, "PICTFILE"); }, [this] { spbViewPictClick(); });
    add(picture, QStringLiteral("Подключить рисунок"), QStyle::SP_DirOpenIcon, attachable,
        [this] { spbLoadPictClick(); });
    add(
        picture, clearHint, QStyle::SP_DialogDiscardButton,
        [has, attachable](int row) { return attachable(row) && has(row, "PICTFILE"); },
        [this] { spbDelPictClick(); });
}

bool QuestAttachments::noItemChosen()
{
    // An item being inserted counts as chosen even in an empty set.
    if (m_quest->active() && (!m_quest->isEmpty() || m_quest->isEditing()))
        return false;
    dlg::message(dlg::NoticeCaption, QStringLiteral("Выберите тестовое задание"),
                 dlg::Icon::Information, dlg::Buttons::Ok, m_form);
    return true;
}

void QuestAttachments::spbLoadPictClick()
{
    // Besides a chosen item, the item must be in edit; otherwise the click silently does nothing.
    if (noItemChosen() || !m_quest->isEditing())
        return;
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Open;
    request.filter = QStringLiteral("Графические файлы|*.jpg; *.bmp; *.gif; *.png|Все файлы|*.*");
    request.initialDir = LastPictDir;
    request.title = QStringLiteral("Выбор рисунка");
    request.mustExist = true;
    const QString path = dlg::file(request, m_form);
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // The folder is remembered even if the file is refused below, so the next dialog opens there.
    LastPictDir = info.absolutePath();
    // The picture is shown from a cache file named by its extension, so a file without a
    // plain one could never be shown.
    const QString extension =
        info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    if (!isPictFileExtension(extension)) {
        dlg::message(dlg::NoticeCaption,
                     QStringLiteral("Файл \"") + info.fileName() +
                         QStringLiteral("\" не подключен: у файла рисунка должно быть "
                                        "расширение из 1-5 букв или цифр (.jpg, .png, .gif, "
                                        ".bmp)."),
                     dlg::Icon::Information, dlg::Buttons::Ok, m_form);
        return;
    }
    const std::optional<QByteArray> bytes =
        readChosenFile(path, QStringLiteral("файл рисунка"), m_form);
    // A file that could not be read leaves the item unchanged.
    if (!bytes)
        return;
    m_quest->fieldByName(QStringLiteral("PICTBODY")).setAsBytes(*bytes);
    // Only the extension of the chosen file is kept in PICTFILE, not its name.
    m_quest->fieldByName(QStringLiteral("PICTFILE")).setAsString(extension);
}

void QuestAttachments::spbViewPictClick()
{
    // Viewing needs no edit: any item with a picture can be shown.
    if (!m_quest->active() || m_quest->isEmpty())
        return;
    const QString pictFile = m_quest->fieldByName(QStringLiteral("PICTFILE")).asString();
    if (pictFile.isEmpty())
        return;
    const bank::QuestKey key = bank::keyOf(*m_quest);
    ShowQuestPicture(m_form, key.sysQuestCode, key.sysQuestLevel, pictFile,
                     m_quest->fieldByName(QStringLiteral("PICTBODY")).asBytes());
}

void QuestAttachments::spbDelPictClick()
{
    if (!m_quest->isEditing() ||
        m_quest->fieldByName(QStringLiteral("PICTFILE")).asString().isEmpty())
        return;
    if (!dlg::ask(dlg::WarningCaption,
                  QStringLiteral("Рисунок будет удален из БД.\r\nВосстановить его будет "
                                 "невозможно.\r\nВсе равно удалить?"),
                  dlg::Icon::Question, m_form))
        return;
    // Extension, comment and body are cleared together, and the comment button is disabled because
    // no picture is left.
    for (const char* name : {"PICTFILE", "PICTCOMMENT", "PICTBODY"})
        m_quest->fieldByName(QLatin1String(name)).clear();
    m_spbPictComment->setEnabled(false);
}

void QuestAttachments::spbPictCommentClick()
{
    // Below CurLevel the comment is left untouched.
    if (noItemChosen() || bank::belowCurLevel(*m_quest))
        return;
    // The current comment seeds the dialog; a false result changes nothing, and the entered text
    // comes back in dm->TextInResult.
    if (!TfmTextIn::Execute(m_form, m_quest->fieldByName(QStringLiteral("PICTCOMMENT")).asString()))
        return;
    // Written at once: the post applies and commits the item.
    if (!m_quest->edit())
        return;
    m_quest->fieldByName(QStringLiteral("PICTCOMMENT")).setAsString(dm->TextInResult);
    m_quest->post();
}

void QuestAttachments::spbLoadDocClick()
{
    if (noItemChosen())
        return;
    // Only one chooser is open at a time; an open one is brought forward instead.
    if (fmSelectLibFile) {
        bringForward(fmSelectLibFile);
        return;
    }
    // Without a host, or with an empty library folder, the link cannot be chosen.
    const QString libDir = host() ? host()->paths().LibDir : QString();
    if (libDir.isEmpty()) {
        dlg::message(dlg::NoticeCaption, QStringLiteral("Не задан каталог библиотеки"),
                     dlg::Icon::Information, dlg::Buttons::Ok, m_form);
        return;
    }
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Open;
    request.filter = QStringLiteral("Файлы HTML|*.htm; *.html|Все файлы|*.*");
    request.mustExist = true;
    const QString helpFile = m_quest->fieldByName(QStringLiteral("HELPFILE")).asString();
    const QString docFile = m_temaDoc->active() && !m_temaDoc->isEmpty()
                                ? m_temaDoc->fieldByName(QStringLiteral("DOCFILE")).asString()
                                : QString();
    QString anchor;
    // The dialog starts at the item's own link, else at the topic's document file, and with
    // neither at the library folder.
    const QString start = !helpFile.trimmed().isEmpty() ? helpFile : docFile;
    if (!start.trimmed().isEmpty()) {
        QString file = start.trimmed();
        // Only the item's own link gets a title and has its '#' anchor split off: "a.htm#s2" opens
        // at a.htm and keeps "#s2" to hand on with the chosen file.
        if (!helpFile.trimmed().isEmpty()) {
            request.title = QStringLiteral("Выбор документа");
            const qsizetype hash = file.indexOf(QLatin1Char('#'));
            if (hash >= 0) {
                anchor = file.mid(hash);
                file.truncate(hash);
            }
        }
        const QFileInfo info(libFilePath(libDir, file));
        request.initialDir = info.absolutePath();
        request.fileName = info.fileName();
    } else {
        request.initialDir = libDir;
    }
    const QString chosen = dlg::file(request, m_form);
    // A cancelled dialog or a path that is not a plain file ends here.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    // A file outside libDir is refused.
    if (!libRefForPath(chosen, libDir)) {
        dlg::message(dlg::NoticeCaption, outsideLibraryMessage(libDir), dlg::Icon::Information,
                     dlg::Buttons::Ok, m_form);
        return;
    }
    // The chooser gets the chosen file's absolute path with the old anchor appended.
    TfmSelectLibFile::ShowAt(m_form, m_quest, QFileInfo(chosen).absoluteFilePath() + anchor);
}

void QuestAttachments::spbViewLibClick()
{
    showCurrentItemLibRef(m_form, m_quest, true);
}

void QuestAttachments::spbDelDocClick()
{
    data::Field& helpFile = m_quest->fieldByName(QStringLiteral("HELPFILE"));
    // The link is cleared only while the item is in edit; the item's post writes the change.
    if (m_quest->isEditing() && !helpFile.asString().isEmpty())
        helpFile.clear();
}
