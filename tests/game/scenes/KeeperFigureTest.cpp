#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/customers/WaiterAnimations.h"
#include "game/player/KeeperAnimations.h"
#include "game/scenes/LayoutLoader.h"
#include "game/scenes/build/ModelFactory.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;
constexpr float kStride = 0.6f;  // the walk clips' loop

// Who the figure is: the keeper or a shop's waiter, with the animations it plays.
enum class Figure { Keeper, HospitalWaiter, BatheWaiter };

std::string FigureName(Figure f) {
    return f == Figure::Keeper           ? "Keeper"
           : f == Figure::HospitalWaiter ? "HospitalWaiter"
                                         : "BatheWaiter";
}

// A figure of the clinic (the keeper's model or a waiter's), built from the checked-in layout
// and posed by its own animations. It stands turned a quarter so that "forward" is not the
// model's +z.
class KeeperFigureTest : public ::testing::TestWithParam<Figure> {
  protected:
    void SetUp() override {
        Time::Reset();
        std::string error;
        layout = LoadLayout((testsupport::SourceAssets() / "layout/main.json").string(), &error);
        ASSERT_TRUE(layout) << error;
        keeper = scene.CreateObject("Keeper")->transform;
        keeper->SetPosition({3, 0, -2});
        keeper->SetEulerAngles({0, 90, 0});
        const bool isKeeper = GetParam() == Figure::Keeper;
        const std::string& model =
            isKeeper ? layout->keeper.model
                     : layout->shops[GetParam() == Figure::HospitalWaiter ? 0 : 1].waiterModel;
        GameObject* mode = ModelFactory::Attach(scene, *keeper->gameObject, *layout, model, "Mode");
        ASSERT_NE(mode, nullptr);
        anim = mode->AddComponent<Animator>(isKeeper ? KeeperAnimations::Controller()
                                                     : WaiterAnimations::Controller());
    }

    // Plays `trigger` as the keeper does, setting it every frame.
    void Play(const std::string& trigger, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            anim->SetTrigger(trigger);
            anim->Step(kFrame);
        }
    }

    Transform* Limb(const char* path) const { return keeper->Find(std::string("Mode/") + path); }

    // The centre of the limb's part farthest from its joint: the hand or the foot.
    static Vector3 End(const Transform& limb) {
        Vector3 joint = limb.Position(), end = joint;
        for (const MeshPart& part : limb.gameObject->GetComponent<MeshRenderer>()->parts) {
            Vector3 p = limb.TransformPoint(part.position);
            if (Vector3::Distance(p, joint) > Vector3::Distance(end, joint)) end = p;
        }
        return end;
    }
    // How far the limb points ahead of the keeper: 1 straight forward, -1 straight back.
    float Forwardness(const Transform& limb) const {
        return Vector3::Dot((End(limb) - limb.Position()).Normalized(), keeper->Forward());
    }
    float Downness(const Transform& limb) const {
        return -(End(limb) - limb.Position()).Normalized().y;
    }
    // Distance of the limb's end ahead of the keeper and to its right.
    float Ahead(const Transform& limb) const {
        return Vector3::Dot(End(limb) - keeper->Position(), keeper->Forward());
    }
    float ToTheRight(const Transform& limb) const {
        return Vector3::Dot(End(limb) - keeper->Position(), keeper->Right());
    }

    Scene scene{"Main"};
    std::optional<layout::Layout> layout;
    Transform* keeper = nullptr;
    Animator* anim = nullptr;
};

TEST_P(KeeperFigureTest, HasTheJointsItsAnimationsMoveWithTheirPartsBelowThem) {
    for (const char* path :
         {"Body", "Body/Head", "Body/LeftArm", "Body/RightArm", "LeftLeg", "RightLeg"})
        EXPECT_NE(Limb(path), nullptr) << path;
    for (const char* path : {"Body/LeftArm", "Body/RightArm", "LeftLeg", "RightLeg"}) {
        Transform* limb = Limb(path);
        ASSERT_NE(limb, nullptr) << path;
        EXPECT_GT(Downness(*limb), 0.99f) << path << " hangs from its joint";
        EXPECT_GT(Vector3::Distance(End(*limb), limb->Position()), 0.35f) << path;
    }
    EXPECT_GT(Limb("Body/LeftArm")->Position().y, 1.3f) << "arms hang from the shoulders";
    EXPECT_LT(Limb("LeftLeg")->Position().y, 1.f) << "legs hang from the hips";
}

struct PoseCase {
    const char* trigger;
    bool armsForward;  // else they hang at the sides
    bool walking;      // legs (and hanging arms) swing
};

TEST_P(KeeperFigureTest, ArmsHangWhenEmptyHandedAndHoldTheLoadInFrontWhenCarrying) {
    std::vector<PoseCase> cases = {
        {"Idle", false, false},
        {"Walk", false, true},
        {"IdleHug", true, false},
        {"WalkHug", true, true},
    };
    // Waiters stand empty-armed whenever they stand.
    if (GetParam() != Figure::Keeper) cases.erase(cases.begin() + 2);
    Transform* left = Limb("Body/LeftArm");
    Transform* right = Limb("Body/RightArm");
    Transform* leftLeg = Limb("LeftLeg");
    Transform* rightLeg = Limb("RightLeg");
    ASSERT_TRUE(left && right && leftLeg && rightLeg);
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.trigger);
        Play(c.trigger, 0.5f);  // past the cross-fade
        ASSERT_EQ(anim->CurrentStateName(), c.trigger);
        float armMin = 1, armMax = -1, legMin = 1, legMax = -1;
        for (int i = 0; i < static_cast<int>(kStride / kFrame); ++i) {
            Play(c.trigger, kFrame);
            for (Transform* arm : {left, right}) {
                if (c.armsForward) {
                    ASSERT_GT(Forwardness(*arm), 0.9f);
                    ASSERT_GT(Ahead(*arm), 0.4f) << "the hands are in front of the body";
                } else {
                    ASSERT_GT(Downness(*arm), 0.85f);
                }
            }
            // Either way the arms stay at the sides, so the stack fits between them.
            ASSERT_LT(ToTheRight(*left), -0.3f);
            ASSERT_GT(ToTheRight(*right), 0.3f);
            float leg = Forwardness(*leftLeg);
            if (leg > 0.1f) {
                EXPECT_LT(Forwardness(*rightLeg), 0) << "legs in opposition";
                if (!c.armsForward) {
                    EXPECT_LT(Forwardness(*left), 0) << "the arm swings against its leg";
                }
            }
            legMin = std::min(legMin, leg);
            legMax = std::max(legMax, leg);
            armMin = std::min(armMin, Forwardness(*left));
            armMax = std::max(armMax, Forwardness(*left));
        }
        if (c.walking) {
            EXPECT_GT(legMax - legMin, 0.6f) << "the legs stride";
        } else {
            EXPECT_LT(legMax - legMin, 0.05f) << "the legs stand still";
        }
        if (c.walking && !c.armsForward) {
            EXPECT_GT(armMax - armMin, 0.5f) << "the arms swing";
        } else {
            EXPECT_LT(armMax - armMin, 0.15f) << "the arms keep their pose";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, KeeperFigureTest,
                         ::testing::Values(Figure::Keeper, Figure::HospitalWaiter,
                                           Figure::BatheWaiter),
                         [](const auto& info) { return FigureName(info.param); });

}  // namespace
