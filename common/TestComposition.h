#pragma once

#include <QList>
#include <QString>

// One document of a theme in the plan of a test.
struct TDoc
{
    int DocLevel = 0;
    int DocCode = 0;
    int QuestCnt = 0; // questions of this theme and document in the programme
    int SelQuest = 0; // questions to draw; every member of a group carries the group's count
    int Group = 0;    // 0 = not grouped, otherwise the group's number within the theme
    QString DocName;
};

// One theme of the plan.
struct TTema
{
    int TemaLevel = 0;
    int TemaCode = 0;
    int QuestCnt = 0; // sum of the documents' QuestCnt
    int SelQuest = 0; // ungrouped documents' SelQuest plus one SelQuest per group
    QString TemaName;
    QList<TDoc> Docs;
};

// One row of the documents grid of a theme: an ungrouped document or a whole group.
struct TPlanRow
{
    int Num = 0;      // running number from 1
    QString Name;     // the document's name, or the lines of a group's members
    int Group = 0;    // 0 for a single document
    int SelQuest = 0; // questions to draw
    int QuestCnt = 0; // questions available; a group's is the sum over its members
    int Level = 0;    // document key; 0 on a group row
    int Code = 0;
    int First = 0; // the documents the row stands for: Docs[First .. First + Count - 1]
    int Count = 0;

    bool IsGroup() const { return Group > 0; }
};

// One stored row of a test template (TaskList without its TaskCode).
struct TTaskRow
{
    int TemaCode = 0;
    int TemaLevel = 0;
    int DocCode = 0;
    int DocLevel = 0;
    int QuestCnt = 0;
    int Grp = 0;

    bool operator==(const TTaskRow&) const = default;
};

// A document whose stored count was above what is available now, for the notice that
// says so after a template is loaded.
struct TReducedDoc
{
    QString TemaName;
    QString DocName;
    int DocCode = 0;
    int DocLevel = 0;
    int Was = 0; // the stored count (a group's, for each of its members)
    int Now = 0; // the count taken
};

// The plan of a test: for every theme of a programme, how many questions each document
// gives and which documents share one count as a group. A plain value: the forms fill it
// from their datasets, show its rows and edit it through the members below.
//
// Every member keeps the order the draw relies on: in each theme the ungrouped documents
// come first in the order they were given, then the groups in ascending number with their
// members consecutive; every member of a group carries the group's count; a single
// document's count lies within 0 .. its QuestCnt and a group's within 0 .. the sum of its
// members' QuestCnt. Group numbers are kept as given (a stored template's stay as stored)
// until the theme is renumbered 1, 2, ...: by RenGroup, which a form calls for every theme it
// shows, and by every edit of the theme.
class TestComposition
{
public:
    TestComposition() = default;
    // Takes the themes as given (documents in their order, counts and groups as set) and
    // brings them into the order above, counts limited.
    explicit TestComposition(QList<TTema> temas);

    const QList<TTema>& Temas() const { return m_temas; }
    bool IsEmpty() const { return m_temas.isEmpty(); }
    int TemaCount() const { return int(m_temas.size()); }
    const TTema& Tema(int tema) const { return m_temas.at(tema); }
    void Clear() { m_temas.clear(); }

    // Index of the theme or of the theme's document with that key; -1 when absent.
    int FindTema(int temaCode, int temaLevel) const;
    int FindDoc(int tema, int docCode, int docLevel) const;

    // Questions available in the programme, and questions chosen, each group counted once.
    int Available() const;
    int Selected() const;

    // The documents grid of a theme.
    QList<TPlanRow> Rows(int tema) const;

    // Renumbers the theme's groups 1, 2, ... in their order.
    void RenGroup(int tema);

    // Sets the count of a row of Rows(tema): above what the row has available it becomes
    // that number, below 0 it becomes 0; a group's count goes to every member. Returns the
    // count stored.
    int SetCount(int tema, int row, int count);
    // The rows (indexes into Rows(tema)) become one new group, last of the theme, with
    // count 0.
    void Group(int tema, const QList<int>& rows);
    // Every document of the rows becomes a single document with count 0.
    void Ungroup(int tema, const QList<int>& rows);

    // Takes a template's stored rows: each sets the count and group of its theme and
    // document (the group numbers as stored); rows of a theme or document not in the plan are
    // dropped. Counts above what is available are reduced; the list names the documents
    // reduced.
    QList<TReducedDoc> LoadTemplate(const QList<TTaskRow>& rows);
    // The rows a template stores: one per document with a count above 0, in plan order.
    QList<TTaskRow> TemplateRows() const;

private:
    // Stable sort of a theme's documents by group: the ungrouped first, groups ascending.
    void SortTemaDoc(int tema);
    // Sorts, limits the counts and totals one theme; reductions are appended.
    void Normalize(int tema, QList<TReducedDoc>* reduced = nullptr);
    // Normalize and RenGroup: after an edit of the theme.
    void Edited(int tema);
    // Indexes of the documents behind the given rows.
    QList<int> DocsOfRows(int tema, const QList<int>& rows) const;

    QList<TTema> m_temas;
};
