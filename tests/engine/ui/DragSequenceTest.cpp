/*
 * Feeds finger presses, moves and releases to the event system and checks which object hears what,
 * and in what order. Recorders on the scene's objects write lines of name, event and pointer id to
 * one shared log, and also keep the event data for closer checks. The scene nests a knob inside a
 * touch area and puts a separate object above them, so the tests can tell apart fingers on the
 * same joystick and fingers on unrelated objects. Pointers are followed by id from press to
 * release, and a drag starts once the finger is 10 pixels from where it was pressed.
 */
#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "engine/ui/Button.h"

namespace uitest {
namespace {

using Log = std::vector<std::string>;

class DragHud : public UIFixture {
  protected:
    // The touch area covers y from 0 to 960, so its centre, and with it the background and the
    // knob, is at (540, 480). The other object is centred at (540, 1360), outside the area. The
    // knob's centre is read last, once everything it depends on is placed.
    void SetUp() override {
        engine::Canvas* canvas = MakeCanvas();
        area = scene->CreateObject("TouchArea", canvas->transform);
        area->AddComponent<engine::UIRect>()->Stretch(0, 0, 0, 960);  // bottom half
        area->AddComponent<engine::Image>();
        areaLog = Record(area);
        GameObject* bg = MakeRect("RemoteBg", area, {0.5f, 0.5f}, {0, 0}, {300, 300});
        knob = MakeRect("Core", bg, {0.5f, 0.5f}, {0, 0}, {120, 120});
        knobLog = Record(knob);
        other = MakeRect("Other", canvas->gameObject, {0.5f, 0.5f}, {0, 400}, {300, 200});
        Record(other);
        knobCenter = Center(knob);  // (540, 480) on the reference screen
    }

