#pragma once

#include <map>
#include <string>

#include "engine/core/Template.h"
#include "game/scenes/Layout.h"

// Makes the templates the game copies while it runs: the animal customers (with the nodes the
// customers read: "Mode/Mesh/Face01", "Target", "Canvas/Progress", "Need", the effects), the
// commodities, the coin and the celebration effect. Each copy is then decorated by its
// subsystem (SubsystemWiring::Decorate*). The recipes point into `layout`, which must outlive
// the templates.
namespace TemplateFactory {
void Build(const layout::Layout& layout, std::map<std::string, engine::Template>& templates);
}
