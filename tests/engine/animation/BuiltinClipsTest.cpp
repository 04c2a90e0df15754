/*
 * Samples the ready-made clips at chosen times and checks the offsets they give to their nodes,
 * with no animator or scene involved. Sampled evaluates a clip once and lets a test look up a node
 * by its path, and LimbDirection turns a node's rotation into the direction of a limb. The
 * expectations are about geometry, such as which way a leg points or how high the root sits, so
 * they hold however a clip computes its rotations. The last two tests cover how Clip treats a bad
 * length and its events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/BuiltinClips.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Samples a clip and reads back the offset of one node.
struct Sampled {
    // Members are initialized in the order they are declared, so owner must stay ahead of clip,
    // which refers to *owner, and clip ahead of poses, which needs the node count. Holding owner
    // also keeps a clip alive that was passed in as a temporary.
    Sampled(std::shared_ptr<const Clip> c, float time)
        : owner(std::move(c)), clip(*owner), poses(clip.Nodes().size()) {
        clip.Sample(poses, time);
    }
    // The root is looked up with an empty path. A path the clip does not move fails the test but
    // does not stop it: the static rest pose is returned, so the reference stays valid and poses
    // is not read past its end.
    const NodePose& operator[](const std::string& path) const {
        auto it = std::find(clip.Nodes().begin(), clip.Nodes().end(), path);
        EXPECT_NE(it, clip.Nodes().end()) << clip.Name() << " does not move " << path;
        static const NodePose rest;
        return it == clip.Nodes().end() ? rest : poses[it - clip.Nodes().begin()];
    }
    std::shared_ptr<const Clip> owner;
    const Clip& clip;
    std::vector<NodePose> poses;
};

// Where a limb hanging along -y points after the offset.
Vector3 LimbDirection(const NodePose& p) {
    // The result has length 1, so its z is the sine of the forward swing: 30 degrees gives 0.5,
    // and a limb raised level to the front gives 1.
    return p.rotation * Vector3{0, -1, 0};
}

TEST(BuiltinClips, LoopFlagsAndLengths) {
    struct Case {
        std::shared_ptr<Clip> clip;
        bool loop;
        float length;
    };
    // Cases that name no length pin down the defaults: 2.4 s for Idle, Sit and Lie, and 0.2 s for
    // both door clips.
    for (const Case& k :
         {Case{BuiltinClips::Idle(), true, 2.4f}, Case{BuiltinClips::Walk({}, 0.6f), true, 0.6f},
          Case{BuiltinClips::Carry({}, true, 0.5f), true, 0.5f},
          Case{BuiltinClips::Sit(), true, 2.4f}, Case{BuiltinClips::Lie(), true, 2.4f},
          Case{BuiltinClips::BoxOpen({}, 1.f), false, 1.f},
          Case{BuiltinClips::DoorOpen(), false, 0.2f},
          Case{BuiltinClips::DoorClose(), false, 0.2f}}) {
        EXPECT_EQ(k.clip->Loop(), k.loop) << k.clip->Name();
        EXPECT_FLOAT_EQ(k.clip->Length(), k.length) << k.clip->Name();
    }
}

TEST(BuiltinClips, FigurePoses) {
    Sampled idle(BuiltinClips::Idle(), 0.6f);  // a quarter breath: chest fullest
    EXPECT_GT(idle["Body"].scale.y, 1.02f);

    Sampled walk(BuiltinClips::Walk({}, 0.6f, 0.08f, 30), 0.15f);
    EXPECT_NEAR(walk[""].position.y, 0.08f, 1e-5f) << "highest between footfalls";
    float leftLeg = LimbDirection(walk["LeftLeg"]).z;
    // The absolute value leaves open which leg leads. The right leg and the left arm are then
    // checked against the sign found here: a negative product means they point opposite ways.
    EXPECT_NEAR(std::fabs(leftLeg), 0.5f, 1e-5f) << "widest stride at a quarter";
    EXPECT_NEAR(LimbDirection(walk["RightLeg"]).z, -leftLeg, 1e-5f) << "legs in opposition";
    EXPECT_LT(LimbDirection(walk["Body/LeftArm"]).z * leftLeg, 0) << "arm against its leg";
    EXPECT_NEAR(Sampled(BuiltinClips::Walk(), 0.3f)[""].position.y, 0, 1e-5f) << "footfall";

    for (bool walking : {false, true}) {
        Sampled carry(BuiltinClips::Carry({}, walking), 0.1f);
        for (const char* arm : {"Body/LeftArm", "Body/RightArm"}) {
            Vector3 d = LimbDirection(carry[arm]);
            // For a direction of length 1, a y above -0.35 means the arm hangs at most about 20
            // degrees below level.
            EXPECT_GT(d.z, 0.9f) << arm << " reaches forward";
            EXPECT_GT(d.y, -0.35f) << arm << " is raised";
        }
        EXPECT_EQ(carry[""].position.y > 0, walking) << "only walking bobs";
    }

    // Sampled at time 0: the seat is already at its full depth, as the clip holds the pose and
    // does not ease into it.
    Sampled sit(BuiltinClips::Sit({}, 0.3f), 0);
    EXPECT_NEAR(sit[""].position.y, -0.3f, 1e-6f);
    EXPECT_NEAR(LimbDirection(sit["LeftLeg"]).z, 1, 1e-5f) << "thighs level, pointing forward";

    Sampled back(BuiltinClips::Lie({}, BuiltinClips::LieOn::Back, 0.2f), 0);
    Vector3 up = back[""].rotation * Vector3::Up();
    Vector3 face = back[""].rotation * Vector3::Forward();
    EXPECT_NEAR(up.z, -1, 1e-5f) << "head toward -z";
    EXPECT_NEAR(face.y, 1, 1e-5f) << "face up";
    EXPECT_NEAR(back[""].position.y, 0.2f, 1e-6f);
    Sampled side(BuiltinClips::Lie({}, BuiltinClips::LieOn::Side), 0);
    // The body's up axis lies level while its forward axis is unchanged, which is a roll about z.
    // Which side it rolls to is left open.
    EXPECT_NEAR((side[""].rotation * Vector3::Up()).y, 0, 1e-5f);
    EXPECT_NEAR((side[""].rotation * Vector3::Forward()).z, 1, 1e-5f) << "still facing +z";
}

TEST(BuiltinClips, PartsWithoutAPathAreLeftOut) {
    // moveRoot = false takes the root out of the node list, and the limbs without a path drop out
    // too, so just the body remains. Designated initializers have to follow the order in which the
    // fields are declared.
    auto clip = BuiltinClips::Walk({.moveRoot = false,
                                    .body = "Torso",
                                    .leftArm = "",
                                    .rightArm = "",
                                    .leftLeg = "",
                                    .rightLeg = ""});
    EXPECT_EQ(clip->Nodes(), std::vector<std::string>{"Torso"});
}

TEST(BuiltinClips, BoxLidOpensAndStaysOpen) {
    auto clip = BuiltinClips::BoxOpen({"Body", "Lid"}, 1.f, 110);
    EXPECT_EQ(Sampled(clip, 0)["Lid"].rotation, Quaternion::Identity());
    EXPECT_EQ(Sampled(clip, 0.3f)["Lid"].rotation, Quaternion::Identity()) << "still wobbling";
    EXPECT_NE(Sampled(clip, 0.1f)["Body"].rotation, Quaternion::Identity());
    Sampled end(clip, 1.f);
    EXPECT_NEAR(Quaternion::Angle(end["Lid"].rotation, Quaternion::Identity()), 110, 0.01f);
    // The front edge (toward -z from the hinge) swings up and back.
    Vector3 front = end["Lid"].rotation * Vector3{0, 0, -1};
    // Turning the edge by 110 degrees lifts it to sin 110 = 0.94. A lid turning the wrong way
    // would give -0.94, which the angle check above cannot tell apart.
    EXPECT_GT(front.y, 0.9f);
    EXPECT_EQ(end["Body"].rotation, Quaternion::Identity()) << "the wobble is over";
}

TEST(BuiltinClips, DoorLeavesSlideApartAndBack) {
    auto open = BuiltinClips::DoorOpen({"Left", "Right"}, 1.2f, Vector3::Forward());
    auto close = BuiltinClips::DoorClose({"Left", "Right"}, 1.2f, Vector3::Forward());
    EXPECT_EQ(Sampled(open, 0)["Left"].position, Vector3::Zero());
    Sampled opened(open, 0.2f);
    EXPECT_NEAR(opened["Left"].position.z, -1.2f, 1e-5f);
    EXPECT_NEAR(opened["Right"].position.z, 1.2f, 1e-5f);
    EXPECT_NEAR(Sampled(open, 0.1f)["Right"].position.z, 0.6f, 1e-5f) << "halfway at half time";
    // Closing starts where opening ended, at 1.2, so the leaves do not jump when one clip follows
    // the other.
    EXPECT_NEAR(Sampled(close, 0)["Right"].position.z, 1.2f, 1e-5f);
    EXPECT_EQ(Sampled(close, 0.2f)["Right"].position, Vector3::Zero());
}

TEST(Clip, BadLengthIsReportedAndReplaced) {
    // The message comes from the Clip constructor, so the capture has to exist before the clip
    // does.
    engine::LogCapture log;
    Clip clip("Broken", 0, false, {}, nullptr);
    EXPECT_EQ(log.Count("\"Broken\""), 1) << log.Text();
    EXPECT_EQ(clip.Length(), 1);
}

TEST(Clip, EventsAreKeptInTimeOrderAndClamped) {
    Clip clip("c", 1, true, {}, nullptr);
    // Added out of order on purpose. -1 is clamped to 0 and 3 to 1, which gives start 0, a 0.2, b
    // 0.7 and end 1 once sorted.
    clip.AddEvent(0.7f, "b").AddEvent(-1, "start").AddEvent(0.2f, "a").AddEvent(3, "end");
    std::vector<std::string> names;
    for (const ClipEvent& e : clip.Events()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"start", "a", "b", "end"}));
    EXPECT_EQ(clip.Events().front().normalizedTime, 0);
    EXPECT_EQ(clip.Events().back().normalizedTime, 1);
}

}  // namespace
