/*
 * Gathers the figures of one autoplay run and turns them into JSON. Begin takes the starting state
 * and subscribes to gold and service events; those arrive while the game runs its frame, and Frame
 * then polls plots, hires, keeper position and balance for what has changed. Both ways feed the
 * same totals, so gold first booked to plots by an event is moved to waiters when the poll sees a
 * hire. End fixes the final time and drops the subscriptions, after which ToJson can be read.
 * Times are game seconds, apart from the wall time handed to End.
 */
#include "app/autoplay/AutoplayReport.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/autoplay/ReachMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/Save.h"
#include "game/core/ShopState.h"
#include "game/customers/Customer.h"
#include "game/customers/Waiter.h"
#include "game/expansion/BuildControl.h"
#include "game/player/PlayerManager.h"

using nlohmann::json;

namespace {

// The balance is sampled this often, and the affordable plots are looked for this often.
constexpr double kSampleSeconds = 10;
constexpr double kAffordableCheckSeconds = 0.5;
// The first minute is the tutorial's: the waits that count start after it.
constexpr double kFirstMinute = 60;

int32_t CurrentBalance() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->GoldCoinNum() : 0;
}

}  // namespace

void AutoplayReport::Begin(engine::Scene& scene) {
    scene_ = &scene;
    // What is unlocked from the start is no goal.
    for (BuildControl* plot : scene.FindObjectsOfType<BuildControl>(true))
        if (plot->states != BuildingStates::Show) plots_.push_back({plot, plot->transform->Path()});
    startBalance_ = balance_ = CurrentBalance();
    if (GameEvents* events = GameEvents::Of(&scene)) {
        served_ = events->Subscribe<CustomerServed>([this](const CustomerServed& e) { Served(e); });
        gold_Sub_ = events->Subscribe<GoldChanged>([this](const GoldChanged& e) { GoldMoved(e); });
    }
    // Waiters already hired at the start are marked as seen, so WatchHires does not report them as
    // hires of this run.
    for (int shop = 0; shop < 2; ++shop)
        if (Save::instance)
            if (std::vector<bool>* slots = Save::instance->WaiterSlots(shop))
                hiredSeen_[shop] = *slots;
    // Records the prices of plots that are on offer before the first frame.
    WatchPlots(0);
}

void AutoplayReport::SetRewardSource(const HudTaps::Source* source) {
    rewardSource_ = source;
}

// Books each change to one total. Spending arrives as a negative change, so subtracting it makes
// the total grow: -50 adds 50.
void AutoplayReport::GoldMoved(const GoldChanged& e) {
    balance_ = e.gold;
    if (e.change > 0) {
        if (rewardSource_)
            rewards_[*rewardSource_] += e.change;
        else
            collected_ += e.change;
    } else if (rewardSource_ && *rewardSource_ == HudTaps::Source::BlindBoxes) {
        spentOnBoxes_ -= e.change;
    } else {
        // What the waiters cost is taken off at their hire (WatchHires); the rest went into plots.
        spentOnPlots_ -= e.change;
    }
}

void AutoplayReport::Served(const CustomerServed& e) {
    int shop = e.shop == ShopType::Hospital ? 0 : 1;
    // now_ is the time of the last Frame call. At 125 s the index is 2, and the list grows to
    // three entries, with zeros for minutes in which nobody was served.
    size_t minute = static_cast<size_t>(now_ / 60);
    if (servedByMinute_.size() <= minute) servedByMinute_.resize(minute + 1, {0, 0});
    ++servedByMinute_[minute][shop];
    const Customer* customer = e.customer ? e.customer->GetComponent<Customer>() : nullptr;
    const ClaimingWaiter* waiter = customer ? customer->ServedBy() : nullptr;
    if (!waiter) {
        ++servedByKeeper_;
        return;
    }
    ++servedByWaiters_;
    auto it = hireOfWaiter_.find(waiter);
    // A waiter without a recorded hire, such as one hired before the run, counts as a server but
    // has no price to earn back.
    if (it == hireOfWaiter_.end()) return;
    Hire& hire = hires_[it->second];
    hire.earned += kPayment[shop];
    // A negative paidBackAt means not yet paid back, so only the first crossing is kept. With a
    // price of 100 and a payment of 30, the fourth customer brings 120 and sets it.
    if (hire.paidBackAt < 0 && hire.earned >= hire.price) hire.paidBackAt = now_;
}

