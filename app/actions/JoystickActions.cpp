#include "app/actions/DriverActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/player/DragController.h"
#include "game/player/JoystickFinger.h"
#include "game/player/JoystickHud.h"

// `drag DX DY` puts one finger down on the knob at its resting centre and holds it dragged past
// the rim in screen direction (DX, DY), so only the direction counts: the knob sits at full
// reach, as the keeper walks at one speed whatever the knob's distance. Another `drag` moves the
// same finger to a new direction; `release` lifts it.
namespace {

JoystickFinger finger;

}  // namespace

bool DriverActions::Drag(engine::Scene& scene, float dx, float dy, std::string& error) {
    engine::GameObject* knobObject = scene.Find(JoystickHud::kKnobPath);
    DragController* knob = knobObject ? knobObject->GetComponent<DragController>() : nullptr;
    if (!knob) {
        error = "the scene has no joystick";
        return false;
    }
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) {
        error = "the scene has no event system";
        return false;
    }
    return finger.Hold(*events, *knob, {dx, dy}, error);
}

bool DriverActions::Release(engine::Scene& scene, std::string& error) {
    if (engine::EventSystem* events = engine::EventSystem::Current()) finger.Lift(*events);
    return true;
}
