#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/NodePose.h"

namespace engine {

// A named moment of a clip, as a fraction of its length (0 = start, 1 = end).
struct ClipEvent {
    float normalizedTime = 0;
    std::string name;
};

// A procedural animation: a function of time that poses a few named nodes relative to their
// rest pose. Node names are paths below the animator's object ("Body/LeftArm"); the empty path
// is the animator's own object. Clips hold no per-object state, so one clip serves every
// animator that plays it.
class Clip {
  public:
    // Writes one offset per node, in the order of Nodes(); every entry arrives at rest, so a
    // sampler only writes what it moves. `time` is in seconds within the current loop.
    using Sampler =
        std::function<void(std::span<NodePose> poses, float time, float normalizedTime)>;

    Clip(std::string name, float length, bool loop, std::vector<std::string> nodes,
         Sampler sampler);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<std::string>& Nodes() const { return nodes_; }
    // Sorted by time.
    const std::vector<ClipEvent>& Events() const { return events_; }

    // An event at a fraction of the length, clamped to [0, 1].
    Clip& AddEvent(float normalizedTime, std::string name);

    // Poses at `time` seconds into the clip; `poses` has one entry per node.
    void Sample(std::span<NodePose> poses, float time) const;

  private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<std::string> nodes_;
    Sampler sampler_;
    std::vector<ClipEvent> events_;
};

}  // namespace engine
