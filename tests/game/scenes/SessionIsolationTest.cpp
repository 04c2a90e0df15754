// A session plays the same whatever ran before it in the process: the benchmarks play a fresh
// clinic and then the full one, the sweep five clinics one after another, and the figures and
// states they report must be those of each session run alone (as ctest runs this test: in a
// process of its own). The trace holds what a player sees each second: the random events'
// offers (the chain's next offer, the buttons, the running boosts), the gold, the customers
// and the keeper.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/customers/Customer.h"
#include "game/engagement/EventBtn.h"
#include "game/engagement/EventManager.h"
#include "game/player/PlayerManager.h"
#include "tests/support/ClinicSession.h"

using testsupport::ClinicSession;

namespace {

constexpr int kSeconds = 150;

void Append(std::string& out, const char* format, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    out += line;
}

// Each second: an offer on screen is taken and paid at once (so the events' own draws, the
// type and the investor's gift, are taken too), and the state goes into the trace.
std::string Trace(const ClinicSession::Options& options, int* taken = nullptr) {
    ClinicSession session(options);
    EXPECT_TRUE(session.Ok()) << session.Error();
    if (!session.Ok()) return {};
    std::string out;
    for (int s = 0; s < kSeconds; ++s) {
        session.Play(1);
        EventManager* events = EventManager::instance;
        if (!events) {
            ADD_FAILURE() << "no random events";
            return out;
        }
        if (!events->eventBtnList.empty()) {
            events->TakeOffer(*events->eventBtnList.front());
            events->EventTriggerBtnOnclickAd();
            if (taken) ++*taken;
        }
        const engine::Vector3 keeper = PlayerManager::Instance()->transform->Position();
        Append(out, "%d: offer in %.5f, %zu buttons, boosts %.5f %.5f, gold %d, served %d\n", s,
               events->NextOfferIn(), events->eventBtnList.size(), events->SpeedUpLeft(),
               events->DoubleIncomeLeft(), GameManager::Instance()->GoldCoinNum(),
               session.Served());
        Append(out, "  keeper %.5f %.5f, %zu tweens, %zu objects\n", keeper.x, keeper.z,
               engine::TweenManager::Global().ActiveCount(), session.Scene().ObjectCount());
        for (Customer* c : session.Scene().FindObjectsOfType<Customer>()) {
            const engine::Vector3 p = c->transform->Position();
            Append(out, "  customer %.5f %.5f %d\n", p.x, p.z, static_cast<int>(c->states));
        }
    }
    return out;
}

// Allocations of assorted sizes, every third one freed: later objects land elsewhere.
void ChurnTheHeap(std::vector<std::unique_ptr<char[]>>& kept) {
    for (int i = 0; i < 20000; ++i)
        kept.emplace_back(new char[static_cast<std::size_t>(16 + (i * 37) % 700)]);
    for (std::size_t i = 0; i < kept.size(); i += 3) kept[i].reset();
}

TEST(SessionIsolation, ASessionAfterOthersAndHeapChurnPlaysAsOneAlone) {
    int taken = 0;
    const std::string alone = Trace(ClinicSession::Serving(), &taken);
    ASSERT_FALSE(alone.empty());
    ASSERT_GE(taken, 4) << "too few offers to compare";

    std::vector<std::unique_ptr<char[]>> kept;
    {
        ClinicSession::Options crowded = ClinicSession::Serving();
        crowded.crowd = 100;
        crowded.serviceSeconds = 20;
        ClinicSession full(crowded);
        ASSERT_TRUE(full.Ok()) << full.Error();
        full.Play(120);
    }
    ChurnTheHeap(kept);
    Trace(ClinicSession::Fresh());
    ChurnTheHeap(kept);
    EXPECT_EQ(Trace(ClinicSession::Serving()), alone);
}

}  // namespace
