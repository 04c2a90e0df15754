#include "engine/tween/PathTweenCore.h"

#include <algorithm>
#include <utility>

namespace engine {

PathTweenCore::PathTweenCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             std::span<const Vector3> points, float duration, Ease ease)
    : TweenCore(duration, ease),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      points_(points.begin(), points.end()) {}

void PathTweenCore::CaptureStart() {
    Vector3 start = getter_ ? getter_() : Vector3::Zero();
    path_.clear();
    path_.reserve(points_.size() + 1);
    path_.push_back(start);
    // Relative points are each measured from the start, not from the point before.
    for (const Vector3& p : points_) path_.push_back(IsRelative() ? start + p : p);
    cumulative_.assign(path_.size(), 0.f);
    for (size_t i = 1; i < path_.size(); ++i) {
        cumulative_[i] = cumulative_[i - 1] + Vector3::Distance(path_[i - 1], path_[i]);
    }
}

Vector3 PathTweenCore::PointAt(float eased) const {
    if (path_.empty()) return Vector3::Zero();
    float total = cumulative_.back();
    if (total <= 0.f) return path_.back();
    float s = eased * total;
    if (s <= 0.f) {
        // Before the start (an ease that dips below 0): along the first segment that has length.
        auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), 0.f);
        size_t i = static_cast<size_t>(it - cumulative_.begin());
        Vector3 dir = (path_[i] - path_[i - 1]).Normalized();
        return path_.front() + dir * s;
    }
    if (s >= total) {
        auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), total);
        size_t i = std::max<size_t>(static_cast<size_t>(it - cumulative_.begin()), 1);
        Vector3 dir = (path_[i] - path_[i - 1]).Normalized();
        return path_.back() + dir * (s - total);
    }
    // The first point past s (what upper_bound finds), searched from the last frame's segment:
    // back while the segment starts past s, then on while it ends at or before s. The start
    // (0) lies before s and the end (total) past it, so both stop inside the path.
    size_t i = std::clamp<size_t>(segment_, 1, cumulative_.size() - 1);
    while (i > 1 && cumulative_[i - 1] > s) --i;
    while (cumulative_[i] <= s) ++i;
    segment_ = i;  // s lies in segment i-1 .. i
    float length = cumulative_[i] - cumulative_[i - 1];
    float f = (s - cumulative_[i - 1]) / length;
    return Vector3::Lerp(path_[i - 1], path_[i], f);
}

void PathTweenCore::Apply(float eased, int loopIndex, bool /*fire*/) {
    if (!setter_) return;
    Vector3 p = PointAt(eased);
    int increments = Increments(loopIndex);
    if (increments != 0 && !path_.empty()) {
        // Each increment shifts the path by its end minus its start: from 0 to 10, two increments
        // add 20.
        p += (path_.back() - path_.front()) * static_cast<float>(increments);
    }
    setter_(p);
}

}  // namespace engine
