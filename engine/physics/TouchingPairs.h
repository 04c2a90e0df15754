#pragma once

#include <cstddef>
#include <vector>

#include "engine/physics/PhysicsIds.h"

namespace engine {

// The set of collider pairs that overlap now, and what changed since the last step.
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
    };

    // Replaces the set with `now` (any order, duplicates allowed) and returns the difference.
    Changes Update(std::vector<Pair> now);
    // Forgets every pair that `id` is in and returns them, in id order.
    std::vector<Pair> RemoveAll(ColliderId id);

    bool Contains(ColliderId x, ColliderId y) const;
    std::size_t Size() const { return pairs_.size(); }

  private:
    std::vector<Pair> pairs_;  // sorted, unique
};

}  // namespace engine
