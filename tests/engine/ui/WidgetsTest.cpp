/*
 * Checks the arithmetic of widgets without any pointer input: the part of an image that its fill
 * amount covers, the alpha and interactability that nested groups give, and the value and fill
 * width of a slider. Each test builds one canvas and then keeps changing the same objects, so
 * later expectations rest on the state that earlier lines left.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace uitest {
namespace {

using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::Rect;

using WidgetTest = UIFixture;

TEST_F(WidgetTest, FilledImagesCoverTheirFraction) {
    engine::Canvas* canvas = MakeCanvas();
    Image* image = MakeRect("Progress", canvas->gameObject, {0.5f, 0.5f}, {0, 0}, {200, 100})
                       ->GetComponent<Image>();
    struct Case {
        const char* what;
        ImageType type;
        FillMethod method;
        int origin;
        float amount;
        Rect filled;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The image is 200 x 100 around its centre, so its rectangle runs from -100 to 100 and from
    // -50 to 50. A quarter is 50 wide: from the left it starts at -100, from the right at 100 - 50
    // = 50. An empty fill keeps its left edge and full height and has width 0.
    const Case cases[] = {
        {"simple ignores the amount",
         ImageType::Simple,
         FillMethod::Horizontal,
         0,
         0.3f,
         {-100, -50, 200, 100}},
        {"from the left",
         ImageType::Filled,
         FillMethod::Horizontal,
         0,
         0.25f,
         {-100, -50, 50, 100}},
        {"from the right", ImageType::Filled, FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}},
        {"from the bottom", ImageType::Filled, FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}},
        {"from the top", ImageType::Filled, FillMethod::Vertical, 1, 0.5f, {-100, 0, 200, 50}},
        {"above 1 is full",
         ImageType::Filled,
         FillMethod::Horizontal,
         0,
         1.5f,
         {-100, -50, 200, 100}},
        {"below 0 is empty", ImageType::Filled, FillMethod::Horizontal, 0, -1, {-100, -50, 0, 100}},
        {"NaN is empty", ImageType::Filled, FillMethod::Horizontal, 0, nan, {-100, -50, 0, 100}},
        {"a radial sweep keeps the rectangle",
         ImageType::Filled,
         FillMethod::Radial360,
         0,
         0.5f,
         {-100, -50, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four fields are set on each pass, so no case inherits anything from the one before.
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        // Compared exactly: the fractions that count, 0.25 and 0.5, have exact binary values, and
        // so do their products with 200 and 100.
        EXPECT_EQ(image->FilledLocalRect(), c.filled);
    }
}

TEST_F(WidgetTest, CanvasGroupsMultiplyDownTheHierarchy) {
    engine::Canvas* canvas = MakeCanvas();
    GameObject* dialog = MakeRect("Dialog", canvas->gameObject, {0.5f, 0.5f}, {0, 0}, {400, 400});
    GameObject* inner = MakeRect("Inner", dialog, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* outerGroup = dialog->AddComponent<engine::CanvasGroup>();
    auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    Image* image = inner->GetComponent<Image>();
    image->color.a = 0.8f;
    // The image's own alpha times that of both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);

    innerGroup->ignoreParentGroups = true;
    // The outer 0.5 drops out, which leaves 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f);
    outerGroup->interactable = false;
    EXPECT_TRUE(engine::CanvasGroup::InteractableAt(*inner)) << "it ignores its parents";
    innerGroup->ignoreParentGroups = false;
    EXPECT_FALSE(engine::CanvasGroup::InteractableAt(*inner));
    // The outer group still has interactable false and alpha 0.5, and the inner one heeds its
    // parents again. Only the disabling explains that interaction is back and that the alpha is
    // 0.4 instead of 0.2.
    outerGroup->SetEnabled(false);
    EXPECT_TRUE(engine::CanvasGroup::InteractableAt(*inner))
        << "a disabled group counts for nothing";
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f);
}

TEST_F(WidgetTest, ASliderClampsItsValueAndStretchesItsFill) {
    engine::Canvas* canvas = MakeCanvas();
    GameObject* bar = MakeRect("Progress", canvas->gameObject, {0.5f, 0.5f}, {0, 0}, {600, 40});
    GameObject* fill = scene->CreateObject("Fill", bar->transform);
    auto* fillRect = fill->AddComponent<engine::UIRect>();
    fillRect->Stretch();
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    std::vector<float> heard;
    // Holds `heard` by reference, while the slider lives until TearDown, so no value may be set
    // once the test body has ended.
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    struct Case {
        float set, value, fillWidth;
    };
    // The cases run in order on one slider. NaN comes after -2 on purpose: it gives 0 where the
    // value is 0 already, so five calls of SetValue make only four entries in `heard`.
    const Case cases[] = {{0.456f, 0.456f, 0.456f * 600},
                          {1.5f, 1, 600},
                          {-2, 0, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0, 0},
                          {0.9f, 0.9f, 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value);
        EXPECT_NEAR(fillRect->LocalRect().width, c.fillWidth, 1e-3f);
        // The bar is 600 wide around its centre, so its left end is at -300. Position and local
        // left edge are added because either may move as the fill narrows.
        EXPECT_NEAR(fill->transform->LocalPosition().x + fillRect->LocalRect().x, -300, 1e-3f)
            << "the fill starts at the bar's left end";
    }
    EXPECT_EQ(heard, (std::vector<float>{0.456f, 1, 0, 0.9f})) << "only changes are told";
}

}  // namespace
}  // namespace uitest
