#pragma once

#include "QuestSearch.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// The search panel of the forms that browse items by theme and document (pnlFind):
// "Поиск" asks for a code or a text (TfmFind) and searches, "<" and ">" walk through what it
// found, "x" forgets it; the label shows "n из m". Every move puts the form's lists on the
// found item through the form's locate().
//
// The form sets the panel up once: where the rows are read, the statements of a search
// (asked for at each search, so that they follow the form's mode) and how to locate an item.
// An item the form's lists do not hold is reported with unreachableMessage() and the lists
// stay where they were.
class FindPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FindPanel(QWidget* parent = nullptr);

    using Statements = std::function<bank::SearchStatements()>;
    using Locate = std::function<bool(const bank::FoundQuest&)>;
    using Message = std::function<QString(const bank::FoundQuest&)>;

    void setup(fb::Database* database, fb::Transaction* transaction, Statements statements,
               Locate locate);
    // The text shown when the lists do not hold a found item; null: none is shown.
    void setUnreachableMessage(Message message) { m_unreachable = std::move(message); }

    bank::QuestSearch* search() const { return m_search; }

    void bFindClick();
    void bNextClick();
    void bPrevClick();
    void bClearClick();

signals:
    // The form's lists were moved to a found item (or tried to).
    void located();

private:
    void locateCurrent();

    QPushButton* bPrev;
    QPushButton* bFind;
    QPushButton* bNext;
    QPushButton* bClear;
    QLabel* lbFoundCnt;
    bank::QuestSearch* m_search = nullptr;
    Statements m_statements;
    Locate m_locate;
    Message m_unreachable;
};
