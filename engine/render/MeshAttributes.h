#pragma once

#include <cstdint>

namespace engine {

// Vertex attribute locations shared by the mesh shaders and the mesh cache.
inline constexpr uint32_t kAttribPosition = 0;
inline constexpr uint32_t kAttribNormal = 1;
inline constexpr uint32_t kAttribModel = 2;  // four columns: 2, 3, 4, 5
inline constexpr uint32_t kAttribColor = 6;

// One drawn copy of a mesh: its model matrix (column-major) and RGBA8 colour.
struct MeshInstance {
    float model[16];
    uint32_t color;
};

}  // namespace engine