void AutoplayReport::Frame(double now, const ReachMap& reach) {
    now_ = now;
    if (PlayerManager* keeper = PlayerManager::Instance()) {
        engine::Vector3 p = keeper->transform->Position();
        // The first frame with a keeper has no earlier position to compare with, hence
        // haveKeeper_.
        if (haveKeeper_ && std::hypot(p.x - lastX_, p.z - lastZ_) > kJumpPerFrame) ++keeperJumps_;
        haveKeeper_ = true;
        lastX_ = p.x;
        lastZ_ = p.z;
    }
    if (now >= nextSample_) {
        gold_.push_back({std::round(now), static_cast<double>(CurrentBalance())});
        // Stepping from the due time keeps the samples on a ten-second grid; adding to now would
        // let them drift.
        nextSample_ += kSampleSeconds;
    }
    WatchPlots(now);
    WatchHires(now);
    if (now >= nextAffordableCheck_) {
        WatchAffordable(now, reach);
        nextAffordableCheck_ = now + kAffordableCheckSeconds;
    }
}

// The price is taken when a plot is first seen waiting for gold and is kept from then on. An
// unlocked plot is skipped, so it enters unlocks_ once, and the list stays in order of time, which
// ToJson relies on.
void AutoplayReport::WatchPlots(double now) {
    for (Plot& p : plots_) {
        if (p.unlocked) continue;
        if (!p.offered && p.plot->states == BuildingStates::NeedGold) {
            p.offered = true;
            p.price = p.plot->requiredCost;
        }
        if (p.plot->states == BuildingStates::Show) {
            p.unlocked = true;
            unlocks_.push_back({p.name, now, p.price});
        }
    }
}

// Compares the saved slots with those already seen; a slot that has newly become true is a hire.
void AutoplayReport::WatchHires(double now) {
    if (!Save::instance) return;
    for (int shop = 0; shop < 2; ++shop) {
        std::vector<bool>* slots = Save::instance->WaiterSlots(shop);
        ShopState* state = ShopState::Of(shop);
        if (!slots || !state) continue;
        std::vector<bool>& seen = hiredSeen_[shop];
        seen.resize(slots->size(), false);
        for (size_t slot = 0; slot < slots->size(); ++slot) {
            if (!(*slots)[slot] || seen[slot]) continue;
            seen[slot] = true;
            int32_t price = slot < state->waiterPrice.size() ? state->waiterPrice[slot] : 0;
            hires_.push_back({shop, static_cast<int>(slot), now, price});
            spentOnWaiters_ += price;
            // GoldMoved has booked this payment to plots: a hire at 200 takes 200 back out of
            // there and puts it under waiters.
            spentOnPlots_ -= price;
            if (slot < state->waiter.size() && state->waiter[slot])
                if (const Waiter* w = state->waiter[slot]->GetComponent<Waiter>())
                    hireOfWaiter_[w] = hires_.size() - 1;
        }
    }
}

// A negative since means no stretch is open. With nothing to buy at 30 s, since becomes 60; a find
// at 95 s records {60, 35}, while a find at 45 s records nothing because now has not passed since.
void AutoplayReport::Stretch::Watch(bool haveOne, double now) {
    if (since < 0 && !haveOne) since = std::max(now, kFirstMinute);
    // The stretch so far; it ends at the look that finds something to buy.
    if (since >= 0 && now - since > longest) {
        longest = now - since;
        from = since;
    }
    if (haveOne) {
        if (since >= 0 && now > since) all.push_back({since, now - since});
        since = -1;
    }
}

void AutoplayReport::WatchAffordable(double now, const ReachMap& reach) {
    // Once everything is bought there is nothing to wait for.
    if (AllUnlocked()) {
        // Reporting a find closes a stretch that is still open and keeps a new one from starting.
        withoutPlot_.Watch(true, now);
        withoutGoal_.Watch(true, now);
        return;
    }
    bool plot = false;
    const int32_t gold = CurrentBalance();
    const engine::Vector3 from = PlayerManager::Instance()
                                     ? PlayerManager::Instance()->transform->Position()
                                     : engine::Vector3{};
    // A plot counts only if it is on offer, within the current gold, and its trigger can be
    // reached from where the keeper stands. One is enough, so the search stops there.
    for (const Plot& p : plots_)
        if (!p.unlocked && p.plot->states == BuildingStates::NeedGold &&
            p.plot->requiredCost <= gold && p.plot->trigger &&
            reach.Reach().CanStandIn(from, *p.plot->trigger)) {
            plot = true;
            break;
        }
    bool waiter = false;
    for (int shop = 0; shop < 2 && !waiter && Save::instance; ++shop) {
        const std::vector<bool>* slots = Save::instance->WaiterSlots(shop);
        const ShopState* state = ShopState::Of(shop);
        const std::vector<bool>& open = Save::instance->shop;
        // A shop that is not open yet offers no waiter to hire, whatever the gold.
        if (!slots || !state || shop >= static_cast<int>(open.size()) || !open[shop]) continue;
        for (size_t slot = 0; slot < slots->size() && slot < state->waiterPrice.size(); ++slot)
            if (!(*slots)[slot] && state->waiterPrice[slot] <= gold) waiter = true;
    }
    withoutPlot_.Watch(plot, now);
    // A goal is a plot or a waiter, so this stretch also ends when only a waiter can be paid for.
    withoutGoal_.Watch(plot || waiter, now);
}

