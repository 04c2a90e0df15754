#pragma once

namespace engine {

// What the renderer sent to the GPU since the frame began.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // mesh parts and shadows
    int triangles = 0;  // every triangle drawn, meshes times instances plus overlay
    int vertices = 0;   // every vertex shaded, the same way
    int overlayQuads = 0;
    int textureSwitches = 0;  // draws whose texture is not the one before (the first one is)
};

}  // namespace engine
