/*
 * Builds figure, box and door clips as lambdas that compute offsets from rest out of sines and
 * easing curves. Except for Rest, a builder first turns the non-empty node paths into a list plus
 * one index per part, then gives the list to the Clip and the indices to the sampler. The two must
 * agree, because the sampler receives its poses in the order of that list. Clip::Sample resets the
 * poses before each sampler call, so a lambda writes only what it moves. The lambdas capture by
 * value, since they run long after the builder has returned.
 */
#include "engine/animation/BuiltinClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

// One full turn in radians: sin(kTau * n) completes a cycle as n goes from 0 to 1, so looping
// clips end on the pose they start with.
constexpr float kTau = 2 * std::numbers::pi_v<float>;

float EaseInOut(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Overshoots a little before settling, like a lid flung open.
float EaseOutBack(float t) {
    // Shifted to -1..0 so that both ends come out exact: -1 gives 1 - (s + 1) + s = 0, and 0 gives
    // 1. In between the curve peaks at about 1.1, near an input of 0.58.
    t = std::clamp(t, 0.f, 1.f) - 1;
    constexpr float s = 1.70158f;
    return 1 + t * t * ((s + 1) * t + s);
}

Quaternion Pitch(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::Right());
}
Quaternion Roll(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::Forward());
}

// Collects the node paths a figure clip uses and remembers where each part landed.
struct FigureLayout {
    static constexpr int kMissing = -1;
    std::vector<std::string> paths;
    int root = kMissing, body = kMissing, leftArm = kMissing, rightArm = kMissing,
        leftLeg = kMissing, rightLeg = kMissing;

    // Indices follow the order of the Add calls. With moveRoot the body gets 1 and the left arm 2;
    // without it they get 0 and 1.
    explicit FigureLayout(const FigureNodes& n) {
        if (n.moveRoot) {
            // The root bypasses Add, which would take its empty path for a left-out part. It has
            // to come first for the fixed index 0 to hold.
            root = 0;
            paths.push_back("");  // the animator's own object
        }
        body = Add(n.body);
        leftArm = Add(n.leftArm);
        rightArm = Add(n.rightArm);
        leftLeg = Add(n.leftLeg);
        rightLeg = Add(n.rightLeg);
    }
    int Add(const std::string& path) {
        // A left-out part takes no slot, so the parts after it move up by one.
        if (path.empty()) return kMissing;
        paths.push_back(path);
        return static_cast<int>(paths.size()) - 1;
    }
};

// A writer that ignores parts the figure does not have.
struct Poser {
    std::span<NodePose> poses;
    // A negative index gives null, which callers test before writing. Other indices are not
    // checked, so `poses` must hold one entry per path.
    NodePose* operator[](int index) const { return index >= 0 ? &poses[index] : nullptr; }
};

void Breathe(const Poser& p, int body, float phase, float amount) {
    if (NodePose* b = p[body]) {
        // Width shrinks by half of what height gains, which keeps the volume nearly constant: an
        // amount of 0.03 at phase 0.25 gives height 1.03 and width 0.985.
        float s = std::sin(kTau * phase) * amount;
        b->scale = {1 - s * 0.5f, 1 + s, 1 - s * 0.5f};
    }
}

// Each arm moves with the opposite leg. At phase 0.25 the left arm is at -arms and the right leg
// at -legs, while the other two are at their positive extremes; at 0 and 0.5 all four pass through
// rest.
void SwingLimbs(const Poser& p, const FigureLayout& f, float phase, float arms, float legs) {
    float s = std::sin(kTau * phase);
    if (NodePose* n = p[f.leftArm]) n->rotation = Pitch(-arms * s);
    if (NodePose* n = p[f.rightArm]) n->rotation = Pitch(arms * s);
    if (NodePose* n = p[f.leftLeg]) n->rotation = Pitch(legs * s);
    if (NodePose* n = p[f.rightLeg]) n->rotation = Pitch(-legs * s);
}

}  // namespace

// Binds no nodes and has no sampler, so sampling it moves nothing; only its name, length and
// looping matter.
std::shared_ptr<Clip> BuiltinClips::Rest(std::string name, float length) {
    return std::make_shared<Clip>(std::move(name), length, true, std::vector<std::string>{},
                                  nullptr);
}

