#include "app/actions/DriverActions.h"

bool DriverActions::Tap(engine::Scene& scene, const std::string& path, std::string& error) {
    error = "the scene has no HUD yet";
    return false;
}
