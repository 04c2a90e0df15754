/*
 * Uploads each distinct mesh to GL once and hands out its index in meshes_ as the id. Both Resolve
 * overloads look in their own map first and call Upload only on a miss. Entries are never removed,
 * so an id stays valid for the cache's life, but a reference from At can dangle after a Resolve
 * that grows the vector. Uploading and destruction both need the GL context current.
 */
#include "engine/render/MeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/MeshAttributes.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshCache::~MeshCache() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
}

int MeshCache::Resolve(const MeshPart& part) {
    if (!part.mesh) return Resolve(part.primitive);
    // The key is the address, not the contents: a mesh altered after its first upload keeps its
    // old GPU copy.
    auto it = custom_.find(part.mesh.get());
    if (it != custom_.end()) return it->second;
    int id = Upload(*part.mesh);
    custom_.emplace(part.mesh.get(), id);
    held_.push_back(part.mesh);
    return id;
}

int MeshCache::Resolve(const Primitive& primitive) {
    auto it = primitives_.find(primitive);
    if (it != primitives_.end()) return it->second;
    int id = Upload(primitive.Build());
    primitives_.emplace(primitive, id);
    return id;
}

int MeshCache::Upload(const Mesh& mesh) {
    GpuMesh gpu;
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    gpu.vertexCount = static_cast<int>(mesh.vertices.size());
    gpu.doubleSided = mesh.doubleSided;
    gpu.flat = true;
    // Stops at the first triangle whose corner normals differ. Triangles may differ from one
    // another, so a box with separate vertices per face still counts as flat.
    for (size_t i = 0; i + 2 < mesh.indices.size() && gpu.flat; i += 3) {
        const Vector3& n = mesh.vertices[mesh.indices[i]].normal;
        gpu.flat = n == mesh.vertices[mesh.indices[i + 1]].normal &&
                   n == mesh.vertices[mesh.indices[i + 2]].normal;
    }
    // Measured from the origin rather than the mesh's centre, so off-centre geometry gets a larger
    // radius.
    for (const MeshVertex& v : mesh.vertices)
        gpu.radius = std::max(gpu.radius, v.position.Magnitude());
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    // Bound before the index buffer, because the vertex array records that binding and the
    // attribute setup below.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint16_t),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // Per-instance columns of the model matrix and the colour; the pass points them at the
    // batch's slice of the instance buffer before each draw.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kAttribModel + i);
        glVertexAttribDivisor(kAttribModel + i, 1);
    }
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribDivisor(kAttribColor, 1);
    // Unbound so that later index buffer or attribute calls cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    meshes_.push_back(gpu);
    return static_cast<int>(meshes_.size() - 1);
}

}  // namespace engine
