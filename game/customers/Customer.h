#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WorldRotationSetter.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/core/CommodityType.h"
#include "game/customers/CustomerStates.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Image;
class MeshRenderer;
class NavMeshAgent;
class Transform;
}  // namespace engine
class ClaimingWaiter;
class Wait;

// One animal customer through a whole visit: it walks to its waiting spot, is carried to a bed
// or pot, shows its need, is served, pays at the till and walks back to its spawn point, where
// it returns to its pool.
class Customer : public engine::Component {
  public:
    // Animation integer "animation" values.
    static constexpr int kWalk = 18;
    static constexpr int kSit = 10;
    static constexpr int kStand = 1;
    static constexpr int kLookAround = 19;
    static constexpr int kCarried = 21;

    CustomerStates states = CustomerStates::GoWaiting;
    IsWaiter isWaiter = IsWaiter::No;
    ClaimingWaiter* waiter = nullptr;  // the claiming waiter, while isWaiter is Yes
    ShopType shopType = ShopType::Hospital;
    int32_t index = 0;                     // its shop id: 0 Hospital, 1 Bathe (ShopState::Of)
    int32_t commodityIndex = 0;            // the need: CommodityType minus 1
    engine::GameObject* parent = nullptr;  // its spawn point
    engine::Transform* s = nullptr;        // its waiting spot; cleared once served
    engine::Vector3 sitPos;                // world position of its seat; zero: no seat
    // The agent walks the object itself, so one component is both the agent (stopped and
    // resumed) and the path follower (switched off while carried or seated).
    engine::NavMeshAgent* ai = nullptr;
    engine::NavMeshAgent* aiPath = nullptr;
    engine::Collider* capsuleCollider = nullptr;  // the trigger the keeper walks into
    engine::Animator* anim = nullptr;             // on "Mode"
    engine::Transform* canvas = nullptr;          // "Canvas": the pick-up progress
    engine::Image* progress = nullptr;            // "Canvas/Progress"
    engine::Transform* need = nullptr;            // "Need": the need bubble
    engine::Image* commodityType = nullptr;       // the icon in the bubble (wired by the scene)
    engine::MeshRenderer* face = nullptr;         // "Mode/Mesh/Face01"
    std::array<engine::GameObject*, 4> eff{};     // one effect per need (wired by the scene)

    // Starts a freshly spawned customer as a new arrival.
    void G();
    engine::GameObject* Parent() const { return parent; }
    // A waiter picks the customer up and holds it under `node`.
    void AiCreateCommodity(engine::Transform* node);
    // Just placed on a seat node: shows the need.
    void ShowNeed();
    // Served; `exitNode` is where it gets up, the exit node of its bed or pot. `by` is the waiter
    // that handed the goods over, null when the keeper's commodity landed.
    void ReceiveTheGoods(engine::Transform* exitNode, const ClaimingWaiter* by = nullptr);
    // Who served it on this visit (null: the keeper), for those told of CustomerServed. The
    // event itself stays two words: a larger one would be a heap allocation on every publish.
    const ClaimingWaiter* ServedBy() const { return servedBy_; }
    // The keeper puts it down where it stands: it walks back to its waiting spot. (The keeper
    // switches its trigger back on 2 s later.)
    void PutDown();
    // The keeper took the customer over (picked it up or served it): a waiter that had claimed
    // it gives the job up (ClaimingWaiter::GiveUpCustomer). Unclaimed, nothing happens.
    void ReleaseWaiter();
    // Drops the payment at the till: coins fly onto the money table.
    void CreateFlyMoney(int unitPrice, engine::Transform* moneyNode, engine::Transform* slotNode);

    // Sets the animation integer (tolerates a customer without animator).
    void SetAnimation(int value);
    int Animation() const { return animation_; }

    // Spots 0 to 2 of a queue are taken in order; later arrivals go to this one.
    static constexpr int kOverflowSpot = 3;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

  private:
    void CreateCommodity();
    void ShowProgress(bool show);
    void HideProgress();
    void Change(const engine::Vector3& angles);
    engine::Routine Face(engine::Transform* exitNode);
    void Wait(const std::vector<::Wait*>& spots, const std::vector<engine::Transform*>& seats);
    void TakeFromQueue();
    void AddToQueue();
    bool Arrived() const;
    float NavigationSpeed() const;

    engine::Tween fill_;   // the pick-up fill, kept to be restarted
    engine::Tween pulse_;  // the need pulse
    // The canvas and the bubble turned toward the camera (LateUpdate).
    engine::WorldRotationSetter canvasFacing_;
    engine::WorldRotationSetter needFacing_;
    int animation_ = 0;
    bool served_ = false;  // this visit has received its goods
    const ClaimingWaiter* servedBy_ = nullptr;
};
