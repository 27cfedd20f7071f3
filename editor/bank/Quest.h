#pragma once

#include "BaseFormUnit.h"
#include "QuestGoto.h"
#include "QuestNumbering.h"
#include "QuestTypes.h"

#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>

namespace bank {
class ItemCounts;
}
class QuestAnswers;
class QuestAttachments;
class QuestNotepad;
class QuestPost;
namespace data {
class DataSet;
class DataSetBase;
class DataSource;
} // namespace data
namespace Ui {
class TfmQuest;
}

// "Редактирование тестовых заданий": the test items of one theme-document pair and their
// answers. The user walks from a theme (ehTemaList) to one of its documents (ehDocList) and
// edits the document's items in ehQuestList; the answers of the current item show in the
// page of its question type below (QuestAnswers).
//
// Themes and documents are read with their item counts on IBTransaction1; the items and the
// answers are cached on IBTransaction5 and every post, cancel or delete is applied and
// committed (or rolled back) at once. A write the database refuses shows its message; the
// item stays in edit as typed, nothing is written and its answers are untouched.
//
// The form owns the units of its parts: its lists and their statements (QuestLists), the
// write of an item, numbered as it is posted (QuestPost), the types it keeps of its items
// (QuestTypes: posting an item whose type was changed deletes its answers together with the
// item's write), the answer pages (QuestAnswers), the item's picture and library link from
// the cell buttons of their columns (QuestAttachments), and the notepad on the right that
// imports a text file of items into the current theme and document (QuestNotepad). The
// search panel finds items of the whole bank by code or text and moves the three lists to
// them.
//
// Opening: Execute(owner) starts at the first theme and its first document; ExecuteAt(owner)
// starts at CurTemaCode/CurTemaLevel and CurDocCode/CurDocLevel (what the theme and document
// lists keep there), by setting GotoCurTema and GotoCurDoc.
class TfmQuest : public TBaseForm
{
    Q_OBJECT

public:
    explicit TfmQuest(QWidget* owner = nullptr);
    ~TfmQuest() override;

    // Shows fmQuest modally, made with owner when there is none.
    static int Execute(QWidget* owner);
    // The same, positioned at the current theme and document of the unit's globals.
    static int ExecuteAt(QWidget* owner);

    // Shows the answer page of the current type.
    void SetAnsType();

    data::DataSet* dstTema = nullptr;
    data::DataSource* dsTema = nullptr;
    data::DataSet* dstTemaDoc = nullptr;
    data::DataSource* dsTemaDoc = nullptr;
    data::DataSet* dstQuest = nullptr;
    data::DataSource* dsQuest = nullptr;
    data::DataSet* dstAnswer = nullptr;
    data::DataSource* dsAnswer = nullptr;
    data::DataSet* dstAnsStatement = nullptr;
    data::DataSource* dsAnsStatement = nullptr;
    data::DataSet* dstAnsAssociative = nullptr;
    data::DataSource* dsAnsAssociative = nullptr;

    // The comment to the current item's picture (QuestAttachments).
    void spbPictCommentClick();

protected:
    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;
    // The notepad's text, changed since it was loaded, saved or imported, goes with the form
    // only when the user says so.
    bool FormCloseQuery() override;

private:
    void FormActivate() override;
    void FormClose();

    void setupQuestGrid();
    void dstQuestBeforeScroll(data::DataSetBase& DataSet);
    void dstQuestAfterScroll(data::DataSetBase& DataSet);
    void dstQuestAfterInsert(data::DataSetBase& DataSet);
    void dstQuestBeforeEdit(data::DataSetBase& DataSet);
    void dstQuestBeforeInsert(data::DataSetBase& DataSet);
    void dstQuestBeforePost(data::DataSetBase& DataSet);
    void dstQuestAfterPost(data::DataSetBase& DataSet);
    void dstQuestAfterCancel(data::DataSetBase& DataSet);
    void dstQuestBeforeDelete(data::DataSetBase& DataSet);
    void dstQuestAfterDelete(data::DataSetBase& DataSet);
    void dsQuestDataChange();
    // The type chosen in its column.
    void ehQuestListColumns6UpdateData(QVariant& value, bool& handled);
    // Re-reads the item counts of the current theme and document.
    void refreshCounts();
    // The lists after an import: the counts re-read, the same theme and document, and the
    // last item stored current (the first one when none was).
    void reloadAfterImport(const bank::TemaDocPair& pair,
                           const std::optional<bank::QuestKey>& last);

    std::unique_ptr<Ui::TfmQuest> ui;
    std::shared_ptr<bank::ItemCounts> m_counts; // shared with the lists that show them
    std::unique_ptr<QuestPost> m_post;
    QuestAnswers* m_answers = nullptr;
    QuestAttachments* m_attachments = nullptr;
    QuestNotepad* m_notepad = nullptr;
    QuestTypes m_types;
    // The item a delete asked about: its row, its key and the answer.
    struct Deleted
    {
        int row = 0;
        bank::QuestKey key;
        bool confirmed = false;
    };
    Deleted m_deleted;
};

extern QPointer<TfmQuest> fmQuest;
