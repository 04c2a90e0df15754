// One frame of the whole clinic with both shops at full stretch: every counter unlocked and
// busy (12 seated customers), both queues full (three on their seats, two at the overflow
// spot), and coins always in the air onto both money tables; and the same clinic run by its
// four hired waiters. The game's own logic only: customers, waiters, navigation, physics,
// tweens, the keeper; drawing is timed in RenderBench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameManager.h"
#include "game/core/Key.h"
#include "game/core/ObjectPool.h"
#include "game/customers/Customer.h"
#include "game/customers/MoneyDrop.h"
#include "game/customers/ResetControl.h"
#include "game/customers/Shop.h"
#include "game/player/PlayerManager.h"
#include "tests/support/ClinicSession.h"

namespace {

constexpr float kFrame = 1.f / 60;
constexpr int kQueued = 5;  // per shop, once every bed is taken
// A payment's coins fly for 0.55 s: a new payment onto each table this often keeps coins in
// the air in every frame.
constexpr int kFramesPerPayment = 33;
constexpr int kPaymentsPerDrop = 2;

// The clinic as a long-time player has it: every plot bought.
class BusyClinic {
  public:
    BusyClinic() : session_(Options()) {
        if (!session_.Ok()) {
            error_ = session_.Error();
            return;
        }
        scene_ = &session_.Scene();
        ok_ = true;
        for (ResetControl* bed : scene_->FindObjectsOfType<ResetControl>()) beds_.push_back(bed);
        if (beds_.size() != 12) {
            error_ = "expected 12 unlocked beds, found " + std::to_string(beds_.size());
            ok_ = false;
            return;
        }
        FillBeds();
        if (ok_) FillQueues();
    }

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    size_t Customers() const { return scene_->FindObjectsOfType<Customer>().size(); }

    void Frame() { session_.Frame(); }
    // One frame, measured by itself: how long it took in microseconds.
    double TimedFrameUs() {
        auto start = std::chrono::steady_clock::now();
        Frame();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count();
    }

    // Keeps the counters working as busy waiters would: a customer seated for a second is
    // served, a free bed takes the next one in the queue, and a table with a full pile is
    // collected. The customers walk to the tills, pay, leave and are replaced.
    void Serve() {
        PlayerManager* keeper = PlayerManager::Instance();
        for (size_t i = 0; i < beds_.size(); ++i) {
            ResetControl* bed = beds_[i];
            engine::Transform* seat = bed->transform->GetChild(0);
            Customer* seated = seat->ChildCount() > 0
                                   ? seat->GetChild(0)->gameObject->GetComponent<Customer>()
                                   : nullptr;
            if (bed->resetStates == ReseStates::Someone) {
                if (!seated || bed->commodityType == CommodityType::NULL_) continue;
                if ((seatedFor_[i] += kFrame) < kServiceSeconds) continue;
                seatedFor_[i] = 0;
                bed->commodityType = CommodityType::NULL_;
                bed->resetStates = ReseStates::NoOne;
                seated->ReceiveTheGoods(bed->Parent());
                continue;
            }
            auto waiting = InState(CustomerStates::WaitingHug, ShopOf(bed));
            if (waiting.empty()) continue;
            waiting.front()->AiCreateCommodity(keeper->Content());
            bed->Drop(waiting.front()->gameObject);
        }
        for (const ShopState& shop : GameManager::Instance()->shops)
            if (shop.moneyContent->ChildCount() >= kFullPile) Recycle(shop.moneyContent);
    }

    // Each table gets fresh payments; coins that have landed go back to their pool, as the
    // keeper's collection would take them.
    void DropPayments() {
        for (const ShopState& shop : GameManager::Instance()->shops) {
            Recycle(shop.moneyContent);
            for (int i = 0; i < kPaymentsPerDrop; ++i)
                MoneyDrop::Drop(shop.UnitPrice(), shop.moneyContent, shop.contentMoney);
        }
    }

  private:
    static constexpr float kServiceSeconds = 1;

    // Every plot bought; this benchmark plays the customers itself.
    static testsupport::ClinicSession::Options Options() {
        testsupport::ClinicSession::Options options;
        options.serve = false;
        return options;
    }
    static constexpr int kFullPile = 32;

    static void Recycle(engine::Transform* money) {
        std::vector<engine::Transform*> coins = money->Children();
        for (engine::Transform* coin : coins) {
            engine::TransformTweens::Kill(coin);
            ObjectPool::Instance().UnSpawn(coin->gameObject);
            coin->SetParent(nullptr, true);
        }
    }

