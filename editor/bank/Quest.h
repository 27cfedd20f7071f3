#pragma once

#include "BaseFormUnit.h"
#include "DBNavigator.h"
#include "QuestGoto.h"
#include "QuestNumbering.h"

#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

class DBGrid;
class DBGridColumn;
namespace data {
class DataSet;
class DataSetBase;
class DataSource;
class Field;
class SqlCommand;
} // namespace data
namespace bank {
class QuestNumbers;
}
namespace Ui {
class TfmQuest;
}

// "Редактирование тестовых заданий": the test items of one theme-document pair and their
// answers. The user walks from a theme (ehTemaList) to one of its documents (ehDocList) and
// edits the document's items in ehQuestList; the answers of the current item show in the
// panel of its question type below (choices, sequence steps, statements and associations,
// or the numeric answer).
//
// Themes and documents are read with their item counts on IBTransaction1; the items and the
// answers are cached on IBTransaction5 and every post, cancel or delete is applied and
// committed (or rolled back) at once. A write the database refuses shows its message; the
// item stays in edit as typed, nothing is written and its answers are untouched.
//
// Numbers: an item whose section, chapter, paragraph or number the user changed is numbered
// as it is posted (QuestNumbering.h); answers are numbered as they are added and a changed
// sequence number is checked the same way (AnswerRules.h). Posting an item whose type was
// changed deletes its answers together with the item's write.
//
// The item's library link and picture are attached, shown and cleared from the cell buttons
// of their columns (the link through the section chooser TfmSelectLibFile, the picture from a
// file whose extension the picture cache can use). The search panel finds items of the whole
// bank by code or text and moves the three lists to them. The notepad on the right loads a
// text file of items and imports it into the current theme and document (ImportParser.h,
// ImportWriter.h), all or nothing.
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

    // Creates fmQuest with owner when there is none and shows it modally.
    static int Execute(QWidget* owner);
    // The same, positioned at the current theme and document of the unit's globals.
    static int ExecuteAt(QWidget* owner);

    // Shows the answer panel of the current type.
    void SetAnsType();
    // Deletes the answers of the current item when its type was changed (see dstQuest's
    // post); clears the type-changed flag.
    void DelAnsType();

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

    DBGrid* grid(const char* name) const;
    DBNavigator* navNumber() const;

    // The comment to the current item's picture, written or changed in "Ввод текста" and
    // stored with the item at once; "Выход" there changes nothing. Items below CurLevel are
    // left as they are.
    void spbPictCommentClick();

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* event) override;

private:
    // The item's address and number as they stand in the record.
    bank::QuestPlace placeOf(const data::DataSetBase& ds) const;
    bank::QuestKey keyOf(const data::DataSetBase& ds) const;
    bool belowCurLevel() const;

    void FormActivate();
    void FormClose();

    // The item grid and its dataset.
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
    void questTypeChosen(QVariant& value, bool& handled);
    // Brings back a post the database refused: the record in edit (or insert) again with the
    // values typed.
    void restoreRefusedPost();
    // Re-reads the item counts of the current theme and document.
    void refreshCounts();
    void lockAnswers(bool locked);

    // The item's picture and library link (cell buttons of their columns).
    void setupAttachmentButtons(DBGridColumn& link, DBGridColumn& picture);
    // Tells the user to choose an item first when there is none.
    bool noItemChosen();
    void spbLoadPictClick();
    void spbViewPictClick();
    void spbDelPictClick();
    void spbLoadDocClick();
    void spbViewLibClick();
    void spbDelDocClick();

    // The notepad of item text and its import.
    void setupNotepad();
    void mTextChange();
    void bLoadClick();
    void bSaveClick();
    void bClearTextClick();
    void bAutoInputClick();
    // Selects a line of the notepad (from 1) and gives it the focus.
    void selectTextLine(int line);
    void reloadAfterImport(const bank::TemaDocPair& pair,
                           const std::optional<bank::QuestKey>& last);

    // The answer grids and datasets.
    void setupAnswers();
    data::DataSet* answerDataSet(const char* name, const QString& condition);
    void dstAnswerAfterInsert(data::DataSetBase& DataSet);
    void dstAnswerBeforePost(data::DataSetBase& DataSet);
    void dstAnswerAfterPost(data::DataSetBase& DataSet);
    void dstAnswerAfterCancel(data::DataSetBase& DataSet);
    void dstAnswerBeforeDelete(data::DataSetBase& DataSet);
    void dstAnswerAfterDelete(data::DataSetBase& DataSet);
    void dsAnswerDataChange(data::DataSetBase* DataSet);
    void answerGridEntered(DBGrid* entered);
    void navNumberBeforeAction(DBNavigator::Button button, bool& handled);
    void navNumberClick(DBNavigator::Button button);
    // The stored answer numbers of the current item.
    QList<int> storedAnsCodes();
    // The stored answers of the current item as (AnsCode, Correct), by AnsCode.
    QList<std::pair<int, int>> storedAnswers();
    void reopenAnswers();
    QList<DBGrid*> answerGrids() const;

    std::unique_ptr<Ui::TfmQuest> ui;
    std::unique_ptr<bank::QuestNumbers> m_numbers;
    data::SqlCommand* m_deleteAnswers = nullptr;

    bool m_numberEdited = false;
    bool m_ansNumberEdited = false;
    int m_typeAtEditStart = 0;
    int m_currentType = 0;
    int m_previousType = 0;
    bool m_typeChanged = false;
    // The stored place and key of the item being edited (none while inserting).
    std::optional<bank::QuestPlace> m_storedPlace;
    bank::QuestKey m_storedKey;
    // The stored number of the answer being edited (none while inserting).
    std::optional<int> m_storedAnsCode;
    // The values of a post being written, to bring them back when the write is refused.
    QVariantList m_postedValues;
    bool m_postedInsert = false;
    bool m_postedNumberEdited = false;
    // Delete pattern.
    bool m_deleteConfirmed = false;
    int m_deleteRow = 0;
    bank::QuestKey m_deleteKey;
    bool m_answerDeleteConfirmed = false;
};

extern QPointer<TfmQuest> fmQuest;
