#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/core/CommodityType.h"
#include "game/core/Singleton.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Text;
class Transform;
}  // namespace engine
class DragController;

// The keeper: walks where the joystick points, carries either a stack of commodities on its
// tray or a stack of animals in its arms, and hands commodities to seated customers in reach.
//
// Walking goes through the physics body: each step that walks sets the body's velocity to the
// step's move along the keeper's facing, so walls and locked plots stop it and it slides along
// them; every other step stops the body.
class PlayerManager : public Singleton<PlayerManager> {
  public:
    DragController* touch = nullptr;  // the joystick's knob
    float moveSpeed = 9;
    engine::Vector3 moveDirection{0, 0, 1};  // the keeper's own forward axis
    engine::Transform* content = nullptr;    // carry node, child "Content"
    engine::Transform* tray = nullptr;       // child "tray", shown while commodities are carried
    bool isCanMove = true;
    engine::GameObject* dropBtn = nullptr;           // the HUD's put-down button
    engine::Animator* anim = nullptr;                // on child "Mode"
    std::vector<engine::GameObject*> commodityList;  // bottom first
    std::vector<engine::GameObject*> customerList;   // bottom first
    float serveRadius = 2.5f;
    engine::Transform* moneyContent = nullptr;  // where collected coins fly to
    engine::Text* getMoneyText = nullptr;       // the "+$" label
    int32_t getMoneyNum = 0;
    engine::Rigidbody* rigid = nullptr;
    engine::GameObject* tutorial = nullptr;      // the walking hint
    std::vector<engine::GameObject*> colliders;  // objects found by the last serving search
    engine::Sequence getMoneyMessageSequence;

    // Speeds in scene units per second: normal, and while the speed-up event runs.
    static constexpr float kWalkSpeed = 9;
    static constexpr float kFastWalkSpeed = 11;

    bool IsCanMove() const { return isCanMove; }
    void SetIsCanMove(bool canMove) { isCanMove = canMove; }
    engine::Transform* Content() const { return content; }
    engine::Transform* MoneyContent() const { return moneyContent; }

    // Puts `go` on top of the commodity stack; returns the height it must land at.
    float GetCommodityHeight(engine::GameObject* go);
    // A commodity flying onto the tray. A hand-over may close a gap under it before it lands,
    // so the re-stacking leaves it to its flight, and when it lands (EndLanding) it slides on
    // to the place it has then.
    void BeginLanding(engine::GameObject* go);
    void EndLanding(engine::GameObject* go);
    // Puts `go` on top of the animal stack; returns the height it must sit at.
    float GetCustomerHeight(engine::GameObject* go);
    // The animal on top of the stack, or null.
    engine::GameObject* TopCustomer() const;
    // Takes `go` off the animal stack wherever it is (a bed seats it); the others keep their
    // places. False when it was not carried.
    bool RemoveCustomer(engine::GameObject* go);
    // Puts every carried animal down; they walk back to their waiting spots.
    void DropAllCustomer();
    // Returns every carried commodity to its pool.
    void ClearCommodity();
    // Adds a collected coin's value to the "+$" message above the keeper.
    void ShowGetMoneyMessage(int price);

  protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void SetAnimation(bool walking);
    void Walk();
    void StopBody();
    void FoundCustomer();
    void DeliverGoods(CommodityType type, engine::GameObject& customer, engine::GameObject& bed);
    void RearrangeProducts();
    engine::Routine RestoreColliderLater(engine::GameObject* animal);
    float CommodityHeightOf(const engine::GameObject* go) const;
    // Where `go` sits in the stack: 0.015 plus the heights of the commodities below it.
    float StackHeightOf(const engine::GameObject* go) const;
    bool IsLanding(const engine::GameObject* go) const;
    void ForgetLanding(const engine::GameObject* go);
    // Slides the commodity to local height `h`, linearly over the re-stacking time.
    engine::Tween SlideTo(engine::GameObject* go, float h) const;

    engine::Sequence rearrange_;                // the last re-stacking slide
    std::vector<engine::GameObject*> landing_;  // commodities still flying onto the tray
};
