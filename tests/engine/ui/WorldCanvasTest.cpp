/*
 * Tests canvases that stand in the 3D scene: how their points and rectangles reach the screen
 * through the camera, and which canvas is on top where several lie under one point. The fixture
 * puts camera and tag on the z axis, so the tag's centre falls on the centre of the 1080 x 1920
 * screen, (540, 960), where most tests press or cast. From there the tests add further canvases,
 * move, shrink or turn the tag, or switch the camera off.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "engine/camera/Camera.h"

namespace uitest {
namespace {

using engine::Canvas;
using engine::Rect;
using engine::RenderMode;
using engine::Vector3;

// A camera 10 units in front of a price tag at the origin: the tag is 200 x 100 UI units at
// scale 0.01, so 2 x 1 world units.
class WorldCanvas : public UIFixture {
  public:
    void SetUp() override {
        GameObject* cam = scene->CreateObject("Camera");
        cam->tag = "MainCamera";
        cam->transform->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();

        tag = MakeWorldCanvas("PriceTag", {0, 0, 0});
        // Fills the whole tag, so a press anywhere on the tag meets an image that records it.
        GameObject* progress = scene->CreateObject("Progress", tag->transform);
        progress->AddComponent<engine::UIRect>()->Stretch();
        progress->AddComponent<engine::Image>();
        progressLog = Record(progress);
    }

    Canvas* MakeWorldCanvas(const std::string& name, const Vector3& at) {
        Canvas* c = MakeCanvas(name);
        c->renderMode = RenderMode::WorldSpace;
        c->worldSize = {200, 100};
        c->transform->SetPosition(at);
        c->transform->SetLocalScale({0.01f, 0.01f, 0.01f});
        return c;
    }

    // Pixels per world unit at 10 units from the camera.
    float PixelsPerWorldUnit() const {
        // Half the visible height at distance 10 is 10 * tan(half the field of view), with degrees
        // turned into radians, and half the screen's pixels cover it. With 60 degrees, for
        // example, that is 5.77 units and 960 / 5.77 = about 166 pixels per unit. It holds only
        // for things in the plane z = 0.
        float halfHeight = 10 * std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180);
        return engine::Screen::height * 0.5f / halfHeight;
    }

    engine::Camera* camera = nullptr;
    Canvas* tag = nullptr;
    Recorder* progressLog = nullptr;
};

TEST_F(WorldCanvas, ProjectsItsRectanglesThroughTheCamera) {
    Rect r;
    ASSERT_TRUE(scene->Find("PriceTag/Progress")->GetComponent<engine::UIRect>()->ScreenRect(r));
    EXPECT_NEAR(r.Center().x, 540, 0.01f);
    EXPECT_NEAR(r.Center().y, 960, 0.01f);
    EXPECT_NEAR(r.width, 2 * PixelsPerWorldUnit(), 0.01f);
    EXPECT_NEAR(r.height, 1 * PixelsPerWorldUnit(), 0.01f);
    // The factor 0.01 sits in the transform, not in the canvas's scale factor, so the size stays
    // in UI units.
    EXPECT_FLOAT_EQ(tag->ScaleFactor(), 1);
    EXPECT_EQ(tag->Size(), (Vector2{200, 100}));
}

TEST_F(WorldCanvas, CanvasPointsConvertBothWays) {
    Vector2 screen, back;
    ASSERT_TRUE(tag->CanvasToScreenPoint({50, 25}, screen));
    // Canvas points count from the centre: 50 and 25 units at scale 0.01 are 0.5 and 0.25 world
    // units.
    EXPECT_NEAR(screen.x, 540 + 0.5f * PixelsPerWorldUnit(), 0.01f);
    EXPECT_NEAR(screen.y, 960 + 0.25f * PixelsPerWorldUnit(), 0.01f);
    ASSERT_TRUE(tag->ScreenToCanvasPoint(screen, back));
    EXPECT_NEAR(back.x, 50, 1e-2f);
    EXPECT_NEAR(back.y, 25, 1e-2f);
}

TEST_F(WorldCanvas, TakesPressesWhereNoScreenSpaceObjectLies) {
    Vector2 center{540, 960};
    events.PointerDown(1, center);
    events.PointerUp(1, center);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Progress Down 1", "Progress Up 1", "Progress Click 1"}));

    // The HUD lies above everything in the 3D scene.
    Canvas* hud = MakeCanvas("Hud");
    GameObject* panel = MakeRect("Panel", hud->gameObject, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Record(panel);
    log.clear();
    events.PointerDown(2, center);
    events.PointerUp(2, center);
    // The log was cleared before the press, so its first entry names the object that took it.
    EXPECT_EQ(log.front(), "Panel Down 2");

    // With the panel inactive the empty HUD canvas must let the press through to the tag.
    panel->SetActive(false);
    log.clear();
    events.PointerDown(3, center);
    EXPECT_EQ(log.front(), "Progress Down 3");
}

TEST_F(WorldCanvas, TheNearerCanvasIsOnTop) {
    // Centred at x = 0.5 and 8 units from the camera, it spans -0.5 to 1.5 in its own plane. Seen
    // against the plane z = 0 that is scaled by 10 / 8, to -0.625 to 1.875, so the tag's point x =
    // 0.2 lies under it.
    Canvas* near = MakeWorldCanvas("NearTag", {0.5f, 0, -2});
    GameObject* nearImage = scene->CreateObject("NearImage", near->transform);
    nearImage->AddComponent<engine::UIRect>()->Stretch();
    nearImage->AddComponent<engine::Image>();
    Record(nearImage);

    Vector2 screen;
    ASSERT_TRUE(tag->CanvasToScreenPoint({20, 0}, screen));  // where both overlap
    EXPECT_EQ(events.RaycastTop(screen), nearImage);
    // Sorting order outweighs depth: still the nearer one, it now lies underneath.
    near->sortingOrder = -1;
    EXPECT_EQ(events.RaycastTop(screen), scene->Find("PriceTag/Progress"));
}

TEST_F(WorldCanvas, ScreenCanvasesStackBySortingOrder) {
    Canvas* low = MakeCanvas("Low");
    GameObject* a = MakeRect("A", low->gameObject, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Canvas* high = MakeCanvas("High");
    GameObject* b = MakeRect("B", high->gameObject, {0.5f, 0.5f}, {0, 0}, {100, 100});
    EXPECT_EQ(events.RaycastTop({540, 960}), b) << "the later canvas on top";
    low->sortingOrder = 1;
    EXPECT_EQ(events.RaycastTop({540, 960}), a);
}

TEST_F(WorldCanvas, IsNotHitOrSeenWhenShrunkOrBehindTheCamera) {
    // At scale 0 the tag shrinks to a single point, and even a ray through that very point must
    // miss.
    tag->transform->SetLocalScale({0, 0, 0});  // a price tag about to pop up
    EXPECT_EQ(events.RaycastTop({540, 960}), nullptr);

    tag->transform->SetLocalScale({0.01f, 0.01f, 0.01f});
    // The camera at z = -10 looks along +z, so this is 10 units behind it. Perspective division
    // alone would still put the centre at (540, 960), so the depth has to be checked as well.
    tag->transform->SetPosition({0, 0, -20});
    EXPECT_EQ(events.RaycastTop({540, 960}), nullptr);
    std::string why;
    EXPECT_FALSE(events.Tap(*scene->Find("PriceTag/Progress"), &why));
    EXPECT_NE(why.find("not on screen"), std::string::npos) << why;
}

TEST_F(WorldCanvas, WithoutACameraItHasNoScreenPlace) {
    camera->SetEnabled(false);
    Vector2 screen;
    EXPECT_FALSE(tag->CanvasToScreenPoint({0, 0}, screen));
    EXPECT_EQ(events.RaycastTop({540, 960}), nullptr);
}

TEST_F(WorldCanvas, TurnsToFaceTheCamera) {
    camera->transform->SetPosition({5, 3, -8});
    camera->transform->LookAt({0, 0, 0});
    tag->faceCamera = true;
    // Called directly, since no frame runs in this test.
    tag->FaceCamera();
    // The same rotation, not the opposite one: a canvas is read from its -z side, just as the
    // unturned tag faces the unturned camera in SetUp.
    EXPECT_EQ(tag->transform->Rotation(), camera->transform->Rotation());
    // Facing it, the tag's centre lies at the screen centre and its width runs along the screen.
    std::array<Vector2, 4> corners;
    ASSERT_TRUE(
        scene->Find("PriceTag/Progress")->GetComponent<engine::UIRect>()->ScreenCorners(corners));
    // Corners 0 and 3 are the left and right ends of the bottom edge.
    EXPECT_NEAR(corners[0].y, corners[3].y, 0.01f) << "bottom edge level on screen";
    EXPECT_LT(corners[0].x, corners[3].x) << "not mirrored";
}

}  // namespace
}  // namespace uitest
