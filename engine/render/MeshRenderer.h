#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Primitive.h"

namespace engine {

class Camera;
class Scene;

// One coloured piece of a model, placed relative to its object.
struct MeshPart {
    Primitive primitive;
    // Custom geometry; when set it is drawn instead of `primitive`. Shared, never copied.
    std::shared_ptr<const Mesh> mesh;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    Color color;
};

// A model made of parts: build it once, give copies of it to many renderers.
struct Model {
    std::vector<MeshPart> parts;

    MeshPart& Add(const Primitive& primitive, const Color& color, const Vector3& position = {},
                  const Vector3& scale = Vector3::One(), const Quaternion& rotation = {});
};

// Draws its object's parts with flat-coloured, lit materials. Drawn while it is enabled and
// its object is active in the hierarchy, by cameras whose culling mask holds the object's layer.
class MeshRenderer : public Component {
  public:
    std::vector<MeshPart> parts;
    // A soft round shadow on the floor under the object (for things that move).
    bool castsShadow = false;
    // Diameter of that shadow in world units, before the object's scale.
    float shadowSize = 1;

    MeshRenderer() = default;
    explicit MeshRenderer(const Model& model) : parts(model.parts) {}
    ~MeshRenderer() override;

    MeshPart& AddPart(const Primitive& primitive, const Color& color, const Vector3& position = {},
                      const Vector3& scale = Vector3::One(), const Quaternion& rotation = {});
    MeshPart& AddMesh(std::shared_ptr<const Mesh> mesh, const Color& color,
                      const Vector3& position = {}, const Vector3& scale = Vector3::One(),
                      const Quaternion& rotation = {});
    // Recolours every part (a tint for a whole model).
    void SetColor(const Color& color);

    // Another renderer that hides part of this one from every camera that draws both (a floor
    // laid over a floor tile). While every cover is drawn with its object where and as large
    // as it was when it was added, this one is left out of the frame: the covers between them
    // must hide all of it then, and outlive it.
    void AddCover(const MeshRenderer& cover);
    // Whether the covers hide this renderer from `camera` drawing `scene`.
    bool IsCovered(const Scene& scene, const Camera& camera) const;

    // Every enabled renderer of every scene, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Enabled();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Cover {
        const MeshRenderer* renderer;
        Vector3 position, scale;
    };
    std::vector<Cover> covers_;
};

}  // namespace engine
