#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/autoplay/HudTaps.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"

namespace engine {
class Scene;
}
class BuildControl;
class ClaimingWaiter;
class ReachMap;

// The economy of one bot run as it really went: every unlock with its time and price, the
// balance every 10 s, customers served per minute by shop and by whom, the waiters hired and
// when each had earned its price back, the waits between unlocks, the longest stretch without an
// offered plot the keeper could both pay and reach (and without that or a waiter it could pay),
// the gold by where it came from and went, and whether the keeper ever moved further in a frame
// than it can walk. Unlike the bot it reads the game itself; the bot never sees it.
class AutoplayReport {
  public:
    // Coins a served customer pays, by shop (four coins of 3 or of 5).
    static constexpr int kPayment[2] = {12, 20};
    // Further than this in one frame is no walk (the keeper's top speed covers 0.2).
    static constexpr float kJumpPerFrame = 0.6f;

    void Begin(engine::Scene& scene);
    // After every frame; `reach` says which tags can be stood on now.
    void Frame(double now, const ReachMap& reach);
    // Gold gained while this source's tap and what it started run is a reward of that source;
    // at other times it is what the keeper collected.
    void SetRewardSource(const HudTaps::Source* source);
    void End(double now, double wallSeconds);

    nlohmann::json ToJson() const;
    int Unlocked() const { return static_cast<int>(unlocks_.size()); }
    int Plots() const { return static_cast<int>(plots_.size()); }
    bool AllUnlocked() const { return Unlocked() == Plots(); }
    int64_t Collected() const { return collected_; }
    int64_t Spent() const { return spentOnPlots_ + spentOnWaiters_ + spentOnBoxes_; }
    int64_t Balance() const { return balance_; }

  private:
    struct Plot {
        const BuildControl* plot = nullptr;
        std::string name;
        int32_t price = 0;  // the full price, as first offered
        bool offered = false;
        bool unlocked = false;
    };
    struct Unlock {
        std::string name;
        double time = 0;
        int32_t price = 0;
    };
    struct Hire {
        int shop = 0;
        int slot = 0;
        double time = 0;
        int32_t price = 0;
        int64_t earned = 0;
        double paidBackAt = -1;
    };

    void WatchPlots(double now);
    void WatchHires(double now);
    void WatchAffordable(double now, const ReachMap& reach);
    void Served(const CustomerServed& e);
    void GoldMoved(const GoldChanged& e);

    std::vector<Plot> plots_;
    std::vector<Unlock> unlocks_;
    std::vector<Hire> hires_;
    std::array<std::vector<bool>, 2> hiredSeen_;
    std::vector<std::array<double, 2>> gold_;
    std::vector<std::array<int, 2>> servedByMinute_;  // [minute][shop]
    std::map<const ClaimingWaiter*, size_t> hireOfWaiter_;
    int servedByKeeper_ = 0;
    int servedByWaiters_ = 0;
    std::map<HudTaps::Source, int64_t> rewards_;
    const HudTaps::Source* rewardSource_ = nullptr;
    int64_t startBalance_ = 0;
    int64_t balance_ = 0;
    int64_t collected_ = 0;
    int64_t spentOnPlots_ = 0;
    int64_t spentOnWaiters_ = 0;
    int64_t spentOnBoxes_ = 0;  // blind boxes opened
    double now_ = 0;
    double nextSample_ = 0;
    double nextAffordableCheck_ = 0;
    // The longest time in a row without something to buy: counted from the end of the first
    // minute (the tutorial's), and over once nothing is left to buy.
    struct Stretch {
        double since = -1;
        double longest = 0;
        double from = 0;
        std::vector<std::array<double, 2>> all;  // every stretch that has ended: [from, seconds]
        void Watch(bool haveOne, double now);
    };
    Stretch withoutPlot_;  // no offered plot that the balance pays and the keeper can reach
    Stretch withoutGoal_;  // nor a waiter that the balance pays, in a shop that is open
    double wallSeconds_ = 0;
    bool haveKeeper_ = false;
    float lastX_ = 0, lastZ_ = 0;
    int keeperJumps_ = 0;
    engine::Scene* scene_ = nullptr;
    GameEvents::Subscription served_, gold_Sub_;
};
