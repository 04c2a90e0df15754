/*
 * Checks that the shipped layout and the scene built from it agree, and that buying and restoring
 * plots works on that real data. Each test starts with the layout loaded as the expected side and
 * the "Main" scene running on empty storage. One test walks shops, areas and counters in parallel
 * with the layout, another looks at the counters listed at the start, and the rest pay for an area
 * or reload the scene over an older save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GoldNum.h"
#include "game/core/Key.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/expansion/AreaControl.h"
#include "game/expansion/CounterController.h"
#include "game/expansion/CounterMode.h"
#include "game/expansion/ShopControl.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LayoutLoader.h"
#include "game/scenes/LayoutNames.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TestStorage.h"

namespace {

using engine::GameObject;
namespace names = layout::names;

std::string SourceAssets() {
    return testsupport::SourceAssets().string();
}

// The real "Main" scene, built from the checked-in layout on an empty data directory.
class ExpansionWiringTest : public ::testing::Test {
  protected:
    testsupport::TestStorage storage;  // first made, last gone

    void SetUp() override {
        // The clock and the object pool are shared by the whole process, so both are reset before
        // anything is loaded; otherwise an earlier test could leak into this one.
        engine::Time::Reset();
        ObjectPool::Instance().Clear();
        std::string error;
        // A separate copy for the expectations. The scene itself is built by GameScenes from the
        // same assets directory.
        auto loaded = LoadLayout(SourceAssets() + "/layout/main.json", &error);
        ASSERT_TRUE(loaded) << error;
        data = std::move(*loaded);
        scenes = std::make_unique<engine::SceneManager>();
        ASSERT_TRUE(GameScenes::Register(*scenes, SourceAssets(), error)) << error;
        scene = scenes->LoadScene("Main");
        // A frame of zero length lets the new scene run its first update without moving time on,
        // so no countdown or delay has progressed when a test begins.
        scenes->Frame(0);
    }
    void TearDown() override {
        // The scene goes first. The tween manager and the pool outlive it, so clearing them
        // afterwards also removes whatever the scene's teardown leaves in them.
        scenes.reset();
        engine::TweenManager::Global().Clear();
        ObjectPool::Instance().Clear();
    }

    // Checks what every plot shares against its layout entry.
    void ExpectPlot(BuildControl* plot, const layout::Plot& p, const std::string& path) {
        // A failed assert leaves this helper before the count at its end, so that plot is also
        // missing from the total.
        ASSERT_NE(plot, nullptr) << path;
        EXPECT_EQ(plot->states, static_cast<BuildingStates>(p.state)) << path;
        // With empty storage nothing has been paid, so a plot owes its full price unless the
        // layout already has it open, in which case it owes nothing.
        EXPECT_EQ(plot->requiredCost, p.state == layout::PlotState::Show ? 0 : p.price) << path;
        EXPECT_EQ(plot->index, p.index) << path;
        ASSERT_NE(plot->trigger, nullptr) << path;
        EXPECT_TRUE(plot->trigger->isTrigger) << path;
        EXPECT_EQ(plot->trigger->gameObject, plot->gameObject) << path;
        // The blocking wall is optional in the layout, so a plot must have one exactly when its
        // entry does. The trigger above is required for every plot.
        EXPECT_EQ(plot->collider != nullptr, p.collider.has_value()) << path;
        if (plot->collider) {
            EXPECT_FALSE(plot->collider->isTrigger) << path;
        }
        ASSERT_NE(plot->canvas, nullptr) << path;
        auto* canvas = plot->canvas->gameObject->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << path;
        EXPECT_EQ(canvas->renderMode, engine::RenderMode::WorldSpace) << path;
        ASSERT_NE(plot->progress, nullptr) << path;
        EXPECT_EQ(plot->progress->type, engine::ImageType::Filled) << path;
        ASSERT_NE(plot->goldText, nullptr) << path;
        // Compared through the same shortening the label uses, since larger prices are
        // abbreviated: 2500 reads "2.5K".
        EXPECT_EQ(plot->goldText->text, GoldNum::ShortText(plot->requiredCost)) << path;
        ASSERT_NE(plot->mode, nullptr) << path;
        EXPECT_EQ(plot->mode->gameObject->ActiveSelf(), p.state == layout::PlotState::Show) << path;
        ++plots;
    }

    layout::Layout data;
    std::unique_ptr<engine::SceneManager> scenes;
    engine::Scene* scene = nullptr;
    // Raised once for each plot that gets through ExpectPlot, so the walk can prove it did not
    // skip any.
    int plots = 0;
};

TEST_F(ExpansionWiringTest, EveryPlotOfTheLayoutIsWired) {
    for (const layout::Shop& shop : data.shops) {
        std::string shopPath = names::ShopName(shop.shopType);
        auto* shopControl = scene->Find(shopPath)->GetComponent<ShopControl>();
        ExpectPlot(shopControl, shop.plot, shopPath);
        EXPECT_EQ(shopControl->ShopId(), shop.id);
        EXPECT_EQ(shopControl->ShopType(), static_cast<ShopType>(shop.shopType));
        for (const layout::Area& area : shop.areas) {
            std::string areaPath = names::AreaPath(shop.shopType, area.id);
            auto* areaControl = scene->Find(areaPath)->GetComponent<AreaControl>();
            ExpectPlot(areaControl, area.plot, areaPath);
            EXPECT_EQ(areaControl->id, area.id);
            EXPECT_EQ(areaControl->shopType, static_cast<ShopType>(shop.shopType));
            // The sizes are asserted before the loop, because it indexes both lists with the same
            // counter. The order must match as well, not only the members.
            ASSERT_EQ(areaControl->nextAreas.size(), area.nextAreas.size()) << areaPath;
            for (size_t i = 0; i < area.nextAreas.size(); ++i)
                EXPECT_EQ(areaControl->nextAreas[i]->gameObject->GetComponent<AreaControl>()->id,
                          area.nextAreas[i]);
            ASSERT_EQ(areaControl->counters.size(), area.counters.size()) << areaPath;
            for (size_t i = 0; i < area.counters.size(); ++i) {
                const layout::Counter& counter = area.counters[i];
                std::string path = names::CounterPath(shop.shopType, area.id, counter.id);
                auto* counterControl = scene->Find(path)->GetComponent<CounterController>();
                EXPECT_EQ(areaControl->counters[i], counterControl) << path;
                ExpectPlot(counterControl, counter.plot, path);
                EXPECT_EQ(counterControl->shopId, shop.id);
                EXPECT_EQ(counterControl->id, counter.id);
                EXPECT_NE(
                    counterControl->transform->GetChild(0)->gameObject->GetComponent<CounterMode>(),
                    nullptr)
                    << path;
            }
        }
    }
    // The Hospital gives 14 of these, one shop plot, five areas and eight counters, and the other
    // shop gives as many. Adding a plot to the layout means changing this number.
    EXPECT_EQ(plots, 28);
}

TEST_F(ExpansionWiringTest, TheOpenCountersAreListedAtTheStart) {
    GameManager* gm = GameManager::Instance();
    ASSERT_EQ(gm->shops[0].shopPosList.size(), 1u);
    EXPECT_EQ(gm->shops[0].shopPosList[0], scene->Find("Hospital/Area0/Counter0"));
    EXPECT_TRUE(gm->shops[1].shopPosList.empty());
}

TEST_F(ExpansionWiringTest, BuyingTheSecondHospitalAreaOffersItsBedsAndTheNextArea) {
    GameManager::Instance()->AddGoldCoinNum(215);
    auto* area = scene->Find("Hospital/Area1")->GetComponent<AreaControl>();
    // Calls the trigger handler directly with the keeper's object, so the payment does not depend
    // on walking or on physics contacts.
    area->OnTriggerEnter(*scene->Find("Keeper"));
    // 250 frames of 0.01 s make 2.5 s, a little more than the 2.3 s that the countdown, the wait
    // and a full payment take.
    for (int i = 0; i < 250; ++i) scenes->Frame(0.01f);
    EXPECT_EQ(area->states, BuildingStates::Show);
    // Some gold has to remain: it shows that the payment stopped at the price and did not drain
    // the balance.
    EXPECT_EQ(GameManager::Instance()->GoldCoinNum(), 50);
    EXPECT_FALSE(area->collider->Enabled());
    auto& store = engine::Storage::Save();
    EXPECT_EQ(store.GetIntArray(Key::AreaOne, {}), (std::vector<int32_t>{2, 2, 1, 0, 0}));
    // Slots 2 and 3 are the offers for this area's two beds; slot 4 and those after it belong to
    // later areas and stay hidden.
    EXPECT_EQ(store.GetIntArray(Key::CounterOne, {}),
              (std::vector<int32_t>{2, 1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(scene->Find("Hospital/Area2")->GetComponent<AreaControl>()->states,
              BuildingStates::NeedGold);
}

// A save from before the last two areas held a second and a first bed: its areas are all
// unlocked and its counter array is two entries short. The beds added since are offered, not left
// out of reach.
TEST_F(ExpansionWiringTest, AnUnlockedAreaOffersTheBedsAddedSinceTheSaveWasMade) {
    // SetUp has already built a scene on empty storage, so the old save is written now and the
    // scene loaded a second time to read it. Lookups after that must use the new scene.
    auto& store = engine::Storage::Save();
    store.SetIntArray(Key::AreaOne, {2, 2, 2, 2, 2});
    store.SetIntArray(Key::CounterOne, {2, 2, 2, 2, 2, 2});
    scene = scenes->LoadScene("Main");
    scenes->Frame(0);
    for (const char* path : {"Hospital/Area3/Counter6", "Hospital/Area4/Counter7"}) {
        auto* bed = scene->Find(path)->GetComponent<CounterController>();
        EXPECT_EQ(bed->states, BuildingStates::NeedGold) << path;
        EXPECT_TRUE(bed->trigger->Enabled()) << path;
    }
    // Counter5 has an entry of its own in the short array, slot 5 with a 2, so it stays bought
    // while its neighbour in the same area is only offered.
    EXPECT_EQ(scene->Find("Hospital/Area3/Counter5")->GetComponent<CounterController>()->states,
              BuildingStates::Show);
    // The six stored entries are kept and the array grows to eight. Slots 6 and 7 become 1 and not
    // 0 because their areas, 3 and 4, are stored as bought.
    EXPECT_EQ(Save::instance->counterOne, (std::vector<int32_t>{2, 2, 2, 2, 2, 2, 1, 1}));
    // The Bathe shop was never opened: its areas offer nothing new.
    EXPECT_EQ(scene->Find("Bathe/Area3/Counter6")->GetComponent<CounterController>()->states,
              BuildingStates::NotShow);
}

}  // namespace
