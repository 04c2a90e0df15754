#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/core/CommodityType.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Transform;
}  // namespace engine

// A commodity station. While the keeper stands in its trigger volume the ring fills once every
// 0.6 s and each time hands one commodity onto the top of the keeper's stack; a waiter takes
// one at once with Pick.
class CommodityControl : public engine::Component {
  public:
    ::CommodityType commodityType = ::CommodityType::NULL_;
    engine::Transform* canvas = nullptr;  // child "Canvas", shown while the keeper is here
    engine::Image* progress = nullptr;    // "Canvas/Progress", the ring
    engine::Vector3 modePos;              // world position of child "Mode"

    ::CommodityType CommodityType() const { return commodityType; }

    // Hands one commodity to a waiter, into its carry node.
    void Pick(engine::Transform* content);

    int ExecutionOrder() const override { return -100; }

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowProgress(bool isShow);
    void CreateCommodity();
    const engine::Template* GetCommodityModePrefab() const;
    // A new commodity from its pool under `parent`, set on the station's display point.
    engine::Transform* SpawnCommodity(engine::Transform* parent) const;
    // Its flight from the display point onto `height` of its parent, turning upright.
    static engine::Sequence FlyInto(engine::Transform* goods, float height);

    engine::Tween fillLoop_;
};
