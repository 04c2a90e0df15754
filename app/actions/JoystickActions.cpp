#include "app/actions/DriverActions.h"

bool DriverActions::Drag(engine::Scene& scene, float dx, float dy, std::string& error) {
    error = "the scene has no joystick yet";
    return false;
}

bool DriverActions::Release(engine::Scene& scene, std::string& error) {
    error = "the scene has no joystick yet";
    return false;
}
