#include "QuestNotepad.h"

#include "ChosenFile.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ErrorBox.h"
#include "ImportFile.h"
#include "ImportParser.h"
#include "ImportWriter.h"
#include "dmMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>

namespace {

// The notepad takes a loaded text in parts of about this many characters, ending with a
// line, and the progress moves after each.
constexpr qsizetype FillPart = 256 * 1024;

// Shares of the progress bar, by the time each stage takes on a text of many lines: a byte
// of a loaded file is checked and decoded in about two thirds of the time its character
// takes to go into the notepad; a line of the notepad is read for the import in about a
// quarter of the time its rows take to be written.
constexpr qint64 FileCheckShare = 2;
constexpr qint64 FillShare = 3;
constexpr qint64 ParseShare = 1;
constexpr qint64 WriteShare = 4;

const QString CancelledMessage =
    QStringLiteral("Ввод тестовых заданий отменён: в БД ничего не внесено.");

} // namespace

QuestNotepad::QuestNotepad(QWidget* form, const Pane& pane, Editor editor)
    : QObject(form), m_form(form), m_pane(pane), m_editor(std::move(editor))
{
    QStyle* style = form->style();
    m_pane.bLoad->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    m_pane.bSave->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    m_pane.bAutoInput->setIcon(style->standardIcon(QStyle::SP_ArrowLeft));
    m_pane.bClearText->setIcon(style->standardIcon(QStyle::SP_DialogDiscardButton));
    connect(m_pane.bLoad, &QToolButton::clicked, this, &QuestNotepad::bLoadClick);
    connect(m_pane.bSave, &QToolButton::clicked, this, &QuestNotepad::bSaveClick);
    connect(m_pane.bAutoInput, &QToolButton::clicked, this, &QuestNotepad::bAutoInputClick);
    connect(m_pane.bClearText, &QToolButton::clicked, this, &QuestNotepad::bClearTextClick);
    connect(m_pane.mText, &QPlainTextEdit::textChanged, this, &QuestNotepad::mTextChange);
    mTextChange();
}

void QuestNotepad::mTextChange()
{
    const bool filled = !m_pane.mText->document()->isEmpty();
    for (QToolButton* b : {m_pane.bSave, m_pane.bAutoInput, m_pane.bClearText})
        b->setEnabled(filled);
}

void QuestNotepad::bClearTextClick()
{
    m_pane.mText->clear();
}

void QuestNotepad::bLoadClick()
{
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Open;
    request.filter = QStringLiteral("Текстовые файлы|*.txt|CSV-файлы|*.csv|Все файлы|*.*");
    request.title = QStringLiteral("Выбор файла");
    request.mustExist = true;
    const QString path = dlg::file(request, m_form);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const std::optional<QByteArray> bytes = readChosenFile(path, QStringLiteral("файл"), m_form);
    if (!bytes)
        return;

    const qint64 size = bytes->size();
    std::optional<dlg::Progress> progress;
    progress.emplace(dlg::ProgressRequest{QStringLiteral("Загрузка файла"),
                                          QStringLiteral("Загрузка файла в блокнот:\r\n") +
                                              QDir::toNativeSeparators(path),
                                          size * (FileCheckShare + FillShare)},
                     m_form);
    const bank::ImportFileText file = bank::decodeImportFile(
        *bytes, [&](qsizetype read) { return progress->step(read * FileCheckShare); });
    if (file.cancelled)
        return;
    if (file.error) {
        progress.reset();
        dlg::message(dlg::ErrorCaption,
                     QStringLiteral("Не удалось загрузить файл\r\n") +
                         QDir::toNativeSeparators(path) + QStringLiteral("\r\n") +
                         file.error->message,
                     dlg::Icon::Error, dlg::Buttons::Ok, m_form);
        return;
    }
    const qsizetype length = qMax<qsizetype>(file.text.size(), 1);
    fillMemo(file.text, [&](qsizetype filled) {
        return progress->step(size * FileCheckShare + filled * size * FillShare / length);
    });
}

bool QuestNotepad::fillMemo(const QString& text, const std::function<bool(qsizetype)>& progress)
{
    // The text goes into a document of its own that takes the memo's place at once. The
    // memo's document is kept aside (the memo would free it with its place) until the new
    // one is whole, so that a cancelled load leaves the memo as it was.
    QPlainTextEdit* memo = m_pane.mText;
    QTextDocument* previous = memo->document();
    auto* document = new QTextDocument(memo);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setDefaultFont(previous->defaultFont());
    document->setUndoRedoEnabled(false);
    previous->setParent(this);
    memo->setDocument(document);

    QTextCursor cursor(document);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at + FillPart;
        if (end < text.size()) {
            const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), end);
            end = lineEnd < 0 ? text.size() : lineEnd + 1;
        } else {
            end = text.size();
        }
        cursor.insertText(text.mid(at, end - at));
        at = end;
        if (!progress(at)) {
            memo->setDocument(previous);
            previous->setParent(memo);
            delete document;
            return false;
        }
    }
    document->setUndoRedoEnabled(true);
    document->setModified(false); // as loaded
    delete previous;
    return true;
}

