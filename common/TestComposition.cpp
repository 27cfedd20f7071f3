/*
 * Keeps a test's plan of themes and documents, with its grid rows, counts and groups. Rows builds
 * the grid from each theme's document list, and every row points back into that list through First
 * and Count. The editing members (SetCount, Group, Ungroup) work through those rows, change the
 * documents and then call Edited. Edited sorts the theme, limits its counts, recomputes its totals
 * and renumbers its groups, so the rules stated in the header hold again after each edit.
 */
#include "TestComposition.h"

#include <algorithm>

namespace {

// The line of one member in a group row's name.
QString memberLine(const TDoc& d)
{
    // For example, document code 12 at level 3 named "Law" gives "{12/3} Law".
    return QStringLiteral("{%1/%2} %3").arg(d.DocCode).arg(d.DocLevel).arg(d.DocName);
}

} // namespace

TestComposition::TestComposition(QList<TTema> temas) : m_temas(std::move(temas))
{
    // Only Normalize runs here, not RenGroup, so group numbers stay as given until an edit or a
    // form renumbers them.
    for (int t = 0; t < TemaCount(); ++t)
        Normalize(t);
}

int TestComposition::FindTema(int temaCode, int temaLevel) const
{
    for (int t = 0; t < TemaCount(); ++t)
        if (m_temas[t].TemaCode == temaCode && m_temas[t].TemaLevel == temaLevel)
            return t;
    return -1;
}

int TestComposition::FindDoc(int tema, int docCode, int docLevel) const
{
    const QList<TDoc>& docs = m_temas.at(tema).Docs;
    for (int d = 0; d < docs.size(); ++d)
        if (docs[d].DocCode == docCode && docs[d].DocLevel == docLevel)
            return d;
    return -1;
}

int TestComposition::Available() const
{
    int sum = 0;
    for (const TTema& t : m_temas)
        sum += t.QuestCnt;
    return sum;
}

int TestComposition::Selected() const
{
    int sum = 0;
    for (const TTema& t : m_temas)
        sum += t.SelQuest;
    return sum;
}

QList<TPlanRow> TestComposition::Rows(int tema) const
{
    const QList<TDoc>& docs = m_temas.at(tema).Docs;
    QList<TPlanRow> rows;
    for (int d = 0; d < docs.size();) {
        TPlanRow row;
        row.Num = int(rows.size()) + 1;
        row.First = d;
        row.Group = docs[d].Group;
        row.SelQuest = docs[d].SelQuest;
        if (row.Group == 0) {
            row.Name = docs[d].DocName;
            row.QuestCnt = docs[d].QuestCnt;
            row.Level = docs[d].DocLevel;
            row.Code = docs[d].DocCode;
            row.Count = 1;
        } else {
            QStringList lines;
            // Members of a group are consecutive because Normalize sorts by group, and the loop
            // stops at the first document with another group. Count is at least 1, so d always
            // moves on.
            for (; d + row.Count < docs.size() && docs[d + row.Count].Group == row.Group;
                 ++row.Count) {
                lines << memberLine(docs[d + row.Count]);
                row.QuestCnt += docs[d + row.Count].QuestCnt;
            }
            row.Name = lines.join(QStringLiteral("\n\n"));
        }
        d += row.Count;
        rows << row;
    }
    return rows;
}

int TestComposition::SetCount(int tema, int row, int count)
{
    const TPlanRow r = Rows(tema).at(row);
    // The max with 0 keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const int stored = std::clamp(count, 0, std::max(r.QuestCnt, 0));
    // Every member receives the same count, so Normalize, which reads the last member's count,
    // keeps it.
    for (int d = r.First; d < r.First + r.Count; ++d)
        m_temas[tema].Docs[d].SelQuest = stored;
    Edited(tema);
    return stored;
}

QList<int> TestComposition::DocsOfRows(int tema, const QList<int>& rows) const
{
    const QList<TPlanRow> all = Rows(tema);
    QList<int> docs;
    for (int row : rows)
        for (int d = all.at(row).First; d < all.at(row).First + all.at(row).Count; ++d)
            docs << d;
    return docs;
}

