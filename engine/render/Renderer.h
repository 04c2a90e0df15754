#pragma once

#include <memory>

#include "engine/render/QuadBatch.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class Scene;

// Draws frames with the GL context that is current when it is made (the window's). Only the
// windowed game makes one; headless runs never do. A frame:
//
//   renderer.BeginFrame();                     // clear, reset Stats()
//   renderer.Render(scene, *Camera::Main());   // meshes, blob shadows
//   ui.Draw(renderer.Overlay());               // any time during the frame
//   renderer.RenderOverlay();                  // world quads, then screen quads; empties it
//   window.Swap();                             // (a Screenshot goes before the swap)
class Renderer {
  public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // False when a shader failed to build (the reason is logged); drawing then does nothing.
    bool IsReady() const;

    void BeginFrame();
    // Every active, enabled MeshRenderer of `scene` on a layer the camera sees.
    void Render(const Scene& scene, const Camera& camera);
    QuadBatch& Overlay();
    // World quads are seen through the camera of the last Render this frame (none: skipped).
    void RenderOverlay();

    const RenderStats& Stats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
