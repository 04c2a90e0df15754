/*
 * Checks when a button turns presses into clicks, and when a simulated tap is refused. Tests
 * either send raw pointer presses and releases through the event system or call Tap, which does
 * both at the object's centre and explains a refusal in words. Listeners run while the release is
 * being handled, so two tests change the listener list or hide the dialog at that very moment.
 */
#include <functional>

#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// The scene is a canvas holding a dialog with a CanvasGroup, in it the button, and in that a text
// label. Presses land on the label, so the tests also cover passing them up to the button.
class ButtonHud : public UIFixture {
  public:
    void SetUp() override {
        canvas = MakeCanvas();
        dialog = MakeRect("Dialog", canvas->gameObject, {0.5f, 0.5f}, {0, 0}, {800, 600});
        // The dialog's own picture must not catch presses, or it would stand between the pointer
        // and what lies below the dialog.
        dialog->GetComponent<engine::Image>()->raycastTarget = false;
        group = dialog->AddComponent<engine::CanvasGroup>();
        go = MakeRect("Yes", dialog, {0.5f, 0.5f}, {0, -100}, {300, 120});
        button = go->AddComponent<engine::Button>();
        // This listener is added first, so clicks is counted before the listeners that individual
        // tests add.
        button->onClick.AddListener([this] { ++clicks; });
        GameObject* text = MakeRect("Text", go, {0.5f, 0.5f}, {0, 0}, {200, 60}, false);
        text->AddComponent<engine::Text>()->text = "OK";
    }

