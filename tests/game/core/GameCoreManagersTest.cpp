/*
 * Checks the balance, the saved arrays and the HUD counter by running a small scene against a test
 * store. Start builds the scene and runs one frame of no length; tests that need an earlier save
 * write it to the store first, since it is read while the scene starts. Changes then go through
 * GameManager or Save, and the tests compare what the game holds with what the store holds. Most
 * of the rules concern the edges: when a frame's writes reach the store, where the balance stops,
 * and what becomes of stored values that are short, negative or of the wrong type.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Key.h"
#include "game/core/Save.h"
#include "game/core/SaveWriter.h"
#include "game/presentation/UIManager.h"
#include "tests/support/TestStorage.h"

using namespace engine;

namespace {

// Owns the store and the scene of one test. The scene does not exist until Start is called, which
// leaves room to fill the store beforehand.
class GameCoreManagersTest : public ::testing::Test {
  protected:
    testsupport::TestStorage storage;  // first made, last gone

    void SetUp() override { Time::Reset(); }
    void TearDown() override {
        // The tween manager is shared by the whole process, so calls still waiting in it would run
        // in the next test, after the objects they refer to are gone.
        scenes.reset();
        TweenManager::Global().Clear();
    }
    // Starts "Main" with a Save holding these scene arrays, a GameManager and the HUD; with
    // `holdFrameWrites` the save writer holds each frame's writes as the game's scene has it.
    void Start(int gameManagers = 1, bool holdFrameWrites = false) {
        // The arrays below stand for what the scene was authored with. Stored arrays are expected
        // to win over them, so Save has to read the store later than these assignments. AreaTwo,
        // CounterTwo and the waiter arrays are left as Save makes them.
        scenes = std::make_unique<SceneManager>();
        scenes->RegisterScene("Main", [gameManagers, holdFrameWrites](Scene& s) {
            GameEvents::Install(s);
            if (holdFrameWrites) SaveWriter::Install(s);
            GameObject* managers = s.CreateObject("Managers");
            Save* save = managers->AddComponent<Save>();
            save->shop = {false, false};
            save->areaOne = {2, 1, 0, 0, 0};
            save->counterOne = {2, 1, 0, 0, 0, 0};
            save->shopPrice = std::vector<int32_t>(6, 0);
            for (int i = 0; i < gameManagers; ++i)
                s.CreateObject("GM" + std::to_string(i))->AddComponent<GameManager>();
            s.CreateObject("Canvas")->AddComponent<UIManager>();
        });
        scenes->LoadScene("Main");
        // Takes no game time, but gives the managers their first frame, so the balance, the HUD
        // text and the removal of a second manager can be checked as soon as Start returns.
        scenes->Frame(0);
    }
    std::unique_ptr<SceneManager> scenes;
};

// Runs the test's steps in the Update and LateUpdate passes.
struct PassProbe : Component {
    std::function<void()> update, lateUpdate;
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

TEST_F(GameCoreManagersTest,
       AFramesChangesUpToTheEndOfItsTweensAreStoredTogetherThenLaterOnesAtOnce) {
    Start(1, true);
    GameManager* gm = GameManager::Instance();
    // The fallback of -1 tells a missing key from a stored balance of 0.
    auto stored = [] { return Storage::Save().GetInt(Key::GoldCoinNum, -1); };
    PassProbe* probe = scenes->ActiveScene()->CreateObject("Probe")->AddComponent<PassProbe>();
    scenes->Frame(1.f / 60);  // the probe starts
    std::vector<int> seen;
    probe->update = [&] {
        gm->AddGoldCoinNum(5);
        seen.push_back(stored());
        gm->AddGoldCoinNum(7);
        seen.push_back(stored());
        // As coins that land: in the tween pass of this frame.
        TweenManager::Global().DelayedCall(0, [&] {
            gm->AddGoldCoinNum(1);
            seen.push_back(stored());
        });
        // Clears itself so that the step runs in one frame only; the LateUpdate step does the
        // same.
        probe->update = nullptr;
    };
    probe->lateUpdate = [&] {
        seen.push_back(stored());
        gm->AddGoldCoinNum(100);
        seen.push_back(stored());
        probe->lateUpdate = nullptr;
    };
    scenes->Frame(1.f / 60);
    // The first three readings come before the end of the tween pass: after +5, after +7 and after
    // the tween's +1 the store still has 0. LateUpdate then finds 5 + 7 + 1 = 13 written in one
    // go, and its own +100 is stored as soon as it is made, giving 113.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 13, 113}))
        << "held through Update and the tweens, written when they end; at once in LateUpdate";
    EXPECT_EQ(stored(), 113);

    gm->AddGoldCoinNum(1);
    EXPECT_EQ(stored(), 114) << "between frames, at once";

    // A frame whose tween pass never ends (its scene went) holds nothing after it: the next
    // change, or the next frame's start, writes what it left waiting.
    scenes->ActiveScene()->RunPhase(ScenePhase::BeforeUpdate);
    // Only BeforeUpdate has run, so the hold is open and nothing in this test will close it by a
    // tween pass: the balance is 115 while the store stays at 114.
    gm->AddGoldCoinNum(1);
    EXPECT_EQ(stored(), 114);
    // The frame count is all that changes before the next addition, so it is what shows that the
    // hold belongs to a past frame. That addition then writes the waiting coin along with its own:
    // 114 + 2 = 116.
    ++Time::frameCount;
    gm->AddGoldCoinNum(1);
    EXPECT_EQ(stored(), 116);
    scenes->ActiveScene()->RunPhase(ScenePhase::BeforeUpdate);
    gm->AddGoldCoinNum(1);
    // The other way out of a stale hold: no further change is made, and the start of the next
    // frame writes the waiting coin, which gives 117.
    ++Time::frameCount;
    scenes->ActiveScene()->RunPhase(ScenePhase::BeforeUpdate);
    EXPECT_EQ(stored(), 117);
}

TEST_F(GameCoreManagersTest, FirstLaunchStoresAZeroBalanceAndOnlyThat) {
    Start();
    EXPECT_EQ(GameManager::Instance()->GoldCoinNum(), 0);
    EXPECT_TRUE(Storage::Save().HasKey(Key::GoldCoinNum));
    // A single entry means that loading the scene's arrays did not write them back; they reach the
    // store when something saves them.
    EXPECT_EQ(Storage::Save().Entries().size(), 1u);
    EXPECT_EQ(UIManager::Instance()->GoldCounterText(), "0");
}

TEST_F(GameCoreManagersTest, TheBalanceSaturatesInsteadOfWrapping) {
    Start();
    GameManager* gm = GameManager::Instance();
    std::vector<std::pair<int32_t, int32_t>> announced;  // (balance, change)
    auto heard =
        GameEvents::Of(scenes->ActiveScene())->Subscribe<GoldChanged>([&](const GoldChanged& g) {
            // Events are queued until the end of a frame, so the list fills during the Frame calls
            // below and not inside AddGoldCoinNum. The subscription has to stay in a variable, as
            // it ends when it is destroyed.
            announced.push_back({g.gold, g.change});
        });
    gm->AddGoldCoinNum(INT_MAX);
    gm->AddGoldCoinNum(5);
    scenes->Frame(0);
    EXPECT_EQ(gm->GoldCoinNum(), INT_MAX);
    EXPECT_EQ(Storage::Save().GetInt(Key::GoldCoinNum, 0), INT_MAX);
    // 2,147,483,647 is shown in billions with two decimals, rounded up from 2.147.
    EXPECT_EQ(UIManager::Instance()->GoldCounterText(), "2.15B");
    // INT_MAX + INT_MIN is -1, which is in range, so this change is applied whole. The next one
    // would go below INT_MIN and is cut to INT_MIN + 1, the step from -1 down to the limit.
    gm->AddGoldCoinNum(INT_MIN);
    gm->AddGoldCoinNum(INT_MIN);
    EXPECT_EQ(gm->GoldCoinNum(), INT_MIN);
    scenes->Frame(0);
    // Each change is announced as applied: what the limits cut off was never added.
    EXPECT_EQ(announced,
              (std::vector<std::pair<int32_t, int32_t>>{
                  {INT_MAX, INT_MAX}, {INT_MAX, 0}, {-1, INT_MIN}, {INT_MIN, INT_MIN + 1}}));
    // The step is 2^32 - 1, which does not fit in 32 bits; AddGoldCoinNum has to take and add it
    // as a 64-bit number to land exactly on INT_MAX.
    gm->AddGoldCoinNum(int64_t{INT_MAX} - INT_MIN);  // the widest step, in one call
    EXPECT_EQ(gm->GoldCoinNum(), INT_MAX);
    gm->AddGoldCoinNum(INT64_MIN);
    EXPECT_EQ(gm->GoldCoinNum(), INT_MIN);
}

TEST_F(GameCoreManagersTest, AStoredBalanceBelowZeroReadsAsZeroAndIsKeptUntilItChanges) {
    Storage::Save().SetInt("GoldCoinNum", -40);
    // Set up before Start, because the message is logged while the balance is being read.
    engine::LogCapture log;
    Start();
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->GoldCoinNum(), 0);
    EXPECT_EQ(UIManager::Instance()->GoldCounterText(), "0");
    EXPECT_EQ(Storage::Save().GetInt("GoldCoinNum", 0), -40);
    EXPECT_EQ(log.Count("stored balance -40 is below 0"), 1) << log.Text();
    // Counts from the 0 that the game shows and not from the stored -40: the result is 12, not
    // -28, and only now is the old value replaced.
    gm->AddGoldCoinNum(12);
    EXPECT_EQ(gm->GoldCoinNum(), 12);
    EXPECT_EQ(Storage::Save().GetInt("GoldCoinNum", 0), 12);
}

TEST_F(GameCoreManagersTest, ASecondGameManagerRemovesItself) {
    Storage::Save().SetInt(Key::GoldCoinNum, 77);
    Start(2);
    ASSERT_NE(GameManager::Instance(), nullptr);
    // The first manager made stays the instance, and the later one is gone from the scene by the
    // end of the first frame, with the stored 77 untouched by its visit.
    EXPECT_EQ(GameManager::Instance()->gameObject->Name(), "GM0");
    EXPECT_EQ(scenes->ActiveScene()->Find("GM1"), nullptr);
    EXPECT_EQ(GameManager::Instance()->GoldCoinNum(), 77);
}

TEST_F(GameCoreManagersTest, CommodityHeightsByTypeAndZeroPastAShortList) {
    Start();
    GameManager* gm = GameManager::Instance();
    struct Row {
        CommodityType type;
        float height;           // with a height for every need
        float shortListHeight;  // with heights for the two Hospital needs only
    };
    // NULL_ and PILL both read entry 0, then POTION entry 1, BATH entry 2 and TAKEABATH entry 3.
    // With two entries the last two types have nothing to read and get 0.
    const Row rows[] = {{CommodityType::NULL_, 0.1f, 0.1f},
                        {CommodityType::PILL, 0.1f, 0.1f},
                        {CommodityType::POTION, 0.2f, 0.2f},
                        {CommodityType::BATH, 0.3f, 0.f},
                        {CommodityType::TAKEABATH, 0.4f, 0.f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        gm->commodityHeight = {0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_FLOAT_EQ(gm->GetCommodityHeightForCommodityType(row.type), row.height);
        gm->commodityHeight = {0.1f, 0.2f};
        EXPECT_FLOAT_EQ(gm->GetCommodityHeightForCommodityType(row.type), row.shortListHeight);
    }
}

TEST_F(GameCoreManagersTest, AShortStoredArrayIsExtendedWithTheScenesEntries) {
    Storage::Save().SetIntArray(Key::AreaOne, {2, 2});
    Storage::Save().SetIntArray(Key::CounterOne, {2, 2, 2, 2, 2, 2, 2, 2});  // longer: kept whole
    Start();
    // The first two entries come from the store, also where the scene has 1, and the missing three
    // from the scene. The shop array has no stored value, so it is the scene's as a whole.
    EXPECT_EQ(Save::instance->areaOne, (std::vector<int32_t>{2, 2, 0, 0, 0}));
    EXPECT_EQ(Save::instance->counterOne.size(), 8u);
    EXPECT_EQ(Save::instance->shop, (std::vector<bool>{false, false}));
}

TEST_F(GameCoreManagersTest, SaveDateWritesAllEightArrays) {
    Start();
    // Changed in memory only; the store has it once SaveDate has run. The keys checked below
    // include arrays that Start never filled, so SaveDate must not skip those.
    Save::instance->counterOne[2] = 2;
    Save::instance->SaveDate();
    for (const char* key : {Key::Shop, Key::ShopPrice, Key::AreaOne, Key::AreaTwo, Key::CounterOne,
                            Key::CounterTwo, Key::WaiterOne, Key::WaiterTwo})
        EXPECT_TRUE(Storage::Save().HasKey(key)) << key;
    EXPECT_EQ(Storage::Save().GetIntArray(Key::CounterOne, {}),
              (std::vector<int32_t>{2, 1, 2, 0, 0, 0}));
}

TEST_F(GameCoreManagersTest, AStoredValueOfTheWrongTypeGivesTheSceneArray) {
    Storage::Save().SetInt(Key::AreaOne, 5);
    ::testing::internal::CaptureStderr();
    // The read that fails happens in here, so the capture of stderr has to be running already. The
    // message must name the key, so that the bad entry can be found.
    Start();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Save::instance->areaOne, (std::vector<int32_t>{2, 1, 0, 0, 0}));
    EXPECT_NE(err.find(Key::AreaOne), std::string::npos) << err;
}

// Saved games and settings are found by these names: renaming one loses a player's progress.
TEST(StoredKeys, KeepTheirNames) {
    const std::pair<const char*, const char*> keys[] = {{Key::GoldCoinNum, "GoldCoinNum"},
                                                        {Key::Shop, "Shop"},
                                                        {Key::ShopPrice, "ShopPrice"},
                                                        {Key::AreaOne, "AreaOne"},
                                                        {Key::AreaTwo, "AreaTwo"},
                                                        {Key::CounterOne, "CounterOne"},
                                                        {Key::CounterTwo, "CounterTwo"},
                                                        {Key::WaiterOne, "WaiterOne"},
                                                        {Key::WaiterTwo, "WaiterTwo"},
                                                        {Key::TableCoins, "TableCoins"},
                                                        {Key::TableGold, "TableGold"},
                                                        {Key::Music, "Music"},
                                                        {Key::Sound, "Sound"},
                                                        {Key::Vibrations, "Vibrations"},
                                                        {Key::language, "language"},
                                                        {Key::signInTime, "signInTime"},
                                                        {Key::Unlock, "Unlock"},
                                                        {Key::Attend, "Attend"},
                                                        {Key::Lottery, "Lottery"},
                                                        {Key::Random, "Random"},
                                                        {Key::Daily[0], "Daily0"},
                                                        {Key::Daily[1], "Daily1"},
                                                        {Key::Daily[2], "Daily2"},
                                                        {Key::Daily[3], "Daily3"}};
    // Compares the characters; a plain equality check on two C strings would compare their
    // addresses.
    for (const auto& [key, stored] : keys) EXPECT_STREQ(key, stored);
}

}  // namespace
