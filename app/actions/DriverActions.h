#pragma once

#include <iosfwd>
#include <string>

namespace engine {
class Scene;
}

// The player's actions as the headless driver performs them. Each returns false with `error`
// set when it cannot be carried out (the script then stops).
namespace DriverActions {
// A finger on the joystick's touch area, held dragged in screen direction (dx, dy), +y up.
bool Drag(engine::Scene& scene, float dx, float dy, std::string& error);
bool Release(engine::Scene& scene, std::string& error);
// The keeper onto the floor at an object's position, or at the point (x, z).
bool WarpToObject(engine::Scene& scene, const std::string& name, std::string& error);
bool WarpToPoint(engine::Scene& scene, float x, float z, std::string& error);
// Presses and releases the button at `path`. A hidden or unusable button is not pressed: that
// is logged and is not an error.
bool Tap(engine::Scene& scene, const std::string& path, std::string& error);
// Prints the navigation path between two floor points as one line of JSON: its corners and its
// length (0 and no corners when there is no path). Used to compare navigation back ends.
bool Path(engine::Scene& scene, float fromX, float fromZ, float toX, float toZ, std::ostream& out,
          std::string& error);
// The ad on screen watched to its end (the reward, then the close), or closed as its close
// button does. With no ad on screen nothing happens: that is reported on stderr and is not an
// error.
bool FinishAd(std::string& error);
bool CloseAd(std::string& error);
}  // namespace DriverActions
