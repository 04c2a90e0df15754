#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/expansion/BuildControl.h"
#include "game/expansion/KeeperReach.h"
#include "game/player/PlayerManager.h"
#include "tests/game/support/GameScenesTest.h"

namespace {

using engine::Vector3;

// The real clinic (assets/layout/main.json) on a fresh data folder, with plots bought by standing
// the keeper on them as the physics would report it.
class PlotReachTest : public testsupport::GameScenesTest {
  protected:
    static constexpr float kFrame = 1.f / 60.f;

    void FreshStart() {
        storage.Wipe();
        Restart();
    }
    // The game closes and starts again on the stored data.
    void Restart() {
        scene = scenes.LoadScene("Main");
        scenes.Frame(0);
        keeperStart = PlayerManager::Instance()->transform->Position();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) scenes.Frame(kFrame);
    }
    BuildControl* Plot(const std::string& path) const {
        engine::GameObject* object = scene->Find(path);
        return object ? object->GetComponent<BuildControl>() : nullptr;
    }
    // Stands on the plot through a whole payment with gold to spare, then steps off.
    void Buy(const std::string& path) {
        BuildControl* plot = Plot(path);
        ASSERT_NE(plot, nullptr) << path;
        GameManager::Instance()->AddGoldCoinNum(100000);
        engine::GameObject& keeper = *PlayerManager::Instance()->gameObject;
        plot->OnTriggerEnter(keeper);
        Run(0.7f + 0.1f + 1.5f + 0.1f);
        plot->OnTriggerExit(keeper);
        ASSERT_EQ(plot->states, BuildingStates::Show) << path;
    }
    // The offered plots whose trigger the keeper cannot walk into from where it started, with
    // the blockers of every plot not yet unlocked standing.
    std::vector<std::string> OfferedOutOfReach() const {
        KeeperReach reach;
        EXPECT_TRUE(reach.Build(*scene));
        std::vector<std::string> out;
        for (BuildControl* plot : scene->FindObjectsOfType<BuildControl>(true))
            if (plot->states == BuildingStates::NeedGold &&
                (!plot->trigger || !reach.CanStandIn(keeperStart, *plot->trigger)))
                out.push_back(plot->transform->Path());
        return out;
    }
    std::vector<std::string> Offered() const {
        std::vector<std::string> out;
        for (BuildControl* plot : scene->FindObjectsOfType<BuildControl>(true))
            if (plot->states == BuildingStates::NeedGold) out.push_back(plot->transform->Path());
        return out;
    }

    engine::Scene* scene = nullptr;
    Vector3 keeperStart;
};

// What the keeper can reach depends only on the plots with a blocker: the Bathe shop and the
// areas after the first of each shop. Each such plot unlocks only after the one before it in its
// shop, so the stages are every pair of how far each shop has come; at each one every price tag
// on the floor must be one the keeper can walk onto.
TEST_F(PlotReachTest, EveryOfferedPlotCanBeStoodOnAtEveryStageOfTheUnlockOrder) {
    const std::vector<std::string> bathe = {"Bathe",       "Bathe/Area0", "Bathe/Area1",
                                            "Bathe/Area2", "Bathe/Area3", "Bathe/Area4"};
    const std::vector<std::string> hospital = {"Hospital/Area1", "Hospital/Area2", "Hospital/Area3",
                                               "Hospital/Area4"};
    for (size_t b = 0; b <= bathe.size(); ++b) {
        FreshStart();
        for (size_t i = 0; i < b; ++i) Buy(bathe[i]);
        for (size_t h = 0; h <= hospital.size(); ++h) {
            if (h > 0) Buy(hospital[h - 1]);
            SCOPED_TRACE("Bathe plots bought: " + std::to_string(b) +
                         ", Hospital areas bought: " + std::to_string(h));
            EXPECT_FALSE(Offered().empty() && h < hospital.size());
            EXPECT_EQ(OfferedOutOfReach(), std::vector<std::string>{});
        }
    }
}

TEST_F(PlotReachTest, TheLockedBatheShopBlocksItsSideAndItsUnlockOffersItsFirstArea) {
    FreshStart();
    KeeperReach reach;
    ASSERT_TRUE(reach.Build(*scene));
    BuildControl* firstArea = Plot("Bathe/Area0");
    ASSERT_NE(firstArea, nullptr);
    // The first area's trigger lies behind the shop's blocker in the only doorway.
    EXPECT_FALSE(reach.CanStandIn(keeperStart, *firstArea->trigger));
    EXPECT_EQ(firstArea->states, BuildingStates::NotShow);
    EXPECT_FALSE(firstArea->transform->Find("Canvas")->gameObject->ActiveSelf());

    Buy("Bathe");
    EXPECT_EQ(firstArea->states, BuildingStates::NeedGold);
    EXPECT_TRUE(firstArea->transform->Find("Canvas")->gameObject->ActiveSelf());
    ASSERT_TRUE(reach.Build(*scene));
    EXPECT_TRUE(reach.CanStandIn(keeperStart, *firstArea->trigger));

    // Paid in part, then the game restarts: the shop stays open and offers the area again, at
    // the price still due.
    GameManager* gm = GameManager::Instance();
    const int full = firstArea->requiredCost;
    gm->AddGoldCoinNum(50 - gm->GoldCoinNum());
    engine::GameObject& keeper = *PlayerManager::Instance()->gameObject;
    firstArea->OnTriggerEnter(keeper);
    Run(0.7f + 0.1f + 1.5f + 0.1f);
    firstArea->OnTriggerExit(keeper);
    int due = firstArea->requiredCost;
    ASSERT_LT(due, full);
    Restart();
    firstArea = Plot("Bathe/Area0");
    EXPECT_EQ(Plot("Bathe")->states, BuildingStates::Show);
    EXPECT_EQ(firstArea->states, BuildingStates::NeedGold);
    EXPECT_EQ(firstArea->requiredCost, due);
    EXPECT_TRUE(firstArea->transform->Find("Canvas")->gameObject->ActiveSelf());
}

}  // namespace