void QuestNotepad::bSaveClick()
{
    dlg::FileRequest request;
    request.mode = dlg::FileRequest::Save;
    request.filter = QStringLiteral("Текстовые файлы|*.txt|Все файлы|*.*");
    request.confirmOverwrite = true;
    const QString path = dlg::file(request, m_form);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    const QByteArray bytes =
        bank::importLines(m_pane.mText->toPlainText()).join(QStringLiteral("\r\n")).toUtf8() +
        "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        dlg::message(dlg::ErrorCaption,
                     QStringLiteral("Не удалось сохранить файл\r\n") +
                         QDir::toNativeSeparators(path) + QStringLiteral("\r\n") +
                         file.errorString(),
                     dlg::Icon::Error, dlg::Buttons::Ok, m_form);
        return;
    }
    m_pane.mText->document()->setModified(false);
}

bool QuestNotepad::mayClose()
{
    const QTextDocument* text = m_pane.mText->document();
    if (text->isEmpty() || !text->isModified())
        return true;
    return dlg::ask(dlg::WarningCaption, QStringLiteral("Текст в блокноте не сохранён. Закрыть?"),
                    dlg::Icon::Question, m_form);
}

void QuestNotepad::selectTextLine(int line)
{
    const QTextBlock block = m_pane.mText->document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    // Selected from its end back to its start, so that the view shows where the line begins.
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    m_pane.mText->setTextCursor(cursor);
    m_pane.mText->setFocus();
}

void QuestNotepad::attention(const QString& text)
{
    dlg::message(dlg::NoticeCaption, text, dlg::Icon::Information, dlg::Buttons::Ok, m_form);
}

void QuestNotepad::bAutoInputClick()
{
    if (!dlg::ask(dlg::WarningCaption,
                  QStringLiteral("Внести тестовые задания из файла в БД?\r\nВы уверены?"),
                  dlg::Icon::Question, m_form, dlg::DefaultButton::Positive))
        return;
    if (m_pane.mText->document()->isEmpty()) {
        attention(QStringLiteral("Загрузите текстовый файл"));
        return;
    }
    // An edit left open would be lost with the import's transaction.
    if (m_editor.editing()) {
        attention(QStringLiteral("Сохраните или отмените изменения задания и его ответов, "
                                 "затем повторите ввод из файла."));
        return;
    }
    const data::DataSet* temaDoc = m_editor.dstTemaDoc;
    if (!temaDoc->active() || temaDoc->isEmpty()) {
        attention(QStringLiteral("У текущей темы нет документа: задания вносятся в документ, "
                                 "выбранный в списке документов темы."));
        return;
    }

    const auto value = [temaDoc](const char* name) {
        return temaDoc->fieldByName(QLatin1String(name)).asInteger();
    };
    const bank::TemaDocPair target{value("TEMACODE"), value("TEMALEVEL"), value("DOCCODE"),
                                   value("DOCLEVEL")};

    // The text is read whole before anything is written, then written in one transaction,
    // under one progress window.
    const qint64 lines = m_pane.mText->document()->blockCount();
    std::optional<dlg::Progress> progress;
    progress.emplace(dlg::ProgressRequest{QStringLiteral("Ввод тестовых заданий"),
                                          QStringLiteral("Внесение тестовых заданий в БД"),
                                          lines * (ParseShare + WriteShare)},
                     m_form);
    const bank::ImportParse parsed = bank::parseImportText(
        m_pane.mText->toPlainText(), [&](int line) { return progress->step(line * ParseShare); });
    if (parsed.cancelled) {
        progress.reset();
        attention(CancelledMessage);
        return;
    }
    if (parsed.error) {
        progress.reset();
        dlg::message(bank::ImportErrorCaption, parsed.error->message, dlg::Icon::Error,
                     dlg::Buttons::Ok, m_form);
        selectTextLine(parsed.error->line);
        return;
    }
    const bank::ImportOutcome outcome = bank::writeImport(
        dm->IBTransaction5, target, CurLevel, parsed.items, [&](qsizetype written) {
            return progress->step(lines * ParseShare +
                                  parsed.items.at(written - 1).line * WriteShare);
        });
    progress.reset();
    // Closed while the work ran (the program is ending): nothing is left to show.
    if (!m_form->isVisible())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_editor.reload(target, outcome.last);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& error) {
        // Lists that cannot be read again (the connection lost) say so, but after a failed
        // import, whose own message says why.
        QApplication::restoreOverrideCursor();
        if (!outcome.error)
            dlg::showError(error, m_form, QStringLiteral("Списки заданий не обновлены."));
    }
    if (outcome.cancelled) {
        attention(CancelledMessage);
        return;
    }
    if (outcome.error) {
        dlg::message(bank::ImportErrorCaption, outcome.error->message, dlg::Icon::Error,
                     dlg::Buttons::Ok, m_form);
        selectTextLine(outcome.error->line);
        return;
    }
    m_pane.mText->document()->setModified(false); // the text is in the bank now
    dlg::message(QString(), bank::importDoneMessage(outcome.stored), dlg::Icon::Information,
                 dlg::Buttons::Ok, m_form);
}
