/*
 * Draws small scenes into a hidden window through the whole UI path and judges them by the colours
 * of chosen pixels and by the renderer's counts. Fonts, glyph atlas and pictures are made once for
 * the suite, while the scene, camera, canvas and UI renderer are new for each test. A test places
 * its objects in units of the 1080 x 1920 layout, draws a frame, and looks up pixels of the
 * capture at points given in the same units. Several tests change an object and draw again, so
 * they also check that changes reach the next frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/picture/PictureCache.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRenderer.h"
#include "tests/support/OffscreenGlTest.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f};
constexpr Color kGreen{0.1f, 0.8f, 0.2f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f};

// Compares each colour channel on the 0 to 255 scale and ignores alpha. With the default
// tolerance, red's 0.9 is 229.5 and accepts values from 190 up, so blending and rounding pass
// while the three test colours and black stay apart.
bool Near(const Screenshot::Pixel& p, const Color& c, int tolerance = 40) {
    auto close = [tolerance](uint8_t v, float f) { return std::abs(v - f * 255) <= tolerance; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

::testing::AssertionResult Shows(const Screenshot::Pixel& p, const Color& c, int tolerance = 40) {
    if (Near(p, c, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ") is not ("
           << c.r * 255 << ", " << c.g * 255 << ", " << c.b * 255 << ")";
}

// The canvases of one small scene drawn into the hidden window.
class UIRendererTest : public testsupport::OffscreenGlTest {
  protected:
    // The base class makes the window first. Without one nothing here is created, and the pointers
    // stay null, which the deletes in the teardown accept.
    static void SetUpTestSuite() {
        OffscreenGlTest::SetUpTestSuite();
        if (!window_) return;
        fonts_ = new FontLibrary();
        std::string error;
        // A failure is only remembered here; SetUp reports it for each test.
        fontsReady_ = fonts_->AddGameFonts(error);
        atlas_ = new GlyphAtlas(*fonts_);
        pictures_ = new PictureCache(testsupport::SourceAssets());
    }
    // Reverse order of creation: the atlas was built on the fonts, so it goes before them, and all
    // three go before the base class's teardown.
    static void TearDownTestSuite() {
        delete pictures_;
        delete atlas_;
        delete fonts_;
        pictures_ = nullptr;
        atlas_ = nullptr;
        fonts_ = nullptr;
        OffscreenGlTest::TearDownTestSuite();
    }

    void SetUp() override {
        OffscreenGlTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be asked
        // about here before the test's own objects are made.
        if (IsSkipped()) return;
        ASSERT_TRUE(fontsReady_) << "the game fonts (fonts-noto-cjk) are missing";
        background_ = RenderSettings::backgroundColor;
        RenderSettings::backgroundColor = Color::Black();
        // The renderer borrows the suite's pictures and atlas; they outlast it because the suite
        // deletes them after its last test.
        ui_ = std::make_unique<UIRenderer>(pictures_, atlas_);
        scene_ = std::make_unique<Scene>("UI");
        GameObject* eye = scene_->CreateObject("Main Camera");
        eye->tag = "MainCamera";
        camera_ = eye->AddComponent<Camera>();
        // Ten units back from z = 0, where the world canvas test puts its canvas.
        eye->transform->SetPosition({0, 0, -10});
        canvas_ = scene_->CreateObject("HUD")->AddComponent<Canvas>();
    }
    void TearDown() override {
        scene_.reset();
        ui_.reset();
        // Without a window, SetUp left before the colour was saved.
        if (window_) RenderSettings::backgroundColor = background_;
    }

    // Positions are measured from the parent's centre. Inside the fixture this name hides the
    // engine's Rect type.
    GameObject* Rect(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
        GameObject* o = scene_->CreateObject(name, parent->transform);
        o->AddComponent<UIRect>()->Place({0.5f, 0.5f}, position, size);
        return o;
    }
    Image* Box(const char* name, GameObject* parent, Vector2 position, Vector2 size,
               const Color& color) {
        Image* image = Rect(name, parent, position, size)->AddComponent<Image>();
        image->color = color;
        return image;
    }
    GameObject* Root() const { return canvas_->gameObject; }

    // The scene is drawn first and the UI is gathered into the overlay, which RenderOverlay then
    // puts on top. The capture is taken after that, or it would lack the UI.
    Screenshot DrawFrame() {
        renderer_->BeginFrame();
        renderer_->Render(*scene_, *camera_);
        ui_->Draw(renderer_->Overlay(), camera_);
        renderer_->RenderOverlay();
        return Screenshot::Capture();
    }
    // The pixel at a point of the 1080 x 1920 layout, given from its centre.
    static Screenshot::Pixel At(const Screenshot& shot, Vector2 layout) {
        // The window shows the layout at a quarter of its size, 270 x 480 pixels with the centre
        // at (135, 240). The layout point (200, 0) is therefore pixel (185, 240).
        return shot.At(static_cast<int>(135 + layout.x * 0.25f),
                       static_cast<int>(240 + layout.y * 0.25f));
    }

    static inline FontLibrary* fonts_ = nullptr;
    static inline GlyphAtlas* atlas_ = nullptr;
    static inline PictureCache* pictures_ = nullptr;
    static inline bool fontsReady_ = false;
    std::unique_ptr<UIRenderer> ui_;
    std::unique_ptr<Scene> scene_;
    Camera* camera_ = nullptr;
    Canvas* canvas_ = nullptr;
    Color background_;
};

TEST_F(UIRendererTest, ImagesLandOnTheirRectanglesInHierarchyOrder) {
    Image* red = Box("Red", Root(), {-200, 0}, {300, 300}, kRed);
    Box("Blue", Root(), {200, 0}, {300, 300}, kBlue);
    // Its centre is 100 units right of and above red's, so at (-100, 100) in the layout. The probe
    // for red at (-250, -50) stays clear of it.
    Box("GreenOnRed", red->gameObject, {100, 100}, {100, 100}, kGreen);
    Screenshot shot = DrawFrame();
    EXPECT_TRUE(Shows(At(shot, {-250, -50}), kRed));
    EXPECT_TRUE(Shows(At(shot, {200, 0}), kBlue));
    EXPECT_TRUE(Shows(At(shot, {-100, 100}), kGreen)) << "a child draws over its parent";
    EXPECT_TRUE(Shows(At(shot, {0, 400}), Color::Black()));
    EXPECT_EQ(ui_->LastStats().images, 3);
}

TEST_F(UIRendererTest, HiddenClosedAndFadedGraphicsAreLeftOut) {
    Box("Inactive", Root(), {-300, 500}, {150, 150}, kRed)->gameObject->SetActive(false);
    Box("Disabled", Root(), {0, 500}, {150, 150}, kRed)->SetEnabled(false);
    GameObject* dialog = Rect("Dialog", Root(), {300, 500}, {200, 200});
    Box("InClosedDialog", dialog, {0, 0}, {150, 150}, kRed);
    // A scale of zero is how a dialog counts as closed here; the object itself stays active and
    // its image enabled.
    dialog->transform->SetLocalScale(Vector3::Zero());
    GameObject* faded = Rect("Faded", Root(), {0, -500}, {200, 200});
    faded->AddComponent<CanvasGroup>()->alpha = 0;
    Box("InFadedGroup", faded, {0, 0}, {150, 150}, kRed);
    Image* half = Box("HalfGroup", Root(), {0, 0}, {150, 150}, Color::White());
    half->gameObject->AddComponent<CanvasGroup>()->alpha = 0.5f;

    Screenshot shot = DrawFrame();
    for (Vector2 p : {Vector2{-300, 500}, Vector2{0, 500}, Vector2{300, 500}, Vector2{0, -500}})
        EXPECT_TRUE(Shows(At(shot, p), Color::Black())) << p.x << ", " << p.y;
    // White at half alpha over black is about 127 of 255. The narrower tolerance keeps it from
    // passing for a full or a missing image.
    EXPECT_TRUE(Shows(At(shot, {0, 0}), Color{0.5f, 0.5f, 0.5f}, 24));
    // Besides the pixels, the count shows that the four hidden boxes were skipped and not drawn
    // invisibly.
    EXPECT_EQ(ui_->LastStats().images, 1);

    dialog->transform->SetLocalScale(Vector3::One());  // the dialog pops open
    EXPECT_TRUE(Shows(At(DrawFrame(), {300, 500}), kRed));
}

TEST_F(UIRendererTest, FilledImagesShowOnlyTheirPart) {
    Image* bar = Box("Bar", Root(), {0, 400}, {400, 100}, kGreen);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // The bar spans x from -200 to 200, so half of it ends at 0 and the probes at -150 and 150
    // fall on either side.
    bar->fillAmount = 0.5f;
    // Centred at (0, -200), so probes 100 units to each side of that centre fall in the middle of
    // the four quarters.
    Image* ring = Box("Ring", Root(), {0, -200}, {400, 400}, kBlue);
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top, clockwise: a quarter is the upper right
    ring->fillAmount = 0.25f;

    Screenshot shot = DrawFrame();
    EXPECT_TRUE(Shows(At(shot, {-150, 400}), kGreen));
    EXPECT_TRUE(Shows(At(shot, {150, 400}), Color::Black()));
    EXPECT_TRUE(Shows(At(shot, {100, -100}), kBlue));
    EXPECT_TRUE(Shows(At(shot, {-100, -100}), Color::Black()));
    EXPECT_TRUE(Shows(At(shot, {100, -300}), Color::Black()));

    ring->fillOrigin = 0;  // from the bottom, clockwise: the lower left
    shot = DrawFrame();
    EXPECT_TRUE(Shows(At(shot, {-100, -300}), kBlue));
    EXPECT_TRUE(Shows(At(shot, {100, -100}), Color::Black()));
    ring->fillClockwise = false;  // from the bottom the other way: the lower right
    shot = DrawFrame();
    EXPECT_TRUE(Shows(At(shot, {100, -300}), kBlue));
    EXPECT_TRUE(Shows(At(shot, {-100, -300}), Color::Black()));
    // The direction is still counterclockwise from the step before: from the left it runs down to
    // the bottom.
    ring->fillOrigin = 3;  // from the left the other way: the lower left
    shot = DrawFrame();
    EXPECT_TRUE(Shows(At(shot, {-100, -300}), kBlue));
    EXPECT_TRUE(Shows(At(shot, {-100, -100}), Color::Black()));
}

TEST_F(UIRendererTest, PicturesAreRasterisedOnceForTheirSize) {
    Image* coin = Box("Coin", Root(), {0, 0}, {400, 400}, Color::White());
    coin->sprite = "coin";
    Screenshot shot = DrawFrame();
    // This point is 120 units from the centre of a coin with a radius of 200, so it hits the
    // coin's face.
    Screenshot::Pixel face = At(shot, {-120, 0});  // between the star and the inner ring
    EXPECT_GT(face.r, 180) << "gold";
    EXPECT_GT(face.g, 120);
    EXPECT_LT(face.b, 120);
    // The corner probe is about 276 units from the centre, outside the circle but inside the
    // square, so it must be transparent.
    EXPECT_TRUE(Shows(At(shot, {-195, 195}), Color::Black())) << "the round coin's corner";
    // Taken after the first frame, when the coin's picture has already been made for this size.
    size_t rasterised = pictures_->RasterisedCount();
    coin->transform->SetLocalScale({1.1f, 1.1f, 1});  // an animated scale does not re-rasterise
    DrawFrame();
    EXPECT_EQ(pictures_->RasterisedCount(), rasterised);

    // Starts before the frame is drawn, since the complaint about the missing picture is logged
    // while drawing.
    engine::LogCapture log;
    coin->sprite = "no_such_picture";
    shot = DrawFrame();
    std::string err = log.Text();
    EXPECT_NE(err.find("no_such_picture"), std::string::npos);
    EXPECT_TRUE(Shows(At(shot, {0, 0}), Color::Black())) << "a missing picture draws nothing";
}

TEST_F(UIRendererTest, ChineseAndEnglishLabelsProduceGlyphs) {
    struct Case {
        const char* text;
        int inked;  // characters with ink
    };
    // The space in "Hello gold" has no ink, so its 10 characters give 9 glyphs. The Chinese texts
    // cover simplified and traditional characters and a full-width mark.
    for (Case c :
         {Case{"Hello gold", 9}, Case{"每日签到", 4}, Case{"每日簽到！", 5}, Case{"+$12", 4}}) {
        GameObject* o = Rect("Label", Root(), {0, 0}, {1000, 200});
        Text* label = o->AddComponent<Text>();
        label->text = c.text;
        label->fontSize = 120;
        Screenshot shot = DrawFrame();
        EXPECT_EQ(ui_->LastStats().glyphs, c.inked) << c.text;
        int lit = 0;
        // A size of 120 units is 30 pixels, so the search covers 30 rows around the window's
        // centre. Any 21 bright pixels will do, which keeps the test free of exact letter shapes.
        for (int x = 10; x < 260; ++x)
            for (int y = 225; y < 255; ++y) lit += shot.At(x, y).r > 128;
        EXPECT_GT(lit, 20) << c.text << " puts white ink on the screen";
        size_t glyphs = atlas_->GlyphCount();
        DrawFrame();
        EXPECT_EQ(atlas_->GlyphCount(), glyphs) << "drawn again from the atlas";
        // The label must be gone before the next round, or its glyphs would be added to the next
        // count.
        scene_->Destroy(o);
        scene_->RunEndOfFrame();
    }
}

TEST_F(UIRendererTest, AShadowedLabelStaysReadableOnABackgroundAsLightAsItsInk) {
    struct Case {
        Color shadow;
        float distance;
        bool dark;  // shadow ink expected
    };
    // Two ways of having no shadow, a clear colour and a distance of zero, against one that has
    // both colour and distance.
    for (Case c : {Case{Color{0, 0, 0, 0}, 8, false}, Case{Color::Black(), 0, false},
                   Case{Color::Black(), 8, true}}) {
        // Made before the label, so it lies under it, and as large as the layout, so every pixel
        // searched below has white behind it.
        Box("Floor", Root(), {0, 0}, {1080, 1920}, Color::White());
        GameObject* o = Rect("Label", Root(), {0, 0}, {1000, 200});
        Text* label = o->AddComponent<Text>();
        label->text = "+$12";
        label->fontSize = 120;
        label->shadowColor = c.shadow;
        label->shadowDistance = c.distance;
        Screenshot shot = DrawFrame();
        EXPECT_EQ(ui_->LastStats().glyphs, 4) << "a shadow is no extra text";
        int dark = 0;
        // The shadow lies 8 units, 2 pixels, away from the ink, so a few more rows are searched
        // than for the ink alone.
        for (int x = 10; x < 260; ++x)
            for (int y = 220; y < 260; ++y) dark += shot.At(x, y).r < 100;
        if (c.dark)
            EXPECT_GT(dark, 20) << "the shadow shows where white ink on white would not";
        else
            EXPECT_EQ(dark, 0);
        scene_->Destroy(o);
        // Floors from earlier rounds would otherwise pile up under the same name.
        scene_->Destroy(Root()->transform->Find("Floor")->gameObject);
        scene_->RunEndOfFrame();
    }
}

TEST_F(UIRendererTest, AHigherSortingOrderDrawsOnTop) {
    Box("Below", Root(), {0, 0}, {300, 300}, kRed);
    Canvas* over = scene_->CreateObject("Over")->AddComponent<Canvas>();
    // The first canvas keeps its default order, which lies between the 5 here and the -5 below, so
    // the same two boxes swap places from one frame to the next.
    over->sortingOrder = 5;
    Box("Above", over->gameObject, {0, 0}, {300, 300}, kBlue);
    EXPECT_TRUE(Shows(At(DrawFrame(), {0, 0}), kBlue));
    over->sortingOrder = -5;
    EXPECT_TRUE(Shows(At(DrawFrame(), {0, 0}), kRed));
}

TEST_F(UIRendererTest, WorldCanvasesDrawWhereTheCameraSeesThemAndNotOnHiddenLayers) {
    GameObject* tag = scene_->CreateObject("Tag");
    tag->layer = 14;
    Canvas* world = tag->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    world->worldSize = {200, 200};
    tag->transform->SetPosition({1, 1, 0});
    // 200 units at 0.01 make a square 2 world units wide, centred on (1, 1, 0).
    tag->transform->SetLocalScale(Vector3::One() * 0.01f);
    Image* square = Box("Square", tag, {0, 0}, {200, 200}, kGreen);
    square->gameObject->layer = 14;

    // A world canvas goes through the camera and not the screen layout, so the pixel comes from
    // the camera's projection instead of At.
    Vector3 p = camera_->WorldToScreenPoint({1, 1, 0});
    Screenshot shot = DrawFrame();
    EXPECT_TRUE(Shows(shot.At(static_cast<int>(p.x), static_cast<int>(p.y)), kGreen));
    // Clears only the bit of layer 14, which both the canvas and its square are on; the canvas
    // itself is left unchanged.
    camera_->cullingMask &= ~(1u << 14);
    shot = DrawFrame();
    EXPECT_TRUE(Shows(shot.At(static_cast<int>(p.x), static_cast<int>(p.y)), Color::Black()));
}

}  // namespace
