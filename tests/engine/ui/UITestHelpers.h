/*
 * Gives UI tests a scene, an event system and a log that pointer handlers write to, with builders
 * for canvases and anchored rectangles. A test builds its objects, attaches recorders to those
 * whose events it wants, drives the event system and compares the log. Recorders attached through
 * the fixture append to one vector, so the log shows the order of events across objects too.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIRect.h"

namespace uitest {

using engine::GameObject;
using engine::Vector2;

// Writes every pointer event it takes into a shared log, as "Name Event id".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    std::vector<engine::PointerEventData> events;

    void OnPointerDown(const engine::PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(const engine::PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(const engine::PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(const engine::PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(const engine::PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(const engine::PointerEventData& e) override { Note("EndDrag", e); }

  private:
    // Keeps a copy of the event for checks on its data, and adds an entry such as "Panel Down 2"
    // to the log.
    void Note(const char* what, const engine::PointerEventData& e) {
        events.push_back(e);
        log_->push_back(gameObject->Name() + " " + what + " " + std::to_string(e.pointerId));
    }
    // Not owned: it must outlive the recorder, since every event writes through it.
    std::vector<std::string>* log_;
};

// A scene with one screen-space canvas, on a screen size chosen per test; the size and the
// event system go back to their defaults afterwards.
class UIFixture : public ::testing::Test {
  public:
    void SetScreen(int w, int h) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so without this the log would go before the
        // scene whose recorders point into it.
        scene.reset();
        // The size is static and would otherwise carry over into later tests of the same process.
        SetScreen(1080, 1920);
    }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
        GameObject* go = scene->CreateObject(name);
        return go->AddComponent<engine::Canvas>();
    }

    // A rectangle of `size` around `anchor` of its parent, offset by `position`, with an image.
    GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 anchor,
                         Vector2 position, Vector2 size, bool withImage = true) {
        // `parent` is dereferenced, so it must not be null; a top-level rectangle takes the
        // canvas's own object.
        GameObject* go = scene->CreateObject(name, parent->transform);
        go->AddComponent<engine::UIRect>()->Place(anchor, position, size);
        if (withImage) go->AddComponent<engine::Image>();
        return go;
    }

    Recorder* Record(GameObject* go) { return go->AddComponent<Recorder>(&log); }

    static Vector2 Center(GameObject* go) {
        Vector2 c;
        // ASSERT_TRUE needs a function returning void. A failure here is recorded and the caller
        // goes on with whatever `c` holds.
        EXPECT_TRUE(go->GetComponent<engine::UIRect>()->ScreenCenter(c));
        return c;
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>("UI");
    engine::EventSystem events;
    std::vector<std::string> log;
};

}  // namespace uitest
