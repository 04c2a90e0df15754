#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/scenes/Layout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Turns the layout's primitive part lists into drawable objects.
namespace ModelFactory {
engine::Color ToColor(const layout::Colour& c);
// Adds the parts to a MeshRenderer on `target`. Named parts get a child object of their own
// (so the game can find and recolour them, "Face01"), the rest share `target`'s renderer.
void AddParts(engine::GameObject& target, const std::vector<layout::Part>& parts, bool castsShadow);
// Adds the model to `target`: each joint becomes a child object at its pivot ("Body",
// "Body/LeftArm") drawing the parts that turn with it, so an animator can pose it; the other
// parts go to `target` as AddParts puts them.
void AddModel(engine::GameObject& target, const layout::Model& model, bool castsShadow);
// A child named `name` under `parent` carrying the model; null when the model is absent.
engine::GameObject* Attach(engine::Scene& scene, engine::GameObject& parent,
                           const layout::Layout& layout, const std::string& modelName,
                           const std::string& name, bool castsShadow = false);
}  // namespace ModelFactory
