/*
 * Keeps the overlapping collider pairs as a sorted list without duplicates. Update and RemoveAll
 * preserve that order, which the merges and the binary search in Contains depend on.
 */
#include "engine/physics/TouchingPairs.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
bool Less(const TouchingPairs::Pair& x, const TouchingPairs::Pair& y) {
    return x.Before(y);
}
bool Same(const TouchingPairs::Pair& x, const TouchingPairs::Pair& y) {
    return x.SameAs(y);
}
}  // namespace

TouchingPairs::Pair TouchingPairs::Pair::Of(ColliderId x, ColliderId y, bool trigger) {
    return x < y ? Pair{x, y, trigger} : Pair{y, x, trigger};
}

void TouchingPairs::Sort(std::vector<Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end(), Less);
}

// Order and equality look only at the two ids, so a pair whose trigger flag alone changes counts
// as neither ended nor started.
void TouchingPairs::Update(std::vector<Pair>& now, Changes& changes) {
    Sort(now);
    now.erase(std::unique(now.begin(), now.end(), Same), now.end());
    std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(),
                        std::back_inserter(changes.ended), Less);
    std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(),
                        std::back_inserter(changes.started), Less);
    // Must come after both differences, since they read the old set.
    pairs_.swap(now);
}

// Compacts in place: with (1,2), (1,3), (2,3), removing 1 keeps (2,3) at index 0, still sorted.
void TouchingPairs::RemoveAll(ColliderId id, std::vector<Pair>& removed) {
    size_t kept = 0;
    for (const Pair& p : pairs_) {
        if (p.Has(id))
            removed.push_back(p);
        else
            pairs_[kept++] = p;
    }
    pairs_.resize(kept);
}

bool TouchingPairs::Contains(ColliderId x, ColliderId y) const {
    Pair key = Pair::Of(x, y, false);
    return std::binary_search(pairs_.begin(), pairs_.end(), key, Less);
}

}  // namespace engine
