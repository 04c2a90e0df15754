/*
 * Resolves the node paths named by a controller's clips into slots, one per distinct path, and
 * poses those nodes relative to the rest pose captured during the lookup. Bind fills the slots and
 * the per-state index lists, Apply writes one offset per slot, and Release restores rest and
 * empties both lists. Slot indices therefore hold only until the next Bind or Release.
 */
#include "engine/animation/AnimatorBinding.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Releasing first puts previously bound nodes back at rest before SlotFor reads them; otherwise a
// half-played pose would be recorded as the new rest.
void AnimatorBinding::Bind(const Transform& root, const AnimatorController& controller) {
    Release();
    bound_ = true;
    stateSlots_.resize(controller.States().size());
    for (size_t s = 0; s < controller.States().size(); ++s) {
        const auto& clip = controller.States()[s].clip;
        if (!clip) continue;
        for (const std::string& path : clip->Nodes()) stateSlots_[s].push_back(SlotFor(root, path));
    }
}

int AnimatorBinding::SlotFor(const Transform& root, const std::string& path) {
    // A path that was not found also keeps a slot, with a null node, so another clip naming it
    // gets -1 without a second search or report.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].path == path) return slots_[i].node ? static_cast<int>(i) : -1;
    Slot slot{path, root.Find(path), {}, {}};
    if (slot.node) {
        slot.life = slot.node->gameObject->LifeToken();
        slot.rest = {slot.node->LocalPosition(), slot.node->LocalRotation(),
                     slot.node->LocalScale()};
    } else {
        Log::Error("error: animator on \"%s\" finds no node \"%s\"", root.Path().c_str(),
                   path.c_str());
    }
    slots_.push_back(std::move(slot));
    return slots_.back().node ? static_cast<int>(slots_.size() - 1) : -1;
}

void AnimatorBinding::Release() {
    for (const Slot& slot : slots_) {
        // The node pointer is raw, so it may be followed only while its life token has not
        // expired.
        if (!slot.node || slot.life.expired()) continue;
        slot.node->SetLocalPosition(slot.rest.position);
        slot.node->SetLocalRotation(slot.rest.rotation);
        slot.node->SetLocalScale(slot.rest.scale);
    }
    slots_.clear();
    stateSlots_.clear();
    bound_ = false;
}

void AnimatorBinding::Apply(std::span<const NodePose> offsets) const {
    for (size_t i = 0; i < slots_.size() && i < offsets.size(); ++i) {
        const Slot& slot = slots_[i];
        if (!slot.node || slot.life.expired()) continue;
        const NodePose& o = offsets[i];
        slot.node->SetLocalPosition(slot.rest.position + o.position);
        // The rest rotation stands on the left; rotations do not commute, so swapping the operands
        // would change the pose.
        slot.node->SetLocalRotation(slot.rest.rotation * o.rotation);
        slot.node->SetLocalScale(Vector3::Scale(slot.rest.scale, o.scale));
    }
}

}  // namespace engine
