#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "game/scenes/Layout.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace testsupport {

// A "Main" scene made by the game's own scene builder from a layout under tests/data/layouts,
// read and checked as the game reads its own, after the objects that survive from the loading
// scene (the language among them). Before Start a test may change the parsed layout
// (a price, a start state, a counter less: it is not checked again) and add objects of its own.
class ClinicScene {
  public:
    explicit ClinicScene(const std::string& layoutFile = "clinic.json");
    ~ClinicScene();
    ClinicScene(const ClinicScene&) = delete;
    ClinicScene& operator=(const ClinicScene&) = delete;

    layout::Layout layout;
    // Runs inside the scene's creation, after the builder: stand-ins, probes, extra furniture.
    std::function<void(engine::Scene&)> extra;

    // Builds the scene and runs its first frame (zero time), where every component starts.
    void Start();
    // The game closes: the scene, the pools and the tweens go; the stores keep what was written.
    void Close();
    void Frame(float seconds);

    // Object paths of the layout's things by id: "Hospital", "Hospital/Area1/Counter3" and
    // its bed "Hospital/Area1/Counter3/Mode/Bed" (a pot in the Bathe shop).
    std::string ShopPath(int shopId) const;
    std::string CounterPath(int shopId, int counterId) const;
    std::string BedPath(int shopId, int counterId) const;

    engine::Scene* scene = nullptr;
    engine::SceneManager* Scenes() const { return scenes_.get(); }

  private:
    std::unique_ptr<engine::SceneManager> scenes_;
    std::map<std::string, engine::Template> templates_;
};

}  // namespace testsupport
