#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Scene;

// A directional light shining along its object's +z, like the sun: only its rotation counts.
// The renderer uses one light per scene (the first enabled); the ambient light is in
// RenderSettings.
class Light : public Component {
  public:
    Color color = Color::White();
    float intensity = 1;

    ~Light() override;

    // The first enabled light of `scene`, else of any scene, else null.
    static Light* For(const Scene* scene);

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