void AutoplayReport::End(double now, double wallSeconds) {
    now_ = now;
    wallSeconds_ = wallSeconds;
    served_.Reset();
    gold_Sub_.Reset();
}

json AutoplayReport::ToJson() const {
    json out;
    out["gameSeconds"] = std::round(now_ * 100) / 100;
    out["wallSeconds"] = std::round(wallSeconds_ * 1000) / 1000;
    out["plots"] = Plots();
    out["allUnlocked"] = AllUnlocked();
    // The last unlock is the moment everything was open. The value is null while plots remain, or
    // when there was nothing to unlock.
    out["allUnlockedAt"] = AllUnlocked() && !unlocks_.empty() ? json(unlocks_.back().time) : json();
    json unlocks = json::array();
    for (const Unlock& u : unlocks_)
        unlocks.push_back(
            {{"name", u.name}, {"time", std::round(u.time * 10) / 10}, {"price", u.price}});
    out["unlocks"] = unlocks;
    // Every wait for the next plot: from the start or the last unlock to the next one.
    json waits = json::array();
    // Unlocks at 40 s and 100 s give waits of 40 and 60; the time after the last unlock is not
    // listed.
    double last = 0;
    for (const Unlock& u : unlocks_) {
        waits.push_back(std::round((u.time - last) * 10) / 10);
        last = u.time;
    }
    out["plotWaits"] = waits;
    out["longestWithoutAffordable"] = std::round(withoutPlot_.longest * 10) / 10;
    out["longestWithoutAffordableFrom"] = std::round(withoutPlot_.from * 10) / 10;
    json stretches = json::array();
    for (const auto& [from, seconds] : withoutPlot_.all)
        stretches.push_back({std::round(from * 10) / 10, std::round(seconds * 10) / 10});
    if (withoutPlot_.since >= 0)
        stretches.push_back({std::round(withoutPlot_.since * 10) / 10,
                             std::round((now_ - withoutPlot_.since) * 10) / 10});
    out["withoutAffordable"] = stretches;
    out["longestWithoutGoal"] = std::round(withoutGoal_.longest * 10) / 10;
    out["longestWithoutGoalFrom"] = std::round(withoutGoal_.from * 10) / 10;
    json gold = json::array();
    for (const auto& g : gold_) gold.push_back({g[0], g[1]});
    out["gold"] = gold;
    json served = json::array();
    for (const auto& m : servedByMinute_) served.push_back({{"hospital", m[0]}, {"bathe", m[1]}});
    out["servedPerMinute"] = served;
    out["servedBy"] = {{"keeper", servedByKeeper_}, {"waiters", servedByWaiters_}};
    json hires = json::array();
    for (const Hire& h : hires_)
        hires.push_back(
            {{"shop", h.shop},
             {"slot", h.slot},
             {"time", std::round(h.time * 10) / 10},
             {"price", h.price},
             {"earned", h.earned},
             {"paidBackAfter",
              h.paidBackAt < 0 ? json() : json(std::round((h.paidBackAt - h.time) * 10) / 10)}});
    out["hires"] = hires;
    json rewards = json::object();
    int64_t rewarded = 0;
    // Going through the fixed list rather than the map gives a source that paid nothing an entry
    // of 0.
    for (HudTaps::Source source : HudTaps::kSources) {
        auto it = rewards_.find(source);
        int64_t amount = it == rewards_.end() ? 0 : it->second;
        rewards[HudTaps::Name(source)] = amount;
        rewarded += amount;
    }
    out["rewards"] = rewards;
    // If each event's change matches the move in the balance, start plus collected plus rewards,
    // less the three kinds of spending, gives the balance: 100 + 50 + 20 - 60 - 30 - 0 = 80.
    out["goldFlow"] = {{"start", startBalance_},
                       {"collected", collected_},
                       {"rewards", rewarded},
                       {"spentOnPlots", spentOnPlots_},
                       {"spentOnWaiters", spentOnWaiters_},
                       {"spentOnBoxes", spentOnBoxes_},
                       {"balance", balance_}};
    out["keeperJumps"] = keeperJumps_;
    return out;
}