std::shared_ptr<Clip> BuiltinClips::Idle(const FigureNodes& nodes, float period) {
    FigureLayout f(nodes);
    return std::make_shared<Clip>("Idle", period, true, f.paths,
                                  [f](std::span<NodePose> poses, float, float n) {
                                      Poser p{poses};
                                      Breathe(p, f.body, n, 0.03f);
                                      float s = std::sin(kTau * n);
                                      // Opposite signs mirror the arms, so both move outward or
                                      // inward together, by at most 2 degrees and in time with the
                                      // breathing.
                                      if (NodePose* a = p[f.leftArm]) a->rotation = Roll(-2 * s);
                                      if (NodePose* a = p[f.rightArm]) a->rotation = Roll(2 * s);
                                  });
}

std::shared_ptr<Clip> BuiltinClips::Walk(const FigureNodes& nodes, float stride, float bobHeight,
                                         float swing) {
    FigureLayout f(nodes);
    return std::make_shared<Clip>(
        "Walk", stride, true, f.paths,
        [f, bobHeight, swing](std::span<NodePose> poses, float, float n) {
            Poser p{poses};
            // Two footfalls per stride: the figure is highest between them.
            if (NodePose* r = p[f.root])
                r->position = {0, bobHeight * std::fabs(std::sin(kTau * n)), 0};
            // The sway keeps the sign of the sine, so it runs once per stride while the bob peaks
            // twice: at n = 0.25 and 0.75 the height is the same, but the roll is +4 and -4
            // degrees.
            if (NodePose* b = p[f.body]) b->rotation = Roll(4 * std::sin(kTau * n));
            // Arms swing 80% as far as the legs: a swing of 30 gives them 24 degrees.
            SwingLimbs(p, f, n, swing * 0.8f, swing);
        });
}

std::shared_ptr<Clip> BuiltinClips::Carry(const FigureNodes& nodes, bool walking, float stride) {
    FigureLayout f(nodes);
    // `stride` counts only when walking; standing uses a fixed 2.4 s cycle.
    float length = walking ? stride : 2.4f;
    return std::make_shared<Clip>(
        walking ? "CarryWalk" : "CarryIdle", length, true, f.paths,
        [f, walking](std::span<NodePose> poses, float, float n) {
            Poser p{poses};
            float s = std::sin(kTau * n);
            if (NodePose* r = p[f.root]) r->position = {0, walking ? 0.05f * std::fabs(s) : 0.f, 0};
            if (NodePose* b = p[f.body]) {
                b->rotation = Pitch(-5);  // leaning back under the load
                // Breathing only while standing, and only in height, so the width stays at 1.
                if (!walking) b->scale = {1, 1 + 0.02f * s, 1};
            }
            // Arms forward and a little up, holding the stack in front of the chest.
            float sway = walking ? 3 * s : 0;
            // Walking rocks the arms 3 degrees either way in opposition: at n = 0.25 the left is
            // at -72 and the right at -78.
            if (NodePose* a = p[f.leftArm]) a->rotation = Pitch(-75 + sway);
            if (NodePose* a = p[f.rightArm]) a->rotation = Pitch(-75 - sway);
            // When standing, the legs are not written and so stay at rest.
            if (walking) {
                float legs = 25 * s;
                if (NodePose* l = p[f.leftLeg]) l->rotation = Pitch(legs);
                if (NodePose* l = p[f.rightLeg]) l->rotation = Pitch(-legs);
            }
        });
}

std::shared_ptr<Clip> BuiltinClips::Sit(const FigureNodes& nodes, float drop) {
    FigureLayout f(nodes);
    return std::make_shared<Clip>("Sit", 2.4f, true, f.paths,
                                  [f, drop](std::span<NodePose> poses, float, float n) {
                                      Poser p{poses};
                                      // `drop` is a positive distance downward. Without moveRoot
                                      // there is no root entry, and the figure bends its limbs
                                      // without being lowered.
                                      if (NodePose* r = p[f.root]) r->position = {0, -drop, 0};
                                      Breathe(p, f.body, n, 0.02f);
                                      // Missing limbs appear in these lists as kMissing, which
                                      // Poser turns into null.
                                      for (int leg : {f.leftLeg, f.rightLeg})
                                          if (NodePose* l = p[leg]) l->rotation = Pitch(-90);
                                      for (int arm : {f.leftArm, f.rightArm})
                                          if (NodePose* a = p[arm]) a->rotation = Pitch(-35);
                                  });
}

