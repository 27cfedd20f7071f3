#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace data {
class DataSet;
}
namespace fb {
class Database;
class Transaction;
} // namespace fb

namespace bank {

// One item a search found: its key and the theme and document it is filed under.
struct FoundQuest
{
    int sysQuestCode = 0;
    int sysQuestLevel = 0;
    int temaCode = 0;
    int temaLevel = 0;
    int docCode = 0;
    int docLevel = 0;
};

// The two statements of a search over items. Both select FoundColumns (FoundSelect does)
// and may take further parameters from params:
// - byNumber finds the items of one code, bound to :SysQuestCode, one row per level
//   (order by SysQuestLevel);
// - byText finds the items whose text holds :FindText (CONTAINING: any letter case), by code.
// A form that searches only part of the bank adds its own condition to both.
struct SearchStatements
{
    QString byNumber;
    QString byText;
    QVariantMap params;
};

// The width of Quest.QuestText: the longest text a search can find.
constexpr int FindTextLength = 4000;

// "Select SysQuestCode, SysQuestLevel, QuestText, TemaCode, TemaLevel, DocCode, DocLevel
// from Quest q"
extern const QString FoundSelect;
// The whole question bank.
SearchStatements wholeBankSearch();
// The items of one programme (inside), or the items outside it; the programme's key goes in
// as parameters.
SearchStatements programmeSearch(int progCode, int progLevel, bool inside);

// The text reads as an item code (a whole number, blanks around it allowed).
bool readsAsCode(const QString& text, int* code = nullptr);
// "Запись с кодом: 15 не найдена" or "Запись с текстом:\r\n"…"\r\nне найдена".
QString notFoundMessage(const QString& text);
// "2 из 5"
QString foundCounter(int row, int count);
// A found item whose document is no longer linked to its theme, so that no list of themes
// and documents leads to it.
QString unlinkedMessage(const FoundQuest& found);
// A found item the lists of the form's current mode do not show ("Запись с кодом: 15 уровня 1
// недоступна в текущем режиме").
QString unavailableMessage(const FoundQuest& found);

// A search over items and the walk through its result: run() fills the result, next() and
// prior() move through it. The rows are read in the transaction given, which the search
// starts when it is inactive and never ends.
class QuestSearch : public QObject
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Found,
        NotFound
    };

    QuestSearch(fb::Database* database, fb::Transaction* transaction, QObject* parent = nullptr);

    // Searches for an item code or a text with the statements given; the previous result
    // is dropped first. A text longer than FindTextLength is in no item. When the database
    // refuses the search its error is thrown, and there is no result.
    Outcome run(const QString& text, const SearchStatements& statements);

    bool active() const;
    int count() const;
    int row() const; // from 1; 0 without a result
    FoundQuest current() const;
    bool next();  // false on the last row
    bool prior(); // false on the first row
    bool atFirst() const { return row() <= 1; }
    bool atLast() const { return row() >= count(); }
    // "row из count"; empty without a result.
    QString counter() const;
    void clear();

    data::DataSet* dataSet() const { return m_find; }

private:
    data::DataSet* m_find;
};

// Moves three lists to a found item: the themes to its theme, their documents to its
// document and the items to the item. When any of them does not hold it (the item's document
// is no longer linked to its theme, or a list shows only part of the bank), the lists go
// back to the rows they stood on and the answer is false.
bool locateFound(data::DataSet* tema, data::DataSet* temaDoc, data::DataSet* quest,
                 const FoundQuest& found);

} // namespace bank
