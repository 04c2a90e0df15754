/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle and a
 * transform position, and back. A parameterised test runs the layout rules through a table of
 * cases inside one parent. Plain tests then cover changes after creation: moving the transform,
 * resizing the parent, scaling, and having no canvas at all. Positions are read straight after a
 * setter with no layout call between, so the results must be current as soon as they are asked
 * for.
 */
#include <gtest/gtest.h>

#include "UITestHelpers.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::UIRect;

// The layout rules of a rectangle inside a 400 x 200 parent (pivot at its centre).
struct LayoutCase {
    const char* what;
    // The cases fill these fields by position, so changing their order silently changes what every
    // case means.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 localPosition;  // expected, in the parent's units
    Rect inParent;          // expected rectangle in the parent's units
};

// Kept apart from the plain tests below, which have no parameter to read.
class UIRectLayout : public UIFixture, public ::testing::WithParamInterface<LayoutCase> {};
using UIRectTest = UIFixture;

TEST_P(UIRectLayout, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    engine::Canvas* canvas = MakeCanvas();
    GameObject* parent = MakeRect("Parent", canvas->gameObject, {0.5f, 0.5f}, {0, 0}, {400, 200});
    GameObject* child = scene->CreateObject("Child", parent->transform);
    UIRect* rect = child->AddComponent<UIRect>();
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.anchoredPosition);

    // The local position is where the pivot lands, measured from the parent's centre. For the
    // bottom left case the anchor is (-200, -100), and adding (5, 5) gives (-195, -95).
    engine::Vector3 local = child->transform->LocalPosition();
    EXPECT_FLOAT_EQ(local.x, c.localPosition.x);
    EXPECT_FLOAT_EQ(local.y, c.localPosition.y);
    Rect r = rect->LocalRect();
    // LocalRect is relative to the child's own pivot, so adding the local position brings it into
    // the parent's units. For the top bar the pivot is at y = 100 on the top edge, and the 40 unit
    // height hangs down to y = 60.
    Rect inParent{r.x + local.x, r.y + local.y, r.width, r.height};
    EXPECT_EQ(inParent, c.inParent);
    // The value must survive the trip through the transform unchanged.
    EXPECT_EQ(rect->AnchoredPosition(), c.anchoredPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIRectLayout,
    ::testing::Values(
        LayoutCase{"centred",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {100, 50},
                   {10, 20},
                   {10, 20},
                   {-40, -5, 100, 50}},
        LayoutCase{"bottom left corner",
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {100, 50},
                   {5, 5},
                   {-195, -95},
                   {-195, -95, 100, 50}},
        LayoutCase{"top right corner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {100, 50},
                   {-5, -5},
                   {195, 95},
                   {95, 45, 100, 50}},
        LayoutCase{"stretched with a margin",
                   {0, 0},
                   {1, 1},
                   {.5f, .5f},
                   {-20, -20},
                   {0, 0},
                   {0, 0},
                   {-190, -90, 380, 180}},
        LayoutCase{
            "top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 40}, {0, 0}, {0, 100}, {-200, 60, 400, 40}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "top bar" becomes
        // "top_bar". Two cases whose names become equal this way would clash. The cast is needed
        // because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(UIRectTest, MovingTheTransformMovesTheAnchoredPosition) {
    engine::Canvas* canvas = MakeCanvas();
    GameObject* go = MakeRect("Knob", canvas->gameObject, {0, 0}, {100, 100}, {50, 50});
    UIRect* rect = go->GetComponent<UIRect>();
    // Anchored at the bottom left of a 1080 x 1920 canvas: that corner is (-540, -960).
    EXPECT_EQ(go->transform->LocalPosition(), (engine::Vector3{-440, -860, 0}));
    // The anchored position is the distance from the anchor corner: -400 + 540 = 140 and -800 +
    // 960 = 160.
    go->transform->SetLocalPosition({-400, -800, 3});
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{140, 160}));
    rect->SetAnchoredPosition({0, 0});
    EXPECT_EQ(go->transform->LocalPosition(), (engine::Vector3{-540, -960, 3})) << "z is kept";
}

TEST_F(UIRectTest, ResizingTheParentKeepsChildrenOnTheirAnchors) {
    engine::Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect("Panel", canvas->gameObject, {.5f, .5f}, {0, 0}, {400, 200});
    GameObject* close = MakeRect("Close", panel, {1, 1}, {-10, -10}, {40, 40});
    GameObject* fill = scene->CreateObject("Fill", panel->transform);
    fill->AddComponent<UIRect>()->Stretch(10, 20, 30, 40);
    // The insets are left, bottom, right, top: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140
    // high. Uneven insets shift the centre by (10 - 30) / 2 = -10, and likewise by (20 - 40) / 2
    // in height.
    EXPECT_EQ(fill->GetComponent<UIRect>()->LocalRect().Size(), (Vector2{360, 140}));
    EXPECT_EQ(fill->transform->LocalPosition(), (engine::Vector3{-10, -10, 0}));

    // The top right corner moves from (200, 100) to (300, 200), so the button goes to (290, 190)
    // while its anchored position stays the same.
    panel->GetComponent<UIRect>()->SetSizeDelta({600, 400});

    // The close button still sits 10 units in from the panel's top right corner.
    EXPECT_EQ(close->transform->LocalPosition(), (engine::Vector3{290, 190, 0}));
    EXPECT_EQ(close->GetComponent<UIRect>()->AnchoredPosition(), (Vector2{-10, -10}));
    // The stretched fill keeps its insets.
    EXPECT_EQ(fill->GetComponent<UIRect>()->LocalRect().Size(), (Vector2{560, 340}));
}

TEST_F(UIRectTest, AShrunkRectangleContainsNoPoint) {
    engine::Canvas* canvas = MakeCanvas();
    GameObject* dialog = MakeRect("Dialog", canvas->gameObject, {.5f, .5f}, {0, 0}, {400, 400});
    UIRect* rect = dialog->GetComponent<UIRect>();
    Vector2 center{540, 960};
    EXPECT_TRUE(rect->ContainsScreenPoint(center));
    // At zero scale the rectangle has no area and screen points cannot be mapped back into it. The
    // answer must be a plain no, even for its own centre.
    dialog->transform->SetLocalScale({0, 0, 0});  // a closed dialog
    EXPECT_FALSE(rect->ContainsScreenPoint(center));
    dialog->transform->SetLocalScale({0.5f, 0.5f, 0.5f});
    // Half of 400 units at scale 0.5 reaches 100 pixels from the centre, so 99 is inside and 101
    // outside.
    EXPECT_TRUE(rect->ContainsScreenPoint(center + Vector2{99, 0}));
    EXPECT_FALSE(rect->ContainsScreenPoint(center + Vector2{101, 0}));
}

TEST_F(UIRectTest, ARectangleOutsideACanvasHasNoScreenPlace) {
    GameObject* loose = scene->CreateObject("Loose");
    UIRect* rect = loose->AddComponent<UIRect>();
    engine::Rect r;
    // Without a canvas there is no mapping to the screen, so the call reports failure through its
    // result, and the scale is 0, which callers must not divide by. The size needs no canvas and
    // keeps its default of 100 x 100.
    EXPECT_FALSE(rect->ScreenRect(r));
    EXPECT_EQ(rect->PixelsPerUnit(), 0);
    EXPECT_EQ(rect->Size(), (Vector2{100, 100}));
}

}  // namespace
}  // namespace uitest
