#pragma once

#include "QuestNumbering.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>
#include <utility>

class DBEdit;
class DBGrid;
class DBNavigator;
class NumericAnswer;
namespace data {
class DataSet;
class DataSetBase;
class DataSource;
class SqlCommand;
} // namespace data

// The answer pages of the item editor: the answers of its current item, in the page of the
// item's question type (choices ehAnswerList, sequence steps ehAnsSequence, statements
// ehAnsStatement beside associations ehAnsAssociative, the numeric answer in pnlNumber:
// NumericAnswer). Three cached datasets, details of the items, hold them:
// dstAnswer every answer, dstAnsStatement and dstAnsAssociative one side of a matching item
// each; they write on IBTransaction5, and every post, cancel or delete is applied and
// committed, or rolled back, at once.
//
// A new answer takes the next number (AnswerRules.h) and, in a matching item, the side of the
// grid it is added in; a sequence number the user changed is checked as it is posted. After
// an answer of a choice item is posted, answers that are all right or all wrong are warned
// of. Entering one matching grid settles a row of the other left in edit: one nobody typed
// into is dropped, a typed one stored, or refused with its reason and the keyboard back on it.
//
// The editor says what the pages may do: locked while the item itself is edited (read-only,
// grey), nothing but reading for an item below CurLevel.
class QuestAnswers : public QObject
{
    Q_OBJECT

public:
    // The widgets of the pages, from the editor's form.
    struct Pages
    {
        DBGrid* ehAnswerList;
        DBGrid* ehAnsSequence;
        DBGrid* ehAnsStatement;
        DBGrid* ehAnsAssociative;
        QWidget* pnlNumber;
        DBNavigator* navNumber;
        DBEdit* edAnsNumber;
        DBEdit* edPrec;
    };

    // form: the editor, which owns the pages and their datasets; dstQuest and dsQuest: its
    // items; currentType: the type of its current item.
    QuestAnswers(QWidget* form, const Pages& pages, data::DataSet* dstQuest,
                 data::DataSource* dsQuest, std::function<int()> currentType);

    data::DataSet* dstAnswer = nullptr;
    data::DataSource* dsAnswer = nullptr;
    data::DataSet* dstAnsStatement = nullptr;
    data::DataSource* dsAnsStatement = nullptr;
    data::DataSet* dstAnsAssociative = nullptr;
    data::DataSource* dsAnsAssociative = nullptr;

    void open();
    void close();
    void reopen();
    // Whether an answer is being edited or inserted.
    bool editing() const;
    // Drops an answer left in edit: nothing of it is written.
    void cancelEdits();
    // After every data change of the items: what the grids allow (nothing on a locked item),
    // and typing off while the item is not being edited.
    void followItem(bool locked, bool itemEditing);
    // After every move between items: the numeric answer is changed only at CurLevel.
    void followLevel();
    // While the item is edited or inserted the answers are read-only and grey.
    void lock(bool locked);
    // The answers show in the order of the dataset, whatever sort marks were kept.
    void clearSortMarks();
    // Deletes every answer of the item, in IBTransaction5; neither committed nor rolled back.
    void deleteAll(const bank::QuestKey& item);

private:
    void setupGrids();
    data::DataSet* answerDataSet(const char* name, const QString& select);
    void dstAnswerAfterInsert(data::DataSetBase& DataSet);
    void dstAnswerBeforePost(data::DataSetBase& DataSet);
    void dstAnswerAfterPost(data::DataSetBase& DataSet);
    void dstAnswerAfterCancel(data::DataSetBase& DataSet);
    void dstAnswerBeforeDelete(data::DataSetBase& DataSet);
    void dstAnswerAfterDelete(data::DataSetBase& DataSet);
    void dsAnswerDataChange(data::DataSetBase* DataSet);
    void answerGridEntered(DBGrid* entered);
    // The stored answers of the current item as (AnsCode, Correct), by AnsCode.
    QList<std::pair<int, int>> storedAnswers();
    QList<int> storedAnsCodes();
    QList<DBGrid*> grids() const;

    QWidget* m_form;
    Pages m_pages;
    data::DataSet* m_quest;
    std::function<int()> m_currentType;
    NumericAnswer* m_number = nullptr;
    data::SqlCommand* m_deleteAll = nullptr;

    bool m_ansNumberEdited = false;
    // The stored number of the answer being edited (none while inserting).
    std::optional<int> m_storedAnsCode;
    bool m_deleteConfirmed = false;
    // A matching side's row is being settled as the other side is entered.
    bool m_settlingSide = false;
};
