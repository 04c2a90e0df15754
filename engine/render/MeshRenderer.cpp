/*
 * Keeps the shared list of enabled renderers and builds the part lists they draw. OnEnable and
 * OnDisable edit that list while MeshPass::Collect walks it by reference, so renderers must not be
 * enabled or disabled during the walk.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

MeshPart& Model::Add(const Primitive& primitive, const Color& color, const Vector3& position,
                     const Vector3& scale, const Quaternion& rotation) {
    // The null mesh selects the primitive. The returned reference lasts only until parts next
    // reallocates.
    parts.push_back({primitive, nullptr, position, rotation, scale, color});
    return parts.back();
}

MeshRenderer::~MeshRenderer() {
    // Covers destruction without a prior OnDisable, which would leave a dangling pointer in the
    // list; erasing an absent one does nothing.
    std::erase(Registry(), this);
}

MeshPart& MeshRenderer::AddPart(const Primitive& primitive, const Color& color,
                                const Vector3& position, const Vector3& scale,
                                const Quaternion& rotation) {
    parts.push_back({primitive, nullptr, position, rotation, scale, color});
    return parts.back();
}

MeshPart& MeshRenderer::AddMesh(std::shared_ptr<const Mesh> mesh, const Color& color,
                                const Vector3& position, const Vector3& scale,
                                const Quaternion& rotation) {
    parts.push_back({Primitive{}, std::move(mesh), position, rotation, scale, color});
    return parts.back();
}

void MeshRenderer::SetColor(const Color& color) {
    for (MeshPart& part : parts) part.color = color;
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return Registry();
}

void MeshRenderer::OnEnable() {
    Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace engine
