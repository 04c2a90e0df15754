/*
 * These tests build a small scene by hand, an object carrying the camera and its brain plus one or
 * more rigs, and step it frame by frame to see where the camera ends up. Time moves only through
 * the fixture's frame helper, so blends and damping can be compared with values worked out on
 * paper. Rig changes made between frames show on the camera after the next frame. The second
 * fixture adds a followed object and a follow rig, and checks framing mostly by projecting world
 * points back to screen pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

class CameraRigTest : public ::testing::Test {
  protected:
    // Time and Screen are global, and tests here change both, so they are put back before a test
    // starts. The portrait size matters: the expected fields of view and screen centres (540, 960)
    // are worked out for it.
    void SetUp() override {
        Time::Reset();
        Screen::width = 1080;
        Screen::height = 1920;
        GameObject* eye = scene.CreateObject("Main Camera");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();
        brain = eye->AddComponent<CameraBrain>();
    }

    // Creates a rig without running a frame, so the brain does not react to it until the next
    // Frame call. The returned pointer belongs to the scene.
    VirtualCamera* Rig(const char* name, Vector3 at, int priority, float fov = 40) {
        GameObject* o = scene.CreateObject(name);
        o->transform->SetPosition(at);
        auto* rig = o->AddComponent<VirtualCamera>();
        rig->priority = priority;
        rig->fieldOfView = fov;
        return rig;
    }

    // One frame of the scene's per-frame passes.
    void Frame(float dt) {
        // The clock is moved before the passes run, so components read this frame's step and not
        // the last one's.
        Time::deltaTime = dt;
        Time::time += dt;
        scene.RunStart();
        scene.RunUpdate();
        scene.RunLateUpdate();
    }

    Vector3 Eye() const { return camera->transform->Position(); }

    Scene scene{"Main"};
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, TheHighestPriorityDrivesTheCamera) {
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveCamera(), nullptr);
    EXPECT_EQ(Eye(), Vector3::Zero()) << "no rig: the camera stays";

    VirtualCamera* normal = Rig("Normal", {0, 14, -11}, 10, 60);
    VirtualCamera* low = Rig("CloseUp", {5, 2, 5}, 9, 30);
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveCamera(), normal);
    EXPECT_EQ(Eye(), (Vector3{0, 14, -11})) << "the first rig cuts in";
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(camera->fieldOfView, 60);

    // The new rig counts as active as soon as it takes over, even though the camera may still be
    // on its way to it.
    low->priority = 11;
    Frame(0.5f);
    EXPECT_EQ(brain->ActiveCamera(), low);

    // Equal priorities: the rig enabled last wins.
    normal->priority = 11;
    // CloseUp was created after Normal, so it was enabled last and keeps the camera. Raising a
    // priority does not count as enabling, which is why Normal has to be switched off and on to
    // win the tie.
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveCamera(), low);
    normal->SetEnabled(false);
    normal->SetEnabled(true);
    Frame(0.1f);
    EXPECT_EQ(brain->ActiveCamera(), normal);
}

TEST_F(CameraRigTest, ATakeOverBlendsAndDisablingTheTopRigHandsBack) {
    VirtualCamera* normal = Rig("Normal", {0, 10, 0}, 10, 60);
    VirtualCamera* close = Rig("CloseUp", {10, 2, 4}, 9, 30);
    close->transform->SetEulerAngles({20, 0, 0});
    Frame(0.1f);

    close->priority = 11;
    Frame(0.2f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(Eye().x, 0);
    // 0.2 s of 0.5 s is t = 0.4, and 3t² - 2t³ = 0.48 - 0.128 = 0.352 of the 10 units. Linear
    // motion would already be at 4.
    EXPECT_NEAR(Eye().x, 3.52f, 1e-3f) << "eased: slower than linear at the start";
    Frame(0.05f);  // 0.25 s of 0.5 s: the midpoint
    // At the midpoint the easing gives exactly one half, so each value is the plain average: y =
    // (10 + 2) / 2, field of view = (60 + 30) / 2, and half of the 20 degree turn.
    EXPECT_NEAR(Eye().x, 5, 1e-4f);
    EXPECT_NEAR(Eye().y, 6, 1e-4f);
    EXPECT_NEAR(Eye().z, 2, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView, 45, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(camera->transform->Rotation(), Quaternion::Identity()), 10,
                1e-2f);
    Frame(0.24f);
    EXPECT_TRUE(brain->IsBlending()) << "0.49 s of 0.5 s";
    Frame(0.02f);
    EXPECT_FALSE(brain->IsBlending());
    // Once the blend is over the pose is the rig's own, so it is compared exactly and not within a
    // tolerance.
    EXPECT_EQ(Eye(), close->Position());
    EXPECT_EQ(camera->fieldOfView, 30);

    // The close-up is lowered again: the normal view takes back over with a blend.
    close->gameObject->SetActive(false);
    // Two steps of 0.25 add up to 0.5 without rounding, so the second one lands on the end of the
    // blend and the exact comparison below holds.
    Frame(0.25f);
    EXPECT_EQ(brain->ActiveCamera(), normal);
    EXPECT_NEAR(Eye().x, 5, 1e-4f);
    Frame(0.25f);
    EXPECT_EQ(Eye(), normal->Position());
}

TEST_F(CameraRigTest, ARigsOwnBlendTimeWins) {
    Rig("Normal", {0, 10, 0}, 10);
    VirtualCamera* close = Rig("CloseUp", {10, 10, 0}, 9);
    Frame(0.1f);
    // The rig's own time replaces the half second used elsewhere. With that half second, a frame
    // of 0.01 s would leave the camera at about x = 0.012.
    close->blendInTime = 0;
    close->priority = 11;
    Frame(0.01f);
    EXPECT_EQ(Eye(), close->Position()) << "a zero blend cuts";
}

TEST_F(CameraRigTest, ALookAtRigTurnsTowardItsTarget) {
    GameObject* box = scene.CreateObject("BlindBox");
    box->transform->SetPosition({4, 0, 6});
    VirtualCamera* close = Rig("CloseUp", {4, 3, 2}, 11);
    close->SetLookAt(box->transform);
    close->lookAtOffset = {0, 0.5f, 0};
    Frame(0.1f);
    // The offset is added to the target's position, {4, 0, 6} + {0, 0.5, 0}, and that point must
    // land in the middle of the screen.
    Vector3 screen = camera->WorldToScreenPoint({4, 0.5f, 6});
    EXPECT_NEAR(screen.x, Screen::width / 2.f, 0.5f);
    EXPECT_NEAR(screen.y, Screen::height / 2.f, 0.5f);
}

class FollowRigTest : public CameraRigTest {
  protected:
    // The base set-up comes first because the rig needs its camera and brain. The rig keeps its
    // default settings apart from the follow target, so tests that change nothing check those
    // defaults.
    void SetUp() override {
        CameraRigTest::SetUp();
        keeper = scene.CreateObject("Player")->transform;
        keeper->SetPosition({3, 0, 2});
        rig = scene.CreateObject("NormalView")->AddComponent<FollowRig>();
        rig->SetFollow(keeper);
    }
    Transform* keeper = nullptr;
    FollowRig* rig = nullptr;
};

TEST_F(FollowRigTest, ScreenRightIsWorldPlusXAndScreenUpIsWorldPlusZ) {
    Frame(1.f / 60);
    EXPECT_EQ(rig->priority, 10);
    EXPECT_EQ(Eye(), (Vector3{3, 14, -9}));
    // The pitch comes from the offset between camera and keeper, 14 up and 11 back: atan(14 / 11)
    // = 51.84 degrees.
    EXPECT_NEAR(rig->PitchDegrees(), 51.84f, 0.01f);
    EXPECT_NEAR(camera->transform->EulerAngles().y, 0, 1e-3f) << "no yaw";

    Vector3 centre = camera->WorldToScreenPoint(keeper->Position());
    EXPECT_NEAR(centre.x, Screen::width / 2.f, 0.5f);
    EXPECT_NEAR(centre.y, Screen::height / 2.f, 0.5f);
    Vector3 right = camera->WorldToScreenPoint(keeper->Position() + Vector3{1, 0, 0});
    EXPECT_GT(right.x, centre.x + 10);
    EXPECT_NEAR(right.y, centre.y, 0.5f) << "moving along +x stays on the same screen row";
    Vector3 ahead = camera->WorldToScreenPoint(keeper->Position() + Vector3{0, 0, 1});
    EXPECT_GT(ahead.y, centre.y + 10);
    EXPECT_NEAR(ahead.x, centre.x, 0.5f) << "moving along +z stays on the same screen column";

    // The keeper walks right: the camera follows and the keeper stays in the middle.
    keeper->SetPosition(keeper->Position() + Vector3{2, 0, 0});
    Frame(1.f / 60);
    EXPECT_NEAR(camera->WorldToScreenPoint(keeper->Position()).x, Screen::width / 2.f, 0.5f);
}

TEST_F(FollowRigTest, TheShopWidthFillsAPortraitScreen) {
    struct Case {
        int width, height;
    };
    for (Case k : {Case{1080, 1920}, Case{1080, 2340}}) {
        Screen::width = k.width;
        Screen::height = k.height;
        Frame(1.f / 60);
        // Walls 8 units either side of the keeper touch the screen's edges.
        float half = FollowRig::kDefaultFrameWidth / 2;
        EXPECT_NEAR(camera->WorldToScreenPoint(keeper->Position() + Vector3{-half, 0, 0}).x, 0,
                    1.f);
        EXPECT_NEAR(camera->WorldToScreenPoint(keeper->Position() + Vector3{half, 0, 0}).x, k.width,
                    1.f);
    }
    Screen::width = 1080;
    Screen::height = 1920;
    // The camera is sqrt(14² + 11²) = 17.80 units from the keeper. Half the width gives 8 / 17.80
    // = 0.449, times 1920 / 1080 is 0.799, and twice its arctangent is 77.24 degrees, measured
    // vertically.
    EXPECT_NEAR(rig->FieldOfView(), 77.24f, 0.01f);
    for (Case wide : {Case{1080, 1080}, Case{1920, 1080}}) {
        Screen::width = wide.width;
        Screen::height = wide.height;
        // Fitting the width on a square screen would narrow the view to about 48.4 degrees, so the
        // angle is held at its 1080 by 1920 value. No frame runs in between: the getter must
        // answer for the current screen size.
        EXPECT_NEAR(rig->FieldOfView(), 77.24f, 0.01f) << "a wider window sees more, not closer";
    }
    Screen::width = 1080;
    Screen::height = 1920;
    // A frame width of zero turns the fitting off, and the plain field of view is used as it is.
    rig->frameWidth = 0;
    rig->fieldOfView = 50;
    EXPECT_EQ(rig->FieldOfView(), 50);
}

TEST_F(FollowRigTest, AimsAheadOfItsTargetAndNeverTurnsWhileCatchingUp) {
    // As the clinic sets it up: 36 units from a point 4 ahead of the keeper, 55 degrees down.
    constexpr float kPitch = 55 * 3.14159265f / 180;
    rig->lookAtOffset = {0, 0, 4};
    // This comes to about {0, 29.49, -16.65}. The pitch has to be taken toward the aim point,
    // 20.65 ahead of the camera, to give 55 degrees; taken toward the keeper it would be about 61.
    rig->followOffset = Vector3{0, std::sin(kPitch), -std::cos(kPitch)} * 36 + rig->lookAtOffset;
    rig->SetLookAt(keeper);
    rig->damping = 0.2f;
    Frame(1.f / 60);
    EXPECT_NEAR(rig->PitchDegrees(), 55, 1e-3f);
    Vector3 aim = camera->WorldToScreenPoint(keeper->Position() + rig->lookAtOffset);
    EXPECT_NEAR(aim.x, Screen::width / 2.f, 0.5f);
    EXPECT_NEAR(aim.y, Screen::height / 2.f, 0.5f);

    keeper->SetPosition(keeper->Position() + Vector3{5, 0, 0});  // the rig lags behind
    // After the first of these frames the rig is still about 4.6 units behind. Turning to face the
    // aim point from there would give a yaw of over 12 degrees.
    for (int i = 0; i < 3; ++i) {
        Frame(1.f / 60);
        EXPECT_NEAR(camera->transform->EulerAngles().y, 0, 1e-3f) << "no yaw toward the target";
        EXPECT_NEAR(camera->transform->EulerAngles().x, 55, 1e-3f);
    }
}

// The rig works its pitch and field of view out again only when what they come from changed:
// after each change it must agree, to the last bit, with a rig that never saw the values before.
TEST_F(FollowRigTest, ThePitchAndTheFieldOfViewFollowEveryChangeOfWhatTheyComeFrom) {
    struct Change {
        const char* what;
        void (*apply)(FollowRig&);
    };
    // The changes add up on one rig, so each round starts from values already worked out for the
    // round before. The screen entries leave the rig alone and change only the global size.
    const Change changes[] = {
        {"nothing", [](FollowRig&) {}},
        {"the follow offset",
         [](FollowRig& r) {
             r.followOffset = {0, 20, -8};
         }},
        {"the look-at offset",
         [](FollowRig& r) {
             r.lookAtOffset = {0, 0, 3};
         }},
        {"the frame width", [](FollowRig& r) { r.frameWidth = 22; }},
        {"the screen", [](FollowRig&) { Screen::width = 1080, Screen::height = 2340; }},
        {"the screen turned", [](FollowRig&) { Screen::width = 2340, Screen::height = 1080; }},
        {"a fixed field of view",
         [](FollowRig& r) {
             r.frameWidth = 0;
             r.fieldOfView = 48;
         }},
        {"the frame width again", [](FollowRig& r) { r.frameWidth = 16; }},
        {"the follow offset again",
         [](FollowRig& r) {
             r.followOffset = {0, 14, -11};
         }},
    };
    // Comparing bits is stricter than comparing floats, which treat 0 and -0 as equal.
    auto bits = [](const Quaternion& q) { return std::bit_cast<std::array<uint32_t, 4>>(q); };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(*rig);
        Frame(1.f / 60);
        FollowRig* fresh = scene.CreateObject("Fresh")->AddComponent<FollowRig>();
        fresh->followOffset = rig->followOffset;
        fresh->lookAtOffset = rig->lookAtOffset;
        fresh->frameWidth = rig->frameWidth;
        fresh->fieldOfView = rig->fieldOfView;
        // Below the tested rig's priority of 10, so the fresh rig does not take the camera. It has
        // no follow target, as the pitch and field of view must not depend on one.
        fresh->priority = 0;
        Frame(1.f / 60);
        EXPECT_EQ(std::bit_cast<uint32_t>(rig->FieldOfView()),
                  std::bit_cast<uint32_t>(fresh->FieldOfView()));
        EXPECT_EQ(bits(rig->Rotation()), bits(fresh->Rotation()));
        fresh->gameObject->SetActive(false);
    }
}

TEST_F(FollowRigTest, DampingIsExponentialAndIndependentOfTheFrameRate) {
    rig->damping = 0.2f;
    Frame(1.f / 60);
    EXPECT_EQ(rig->Position(), (Vector3{3, 14, -9})) << "a newly enabled rig starts on target";

    keeper->SetPosition({13, 0, 2});
    Frame(0.1f);
    float oneStep = rig->Position().x;
    // The distance left shrinks by exp(-dt / damping): 0.1 / 0.2 = 0.5 leaves 6.065 of the 10
    // units, which puts the rig at about x = 6.935.
    EXPECT_NEAR(13 - oneStep, 10 * std::exp(-0.5f), 1e-4f);

    keeper->SetPosition({3, 0, 2});
    // Without the snap the damped rig would start the second run from about 6.9 and not from 3.
    // Two steps of 0.05 s then multiply to the same factor, exp(-0.25)² = exp(-0.5).
    rig->SnapToTarget();
    Frame(1.f / 60);
    keeper->SetPosition({13, 0, 2});
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_NEAR(rig->Position().x, oneStep, 1e-4f);
}

TEST_F(FollowRigTest, ALostTargetLeavesTheRigWhereItWas) {
    Frame(1.f / 60);
    scene.Destroy(keeper->gameObject);
    // Destruction is carried out here, not in Destroy. From then on the rig reports null for its
    // target and holds its last position.
    scene.RunEndOfFrame();
    EXPECT_EQ(rig->Follow(), nullptr);
    Frame(1.f / 60);
    EXPECT_EQ(Eye(), (Vector3{3, 14, -9}));
}

}  // namespace
