#pragma once

#include <QList>
#include <functional>

class Random;
class TestComposition;
struct TDoc;
struct TTema;

// The key of a test item.
struct TQuestKey
{
    int SysQuestCode = 0;
    int SysQuestLevel = 0;

    bool operator==(const TQuestKey&) const = default;
};

// Shares a group's wanted count among its members: given what each member has available,
// returns what each gives, summing to wanted and none above its available count. A wanted
// count above the members' sum is taken as that sum, below 0 as 0. Shares are proportional
// to what is available (halves rounded to even), corrected one question at a time at
// random members; when there are no more questions than members, members first give one
// question each at random.
QList<int> DistributeGroupCount(const QList<int>& available, int wanted, Random& random);

// Draws wanted of a document's available candidate rows: returns the indexes (from 0, in
// ascending order) of the rows taken. All rows when wanted reaches available; otherwise
// the rows fall into strata of available / K rows, K being the smaller of the rows taken
// and the rows left out, and one of the first step - 1 rows of each stratum is taken (or,
// when more than half are taken, left out).
QList<int> StratifiedDraw(int available, int wanted, Random& random);

// A uniformly random order of n things: position i shows thing result[i].
QList<int> RandomOrder(int n, Random& random);

// The candidate items of one theme and document of the programme, in the server's order.
using CandidateRows = std::function<QList<TQuestKey>(const TTema&, const TDoc&)>;

// The items of a test by composition, theme by theme and document by document: a document
// gives its count, a group its count shared among its members by what their candidates
// hold now; each document's items are drawn from its candidates. A count above the
// candidates there are now gives all of them. Candidates are asked for only where a count
// is above 0.
QList<TQuestKey> DrawComposition(const TestComposition& plan, const CandidateRows& candidates,
                                 Random& random);
