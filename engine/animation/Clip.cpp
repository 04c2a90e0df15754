/*
 * Builds procedural clips and poses nodes from them: sampling first puts every pose at rest, then
 * lets the sampler write its offsets for a clamped time.
 */
#include "engine/animation/Clip.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Clip::Clip(std::string name, float length, bool loop, std::vector<std::string> nodes,
           Sampler sampler)
    : name_(std::move(name)),
      length_(length),
      loop_(loop),
      nodes_(std::move(nodes)),
      sampler_(std::move(sampler)) {
    // Written as a negation so that a NaN length is caught too; Sample divides by length_.
    if (!(length_ > 0)) {
        Log::Error("error: clip \"%s\" has length %g; using 1 s", name_.c_str(),
                   static_cast<double>(length_));
        length_ = 1;
    }
}

Clip& Clip::AddEvent(float normalizedTime, std::string name) {
    ClipEvent event{std::clamp(normalizedTime, 0.f, 1.f), std::move(name)};
    // upper_bound places an event after those with an equal time, so ties keep the order in which
    // they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.normalizedTime,
                               [](float t, const ClipEvent& e) { return t < e.normalizedTime; });
    events_.insert(at, std::move(event));
    return *this;
}

void Clip::Sample(std::span<NodePose> poses, float time) const {
    std::fill(poses.begin(), poses.end(), NodePose{});
    if (!sampler_) return;
    float t = std::clamp(time, 0.f, length_);
    sampler_(poses, t, t / length_);
}

}  // namespace engine
