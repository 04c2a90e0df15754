#pragma once

#include <cstddef>
#include <vector>

#include "engine/physics/PhysicsIds.h"

namespace engine {

// The set of collider pairs that overlap now, and what changed since the last step. Its
// buffers are kept between steps, so a step in steady play allocates nothing.
class TouchingPairs {
  public:
    struct Pair {
        ColliderId a = ColliderId::None;  // the lower id
        ColliderId b = ColliderId::None;
        bool trigger = false;

        static Pair Of(ColliderId x, ColliderId y, bool trigger);
        bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
        bool Before(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool Has(ColliderId id) const { return a == id || b == id; }
        ColliderId Other(ColliderId id) const { return a == id ? b : a; }
    };

    struct Changes {
        std::vector<Pair> ended;    // in id order
        std::vector<Pair> started;  // in id order
        void Clear() {
            ended.clear();
            started.clear();
        }
    };

    // Replaces the set with `now` (any order, duplicates allowed) and appends the difference
    // to `changes`. `now` is sorted in place and comes back holding the old set's storage.
    void Update(std::vector<Pair>& now, Changes& changes);
    // Forgets every pair that `id` is in and appends them to `removed`, in id order.
    void RemoveAll(ColliderId id, std::vector<Pair>& removed);

    bool Contains(ColliderId x, ColliderId y) const;
    std::size_t Size() const { return pairs_.size(); }

    // Sorts a list of pairs into id order.
    static void Sort(std::vector<Pair>& pairs);

  private:
    std::vector<Pair> pairs_;  // sorted, unique
};

}  // namespace engine
