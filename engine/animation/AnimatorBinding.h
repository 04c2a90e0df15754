#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/NodePose.h"

namespace engine {

class AnimatorController;
class Transform;

// The nodes an animator moves: every node named by its controller's clips, found once under
// the animator's object, with the rest pose each had when it was found. Poses are written as
// offsets from that rest pose, so a node no clip is moving sits exactly at rest.
class AnimatorBinding {
  public:
    // Finds the nodes; a missing one is reported once and left out.
    void Bind(const Transform& root, const AnimatorController& controller);
    bool IsBound() const { return bound_; }
    // Puts every node back at rest and forgets them.
    void Release();

    int SlotCount() const { return static_cast<int>(slots_.size()); }
    // For node i of the state's clip: its slot, or -1 when the node was not found.
    const std::vector<int>& StateSlots(int state) const { return stateSlots_[state]; }
    // One offset per slot.
    void Apply(std::span<const NodePose> offsets) const;

  private:
    struct Slot {
        std::string path;
        Transform* node = nullptr;
        std::weak_ptr<void> life;
        NodePose rest;  // absolute local pose, not an offset
    };
    int SlotFor(const Transform& root, const std::string& path);

    std::vector<Slot> slots_;
    std::vector<std::vector<int>> stateSlots_;
    bool bound_ = false;
};

}  // namespace engine
