#pragma once

#include <memory>
#include <string>

#include "engine/animation/Clip.h"

namespace engine {

// The parts of a figure built from primitives. Paths are below the animator's object; a part
// whose path is empty is left out. The whole figure is the animator's own object.
struct FigureNodes {
    bool moveRoot = true;       // whether clips may lift, lower and turn the whole figure
    std::string body = "Body";  // the torso, with the head and arms below it
    std::string leftArm = "Body/LeftArm";
    std::string rightArm = "Body/RightArm";
    std::string leftLeg = "LeftLeg";
    std::string rightLeg = "RightLeg";
};

struct BoxNodes {
    std::string body = "Body";  // the box itself
    std::string lid = "Lid";    // pivot on the hinge at the back (+z) edge, lid lying toward -z
};

struct DoorNodes {
    std::string left = "Left";
    std::string right = "Right";
};

// Ready-made procedural clips. Limbs are assumed to hang along -y from their pivots at rest
// and the figure to face +z; angles are in degrees.
class BuiltinClips {
  public:
    enum class LieOn { Back, Side };

    // Every bound node at rest.
    static std::shared_ptr<Clip> Rest(std::string name = "Rest", float length = 1);
    // Slight breathing of the body. Looping.
    static std::shared_ptr<Clip> Idle(const FigureNodes& nodes = {}, float period = 2.4f);
    // Bob twice per stride, sway the body, swing arms and legs in opposition. Looping.
    static std::shared_ptr<Clip> Walk(const FigureNodes& nodes = {}, float stride = 0.6f,
                                      float bobHeight = 0.08f, float swing = 30);
    // Arms held forward and up under a load, the body leaning back a little; walking adds the
    // bob and the leg swing. Looping.
    static std::shared_ptr<Clip> Carry(const FigureNodes& nodes = {}, bool walking = true,
                                       float stride = 0.6f);
    // Lowered by `drop`, legs forward, hands on the knees. Looping (breathing).
    static std::shared_ptr<Clip> Sit(const FigureNodes& nodes = {}, float drop = 0.3f);
    // The figure turned 90 degrees onto its back (face up) or its side, raised by `lift`.
    // Looping (breathing).
    static std::shared_ptr<Clip> Lie(const FigureNodes& nodes = {}, LieOn on = LieOn::Back,
                                     float lift = 0);
    // A wobble, then the lid swings open on its hinge and stays open. One-shot: the end of
    // the clip is the moment the prize shows.
    static std::shared_ptr<Clip> BoxOpen(const BoxNodes& nodes = {}, float length = 1,
                                         float lidAngle = 110);
    // The two leaves slide apart along `axis` (in their parent's space) by `distance` each,
    // and DoorClose slides them back to rest. One-shot.
    static std::shared_ptr<Clip> DoorOpen(const DoorNodes& nodes = {}, float distance = 1,
                                          Vector3 axis = Vector3::Right(), float length = 0.2f);
    static std::shared_ptr<Clip> DoorClose(const DoorNodes& nodes = {}, float distance = 1,
                                           Vector3 axis = Vector3::Right(), float length = 0.2f);
};

}  // namespace engine
