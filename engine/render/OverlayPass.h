#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

// The camera as world quads need it: where it is, how it projects, which way is right and up.
struct CameraView {
    Matrix4 viewProjection;
    Vector3 position, forward, right, up;
};

// Draws a QuadBatch: the world part with the camera's view (depth-tested, not depth-writing,
// canvases far to near), then the screen part in pixels over everything.
class OverlayPass {
  public:
    OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;
    ~OverlayPass();

    bool IsValid() const { return program_.IsValid(); }
    // Without a camera view the world part is skipped.
    void Draw(const QuadBatch& batch, const CameraView* view, int screenWidth, int screenHeight,
              RenderStats& stats);

  private:
    struct GpuVertex {
        float x, y, z, u, v;
        uint32_t color;
    };
    struct DrawRange {
        uint32_t texture;
        uint32_t first, count;
        bool clipped;
        Rect clip;
    };
    // Draws draws_[firstDraw, endDraw) from the uploaded vertices.
    void Submit(const Matrix4& matrix, size_t firstDraw, size_t endDraw, RenderStats& stats);

    ShaderProgram program_;
    uint32_t vertexArray_ = 0, vertexBuffer_ = 0, whiteTexture_ = 0;
    uint32_t bound_ = 0;  // the texture of the last draw this frame
    int uMatrix_ = -1;
    std::vector<GpuVertex> vertices_;
    std::vector<DrawRange> draws_;
    std::vector<uint32_t> order_;
};

}  // namespace engine
