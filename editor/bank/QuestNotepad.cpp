#include "QuestNotepad.h"

#include "ChosenFile.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "ImportFile.h"
#include "ImportParser.h"
#include "ImportWriter.h"
#include "dmMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>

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
    // One memo line per line of the file, whatever its line breaks.
    m_pane.mText->setPlainText(
        bank::importLines(bank::decodeImportFile(*bytes)).join(QLatin1Char('\n')));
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
    }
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
    dlg::message(QStringLiteral("Внимание"), text, dlg::Icon::Information, dlg::Buttons::Ok,
                 m_form);
}

void QuestNotepad::bAutoInputClick()
{
    if (!dlg::ask(QStringLiteral("Внимание!"),
                  QStringLiteral("Внести тестовые задания из файла в БД?\r\nВы уверены?"),
                  dlg::Icon::Question, m_form, dlg::DefaultButton::Positive))
        return;
    if (m_pane.mText->document()->blockCount() < 2) {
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

    const bank::ImportParse parsed = bank::parseImportText(m_pane.mText->toPlainText());
    if (parsed.error) {
        dlg::message(bank::ImportErrorCaption, parsed.error->message, dlg::Icon::Error,
                     dlg::Buttons::Ok, m_form);
        selectTextLine(parsed.error->line);
        return;
    }

    const auto value = [temaDoc](const char* name) {
        return temaDoc->fieldByName(QLatin1String(name)).asInteger();
    };
    const bank::TemaDocPair target{value("TEMACODE"), value("TEMALEVEL"), value("DOCCODE"),
                                   value("DOCLEVEL")};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bank::ImportOutcome outcome =
        bank::writeImport(dm->IBTransaction5, target, CurLevel, parsed.items);
    QApplication::restoreOverrideCursor();
    m_editor.reload(target, outcome.last);
    if (outcome.error) {
        dlg::message(bank::ImportErrorCaption, outcome.error->message, dlg::Icon::Error,
                     dlg::Buttons::Ok, m_form);
        selectTextLine(outcome.error->line);
        return;
    }
    dlg::message(QString(), bank::importDoneMessage(outcome.stored), dlg::Icon::Information,
                 dlg::Buttons::Ok, m_form);
}
