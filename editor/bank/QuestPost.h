#pragma once

#include "QuestNumbering.h"

#include <functional>
#include <memory>
#include <optional>

class DBGrid;
class QWidget;
namespace data {
class DataSet;
class DataSetBase;
} // namespace data
namespace bank {
class QuestNumberLookup;
}

// The write of an item in the item editor. An item whose section, chapter, paragraph or
// number the user changed is numbered as it is posted (QuestNumberLookup: a number taken at its
// address becomes the largest + 1, the first item of an address number 1), after the four
// number fields are found filled. The post is applied and committed, with the answers a type
// change discards, in one unit of work on IBTransaction5; a write the database refuses shows
// its message and brings the item back into edit as it was typed.
class QuestPost
{
public:
    // form: the editor, owner of the messages; dstQuest: its items.
    QuestPost(QWidget* form, data::DataSet* dstQuest);
    ~QuestPost();
    QuestPost(const QuestPost&) = delete;
    QuestPost& operator=(const QuestPost&) = delete;

    // Watches the number columns of the item grid for values the user changes.
    void watchNumberColumns(DBGrid* grid);
    // The item is about to be edited: its stored place and key are kept. A new item has none.
    void editing(const data::DataSetBase& items);
    void inserting();
    // The edit was cancelled: the numbers typed no longer count.
    void cancelled();

    // Before the post: refuses an item whose number fields are not all filled (a message, the
    // post stopped), numbers it when a number was changed, and keeps what was typed.
    void beforePost(data::DataSetBase& items);
    // After the post: writes the item, having run dropAnswers (when given) on its stored key
    // in the same unit of work. False when the database refused it: its message shown, the
    // item in edit again as typed.
    bool write(const std::function<void(const bank::QuestKey&)>& dropAnswers);
    // Whether the last write changed the item counts of a theme or a document: a new item,
    // or one that left its theme or document.
    bool countsChanged() const;

private:
    QWidget* m_form;
    data::DataSet* m_quest;
    std::unique_ptr<bank::QuestNumberLookup> m_numbers;
    // A number column was changed since the edit began.
    bool m_numberEdited = false;
    // The item being edited as it is stored (none while inserting).
    struct Stored
    {
        bank::QuestPlace place;
        bank::QuestKey key;
    };
    std::optional<Stored> m_stored;
    // The post being written.
    struct Posted
    {
        bool insert = false;
        bool numberEdited = false;
    };
    Posted m_posted;
};
