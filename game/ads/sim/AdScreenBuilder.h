#pragma once

namespace engine {
class Scene;
}
class SimulatedAdScreen;
class SimulatedAdsSdk;

// Makes the simulated network's ad screen, a canvas of its own over everything else, laid out
// for the 1080 x 1920 portrait reference:
//
//   AdScreen                Canvas (screen space, over the HUD), SimulatedAdScreen
//     Panel                 full-screen backdrop that keeps presses off the game; hidden
//       Picture, Title      the placeholder ad
//       Countdown, Bar/Fill the time left until the reward (rewarded ads)
//       Hint                what closing now means
//       Close               the close button
class AdScreenBuilder {
  public:
    static constexpr const char* kRoot = "AdScreen";
    static constexpr int kSortingOrder = 1000;

    static SimulatedAdScreen* Build(engine::Scene& scene, SimulatedAdsSdk& network);
};
