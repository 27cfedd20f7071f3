/*
 * Picks which candidate items a test gets. DrawComposition walks the plan's themes and documents
 * and asks the candidate callback for each document that has a count. It splits a group's count
 * with DistributeGroupCount and takes rows with StratifiedDraw. RandomOrder gives a shuffled order
 * of n things. All the randomness comes from the Random passed in.
 */
#include "QuestionDraw.h"

#include "Random.h"
#include "TestComposition.h"

#include <algorithm>
#include <numeric>

namespace {

// available x wanted / sum rounded to the nearest integer, halves to the even one.
int proportionalShare(qint64 available, qint64 wanted, qint64 sum)
{
    // Callers keep sum above 0. Example: available 1, wanted 5, sum 6 gives 5 / 6 = 0, and twice
    // 10 exceeds 6, so 1. Available 3, wanted 5, sum 6 gives 2 with twice 6 equal to sum, and 2 is
    // even, so it stays 2.
    const qint64 product = available * wanted;
    qint64 share = product / sum;
    const qint64 twice = 2 * (product % sum);
    if (twice > sum || (twice == sum && share % 2 != 0))
        ++share;
    return int(share);
}

// A member picked uniformly among those that pass: as drawing members until one passes,
// with no risk of drawing for ever.
template <typename Pass> int randomMember(int n, Random& random, Pass pass)
{
    // Collecting the passing members first means -1 comes back only when none pass. Each caller's
    // loop condition keeps at least one passing member.
    QList<int> members;
    for (int k = 0; k < n; ++k)
        if (pass(k))
            members << k;
    return members.isEmpty() ? -1 : members.at(random.rnd(int(members.size())));
}

} // namespace

QList<int> DistributeGroupCount(const QList<int>& available, int wanted, Random& random)
{
    const int n = int(available.size());
    QList<int> avail;
    for (int a : available)
        avail << std::max(a, 0);
    const int sum = std::accumulate(avail.begin(), avail.end(), 0);
    // Negative counts become 0 first, so sum and target are never below 0, and the target never
    // exceeds what the members hold.
    const int target = std::clamp(wanted, 0, sum);
    QList<int> assigned(n, 0);
    int total = 0;

    // Since target <= sum, a share never exceeds its member's count. Rounding can leave the total
    // above target, which the next loop takes back from random members, or below it, which the
    // closing loop fills. Example: available 3, 1, 2 and wanted 3 give 1.5 -> 2, 0.5 -> 0 and 1.
    if (n < sum) {
        for (int k = 0; k < n; ++k) {
            assigned[k] = proportionalShare(avail[k], target, sum);
            total += assigned[k];
        }
        while (total > target) {
            --assigned[randomMember(n, random, [&](int k) { return assigned[k] > 0; })];
            --total;
        }
    } else {
        // Members get one question each in random order. The 10 x n tries bound the loop, and
        // whatever they leave short the closing loop hands out.
        for (int tries = 0; tries < 10 * n && total < target; ++tries) {
            const int k = random.rnd(n);
            if (avail[k] > 0 && assigned[k] == 0) {
                assigned[k] = 1;
                ++total;
            }
        }
    }
    while (total < target) {
        ++assigned[randomMember(n, random, [&](int k) { return assigned[k] < avail[k]; })];
        ++total;
    }
    return assigned;
}

QList<int> StratifiedDraw(int available, int wanted, Random& random)
{
    const int a = std::max(available, 0);
    const int w = std::clamp(wanted, 0, a);
    QList<int> taken;
    if (w == a) {
        for (int row = 0; row < a; ++row)
            taken << row;
        return taken;
    }
    if (w == 0)
        return taken;

    // When more than half are taken, the draw picks the rows to leave out instead; a tie takes.
    // Example: 10 rows, 7 wanted: 3 strata of 3, one of rows 0-1, 3-4 and 6-7 is left out, so rows
    // 8 and 9 are always taken.
    const bool leaveOut = a - w < w;
    const int strata = leaveOut ? a - w : w;
    const int step = a / strata; // at least 2, since strata <= a / 2
    QList<int> picks;
    for (int s = 0; s < strata; ++s)
        picks << s * step + random.rnd(step - 1);

    // Picks rise strictly, each below the next stratum's start, so a single cursor matches them in
    // one pass. A row is taken when picked and not leaving out, or unpicked and leaving out.
    int next = 0;
    for (int row = 0; row < a; ++row) {
        const bool picked = next < picks.size() && picks[next] == row;
        if (picked)
            ++next;
        if (picked != leaveOut)
            taken << row;
    }
    return taken;
}

QList<int> RandomOrder(int n, Random& random)
{
    QList<int> order(std::max(n, 0));
    std::iota(order.begin(), order.end(), 0);
    // Fisher-Yates shuffle: each position from the end swaps with one at or before it.
    for (int i = int(order.size()) - 1; i > 0; --i)
        std::swap(order[i], order[random.rnd(i + 1)]);
    return order;
}

QList<TQuestKey> DrawComposition(const TestComposition& plan, const CandidateRows& candidates,
                                 Random& random)
{
    QList<TQuestKey> drawn;
    const auto take = [&](const QList<TQuestKey>& rows, int wanted) {
        for (int row : StratifiedDraw(int(rows.size()), wanted, random))
            drawn << rows.at(row);
    };
    for (const TTema& tema : plan.Temas()) {
        const QList<TDoc>& docs = tema.Docs;
        // A group is a run of adjacent documents with the same nonzero Group. Its count, and
        // whether it is drawn at all, come from its first member, and d then jumps past the whole
        // run.
        for (int d = 0; d < docs.size();) {
            int end = d + 1;
            if (docs[d].Group != 0)
                while (end < docs.size() && docs[end].Group == docs[d].Group)
                    ++end;
            if (docs[d].SelQuest > 0) {
                if (docs[d].Group == 0) {
                    take(candidates(tema, docs[d]), docs[d].SelQuest);
                } else {
                    QList<QList<TQuestKey>> rows;
                    QList<int> available;
                    // Every member's candidates are fetched before sharing, so each share follows
                    // what the candidates hold now.
                    for (int m = d; m < end; ++m) {
                        rows << candidates(tema, docs[m]);
                        available << int(rows.last().size());
                    }
                    const QList<int> shares =
                        DistributeGroupCount(available, docs[d].SelQuest, random);
                    for (int m = 0; m < rows.size(); ++m)
                        take(rows[m], shares[m]);
                }
            }
            d = end;
        }
    }
    return drawn;
}
