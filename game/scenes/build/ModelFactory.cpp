#include "game/scenes/build/ModelFactory.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;
using engine::MeshPart;
using engine::Primitive;
using engine::Quaternion;
using engine::Vector3;

namespace {

MeshPart ToMeshPart(const layout::Part& p) {
    MeshPart part;
    part.position = p.offset;
    part.rotation = Quaternion::Euler(p.rotation);
    part.color = ModelFactory::ToColor(p.colour);
    switch (p.shape) {
        case layout::Shape::Box:
            part.primitive = Primitive::Box();
            part.scale = p.size;
            break;
        case layout::Shape::Sphere:
            part.primitive = Primitive::Sphere();
            part.scale = p.size;
            break;
        case layout::Shape::Cylinder:
            part.primitive = Primitive::Cylinder();
            part.scale = p.size;
            break;
        case layout::Shape::Capsule: {
            // The capsule keeps its proportions in the primitive; x and z stretch it.
            float diameter = std::max(p.size.x, 1e-3f);
            part.primitive = Primitive::Capsule(0.5f, std::max(p.size.y / diameter, 1.f));
            part.scale = {diameter, diameter, std::max(p.size.z, 1e-3f)};
            break;
        }
    }
    return part;
}

}  // namespace

engine::Color ModelFactory::ToColor(const layout::Colour& c) {
    return {c.r, c.g, c.b, 1};
}

void ModelFactory::AddParts(GameObject& target, const std::vector<layout::Part>& parts,
                            bool castsShadow) {
    auto* shared = target.AddComponent<engine::MeshRenderer>();
    shared->castsShadow = castsShadow;
    for (const layout::Part& p : parts) {
        if (p.name.empty()) {
            shared->parts.push_back(ToMeshPart(p));
            continue;
        }
        GameObject* named = target.GetScene()->CreateObject(p.name, target.transform);
        MeshPart part = ToMeshPart(p);
        named->transform->SetLocalPosition(part.position);
        named->transform->SetLocalRotation(part.rotation);
        part.position = {};
        part.rotation = {};
        named->AddComponent<engine::MeshRenderer>()->parts.push_back(part);
        named->layer = target.layer;
    }
}

GameObject* ModelFactory::Attach(engine::Scene& scene, GameObject& parent,
                                 const layout::Layout& layout, const std::string& modelName,
                                 const std::string& name, bool castsShadow) {
    const layout::Model* model = layout::FindModel(layout, modelName);
    if (!model) return nullptr;
    GameObject* object = scene.CreateObject(name, parent.transform);
    object->layer = parent.layer;
    AddParts(*object, model->parts, castsShadow);
    return object;
}
