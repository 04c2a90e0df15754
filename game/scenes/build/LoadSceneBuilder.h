#pragma once

namespace engine {
class Scene;
}

// Builds the loading scene "Load": one screen canvas "LoadCanvas" with the Load component,
//
//   LoadCanvas/Background        the screen's colour
//   LoadCanvas/Title             the game's name
//   LoadCanvas/Mascot            the Hospital's nurse
//   LoadCanvas/Spinner           the waiting indicator (FailWait)
//   LoadCanvas/Progress          the bar (Slider), with "Fill"
//   LoadCanvas/Progress/Text     the percentage
//   LoadCanvas/Hint              "Loading…" in the player's language
namespace LoadSceneBuilder {
void Build(engine::Scene& scene);
}