    std::vector<Customer*> InState(CustomerStates state, int index) const {
        std::vector<Customer*> out;
        for (Customer* c : scene_->FindObjectsOfType<Customer>())
            if (c->states == state && c->index == index) out.push_back(c);
        return out;
    }
    int ShopOf(const ResetControl* bed) const {
        const engine::Transform* root = bed->transform;
        while (root->Parent()) root = root->Parent();
        return root->gameObject->Name() == "Bathe" ? 1 : 0;
    }

    // Seats every customer of the opening waves as it reaches the queue, as waiters would.
    void FillBeds() {
        PlayerManager* keeper = PlayerManager::Instance();
        for (int frame = 0; frame < 60 * 60; ++frame) {
            int free = 0;
            for (ResetControl* bed : beds_) {
                if (bed->resetStates == ReseStates::Someone) continue;
                auto waiting = InState(CustomerStates::WaitingHug, ShopOf(bed));
                if (waiting.empty()) {
                    ++free;
                    continue;
                }
                waiting.front()->AiCreateCommodity(keeper->Content());
                bed->Drop(waiting.front()->gameObject);
            }
            if (free == 0) return;
            Frame();
        }
        error_ = "the beds did not fill";
        ok_ = false;
    }

    void FillQueues() {
        for (int i = 0; i < kQueued; ++i) {
            Shop::CreateReplacementCustomer(ShopType::Hospital);
            Shop::CreateReplacementCustomer(ShopType::Bathe);
        }
        for (int frame = 0; frame < 60 * 30; ++frame) {
            if (InState(CustomerStates::WaitingHug, 0).size() == kQueued &&
                InState(CustomerStates::WaitingHug, 1).size() == kQueued)
                return;
            Frame();
        }
        error_ = "the queues did not fill";
        ok_ = false;
    }

    testsupport::ClinicSession session_;
    engine::Scene* scene_ = nullptr;
    std::vector<ResetControl*> beds_;
    std::vector<float> seatedFor_ = std::vector<float>(12, 0.f);
    bool ok_ = false;
    std::string error_;
};

void BM_FrameOfBothShopsBusy(benchmark::State& state) {
    BusyClinic clinic;
    if (!clinic.Ok()) {
        state.SkipWithError(clinic.Error().c_str());
        return;
    }
    double slowestUs = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerPayment == 0) {
            state.PauseTiming();
            clinic.DropPayments();
            state.ResumeTiming();
        }
        slowestUs = std::max(slowestUs, clinic.TimedFrameUs());
    }
    state.counters["slowest_us"] = slowestUs;
    state.counters["customers"] = static_cast<double>(clinic.Customers());
}
BENCHMARK(BM_FrameOfBothShopsBusy)->Unit(benchmark::kMicrosecond);

// The same clinic in steady play: every bed serves a customer a second after seating it, so
// customers are always walking to the tills, paying, leaving and arriving.
void BM_FrameOfBothShopsServing(benchmark::State& state) {
    BusyClinic clinic;
    if (!clinic.Ok()) {
        state.SkipWithError(clinic.Error().c_str());
        return;
    }
    double slowestUs = 0;
    int64_t walking = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clinic.Serve();
        state.ResumeTiming();
        slowestUs = std::max(slowestUs, clinic.TimedFrameUs());
        walking += static_cast<int64_t>(clinic.Customers());
    }
    state.counters["slowest_us"] = slowestUs;
    state.counters["customers"] = static_cast<double>(walking) /
                                  static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_FrameOfBothShopsServing)->Unit(benchmark::kMicrosecond);

// The same clinic run by its four hired waiters, two per shop, after a minute of play: they
// carry the queued customers to the beds and pots, fetch and hand over the commodities and
// hang out when there is nothing to do; the keeper only collects the tables now and then.
void BM_FrameOfFourWaitersWorking(benchmark::State& state) {
    testsupport::ClinicSession session(testsupport::ClinicSession::Staffed());
    if (!session.Ok()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    session.Play(60);
    double slowestUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.Script();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        session.Frame();
        slowestUs = std::max(slowestUs, std::chrono::duration<double, std::micro>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
    }
    state.counters["slowest_us"] = slowestUs;
    state.counters["customers"] = session.Customers();
}
BENCHMARK(BM_FrameOfFourWaitersWorking)->Unit(benchmark::kMicrosecond);

}  // namespace