std::shared_ptr<Clip> BuiltinClips::Lie(const FigureNodes& nodes, LieOn on, float lift) {
    FigureLayout f(nodes);
    // On the back: the head goes to -z and the face looks up. On the side: rolled about z.
    Quaternion turn = on == LieOn::Back ? Pitch(-90) : Roll(90);
    return std::make_shared<Clip>(on == LieOn::Back ? "LieBack" : "LieSide", 2.4f, true, f.paths,
                                  [f, turn, lift](std::span<NodePose> poses, float, float n) {
                                      Poser p{poses};
                                      // Both the turn and the lift sit on the root, so with
                                      // moveRoot off the clip only breathes.
                                      if (NodePose* r = p[f.root]) {
                                          r->rotation = turn;
                                          r->position = {0, lift, 0};
                                      }
                                      Breathe(p, f.body, n, 0.02f);
                                  });
}

std::shared_ptr<Clip> BuiltinClips::BoxOpen(const BoxNodes& nodes, float length, float lidAngle) {
    std::vector<std::string> paths;
    int body = -1, lid = -1;
    if (!nodes.body.empty()) {
        body = static_cast<int>(paths.size());
        paths.push_back(nodes.body);
    }
    if (!nodes.lid.empty()) {
        lid = static_cast<int>(paths.size());
        paths.push_back(nodes.lid);
    }
    // Share of the clip given to the wobble; the lid gets the rest, so a 1 s clip splits into 0.35
    // s and 0.65 s. Being constexpr, it can be used in the lambda without a capture.
    constexpr float kWobbleEnd = 0.35f;
    return std::make_shared<Clip>(
        "BoxOpen", length, false, paths,
        [body, lid, lidAngle](std::span<NodePose> poses, float, float n) {
            Poser p{poses};
            // Past the wobble the body is no longer written and rests. The fade reaches 0 at that
            // same moment, so there is no visible jump.
            if (NodePose* b = p[body]; b && n < kWobbleEnd) {
                float w = n / kWobbleEnd;  // 0..1 through the wobble, fading out
                float fade = 1 - w;
                // Three rolls against two squashes over the wobble, so the two drift out of step.
                // The first roll peak, at w = 1/12, is 6 * 11/12 = 5.5 degrees.
                b->rotation = Roll(6 * fade * std::sin(w * 3 * kTau));
                float squash = 0.08f * fade * std::sin(w * 2 * kTau);
                b->scale = {1 + squash * 0.5f, 1 - squash, 1 + squash * 0.5f};
            }
            // The lid's share is rescaled to 0..1, so it starts from its rest angle and reaches
            // the full one exactly at n = 1.
            if (NodePose* l = p[lid]; l && n > kWobbleEnd) {
                float t = (n - kWobbleEnd) / (1 - kWobbleEnd);
                // The overshoot carries a lidAngle of 110 to about 121 degrees before it settles
                // back to 110.
                l->rotation = Pitch(lidAngle * EaseOutBack(t));
            }
        });
}

namespace {
// Shared by both door clips, which differ only in name and in the direction `opening` gives to
// time.
std::shared_ptr<Clip> DoorSlide(const char* name, const DoorNodes& nodes, float distance,
                                Vector3 axis, float length, bool opening) {
    std::vector<std::string> paths;
    int left = -1, right = -1;
    if (!nodes.left.empty()) {
        left = static_cast<int>(paths.size());
        paths.push_back(nodes.left);
    }
    if (!nodes.right.empty()) {
        right = static_cast<int>(paths.size());
        paths.push_back(nodes.right);
    }
    // Normalizing makes `distance` alone set how far a leaf travels, whatever the length of
    // `axis`.
    Vector3 step = axis.Normalized() * distance;
    return std::make_shared<Clip>(
        name, length, false, paths,
        [left, right, step, opening](std::span<NodePose> poses, float, float n) {
            // Closing runs the same curve backward: n = 0 is fully open and n = 1 is shut. A
            // quarter into closing, the leaves are still 0.84 open.
            float open = EaseInOut(opening ? n : 1 - n);
            Poser p{poses};
            if (NodePose* l = p[left]) l->position = -step * open;
            if (NodePose* r = p[right]) r->position = step * open;
        });
}
}  // namespace

std::shared_ptr<Clip> BuiltinClips::DoorOpen(const DoorNodes& nodes, float distance, Vector3 axis,
                                             float length) {
    return DoorSlide("DoorOpen", nodes, distance, axis, length, true);
}

// Starts from the fully open pose, so `distance` and `axis` must match those given to DoorOpen for
// the leaves to continue from where they stood.
std::shared_ptr<Clip> BuiltinClips::DoorClose(const DoorNodes& nodes, float distance, Vector3 axis,
                                              float length) {
    return DoorSlide("DoorClose", nodes, distance, axis, length, false);
}

}  // namespace engine
