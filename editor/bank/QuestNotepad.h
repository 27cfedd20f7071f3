#pragma once

#include "QuestNumbering.h"

#include <QObject>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QToolButton;
class QWidget;
namespace data {
class DataSet;
}

// The notepad of the item editor (pnlText): a text file of items is loaded into the memo
// mText, looked at and corrected there, saved again, and imported into the editor's current
// theme and document (ImportParser.h, ImportWriter.h), all of it or nothing. A line the import
// stops at is selected in the memo. Saving, importing and clearing act only on a memo that
// holds text. Loading and importing a long text show their progress and can be cancelled: a
// cancelled load leaves the memo as it was, a cancelled import stores nothing. The text lives
// only in the memo: the editor closing with a text changed since it was loaded, saved or
// imported asks first (mayClose()).
class QuestNotepad : public QObject
{
    Q_OBJECT

public:
    // The memo and its buttons, from the editor's form.
    struct Pane
    {
        QPlainTextEdit* mText;
        QToolButton* bLoad;
        QToolButton* bSave;
        QToolButton* bAutoInput;
        QToolButton* bClearText;
    };
    // What the import asks of the editor: whether an item or an answer is left in edit (it
    // would be lost with the import's transaction), the documents of the current theme (the
    // items go to the current one), and its lists read again after the import, the last item
    // stored current.
    struct Editor
    {
        std::function<bool()> editing;
        data::DataSet* dstTemaDoc;
        std::function<void(const bank::TemaDocPair&, const std::optional<bank::QuestKey>&)> reload;
    };

    QuestNotepad(QWidget* form, const Pane& pane, Editor editor);

    void mTextChange();
    void bLoadClick();
    void bSaveClick();
    void bClearTextClick();
    void bAutoInputClick();

    // Whether the editor may close now: true for an empty text and for one unchanged since it
    // was loaded, saved or imported; for any other the user is asked ("Нет" by default).
    bool mayClose();

private:
    // Puts a text (line breaks LF) into the memo in parts, telling progress after each how
    // many characters are in; false when progress answered false, the memo then as it was.
    bool fillMemo(const QString& text, const std::function<bool(qsizetype)>& progress);
    // Selects a line of the memo (from 1) and gives the memo the focus.
    void selectTextLine(int line);
    void attention(const QString& text);

    QWidget* m_form;
    Pane m_pane;
    Editor m_editor;
};