    GameObject* area = nullptr;
    GameObject* knob = nullptr;
    GameObject* other = nullptr;
    Recorder* areaLog = nullptr;
    Recorder* knobLog = nullptr;
    Vector2 knobCenter;
};

TEST_F(DragHud, AFingerOnTheKnobDragsTheKnobAndReleasesBeforeTheDragEnds) {
    events.PointerDown(1, knobCenter);
    events.PointerMove(1, knobCenter + Vector2{6, 0});
    events.PointerMove(1, knobCenter + Vector2{9.9f, 0});  // still under the threshold
    EXPECT_EQ(log, (Log{"Core Down 1"})) << "no drag before 10 pixels";

    // The threshold is inclusive and measured from the press, not from the previous move. The move
    // that reaches it sends both BeginDrag and the first Drag.
    events.PointerMove(1, knobCenter + Vector2{10, 0});
    events.PointerMove(1, knobCenter + Vector2{30, 0});
    events.PointerUp(1, knobCenter + Vector2{30, 0});
    // The release is 30 pixels from the centre of a knob 60 pixels to each side, so it still
    // clicks although it was a drag. Its position equals the last move's, so it adds no further
    // Drag.
    EXPECT_EQ(log, (Log{"Core Down 1", "Core BeginDrag 1", "Core Drag 1", "Core Drag 1",
                        "Core Up 1", "Core Click 1", "Core EndDrag 1"}));

    const auto& e = knobLog->events;
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[2].position, (knobCenter + Vector2{10, 0}));
    // The first drag's delta runs from the last move, at 9.9, and not from the press; the distance
    // covered below the threshold is not made up for.
    EXPECT_NEAR(e[2].delta.x, 0.1f, 1e-3f);
    EXPECT_EQ(e[3].delta, (Vector2{20, 0}));
    EXPECT_EQ(e[3].pressPosition, knobCenter);
    EXPECT_EQ(e[3].pointerPress, knob);
    EXPECT_TRUE(e[3].dragging);
    EXPECT_EQ(events.PointerCount(), 0u);
}

TEST_F(DragHud, ATapNeverDrags) {
    events.PointerDown(1, knobCenter);
    // An offset of (3, 4) is 5 pixels, half the threshold.
    events.PointerUp(1, knobCenter + Vector2{3, 4});
    EXPECT_EQ(log, (Log{"Core Down 1", "Core Up 1", "Core Click 1"}));
}

TEST_F(DragHud, TheReleaseBringsTheLastStretchOfTheDrag) {
    events.PointerDown(1, knobCenter);
    events.PointerUp(1, knobCenter + Vector2{0, 200});  // a flick: no move event in between
    EXPECT_EQ(
        log, (Log{"Core Down 1", "Core BeginDrag 1", "Core Drag 1", "Core Up 1", "Core EndDrag 1"}))
        << "released away from the knob: no click";
}

TEST_F(DragHud, TheDragFollowsOnlyTheFingerThatStartedItWhileAnotherTaps) {
    // This point lies in the touch area but left of the joystick background, which starts at x =
    // 390, so the area itself takes the press and, at x = 290, still gets the click.
    Vector2 inArea{200, 300};
    events.PointerDown(1, inArea);
    events.PointerMove(1, inArea + Vector2{50, 0});
    events.PointerDown(2, Center(other));  // a second finger taps elsewhere
    events.PointerMove(1, inArea + Vector2{80, 0});
    events.PointerMove(2, Center(other) + Vector2{40, 0});  // drags its own object
    events.PointerUp(2, Center(other) + Vector2{40, 0});
    events.PointerMove(1, inArea + Vector2{90, 10});
    events.PointerUp(1, inArea + Vector2{90, 10});
    EXPECT_EQ(log, (Log{"TouchArea Down 1", "TouchArea BeginDrag 1", "TouchArea Drag 1",
                        "Other Down 2", "TouchArea Drag 1", "Other BeginDrag 2", "Other Drag 2",
                        "Other Up 2", "Other Click 2", "Other EndDrag 2", "TouchArea Drag 1",
                        "TouchArea Up 1", "TouchArea Click 1", "TouchArea EndDrag 1"}));
    // The log shows order across objects; this shows that no event of the second finger was
    // delivered to the area.
    for (const auto& e : areaLog->events) EXPECT_EQ(e.pointerId, 1);
}

TEST_F(DragHud, ASecondFingerOnTheHeldJoystickIsIgnored) {
    struct Case {
        const char* what;
        Vector2 first, second;
    };
    // The held object is the child in one case and the parent in the next, so the second finger
    // must be refused in both directions, as well as on the very same object.
    const Case cases[] = {
        {"knob held, second finger in the touch area", knobCenter, {100, 100}},
        {"touch area held, second finger on the knob", {100, 100}, knobCenter},
        {"touch area held, second finger elsewhere in it", {100, 100}, {900, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes the count taken below belong to this case alone.
        log.clear();
        events.PointerDown(1, c.first);
        events.PointerMove(1, c.first + Vector2{0, 40});
        size_t before = log.size();
        events.PointerDown(2, c.second);
        events.PointerMove(2, c.second + Vector2{60, 0});
        events.PointerUp(2, c.second + Vector2{60, 0});
        EXPECT_EQ(log.size(), before) << "the second finger reaches nothing";
        events.PointerMove(1, c.first + Vector2{0, 80});
        // Compares only the ending, because the held object's name differs between cases.
        // "BeginDrag 1" has the same ending, but it was already sent by the first 40 pixel move.
        EXPECT_EQ(log.back().substr(log.back().size() - 6), "Drag 1");
        events.PointerUp(1, c.first + Vector2{0, 80});
        EXPECT_EQ(log.back().substr(log.back().size() - 9), "EndDrag 1");
    }
}

TEST_F(DragHud, AnotherObjectTakingTheDragEndsThePress) {
    // A button on a panel that scrolls: dragging moves the panel and the button does not click.
    GameObject* list = other;
    // The item is a child of the list, so the press stops at the button while the search for
    // something to drag goes on up to the list.
    GameObject* item = MakeRect("Item", list, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* button = item->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Only the list drags: its recorder takes presses too, but the button is nearer.
    Vector2 at = Center(item);
    events.PointerDown(3, at);
    EXPECT_TRUE(button->IsPressed());
    events.PointerMove(3, at + Vector2{0, 30});
    EXPECT_FALSE(button->IsPressed()) << "the button was let go when the drag began";
    // Back on the button, where an ordinary release would click. The 30 pixels back arrive as the
    // second Drag, and the list gets no Up because it never had the press.
    events.PointerUp(3, at);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Log{"Other BeginDrag 3", "Other Drag 3", "Other Drag 3", "Other EndDrag 3"}));
}

TEST_F(DragHud, AnObjectHiddenDuringTheDragGetsNoMoreEvents) {
    events.PointerDown(1, knobCenter);
    events.PointerMove(1, knobCenter + Vector2{20, 0});
    // The touch area behind the knob has a recorder too, so the log also shows that the rest of
    // the drag is not passed on to it. The pointer is still forgotten at its release.
    knob->SetActive(false);
    events.PointerMove(1, knobCenter + Vector2{40, 0});
    events.PointerUp(1, knobCenter + Vector2{40, 0});
    EXPECT_EQ(log, (Log{"Core Down 1", "Core BeginDrag 1", "Core Drag 1"}));
    EXPECT_EQ(events.PointerCount(), 0u);
}

TEST_F(DragHud, ADestroyedObjectGetsNoMoreEvents) {
    events.PointerDown(1, knobCenter);
    // The end of the frame is not run here: events must stop as soon as the destruction is asked
    // for.
    scene->Destroy(knob);
    events.PointerMove(1, knobCenter + Vector2{20, 0});
    events.PointerUp(1, knobCenter + Vector2{20, 0});
    EXPECT_EQ(log, (Log{"Core Down 1"}));
}

TEST_F(DragHud, CancellingLiftsEveryPointerWithoutAClick) {
    events.PointerDown(1, knobCenter);
    events.PointerMove(1, knobCenter + Vector2{20, 0});
    events.PointerDown(2, Center(other));
    // The first finger is still over the knob, where a real release would click. Each pointer gets
    // its Up, and an EndDrag only if it was dragging.
    events.CancelAll();
    EXPECT_EQ(log, (Log{"Core Down 1", "Core BeginDrag 1", "Core Drag 1", "Other Down 2",
                        "Core Up 1", "Core EndDrag 1", "Other Up 2"}));
    EXPECT_EQ(events.PointerCount(), 0u);
}

TEST_F(DragHud, APressWithAnIdStillDownEndsTheOldPressFirst) {
    events.PointerDown(1, knobCenter);
    events.PointerMove(1, knobCenter + Vector2{20, 0});
    events.PointerDown(1, Center(other));  // its release was lost
    EXPECT_EQ(log, (Log{"Core Down 1", "Core BeginDrag 1", "Core Drag 1", "Core Up 1",
                        "Core EndDrag 1", "Other Down 1"}));
    // The old press ends where it was last seen, read before its entry is dropped.
    const auto& e = knobLog->events;
    ASSERT_EQ(e.size(), 5u);
    // Entries 3 and 4 are the Up and the EndDrag. They must carry the old press's place, not the
    // new one's over the other object, and no movement.
    for (size_t i : {3u, 4u}) {
        EXPECT_EQ(e[i].position, (knobCenter + Vector2{20, 0})) << i;
        EXPECT_EQ(e[i].delta, Vector2::Zero()) << i;
    }
    EXPECT_EQ(events.PointerCount(), 1u);
}

TEST_F(DragHud, MovesAndReleasesOfUnknownPointersAreIgnored) {
    // A mouse moves without a button held, so a move with no press before it is ordinary input.
    events.PointerMove(engine::EventSystem::kMousePointerId, knobCenter);
    events.PointerUp(5, knobCenter);
    EXPECT_TRUE(log.empty());
}

TEST_F(DragHud, QueuedEventsWaitForProcessing) {
    using Type = engine::PointerEvent::Type;
    events.Enqueue({Type::Down, 4, knobCenter});
    events.Enqueue({Type::Move, 4, knobCenter + Vector2{0, 50}});
    // 50 pixels from the centre is still on the knob, hence the click.
    events.Enqueue({Type::Up, 4, knobCenter + Vector2{0, 50}});
    EXPECT_TRUE(log.empty());
    events.ProcessQueue();
    EXPECT_EQ(log, (Log{"Core Down 4", "Core BeginDrag 4", "Core Drag 4", "Core Up 4",
                        "Core Click 4", "Core EndDrag 4"}));
}

}  // namespace
}  // namespace uitest