void TestComposition::Group(int tema, const QList<int>& rows)
{
    const QList<int> docs = DocsOfRows(tema, rows);
    if (docs.isEmpty())
        return;
    int next = 0;
    // The new number is one above the largest in the theme, so after the stable sort the group
    // comes last. For example, with groups 1 and 3 present it gets 4, which RenGroup then turns
    // into 3.
    for (const TDoc& d : m_temas[tema].Docs)
        next = std::max(next, d.Group);
    for (int d : docs) {
        m_temas[tema].Docs[d].Group = next + 1;
        m_temas[tema].Docs[d].SelQuest = 0;
    }
    Edited(tema);
}

void TestComposition::Ungroup(int tema, const QList<int>& rows)
{
    for (int d : DocsOfRows(tema, rows)) {
        m_temas[tema].Docs[d].Group = 0;
        m_temas[tema].Docs[d].SelQuest = 0;
    }
    Edited(tema);
}

QList<TReducedDoc> TestComposition::LoadTemplate(const QList<TTaskRow>& rows)
{
    // When two rows name the same document, the later one wins. Documents that no row names keep
    // their previous count and group.
    for (const TTaskRow& row : rows) {
        const int t = FindTema(row.TemaCode, row.TemaLevel);
        const int d = t < 0 ? -1 : FindDoc(t, row.DocCode, row.DocLevel);
        if (d < 0)
            continue;
        m_temas[t].Docs[d].SelQuest = row.QuestCnt;
        m_temas[t].Docs[d].Group = row.Grp;
    }
    QList<TReducedDoc> reduced;
    for (int t = 0; t < TemaCount(); ++t)
        Normalize(t, &reduced);
    return reduced;
}

QList<TTaskRow> TestComposition::TemplateRows() const
{
    QList<TTaskRow> rows;
    for (const TTema& t : m_temas)
        for (const TDoc& d : t.Docs)
            if (d.SelQuest > 0)
                rows << TTaskRow{t.TemaCode, t.TemaLevel, d.DocCode,
                                 d.DocLevel, d.SelQuest,  d.Group};
    return rows;
}

void TestComposition::SortTemaDoc(int tema)
{
    QList<TDoc>& docs = m_temas[tema].Docs;
    std::stable_sort(docs.begin(), docs.end(),
                     [](const TDoc& a, const TDoc& b) { return a.Group < b.Group; });
}

void TestComposition::RenGroup(int tema)
{
    int counter = 0;
    int previous = 0;
    for (TDoc& d : m_temas[tema].Docs) {
        // This assumes sorted documents. For example, the groups 0, 0, 2, 2, 5 become 0, 0, 1, 1,
        // 2.
        if (d.Group != previous)
            ++counter;
        previous = d.Group;
        d.Group = previous == 0 ? 0 : counter;
    }
}

void TestComposition::Normalize(int tema, QList<TReducedDoc>* reduced)
{
    TTema& t = m_temas[tema];
    for (TDoc& d : t.Docs) {
        // Negative group numbers are treated as ungrouped, so the sort puts those documents first.
        d.Group = std::max(d.Group, 0);
        d.QuestCnt = std::max(d.QuestCnt, 0);
    }
    SortTemaDoc(tema);

    t.QuestCnt = 0;
    t.SelQuest = 0;
    for (const TPlanRow& row : Rows(tema)) {
        // A group takes its last member's count, as its row shows it.
        const int wanted = t.Docs[row.First + row.Count - 1].SelQuest;
        // For example, a group whose members have 3 and 4 questions available and a stored count
        // of 10 takes 7. Each member is then reported with Was 10 and Now 7.
        const int count = std::clamp(wanted, 0, row.QuestCnt);
        for (int d = row.First; d < row.First + row.Count; ++d) {
            TDoc& doc = t.Docs[d];
            if (reduced && wanted > count)
                *reduced << TReducedDoc{t.TemaName,   doc.DocName, doc.DocCode,
                                        doc.DocLevel, wanted,      count};
            doc.SelQuest = count;
        }
        t.QuestCnt += row.QuestCnt;
        // A group adds its count once, not once per member.
        t.SelQuest += count;
    }
}

void TestComposition::Edited(int tema)
{
    // Normalize has to come first, because RenGroup relies on the members of each group being
    // consecutive.
    Normalize(tema);
    RenGroup(tema);
}
