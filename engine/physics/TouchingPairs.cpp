/*
 * Compares the pairs of the last step with those of the new one to find which contacts began and
 * which ended. Ids alone decide order and equality, so a pair whose trigger flag changes counts as
 * neither.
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
    // The lower id goes first, so (7, 3) and (3, 7) both become {3, 7}.
    return x < y ? Pair{x, y, trigger} : Pair{y, x, trigger};
}

TouchingPairs::Changes TouchingPairs::Update(std::vector<Pair> now) {
    std::sort(now.begin(), now.end(), Less);
    now.erase(std::unique(now.begin(), now.end(), Same), now.end());
    Changes changes;
    // With {1,2} {3,4} before and {3,4} {5,6} now, {1,2} has ended and {5,6} has started.
    std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(),
                        std::back_inserter(changes.ended), Less);
    std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(),
                        std::back_inserter(changes.started), Less);
    pairs_ = std::move(now);
    return changes;
}

std::vector<TouchingPairs::Pair> TouchingPairs::RemoveAll(ColliderId id) {
    std::vector<Pair> removed;
    std::copy_if(pairs_.begin(), pairs_.end(), std::back_inserter(removed),
                 [id](const Pair& p) { return p.Has(id); });
    // Erasing keeps the order, so pairs_ stays sorted for the binary search.
    std::erase_if(pairs_, [id](const Pair& p) { return p.Has(id); });
    return removed;
}

bool TouchingPairs::Contains(ColliderId x, ColliderId y) const {
    Pair key = Pair::Of(x, y, false);
    return std::binary_search(pairs_.begin(), pairs_.end(), key, Less);
}

}  // namespace engine
