#include "app/actions/DriverActions.h"

bool DriverActions::WarpToObject(engine::Scene& scene, const std::string& name, std::string& error) {
    error = "the scene has no keeper yet";
    return false;
}

bool DriverActions::WarpToPoint(engine::Scene& scene, float x, float z, std::string& error) {
    error = "the scene has no keeper yet";
    return false;
}
