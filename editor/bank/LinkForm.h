#pragma once

#include "BaseFormUnit.h"
#include "QuestNumbering.h"

#include <QVariantList>

class DBGrid;
class QPushButton;
namespace data {
class DataSet;
class DataSource;
} // namespace data

// The base of the two forms that keep the links between themes and documents: the entries
// (documents of a theme, or themes of a document) linked now in an upper list and the others
// in a lower one, each a read-only grid. "Добавить …" links the current lower entry and
// "Убрать …" removes the current upper one, each after its questions, committed at once
// (links::addLink, links::removeLink); then both lists are read again, the upper one put on
// the entry added, the lower one on the entry removed. A failed change shows the database's
// message once and leaves the lists as they were (showChange()).
//
// A form makes its two datasets and calls setLists() in its constructor before
// finishCreate(); it says which link an entry makes (linkOf()), which rows are grey and
// which buttons may act (updateButtons(), run after every change of either list).
class TLinkForm : public TBaseForm
{
    Q_OBJECT

protected:
    // entry: "документ" or "тему", as the questions name it; nameField and keyFields ("A;B")
    // of the entries of both lists.
    TLinkForm(QWidget* owner, const QString& entry, const QString& nameField,
              const QString& keyFields);

    struct List
    {
        data::DataSet* dataSet;
        DBGrid* grid;
        QPushButton* button; // bReduce of the upper list, bAdd of the lower one
    };
    // The grids show their datasets read-only with footer, navigator and search panel, rows
    // painted grey where rowGrey() says so; bExit closes the form.
    void setLists(const List& upper, const List& lower, QPushButton* bExit);

    // The link the entry with these key values makes.
    virtual bank::TemaDocPair linkOf(const QVariantList& entry) const = 0;
    // A row (0-based) of a list that the installation may not change.
    virtual bool rowGrey(const data::DataSet* list, int row) const = 0;
    virtual void updateButtons() = 0;

    // Key values of the current entry of a list; empty when the list is empty or closed.
    QVariantList currentEntry(const data::DataSet* list) const;
    // After a change (done: committed) the lists show what is committed, each put on the
    // entry given (when it is still there): read again after a change done; after one that
    // failed, as they were, but for a list the failure closed (one on the change's
    // transaction). A list that cannot be read says so, unless the failed change's message
    // has said why already.
    void showChange(bool done, const QVariantList& upperEntry, const QVariantList& lowerEntry);
    // "Заданий" of an upper entry: the item editor shown modally on CurTemaCode/CurTemaLevel
    // and CurDocCode/CurDocLevel (the form has put the entry's half of the pair there); the
    // upper list re-reads its counts afterwards.
    void showQuests(const QVariantList& entry);

    void FormCreate() override;
    QList<DBGrid*> sortedGrids() const override;

private:
    void FormClose();
    void bAddClick();
    void bReduceClick();

    QString m_entry;
    QString m_nameField;
    QString m_keyFields;
    List m_upper{};
    List m_lower{};
};
