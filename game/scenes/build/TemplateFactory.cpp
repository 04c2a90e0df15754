/*
 * Fills a map, keyed by name, with recipes for the objects made during play. Build only stores the
 * recipes; each one is a lambda that receives a root object and adds components, child nodes and
 * models to it. Customers get the longest recipe, with a body, an agent and a tree of named nodes,
 * while commodities, the coin and the streamer start from a single model. SubsystemWiring then
 * finishes customers, commodities and coins.
 */
#include "game/scenes/build/TemplateFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/presentation/WorldUi.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/SubsystemWiring.h"
#include "game/scenes/build/ModelFactory.h"

using engine::Collider;
using engine::GameObject;
using engine::Vector3;
namespace names = layout::names;

void TemplateFactory::Build(const layout::Layout& layoutData,
                            std::map<std::string, engine::Template>& templates_) {
    const layout::Layout* layout = &layoutData;
    for (const layout::CustomerTemplate& data : layoutData.customerTemplates) {
        // Points at the element inside the vector, so customerTemplates must not be resized or
        // reordered while the templates are in use.
        const layout::CustomerTemplate* t = &data;
        // Assigning through the name replaces an earlier entry, so a name shared by two customers,
        // or by a customer and a commodity, keeps only the later recipe.
        templates_[data.name] = engine::Template(data.name, [layout, t](GameObject& root) {
            engine::Scene& scene = *root.GetScene();
            const layout::CustomerRig& rig = layout->customerRig;
            root.tag = "Customer";
            root.layer = layout->layers.customers;
            auto* body = root.AddComponent<engine::Rigidbody>();
            body->bodyType = engine::BodyType::Kinematic;
            // The centre is raised by half the height so that the capsule stands on the root's
            // origin: a height of 1.2 puts it at 0.6.
            root.AddComponent<Collider>()->shape =
                engine::CapsuleShape{.radius = rig.colliderRadius,
                                     .height = rig.colliderHeight,
                                     .center = {0, rig.colliderHeight / 2, 0}};
            root.GetComponent<Collider>()->isTrigger = true;
            auto* agent = root.AddComponent<engine::NavMeshAgent>();
            agent->angularSpeed = rig.agent.angularSpeed;
            agent->stoppingDistance = rig.agent.stoppingDistance;
            // Takes the layer from the parent, which must not be null; root.layer is therefore set
            // before the first call.
            auto node = [&scene](const std::string& name, GameObject* parent, const Vector3& p) {
                GameObject* n = scene.CreateObject(name, parent->transform);
                n->layer = parent->layer;
                n->transform->SetLocalPosition(p);
                return n;
            };
            GameObject* mode = node(names::kMode, &root, {});
            GameObject* mesh = node("Mesh", mode, {});
            ModelFactory::AddParts(*mesh, t->parts, true);
            node("Target", &root, t->target);
            GameObject* canvas = node(names::kCanvas, &root, t->canvas);
            node("Progress", canvas, {});
            canvas->SetActive(false);
            GameObject* need = node("Need", &root, t->need);
            GameObject* bubble = node("Bubble", need, {});
            node("Icon", bubble, {});
            need->SetActive(false);
            GameObject* effects = node("Effects", &root, t->effectAnchor);
            for (size_t i = 0; i < rig.effects.size(); ++i) {
                GameObject* effect = ModelFactory::Attach(scene, *effects, *layout, rig.effects[i],
                                                          "Effect" + std::to_string(i));
                // An effect without a model still gets an empty node, so "Effect0", "Effect1" and
                // so on stay in step with rig.effects.
                if (!effect) effect = node("Effect" + std::to_string(i), effects, {});
                effect->SetActive(false);
            }
            // Both calls come after the node tree is complete, since they are handed the root and
            // no single nodes.
            WorldUi::DressCustomer(root);  // the pick-up ring and the need bubble
            SubsystemWiring::DecorateCustomer(root, *t);
        });
    }
    const layout::GameManagerData& gm = layoutData.gameManager;
    for (size_t i = 0; i < gm.commodityModels.size(); ++i) {
        const std::string& name = gm.commodityModels[i];
        // The position in commodityModels becomes the need index, so reordering that list changes
        // which need a commodity is wired to: the third entry gets 2.
        int needIndex = static_cast<int>(i);
        // The name is captured by value, because the recipe runs after this loop has ended.
        templates_[name] = engine::Template(name, [layout, name, needIndex](GameObject& root) {
            if (const layout::Model* model = layout::FindModel(*layout, name))
                ModelFactory::AddModel(root, *model, false);
            SubsystemWiring::DecorateCommodity(root, needIndex);
        });
    }
    std::string coin = gm.coinModel;
    templates_[coin] = engine::Template(coin, [layout, coin](GameObject& root) {
        if (const layout::Model* model = layout::FindModel(*layout, coin))
            ModelFactory::AddModel(root, *model, false);
        SubsystemWiring::DecorateCoin(root);
    });
    std::string streamer = gm.streamerModel;
    // Only the model is added here; this recipe has no decoration step.
    templates_[streamer] = engine::Template(streamer, [layout, streamer](GameObject& root) {
        if (const layout::Model* model = layout::FindModel(*layout, streamer))
            ModelFactory::AddModel(root, *model, false);
    });
}
