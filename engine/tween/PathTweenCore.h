#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// A tween of a point along straight segments: from where the target stands when the tween first
// plays, through each given point in order. It moves at constant speed over the whole path (by
// arc length), and the ease shapes the progress along the whole path, not per segment. An
// overshooting ease runs on past the ends along the first or last segment.
class PathTweenCore : public TweenCore {
  public:
    PathTweenCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  std::span<const Vector3> points, float duration, Ease ease);

    // The point at eased progress `eased` of the path captured at start.
    Vector3 PointAt(float eased) const;

  protected:
    void CaptureStart() override;
    void Apply(float eased, int loopIndex, bool fire) override;

  private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    template <class T>
    using PoolVector = std::vector<T, PoolAllocator<T>>;

    PoolVector<Vector3> points_;
    PoolVector<Vector3> path_;      // start, then the points (made absolute)
    PoolVector<float> cumulative_;  // arc length from the start to each point of path_
    // The segment (its end's index) the last point fell in: where the next search starts, as
    // the point mostly moves a little from one frame to the next.
    mutable std::size_t segment_ = 1;
};

}  // namespace engine
