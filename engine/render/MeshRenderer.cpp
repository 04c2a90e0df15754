/*
 * Keeps one process-wide list of enabled renderers, and builds and tests the parts and covers of
 * each. Enabling appends to that list, while disabling or destroying takes the renderer out, so
 * the pointers handed out by Enabled() refer to live objects. AddCover records where a cover
 * stood, and IsCovered later compares the cover's present state with that record.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

MeshPart& Model::Add(const Primitive& primitive, const Color& color, const Vector3& position,
                     const Vector3& scale, const Quaternion& rotation) {
    parts.push_back({primitive, nullptr, position, rotation, scale, color});
    return parts.back();
}

// Erases here as well as in OnDisable, so the list can't keep a dangling pointer; erasing an
// absent pointer does nothing.
MeshRenderer::~MeshRenderer() {
    std::erase(Registry(), this);
}

MeshPart& MeshRenderer::AddPart(const Primitive& primitive, const Color& color,
                                const Vector3& position, const Vector3& scale,
                                const Quaternion& rotation) {
    // The returned reference lasts until the next part is added, since growing the vector may move
    // the parts.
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

void MeshRenderer::AddCover(const MeshRenderer& cover) {
    const Transform& t = *cover.gameObject->transform;
    covers_.push_back({&cover, t.Position(), t.LossyScale()});
}

bool MeshRenderer::IsCovered(const Scene& scene, const Camera& camera) const {
    // Without this, a renderer with no covers would fall through the loop to true and vanish.
    if (covers_.empty()) return false;
    for (const Cover& c : covers_) {
        const GameObject* object = c.renderer->gameObject;
        // The covers hide this renderer together, so one that isn't drawn is enough to bring it
        // back.
        if (object->GetScene() != &scene || !c.renderer->IsActiveAndEnabled() ||
            !camera.SeesLayer(object->layer))
            return false;
        // A cover on its way in (growing from nothing) or moved hides less than it did.
        const Transform& t = *object->transform;
        if (!(t.Position() == c.position) || !(t.LossyScale() == c.scale)) return false;
    }
    return true;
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
