/*
 * Presses single points of a crowded HUD and checks which object hears of it first. Each group of
 * pieces sets up one routing rule, such as overlap, hiding, groups that let presses through or
 * handlers on a parent, and stands apart from the others so that one point tests one rule. A
 * helper turns canvas units into a screen point, presses, and returns the first log entry, or
 * "nothing". The last tests ask the raycast directly, or change the hierarchy first and press
 * again.
 */
#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// A HUD on the reference screen: the joystick in the bottom half, and overlapping pieces in the
// top half. Every object that takes presses records them.
class RoutingHud : public UIFixture {
  protected:
    void SetUp() override {
        canvas = MakeCanvas();
        GameObject* root = canvas->gameObject;

        GameObject* area = scene->CreateObject("TouchArea", root->transform);
        // Anchors up to half the height with a zero size delta give exactly the lower half, so in
        // canvas units the area ends at y = 0.
        area->AddComponent<engine::UIRect>()->SetAnchors({0, 0}, {1, 0.5f});
        area->GetComponent<engine::UIRect>()->SetSizeDelta({0, 0});
        area->AddComponent<engine::Image>()->color.a = 0;  // invisible, still touchable
        Record(area);
        GameObject* bg = MakeRect("RemoteBg", area, {0.5f, 0.5f}, {0, 0}, {300, 300});
        Record(MakeRect("Core", bg, {0.5f, 0.5f}, {0, 0}, {120, 120}));

        // Back covers x from -450 to -150 and Front from -400 to -100. They overlap between -400
        // and -150, and only Back is hit at -430.
        Record(MakeRect("Back", root, {0.5f, 0.5f}, {-300, 400}, {300, 200}));
        Record(MakeRect("Front", root, {0.5f, 0.5f}, {-250, 400}, {300, 200}));

        Record(MakeRect("Under", root, {0.5f, 0.5f}, {300, 400}, {200, 200}));
        // The cover has no recorder: if it were hit, the press would come back as "nothing"
        // instead of "Under".
        MakeRect("HiddenCover", root, {0.5f, 0.5f}, {300, 400}, {200, 200})->SetActive(false);

        Record(MakeRect("Under2", root, {0.5f, 0.5f}, {300, 700}, {200, 200}));
        GameObject* glass = MakeRect("Glass", root, {0.5f, 0.5f}, {300, 700}, {200, 200});
        // The setting must hold for the whole subtree: the tested point is also the centre of
        // GlassChild, which has a recorder and an image of its own.
        glass->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        Record(glass);
        Record(MakeRect("GlassChild", glass, {0.5f, 0.5f}, {0, 0}, {100, 100}));

        Record(MakeRect("Under3", root, {0.5f, 0.5f}, {300, 100}, {200, 200}));
        GameObject* label = MakeRect("Label", root, {0.5f, 0.5f}, {300, 100}, {200, 200}, false);
        label->AddComponent<engine::Text>()->raycastTarget = false;
        // Recorded although it should hear nothing, so that a wrong hit names the label in the
        // failure.
        Record(label);

        Record(MakeRect("Under4", root, {0.5f, 0.5f}, {-300, 700}, {200, 200}));
        GameObject* off = MakeRect("OffImage", root, {0.5f, 0.5f}, {-300, 700}, {200, 200});
        // Only the component is switched off. The object stays active, which makes this a
        // different case from HiddenCover.
        off->GetComponent<engine::Image>()->SetEnabled(false);
        Record(off);

        // A picture without handlers of its own, on a recording parent.
        GameObject* card = MakeRect("Card", root, {0.5f, 0.5f}, {0, 100}, {200, 200});
        Record(card);
        MakeRect("CardPicture", card, {0.5f, 0.5f}, {0, 0}, {100, 100});
    }

    // Presses and releases at a point given in canvas units from the centre.
    std::string PressAt(Vector2 canvasPoint) {
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        Vector2 screen;
        EXPECT_TRUE(canvas->CanvasToScreenPoint(canvasPoint, screen));
        log.clear();
        events.PointerDown(7, screen);
        // Read before the release, so only the press decides the answer.
        std::string first = log.empty() ? "nothing" : log.front();
        // Without the release, pointer 7 would still be down at the next call, and the Up of the
        // old press would come first in the log.
        events.PointerUp(7, screen);
        return first;
    }

    engine::Canvas* canvas = nullptr;
};

struct RouteCase {
    const char* what;
    Vector2 point;  // canvas units from the centre
    const char* receiver;
};

TEST_F(RoutingHud, PressGoesToTheTopmostObjectThatTakesIt) {
    // The knob reaches 60 units from (0, -480), so x = 59 is just inside and 100 lies on the
    // background alone. The point (450, 20) is 20 units above the touch area and clear of Under3,
    // which ends at x = 400.
    const RouteCase cases[] = {
        {"a touch on the knob goes to the knob", {0, -480}, "Core Down 7"},
        {"the knob's rim is still the knob", {59, -480}, "Core Down 7"},
        {"the background takes no press: the touch area does", {100, -480}, "TouchArea Down 7"},
        {"anywhere else in the touch area", {-500, -900}, "TouchArea Down 7"},
        {"the later sibling lies on top", {-300, 400}, "Front Down 7"},
        {"the earlier sibling where nothing covers it", {-430, 400}, "Back Down 7"},
        {"a hidden object is not hit", {300, 400}, "Under Down 7"},
        {"a group that blocks no presses lets them through", {300, 700}, "Under2 Down 7"},
        {"a label that is no raycast target", {300, 100}, "Under3 Down 7"},
        {"a disabled image", {-300, 700}, "Under4 Down 7"},
        {"a child without handlers passes the press up", {0, 100}, "Card Down 7"},
        {"an empty spot", {0, 850}, "nothing"},
        {"just above the touch area", {450, 20}, "nothing"},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PressAt(c.point), c.receiver);
    }
}

TEST_F(RoutingHud, RaycastReportsTheTopmostTargetEvenWithoutHandlers) {
    Vector2 screen;
    ASSERT_TRUE(canvas->CanvasToScreenPoint({100, -480}, screen));
    // The raycast names the topmost graphic and does not climb to a handler: a press at this same
    // point goes to TouchArea.
    GameObject* hit = events.RaycastTop(screen);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "RemoteBg");
}

TEST_F(RoutingHud, SiblingOrderDecidesWhatIsOnTop) {
    // The point lies in the overlap with Front, where Front won before the move.
    scene->Find("Canvas/Back")->transform->SetAsLastSibling();
    EXPECT_EQ(PressAt({-300, 400}), "Back Down 7");
}

TEST_F(RoutingHud, AHiddenParentHidesItsChildren) {
    // The point is on the knob, two levels below the hidden object, so hiding must reach
    // grandchildren.
    scene->Find("Canvas/TouchArea")->SetActive(false);
    EXPECT_EQ(PressAt({0, -480}), "nothing");
}

}  // namespace
}  // namespace uitest
