/*
 * Converts layout parts and models into objects with mesh renderers. Attach finds a model by name
 * and creates its root, AddModel builds the joint tree and sorts the parts by joint, and AddParts
 * makes the renderers for one joint at a time. Layers are copied downwards while children are
 * created, so a target needs its final layer before anything is added to it.
 */
#include "game/scenes/build/ModelFactory.h"

#include <algorithm>
#include <map>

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
            // The ratio of height to diameter shapes the primitive, and the scale then sizes it: a
            // part of 0.4 by 1.2 by 0.2 becomes a capsule of ratio 3 scaled by (0.4, 0.4, 0.2).
            // The ratio never drops below 1, so a part lower than it is wide is drawn as tall as
            // its diameter. The 1e-3 minimum avoids dividing by zero.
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
    // The shared renderer is added even if all the parts are named or the list is empty.
    auto* shared = target.AddComponent<engine::MeshRenderer>();
    shared->castsShadow = castsShadow;
    for (const layout::Part& p : parts) {
        if (p.name.empty()) {
            shared->parts.push_back(ToMeshPart(p));
            continue;
        }
        GameObject* named = target.GetScene()->CreateObject(p.name, target.transform);
        MeshPart part = ToMeshPart(p);
        // Position and rotation move from the part to the child's transform and are then cleared,
        // or they would be applied twice. The scale stays in the part, so the child's transform is
        // not stretched.
        named->transform->SetLocalPosition(part.position);
        named->transform->SetLocalRotation(part.rotation);
        part.position = {};
        part.rotation = {};
        named->AddComponent<engine::MeshRenderer>()->parts.push_back(part);
        named->layer = target.layer;
    }
}

void ModelFactory::AddModel(GameObject& target, const layout::Model& model, bool castsShadow) {
    struct Placed {
        GameObject* object;
        Vector3 pivot;  // in the model's frame
    };
    // The empty path stands for the target itself with its pivot at zero, which makes it the
    // parent of top-level joints and the fallback for unknown ones.
    std::map<std::string, Placed> joints{{"", {&target, {}}}};
    for (const layout::Joint& joint : model.joints) {
        // "Body/LeftArm" is split into the parent path "Body" and the name "LeftArm". A parent
        // must come before its children in the list, as only joints already made can be found.
        auto slash = joint.path.rfind('/');
        std::string parentPath = slash == std::string::npos ? "" : joint.path.substr(0, slash);
        auto parent = joints.find(parentPath);
        if (parent == joints.end()) parent = joints.find("");  // the layout checks prevent this
        std::string name = slash == std::string::npos ? joint.path : joint.path.substr(slash + 1);
        GameObject* object =
            target.GetScene()->CreateObject(name, parent->second.object->transform);
        object->layer = target.layer;
        // Pivots are given in the model's frame, but the transform wants them relative to the
        // parent: pivots at heights 1.0 and 1.4 give a local height of 0.4.
        object->transform->SetLocalPosition(joint.pivot - parent->second.pivot);
        joints[joint.path] = {object, joint.pivot};
    }
    // Parts are given in the model's frame; each joint draws its own relative to its pivot.
    std::map<std::string, std::vector<layout::Part>> byJoint;
    for (const layout::Part& p : model.parts) {
        auto joint = joints.find(p.joint);
        if (joint == joints.end()) joint = joints.find("");
        layout::Part local = p;
        local.offset = p.offset - joint->second.pivot;
        byJoint[joint->first].push_back(std::move(local));
    }
    AddParts(target, byJoint[""], castsShadow);
    for (const auto& [path, parts] : byJoint)
        if (!path.empty()) AddParts(*joints.at(path).object, parts, castsShadow);
}

GameObject* ModelFactory::Attach(engine::Scene& scene, GameObject& parent,
                                 const layout::Layout& layout, const std::string& modelName,
                                 const std::string& name, bool castsShadow) {
    const layout::Model* model = layout::FindModel(layout, modelName);
    if (!model) return nullptr;
    GameObject* object = scene.CreateObject(name, parent.transform);
    // Has to come before AddModel, which copies this layer to the joints and named parts.
    object->layer = parent.layer;
    AddModel(*object, *model, castsShadow);
    return object;
}
