#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Primitive.h"

namespace engine {

struct MeshPart;

// Geometry on the GPU, uploaded once per primitive key or custom mesh and kept for the life of
// the renderer. Ids are small dense integers, so passes can index tables by them.
class MeshCache {
  public:
    struct GpuMesh {
        uint32_t vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0, vertexCount = 0;
        bool doubleSided = false;
        // Every triangle has the same normal at its three corners (boxes, quads): its light
        // is the same all over it.
        bool flat = false;
        float radius = 0;  // of the sphere about the origin that holds every vertex
    };

    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    int Resolve(const MeshPart& part);
    int Resolve(const Primitive& primitive);
    const GpuMesh& At(int id) const { return meshes_[id]; }
    int Count() const { return static_cast<int>(meshes_.size()); }

  private:
    int Upload(const Mesh& mesh);

    std::unordered_map<Primitive, int, PrimitiveHash> primitives_;
    // Custom meshes are held so that their address cannot be reused by another mesh.
    std::unordered_map<const Mesh*, int> custom_;
    std::vector<std::shared_ptr<const Mesh>> held_;
    std::vector<GpuMesh> meshes_;
};

}  // namespace engine
