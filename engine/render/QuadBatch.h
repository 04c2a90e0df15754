#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RadialFill.h"
#include "engine/render/Texture.h"

namespace engine {

// Collects the frame's 2D drawing: images and plain rectangles on the screen (the HUD) and
// in the world (price tags, rings, bubbles, labels). It only records; the renderer draws the
// world part, depth-tested against the scene, then the screen part over everything, each in
// the order given, and empties the batch. Recording needs no GL, so headless runs may call it.
//
// Conventions:
//  - Screen positions are pixels with (0, 0) at the lower-left corner of the window.
//  - A uv rectangle picks part of a texture in 0..1 image coordinates with (0, 0) at the
//    image's top-left corner (the first row given to Texture::Create); Rect::Unit() is all of
//    it. The image is drawn upright: its top row at the quad's top edge.
//  - An empty Texture draws the colour alone; otherwise texels are multiplied by the colour.
//  - Radial fills keep the part of the quad that a RadialFill sweeps (a bare fraction sweeps
//    clockwise from 12 o'clock); the image keeps its place in the quad.
//  - World quads given by an anchor face the camera (billboards): their local rectangle is in
//    world units on the camera's right/up plane, relative to the anchor.
class QuadBatch {
  public:
    // Screen space.
    void DrawScreenQuad(const Rect& rect, const Rect& uv, const Texture& texture,
                        const Color& color);
    void DrawScreenRect(const Rect& rect, const Color& color);
    // Corners of the image's lower-left, lower-right, upper-right and upper-left, for rotated
    // or flipped images.
    void DrawScreenQuad(const std::array<Vector2, 4>& corners, const Rect& uv,
                        const Texture& texture, const Color& color);
    void DrawScreenRadial(const Rect& rect, const Rect& uv, const Texture& texture,
                          const Color& color, const RadialFill& fill);
    // The same sweep over a turned or scaled quad (corners as for DrawScreenQuad).
    void DrawScreenRadial(const std::array<Vector2, 4>& corners, const Rect& uv,
                          const Texture& texture, const Color& color, const RadialFill& fill);
    // Clips later screen drawing to `rect` (intersected with the clip already set), as scroll
    // views need; every push needs a pop.
    void PushClip(const Rect& rect);
    void PopClip();

    // World space, camera-facing.
    void DrawWorldQuad(const Vector3& centre, const Vector2& size, const Rect& uv,
                       const Texture& texture, const Color& color);
    void DrawWorldQuad(const Vector3& anchor, const Rect& local, const Rect& uv,
                       const Texture& texture, const Color& color);
    void DrawWorldRadial(const Vector3& anchor, const Rect& local, const Rect& uv,
                         const Texture& texture, const Color& color, const RadialFill& fill);
    // World space with fixed corners (lower-left, lower-right, upper-right, upper-left).
    void DrawWorldQuad(const std::array<Vector3, 4>& corners, const Rect& uv,
                       const Texture& texture, const Color& color);
    void DrawWorldRadial(const std::array<Vector3, 4>& corners, const Rect& uv,
                         const Texture& texture, const Color& color, const RadialFill& fill);
    // World quads are drawn far to near; everything drawn between Begin and End (a canvas) is
    // sorted as one by `anchor` and keeps its own order. A quad outside a group is its own.
    void BeginWorldGroup(const Vector3& anchor);
    void EndWorldGroup();

    void Clear();
    bool Empty() const { return vertices_.empty(); }

    // What the renderer reads. A world vertex lies at base + right * offset.x + up * offset.y
    // for the camera's right and up; a screen vertex at base, in pixels.
    struct Vertex {
        Vector3 base;
        Vector2 offset;
        Vector2 uv;
        uint32_t color;
    };
    // Consecutive triangles (three vertices each) sharing a texture and a clip.
    struct Run {
        uint32_t texture;
        uint32_t first, count;
        bool clipped;
        Rect clip;
    };
    struct Group {
        Vector3 anchor;
        uint32_t firstRun, endRun;
    };
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<Run>& ScreenRuns() const { return screenRuns_; }
    const std::vector<Run>& WorldRuns() const { return worldRuns_; }
    const std::vector<Group>& WorldGroups() const { return groups_; }
    int ItemCount() const { return items_; }

  private:
    struct Placement;
    // Every Draw lands here; a plain quad is a radial fill of the whole turn.
    void Add(const Placement& place, const RadialFill& fill, const Rect& uv, const Texture& texture,
             const Color& color);

    std::vector<Vertex> vertices_;
    std::vector<Run> screenRuns_, worldRuns_;
    std::vector<Group> groups_;
    std::vector<Rect> clips_;
    int groupDepth_ = 0;
    int items_ = 0;
};

}  // namespace engine
