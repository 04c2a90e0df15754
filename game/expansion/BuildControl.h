#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEventTypes.h"
#include "game/expansion/BuildingStates.h"

namespace engine {
class Collider;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// A plot on the floor with a price tag. While the keeper stands on an offered plot the balance
// drains into it in small steps; once the price is paid the plot unlocks and what it stands for
// ("Mode") pops into view. A partly paid price stays with the plot and is stored, so a plot can
// be paid in several visits. The base of the area, shop and counter plots.
class BuildControl : public engine::Component {
  public:
    BuildingStates states = BuildingStates::NotShow;
    int32_t requiredCost = 0;              // the full price, then what is still to pay
    engine::Collider* collider = nullptr;  // blocks the keeper until unlocked; may be absent
    engine::Collider* trigger = nullptr;   // where the keeper stands to pay
    int32_t index = 0;                     // this plot's own slot in Save::shopPrice
    engine::Transform* mode = nullptr;     // "Mode": the built thing, shown once unlocked
    engine::Transform* canvas = nullptr;   // "Canvas": the price tag, shown while offered
    engine::Text* goldText = nullptr;      // "Canvas/Gold/Text": the remaining price
    engine::Image* progress = nullptr;     // "Canvas/Progress": the stand-still countdown
    bool isOpenIEnumerator = false;        // a payment routine has started and not ended
    engine::RoutineScheduler::Id consume = 0;

    // Steps of one payment at most, and its length after the first short wait.
    static constexpr int kMaxPaymentSteps = 30;
    static constexpr float kPaymentStartDelay = 0.1f;
    static constexpr float kPaymentDuration = 1.5f;
    static constexpr float kTagScale = 0.005f;
    static constexpr float kPopDuration = 0.3f;
    static constexpr float kFillFallDuration = 0.1f;

    BuildingStates CounterStates() const { return states; }
    void SetCounterStates(BuildingStates value) { states = value; }
    int32_t RequireCost() const { return requiredCost; }
    void SetRequireCost(int32_t value) { requiredCost = value; }

    int ExecutionOrder() const override { return -98; }

    // Shows the current state: the built thing, the price tag, the blocking collider and the
    // trigger; isAnim pops the part that appears.
    void InitStates(bool isAnim);
    // Offers the plot.
    void UnlockGround();

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

  protected:
    // Set-up before the first frame: finds the parts, reads the stored price, shows the state.
    void Start() override;
    // A routine stops with its object; a payment stopped that way is over too.
    void OnDisable() override { isOpenIEnumerator = false; }
    // The unlock: sound, state, pop, remaining price 0 stored. Subclasses run this first.
    virtual void Show();
    // Stores the remaining price in this plot's slot, with all saved arrays.
    virtual void Init();
    // Writes into the saved arrays what this plot's unlock writes, without showing anything.
    // The payment step that pays the last coin calls it inside its own transaction, so a game
    // closed before the unlock shows still finds the plot bought. Subclasses add their arrays.
    virtual void StoreUnlocked();
    // Tells the game this plot unlocked during play (the daily plot mission counts it).
    void AnnounceUnlock(PlotKind kind, int shopId, int id);

  private:
    void InitNeed();
    void StartConsume();
    void StopConsume();
    // Show() with everything it stores written as one change.
    void Unlock();
    engine::Routine Change(int oldMoney, int addNum, int change_speed, engine::Text* text,
                           std::function<void()> callback);
    // One step of a payment: takes at most what the balance holds and stores the balance and
    // the remaining price in one write. Returns the amount actually taken (<= 0).
    int PayStep(int change, int& remaining);
    void SetFill(float value);
    float Fill() const;

    engine::Tween countdown_;
    engine::Tween fillFall_;
};
