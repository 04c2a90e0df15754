/*
 * Draws small scenes into an offscreen window and judges them two ways: by the colour of pixels
 * read back, and by the renderer's counts of draw calls, instances and triangles. The fixture sets
 * up a scene with a camera and a light; a test adds its objects, calls DrawFrame and looks up the
 * pixel that a world point projects to. Colours are matched by loose classes, since lighting
 * shifts the exact values. Overlay quads have to be queued before the frame is drawn, and the
 * counts describe the latest frame, so they are read after it.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/BuiltinClips.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/support/OffscreenGlTest.h"

using namespace engine;

namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f};
constexpr Color kGrey{0.6f, 0.6f, 0.6f};
constexpr int kHiddenLayer = 9;

// Red must be more than twice either other channel, so shading may darken a surface without
// changing its class: (150, 40, 40) passes, (200, 110, 60) fails because 2 * 110 is 220.
bool Reddish(const Screenshot::Pixel& p) {
    return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b;
}
bool Bluish(const Screenshot::Pixel& p) {
    return p.b > 120 && p.b > 2 * p.r && p.b > 2 * p.g;
}
// The limit r > 40 keeps the black background from counting as grey, so a pixel that misses the
// floor fails.
bool Greyish(const Screenshot::Pixel& p) {
    return std::abs(p.r - p.g) < 16 && std::abs(p.g - p.b) < 24 && p.r > 40;
}
int Brightness(const Screenshot::Pixel& p) {
    return p.r + p.g + p.b;
}

::testing::AssertionResult Is(bool (*test)(const Screenshot::Pixel&), const char* what,
                              const Screenshot::Pixel& p) {
    if (test(p)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ") is not " << what;
}
#define EXPECT_PIXEL(kind, pixel) EXPECT_TRUE(Is(kind, #kind, pixel))

// Gives each test a fresh scene on the inherited renderer_. The camera stands 8 up and 8 back,
// looking 45 degrees down at the origin, with +z leading away from it. The floor is there only if
// a test adds it; bare pixels are black.
class RendererTest : public testsupport::OffscreenGlTest {
  protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        // A skip in the base SetUp ends only that function, so it is checked again here before
        // renderer_ is used.
        if (IsSkipped()) return;
        ASSERT_TRUE(renderer_->IsReady());
        saved_ = {RenderSettings::ambientLight, RenderSettings::backgroundColor};
        RenderSettings::backgroundColor = Color::Black();
        scene_ = std::make_unique<Scene>("Main");
        GameObject* eye = scene_->CreateObject("Main Camera");
        eye->tag = "MainCamera";
        camera_ = eye->AddComponent<Camera>();
        eye->transform->SetPosition({0, 8, -8});
        eye->transform->LookAt({0, 0, 0});
        GameObject* sun = scene_->CreateObject("Sun");
        light_ = sun->AddComponent<Light>();
        sun->transform->SetEulerAngles({50, 30, 0});
    }
    void TearDown() override {
        scene_.reset();
        // After a skip SetUp never filled saved_, and writing it back would put default colours
        // into the global settings.
        if (window_) {
            RenderSettings::ambientLight = saved_[0];
            RenderSettings::backgroundColor = saved_[1];
        }
    }

    // The floor is a flat box whose top lies at y = 0.
    void AddFloor() {
        GameObject* floor = scene_->CreateObject("Floor");
        // Half the 0.1 thickness is 0.05, so a centre at -0.05 puts the top at 0; the sides reach
        // from -10 to 10 in x and z.
        floor->AddComponent<MeshRenderer>()->AddPart(Primitive::Box(), kGrey, {0, -0.05f, 0},
                                                     {20, 0.1f, 20});
    }
    GameObject* AddObject(const char* name, const Primitive& shape, const Color& color,
                          const Vector3& position) {
        GameObject* object = scene_->CreateObject(name);
        object->transform->SetPosition(position);
        object->AddComponent<MeshRenderer>()->AddPart(shape, color);
        return object;
    }

    // Draws the scene, then what was queued on the overlay, and reads the pixels back last so that
    // both are in the picture. BeginFrame leaves the queue alone, so tests may queue quads before
    // calling this.
    Screenshot DrawFrame() {
        renderer_->BeginFrame();
        renderer_->Render(*scene_, *camera_);
        renderer_->RenderOverlay();
        return Screenshot::Capture();
    }
    Screenshot::Pixel PixelAt(const Screenshot& shot, const Vector3& world) const {
        Vector3 p = camera_->WorldToScreenPoint(world);
        return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::unique_ptr<Scene> scene_;
    Camera* camera_ = nullptr;
    Light* light_ = nullptr;
    std::array<Color, 2> saved_;
};

TEST_F(RendererTest, DrawsLitObjectsWhereTheCameraProjectsThem) {
    AddFloor();
    AddObject("Box", Primitive::Box(), kRed, {-1.5f, 0.5f, 0});
    AddObject("Ball", Primitive::Sphere(), kBlue, {1.5f, 0.5f, 0});

    Screenshot lit = DrawFrame();
    ASSERT_EQ(lit.Width(), Screen::width);
    ASSERT_EQ(lit.Height(), Screen::height);
    EXPECT_PIXEL(Reddish, PixelAt(lit, {-1.5f, 0.5f, 0}));
    EXPECT_PIXEL(Bluish, PixelAt(lit, {1.5f, 0.5f, 0}));
    EXPECT_PIXEL(Greyish, PixelAt(lit, {0, 0, 2}));

    light_->intensity = 0;
    Screenshot ambientOnly = DrawFrame();
    for (Vector3 p : {Vector3{-1.5f, 0.5f, 0}, Vector3{1.5f, 0.5f, 0}, Vector3{0, 0, 2}})
        EXPECT_GT(Brightness(PixelAt(lit, p)), Brightness(PixelAt(ambientOnly, p)) + 30)
            << "the light adds to the ambient light";
}

TEST_F(RendererTest, DrawsAFigurePosedWhenDrawnInThePoseOfItsLastStep) {
    AddFloor();
    GameObject* figure = scene_->CreateObject("Figure");
    GameObject* leaf = AddObject("Left", Primitive::Box(), kRed, {0, 0.5f, 0});
    leaf->transform->SetParent(figure->transform);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Open", BuiltinClips::DoorOpen({"Left", ""}, 1.5f));
    Animator* animator = figure->AddComponent<Animator>(controller);
    // WhenDrawn makes Step only advance the animation; the pose reaches the transforms during the
    // draw, which is why the leaf is still at x = 0 before DrawFrame.
    animator->posing = Animator::Posing::WhenDrawn;
    animator->Step(0.5f);  // past the end: the leaf slid 1.5 m toward -x
    ASSERT_EQ(leaf->transform->LocalPosition().x, 0) << "not drawn yet";

    Screenshot shot = DrawFrame();
    EXPECT_PIXEL(Reddish, PixelAt(shot, {-1.5f, 0.5f, 0}));
    // The sight line to the origin would enter the leaf's old place at about y = 0.5, z = -0.5, so
    // grey here shows that it left.
    EXPECT_PIXEL(Greyish, PixelAt(shot, {0, 0, 0}));
}

TEST_F(RendererTest, LeavesOutHiddenLayersInactiveObjectsAndDisabledRenderers) {
    AddFloor();
    GameObject* box = AddObject("Box", Primitive::Box(), kRed, {-1.5f, 0.5f, 0});
    GameObject* ball = AddObject("Ball", Primitive::Sphere(), kBlue, {1.5f, 0.5f, 0});
    GameObject* other = AddObject("Other", Primitive::Box(), kRed, {0, 0.5f, 2});
    ball->layer = kHiddenLayer;

    camera_->cullingMask &= ~(1u << kHiddenLayer);
    box->SetActive(false);
    other->GetComponent<MeshRenderer>()->SetEnabled(false);
    Screenshot hidden = DrawFrame();
    EXPECT_PIXEL(Greyish, PixelAt(hidden, {1.5f, 0.5f, 0})) << "the floor behind the ball";
    EXPECT_PIXEL(Greyish, PixelAt(hidden, {-1.5f, 0.5f, 0})) << "the floor behind the box";
    EXPECT_PIXEL(Greyish, PixelAt(hidden, {0, 0.5f, 2}));

    camera_->cullingMask |= 1u << kHiddenLayer;
    box->SetActive(true);
    other->GetComponent<MeshRenderer>()->SetEnabled(true);
    Screenshot shown = DrawFrame();
    EXPECT_PIXEL(Bluish, PixelAt(shown, {1.5f, 0.5f, 0}));
    EXPECT_PIXEL(Reddish, PixelAt(shown, {-1.5f, 0.5f, 0}));
    EXPECT_PIXEL(Reddish, PixelAt(shown, {0, 0.5f, 2}));
}

TEST_F(RendererTest, EqualPartsShareOneInstancedDrawCall) {
    // Ten columns and ten rows, 0.3 apart: i = 37 gives column 7 and row 3, so x = 0.75 and z =
    // -0.45.
    for (int i = 0; i < 100; ++i) {
        Color gold = i % 2 ? Color::Hex(0xFFD23F) : Color::Hex(0xF2B705);
        GameObject* coin = AddObject("Coin", Primitive::Cylinder(), gold,
                                     {(i % 10) * 0.3f - 1.35f, 0.05f, (i / 10) * 0.3f - 1.35f});
        coin->transform->SetLocalScale({0.15f, 0.03f, 0.15f});
    }
    DrawFrame();
    RenderStats coins = renderer_->Stats();
    EXPECT_EQ(coins.drawCalls, 1) << "100 coins, two colours, one mesh";
    EXPECT_EQ(coins.instances, 100);
    // A few pixels across, every coin takes the coarsest cylinder.
    EXPECT_EQ(coins.triangles, 100 * Primitive::Cylinder(12).Build().TriangleCount());

    AddFloor();
    DrawFrame();
    EXPECT_EQ(renderer_->Stats().drawCalls, 2) << "a second mesh is a second call";
    // Drawn again without a change: counts that ran on would reach 4.
    DrawFrame();
    EXPECT_EQ(renderer_->Stats().drawCalls, 2) << "stats start over every frame";
}

TEST_F(RendererTest, LeavesOutARendererWhileEveryCoverIsDrawnAsItWas) {
    AddFloor();
    MeshRenderer* floor = scene_->Find("Floor")->GetComponent<MeshRenderer>();
    GameObject* left = AddObject("Left", Primitive::Box(), kRed, {-5, 0.01f, 0});
    GameObject* right = AddObject("Right", Primitive::Box(), kBlue, {5, 0.01f, 0});
    // Left spans x from -10 to 0 and right from 0 to 10, both z from -10 to 10, so together they
    // hide the whole 20 x 20 top of the floor.
    for (GameObject* half : {left, right}) {
        half->transform->SetLocalScale({10, 0.02f, 20});
        floor->AddCover(*half->GetComponent<MeshRenderer>());
    }
    DrawFrame();
    EXPECT_EQ(renderer_->Stats().instances, 2) << "both covers drawn: the floor is left out";

    // Each change leaves some of the floor uncovered, at `shows`.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        Vector3 shows;
    };
    const Case cases[] = {
        {"a cover inactive",
         [&] { left->SetActive(false); },
         [&] { left->SetActive(true); },
         {-1, 0, 1}},
        {"a cover's renderer disabled",
         [&] { right->GetComponent<MeshRenderer>()->SetEnabled(false); },
         [&] { right->GetComponent<MeshRenderer>()->SetEnabled(true); },
         {1, 0, 1}},
        {"a cover on a layer the camera does not see",
         [&] {
             right->layer = kHiddenLayer;
             camera_->cullingMask &= ~(1u << kHiddenLayer);
         },
         [&] {
             right->layer = 0;
             camera_->cullingMask |= 1u << kHiddenLayer;
         },
         {1, 0, 1}},
        {"a cover growing in",
         [&] {
             // Now the cover spans x from -7.5 to -2.5 and z from -3 to 3, which leaves (-1, 0, 1)
             // open.
             left->transform->SetLocalScale({5, 0.02f, 6});
         },
         [&] {
             left->transform->SetLocalScale({10, 0.02f, 20});
         },
         {-1, 0, 1}},
        {"a cover moved",
         [&] {
             // Shifted by 1 it spans x from 1 to 11, so a strip from 0 to 1 opens and x = 0.5 lies
             // in it.
             right->transform->SetPosition({6, 0.01f, 0});
         },
         [&] {
             right->transform->SetPosition({5, 0.01f, 0});
         },
         {0.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        Screenshot before = DrawFrame();
        EXPECT_TRUE(Reddish(PixelAt(before, c.shows)) || Bluish(PixelAt(before, c.shows)))
            << c.what << ": covered before";
        c.change();
        EXPECT_PIXEL(Greyish, PixelAt(DrawFrame(), c.shows)) << c.what;
        c.undo();
        // The next case starts from this same scene, so undo must bring the covers back exactly,
        // and one frame must be enough for the floor to be left out again.
        DrawFrame();
        EXPECT_EQ(renderer_->Stats().instances, 2) << c.what << ", undone: left out again";
    }
}

TEST_F(RendererTest, SmallRoundPartsOnTheScreenTakeFewerTriangles) {
    GameObject* ball = AddObject("Ball", Primitive::Sphere(), kBlue, {0, 0.5f, 0});
    DrawFrame();
    const int full = Primitive::Sphere().Build().TriangleCount();
    EXPECT_EQ(renderer_->Stats().triangles, full) << "near: its own segments";
    // At a fiftieth of its size the ball covers few pixels, so the renderer takes the sphere of 8
    // segments instead of its own.
    ball->transform->SetLocalScale({0.02f, 0.02f, 0.02f});
    DrawFrame();
    EXPECT_EQ(renderer_->Stats().triangles, Primitive::Sphere(8).Build().TriangleCount());
    EXPECT_LT(Primitive::Sphere(8).Build().TriangleCount(), full / 3);
}

TEST_F(RendererTest, SkipsPartsWhollyOutOfSight) {
    // These three are out of sight for different reasons: the first is behind the camera, which
    // stands at z = -8, the second far to the side, the third about 294 along the view direction,
    // past the far plane.
    AddObject("Behind", Primitive::Sphere(), kBlue, {0, 8, -12});
    AddObject("FarLeft", Primitive::Sphere(), kBlue, {-30, 0, 0});
    AddObject("BeyondFarClip", Primitive::Sphere(), kBlue, {0, 0, 400});
    // Its centre is out of sight, its edge is not.
    AddObject("Edge", Primitive::Box(), kRed, {-12, 0, 0})->transform->SetLocalScale({20, 1, 1});
    // Edge spans x from -22 to -2, so its right end reaches into view; a test of the centre alone
    // would drop it.
    DrawFrame();
    EXPECT_EQ(renderer_->Stats().instances, 1);
    EXPECT_EQ(renderer_->Stats().drawCalls, 1);
}

TEST_F(RendererTest, ClosedMeshesShowTheirOutsideOnlyMirroredOnesToo) {
    // A scale of -1 on x reverses the winding of the triangles, so the renderer has to swap which
    // side it culls, or the mirrored room would show its inside.
    for (Vector3 scale : {Vector3{1, 1, 1}, Vector3{-1, 1, 1}}) {
        SCOPED_TRACE(scale.x);
        GameObject* room = AddObject("Room", Primitive::Box(), kRed, {0, 0, 0});
        room->transform->SetLocalScale(Vector3::Scale(scale, {4, 4, 4}));
        // From outside the camera sees the box; from inside, every face is turned away.
        EXPECT_PIXEL(Reddish, PixelAt(DrawFrame(), {0, 0, 0}));
        camera_->transform->SetPosition({0, 0.5f, -0.5f});
        Screenshot inside = DrawFrame();
        // Brightness 0 is the black background: the faces seen from behind were not drawn.
        EXPECT_EQ(Brightness(inside.At(Screen::width / 2, Screen::height / 2)), 0);
        camera_->transform->SetPosition({0, 8, -8});
        // The room has to be gone before the second pass, or the plain box would be drawn along
        // with the mirrored one.
        scene_->Destroy(room);
        scene_->RunEndOfFrame();
    }
}

TEST_F(RendererTest, CastsASoftShadowOnTheFloorUnderMovingThings) {
    AddFloor();
    GameObject* walker = scene_->CreateObject("Walker");
    walker->transform->SetPosition({1, 0, 1});
    auto* renderer = walker->AddComponent<MeshRenderer>();
    renderer->castsShadow = true;
    renderer->shadowSize = 1.5f;

    Screenshot shot = DrawFrame();
    EXPECT_EQ(renderer_->Stats().drawCalls, 2) << "the floor and one call for all shadows";
    int centre = Brightness(PixelAt(shot, {1, 0, 1}));
    int rim = Brightness(PixelAt(shot, {1.6f, 0, 1}));
    int away = Brightness(PixelAt(shot, {-2, 0, 1}));
    EXPECT_LT(centre, away - 30) << "darker under the object";
    EXPECT_LT(centre, rim) << "fading toward the rim";
    EXPECT_LT(rim, away + 1);
    // The shadow is drawn on a square around its disc (radius 0.75 here); past the rim the
    // floor stays exactly as it is, corners included.
    for (const Vector3& beyond :
         {Vector3{1.68f, 0, 1.68f}, Vector3{0.32f, 0, 1.68f}, Vector3{1.68f, 0, 0.32f},
          Vector3{0.32f, 0, 0.32f}, Vector3{1.77f, 0, 1}}) {
        // (1.68, 1.68) is 0.68 from the centre on both axes, inside the square's half side of
        // 0.75, but 0.96 away along the diagonal and so off the disc; (1.77, 1) is outside both.
        Screenshot::Pixel p = PixelAt(shot, beyond), floor = PixelAt(shot, {-2, 0, 1});
        EXPECT_EQ(std::tie(p.r, p.g, p.b), std::tie(floor.r, floor.g, floor.b))
            << "at " << beyond.x << ", " << beyond.z;
    }
}

TEST_F(RendererTest, DrawsScreenQuadsUprightOverTheSceneAndClipsThem) {
    AddFloor();
    // A 1 x 2 image: red on the top row, green below.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    Texture image = Texture::Create(1, 2, pixels, false);
    ASSERT_TRUE(image.IsValid());

    QuadBatch& overlay = renderer_->Overlay();
    // Screen y grows upward: the quad spans y from 10 to 90, so y = 80 falls in its upper half and
    // y = 20 in its lower.
    overlay.DrawScreenQuad({10, 10, 40, 80}, Rect::Unit(), image, Color::White());
    // The clip leaves x from 100 to 120; the rectangle runs from 60 to 160, so x = 110 is drawn
    // and x = 80, though inside the rectangle, is cut off.
    overlay.PushClip({100, 0, 20, 480});
    overlay.DrawScreenRect({60, 200, 100, 40}, Color{0, 0, 1});
    overlay.PopClip();
    renderer_->BeginFrame();
    renderer_->Render(*scene_, *camera_);
    renderer_->RenderOverlay();
    Screenshot shot = Screenshot::Capture();
    EXPECT_TRUE(renderer_->Overlay().Empty()) << "drawn once, then emptied";

    Screenshot::Pixel top = shot.At(30, 80), bottom = shot.At(30, 20);
    EXPECT_PIXEL(Reddish, top);
    EXPECT_TRUE(bottom.g > 200 && bottom.r < 50) << "green below";
    EXPECT_PIXEL(Bluish, shot.At(110, 220)) << "inside the clip";
    EXPECT_PIXEL(Greyish, shot.At(80, 220)) << "outside the clip the floor shows";
    Texture::Destroy(image);
    EXPECT_FALSE(image.IsValid());
}

TEST_F(RendererTest, CountsTheOverlaysTextureSwitches) {
    const uint8_t white[] = {255, 255, 255, 255};
    Texture a = Texture::Create(1, 1, white), b = Texture::Create(1, 1, white);
    struct Case {
        const char* what;
        std::vector<const Texture*> quads;
        // Quads keep their order, as later ones may cover earlier ones, so a, b, a is not
        // regrouped by texture and takes three calls.
        int switches, drawCalls;
    };
    // An empty texture stands for a plain rectangle; going to or from it counts as a switch, while
    // two in a row share a call.
    const Texture none;
    const Case cases[] = {
        {"one texture", {&a, &a, &a}, 1, 1},
        {"back and forth", {&a, &b, &a}, 3, 3},
        {"plain rectangles between pictures", {&a, &none, &none, &b}, 3, 3},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.quads.size(); ++i)
            renderer_->Overlay().DrawScreenQuad({10.f * i, 10, 8, 8}, Rect::Unit(), *c.quads[i],
                                                Color::White());
        DrawFrame();
        EXPECT_EQ(renderer_->Stats().textureSwitches, c.switches) << c.what;
        EXPECT_EQ(renderer_->Stats().drawCalls, c.drawCalls) << c.what;
    }
    Texture::Destroy(a);
    Texture::Destroy(b);
}

TEST_F(RendererTest, DrawsWorldQuadsFacingTheCameraBehindNearerGeometry) {
    AddFloor();
    AddObject("Wall", Primitive::Box(), kRed, {2, 2, -2})->transform->SetLocalScale({2, 4, 0.2f});
    QuadBatch& overlay = renderer_->Overlay();
    // Seen over the floor in the open, and hidden behind the wall.
    overlay.DrawWorldQuad(Vector3{-1.5f, 1, 0}, Vector2{1, 1}, Rect::Unit(), Texture{},
                          Color{0, 0, 1});
    // The wall fills x from 1 to 3 and y from 0 to 4 at z = -2; the sight line to (2, 1, 0)
    // crosses it at about (1.5, 2.75), so the depth test hides this quad.
    overlay.DrawWorldQuad(Vector3{2, 1, 0}, Vector2{1, 1}, Rect::Unit(), Texture{}, Color{0, 0, 1});
    Screenshot shot = DrawFrame();
    EXPECT_PIXEL(Bluish, PixelAt(shot, {-1.5f, 1, 0}));
    EXPECT_PIXEL(Reddish, PixelAt(shot, {2, 1, 0})) << "the wall stands in front of it";
    // The hidden quad counts as well: depth testing drops pixels, not quads.
    EXPECT_EQ(renderer_->Stats().overlayQuads, 2);
}

TEST_F(RendererTest, SavesAnUprightPng) {
    renderer_->BeginFrame();
    renderer_->Overlay().DrawScreenRect({0, 0, 270, 20}, Color{1, 0, 0});  // the bottom strip
    renderer_->RenderOverlay();
    Screenshot shot = Screenshot::Capture();
    std::filesystem::path file = std::filesystem::temp_directory_path() / "render_test_shot.png";
    ASSERT_TRUE(shot.SavePng(file.string()));

    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image return 4 bytes per pixel whatever the file holds, which
    // the row arithmetic below relies on.
    unsigned char* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, shot.Width());
    EXPECT_EQ(h, shot.Height());
    // PNG rows run from the top down while screen y runs up, so the strip must turn up in the last
    // row; at 270 x 480 that row starts 479 * 270 * 4 = 517320 bytes in.
    const unsigned char* lastRow = png + (static_cast<size_t>(h) - 1) * w * 4;
    EXPECT_EQ(lastRow[0], 255) << "the red strip is at the bottom of the picture";
    EXPECT_EQ(png[0], 0) << "and not at its top";
    stbi_image_free(png);
    std::filesystem::remove(file);

    engine::LogCapture log;
    EXPECT_FALSE(Screenshot{}.SavePng(file.string()));
    EXPECT_EQ(log.Count("empty"), 1) << log.Text();
}

}  // namespace
