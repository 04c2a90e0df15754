#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/render/MeshAttributes.h"
#include "engine/render/MeshCache.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class Frustum;
class Scene;

// Draws the scene's mesh renderers: parts out of the camera's sight are skipped, the rest are
// grouped by mesh (colour is per instance), so each mesh costs one instanced draw call however
// many objects use it; then the blob shadows in one more call, then translucent parts.
class MeshPass {
  public:
    MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    ~MeshPass();

    bool IsValid() const { return lit_.IsValid() && flat_.IsValid() && shadow_.IsValid(); }
    void Draw(const Scene& scene, const Camera& camera, const Matrix4& viewProjection,
              RenderStats& stats);

  private:
    struct Batch {
        int mesh = 0;
        bool translucent = false, mirrored = false;
        std::vector<MeshInstance> instances;
        // How far back each instance reaches along the view; opaque ones are drawn nearest
        // first, so that what lies behind them fails the depth test before it is shaded.
        std::vector<float> reach;
        std::vector<uint32_t> order;
        float farthest = 0;
        size_t offset = 0;  // into the uploaded instance buffer, in instances
    };
    void Collect(const Scene& scene, const Camera& camera, const Frustum& frustum);
    Batch& BatchFor(int mesh, bool translucent, bool mirrored);
    void Upload();
    void DrawBatch(const Batch& batch, RenderStats& stats);

    MeshCache cache_;
    ShaderProgram lit_, flat_, shadow_;
    uint32_t instanceBuffer_ = 0;
    std::vector<Batch> batches_;
    std::vector<int> batchByKey_;   // key = mesh * 4 + translucent * 2 + mirrored, -1 when none
    std::vector<int> opaqueOrder_;  // opaque batches, the one reaching back least first
    Batch shadows_;
    std::vector<MeshInstance> upload_;
};

}  // namespace engine