    engine::Canvas* canvas = nullptr;
    GameObject* dialog = nullptr;
    GameObject* go = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonHud, ClicksOnlyWhenItCanBeUsed) {
    struct Case {
        const char* what;
        std::function<void(ButtonHud&)> setUp;
        // Added to the press position, which is the button's centre. The button is 300 by 120, so
        // an offset of 140 across is still on it and 200 up is off it.
        Vector2 releaseOffset;
        int clicks;
    };
    const Case cases[] = {
        {"pressed and released on it", [](ButtonHud&) {}, {0, 0}, 1},
        {"released elsewhere on it, after a drag", [](ButtonHud&) {}, {140, 0}, 1},
        {"released off it", [](ButtonHud&) {}, {0, 200}, 0},
        {"not interactable", [](ButtonHud& h) { h.button->interactable = false; }, {0, 0}, 0},
        {"in a group that is not interactable",
         [](ButtonHud& h) { h.group->interactable = false; },
         {0, 0},
         0},
        {"button component disabled", [](ButtonHud& h) { h.button->SetEnabled(false); }, {0, 0}, 0},
        {"hidden", [](ButtonHud& h) { h.go->SetActive(false); }, {0, 0}, 0},
        {"dialog shrunk shut",
         [](ButtonHud& h) { h.dialog->transform->SetLocalScale({}); },
         {0, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one HUD, so whatever an earlier case switched off is switched back on
        // before the next.
        button->interactable = true;
        group->interactable = true;
        button->SetEnabled(true);
        go->SetActive(true);
        dialog->transform->SetLocalScale({1, 1, 1});
        clicks = 0;
        // The centre is taken before the case hides or shrinks anything, so the press goes where
        // the button would be seen.
        Vector2 at = Center(go);  // on the label, which passes the press to the button
        c.setUp(*this);
        events.PointerDown(1, at);
        events.PointerUp(1, at + c.releaseOffset);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonHud, ANonInteractableButtonStillCoversWhatIsBelowIt) {
    // It has the same centre as the button and is larger. As first sibling it lies beneath the
    // dialog, so it receives a press only if nothing above takes it.
    GameObject* below = MakeRect("Below", canvas->gameObject, {0.5f, 0.5f}, {0, -100}, {400, 400});
    Record(below)->transform->SetAsFirstSibling();
    button->interactable = false;
    events.PointerDown(1, Center(go));
    events.PointerUp(1, Center(go));
    // The greyed-out button absorbs the press even though it does not click.
    EXPECT_TRUE(log.empty());
    group->blocksRaycasts = false;  // a dialog fading out lets presses through
    events.PointerDown(1, Center(go));
    EXPECT_EQ(log, (std::vector<std::string>{"Below Down 1"}));
}

TEST_F(ButtonHud, TapPressesAndReleasesAtTheCentre) {
    std::string why;
    EXPECT_TRUE(events.Tap(*go, &why)) << why;
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.CurrentSelectedGameObject(), go);
    // No pointer is left down, so the tap included its release.
    EXPECT_EQ(events.PointerCount(), 0u);
}

TEST_F(ButtonHud, TapRefusesWhatAFingerCouldNotPress) {
    struct Case {
        const char* what;
        std::function<GameObject*(ButtonHud&)> setUp;  // returns the object to tap
        const char* reason;
    };
    // The cover is added to the canvas after the dialog and so lies on top of it. The object
    // without a rectangle is the dialog's parent, the canvas object itself. The picture sits 800
    // units above the middle, clear of the dialog, so it is refused for having no press handler
    // and not for being covered.
    const Case cases[] = {
        {"hidden",
         [](ButtonHud& h) {
             h.dialog->SetActive(false);
             return h.go;
         },
         "is hidden"},
        {"not interactable",
         [](ButtonHud& h) {
             h.button->interactable = false;
             return h.go;
         },
         "is not interactable"},
        {"shrunk shut",
         [](ButtonHud& h) {
             h.dialog->transform->SetLocalScale({});
             return h.go;
         },
         "takes no touch at its centre"},
        {"covered",
         [](ButtonHud& h) {
             h.MakeRect("Cover", h.canvas->gameObject, {0.5f, 0.5f}, {0, 0}, {1000, 1000});
             return h.go;
         },
         "is covered by \"Canvas/Cover\""},
        {"off screen",
         [](ButtonHud& h) {
             h.go->GetComponent<engine::UIRect>()->SetAnchoredPosition({2000, 0});
             return h.go;
         },
         "is not on screen"},
        {"no rectangle", [](ButtonHud& h) { return h.dialog->transform->Parent()->gameObject; },
         "has no UI rectangle"},
        {"a picture that takes no press",
         [](ButtonHud& h) {
             return h.MakeRect("Picture", h.canvas->gameObject, {0.5f, 0.5f}, {0, 800}, {100, 100});
         },
         "takes no press"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases add objects that would disturb later ones, so each gets a new scene. SetUp
        // then points the members at the new objects and adds the counting listener again, but it
        // does not reset clicks.
        TearDown();
        scene = std::make_unique<engine::Scene>("UI");
        SetUp();
        clicks = 0;
        GameObject* target = c.setUp(*this);
        std::string why;
        EXPECT_FALSE(events.Tap(*target, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(clicks, 0);
        // A refused tap must leave no pointer down behind it.
        EXPECT_EQ(events.PointerCount(), 0u);
    }
}

TEST_F(ButtonHud, TapRefusesAButtonHeldByAnotherFinger) {
    events.PointerDown(1, Center(go));
    std::string why;
    EXPECT_FALSE(events.Tap(*go, &why));
    EXPECT_NE(why.find("held by another pointer"), std::string::npos) << why;
    // The refusal did not disturb the first pointer: its own release still counts as a click.
    events.PointerUp(1, Center(go));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonHud, ThePressedButtonIsSelectedUntilAnotherPress) {
    GameObject* en = MakeRect("En", canvas->gameObject, {0.5f, 0.5f}, {0, 500}, {200, 100});
    en->AddComponent<engine::Button>();
    ASSERT_TRUE(events.Tap(*en));
    EXPECT_EQ(events.CurrentSelectedGameObject(), en);
    // The corner is far from both buttons, so this press hits nothing and clears the selection.
    events.PointerDown(1, {5, 5});  // on nothing
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
    events.PointerUp(1, {5, 5});
    button->interactable = false;
    events.PointerDown(1, Center(go));
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr) << "a greyed-out button is not selected";
}

TEST_F(ButtonHud, AListenerMayClearTheListenersWhileTheyRun) {
    int second = 0;
    // The order is count, clear, second. During the first tap all three run, although the list is
    // emptied halfway; the second tap still succeeds but finds no listeners, so clicks stays at 1.
    button->onClick.AddListener([this] { button->onClick.RemoveAllListeners(); });
    button->onClick.AddListener([&] { ++second; });
    ASSERT_TRUE(events.Tap(*go));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1) << "the call went to the list as it stood";
    ASSERT_TRUE(events.Tap(*go));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
}

TEST_F(ButtonHud, AListenerMayHideItsOwnDialog) {
    // The dialog disappears while the button is still handling the release. The button must not
    // stay pressed, and a further tap is refused because it is now hidden.
    button->onClick.AddListener([this] { dialog->SetActive(false); });
    ASSERT_TRUE(events.Tap(*go));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    std::string why;
    EXPECT_FALSE(events.Tap(*go, &why));
}

}  // namespace
}  // namespace uitest
