#include <cmath>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "game/core/Key.h"
#include "game/customers/MoneyDrop.h"
#include "game/customers/Price.h"
#include "tests/game/customers/CustomerFixture.h"
#include "tests/game/engagement/FakeEvents.h"

namespace customertest {
namespace {

class CoinTable : public CustomerFixture {
  protected:
    void SetUp() override {
        CustomerFixture::SetUp();
        Start({.hospitalCounters = 0});
        money = gm->shops[0].moneyContent;
        slots = gm->shops[0].contentMoney;
    }
    void Pay(int unitPrice, int customers = 1) {
        for (int i = 0; i < customers; ++i) MoneyDrop::Drop(unitPrice, money, slots);
    }
    int CoinsAtTheKeeper() const {
        int n = 0;
        for (Transform* coin : keeper->MoneyContent()->Children())
            n += coin->gameObject->ActiveSelf() ? 1 : 0;
        return n;
    }
    // The keeper walks onto the table and stays.
    void StepOntoTheTable() {
        MoveKeeper(MoneyTable(0)->transform->Position());
        ASSERT_TRUE(RunUntil([this] { return money->ChildCount() == 0; }, 1));
    }

    // The game closes and starts again on what it stored.
    void Restart() {
        Close();
        StartClinic();
        money = gm->shops[0].moneyContent;
        slots = gm->shops[0].contentMoney;
    }
    static std::vector<int32_t> Stored(const char* key) {
        return engine::Storage::Save().GetIntArray(key, {});
    }
    // What the stores hold in gold: the balance and what lies on the Hospital's table.
    static int StoredWealth() {
        std::vector<int32_t> tables = Stored(Key::TableGold);
        return engine::Storage::Save().GetInt(Key::GoldCoinNum, 0) +
               (tables.empty() ? 0 : tables[0]);
    }
    int LyingGold() const {
        int gold = 0;
        for (Transform* coin : money->Children())
            gold += coin->gameObject->GetComponent<Price>()->price;
        return gold;
    }

    Transform* money = nullptr;
    Transform* slots = nullptr;
};

TEST_F(CoinTable, OnePaymentIsFourCoinsOfTheUnitPrice) {
    Pay(3);
    ASSERT_EQ(money->ChildCount(), 4);
    for (Transform* coin : money->Children()) {
        EXPECT_EQ(coin->gameObject->GetComponent<Price>()->price, 3);
        EXPECT_EQ(coin->Position(), money->Position()) << "thrown from the money node";
    }
}

// With k slots, coin n lands on slot n mod k, layer n div k: 0.22 per layer above 0.05.
TEST_F(CoinTable, PilesFillSlotBySlotThenLayerByLayer) {
    ASSERT_EQ(slots->ChildCount(), 4);
    Pay(3, 3);
    Run(0.6f);
    ASSERT_EQ(money->ChildCount(), 12);
    for (int n = 0; n < 12; ++n) {
        Transform* coin = money->GetChild(n);
        Vector3 slot = slots->GetChild(n % 4)->Position();
        Vector3 expected = slot + Vector3{0, (n / 4) * 0.22f + 0.05f, 0};
        EXPECT_LT((coin->Position() - expected).Magnitude(), 1e-4f) << "coin " << n;
        EXPECT_EQ(coin->LocalScale(), Vector3::One() * 0.5f);
    }
    EXPECT_NEAR(money->GetChild(4)->Position().y - money->GetChild(0)->Position().y, 0.22f, 1e-4f);
}

TEST_F(CoinTable, CoinsStillFlyingCountForTheNextPlaceOnThePile) {
    Pay(3);
    Pay(3);  // the first payment is still in the air
    Run(0.6f);
    std::set<std::tuple<long, long, long>> places;
    for (Transform* coin : money->Children()) {
        Vector3 p = coin->Position() * 100;
        places.insert({std::lround(p.x), std::lround(p.y), std::lround(p.z)});
    }
    EXPECT_EQ(places.size(), 8u);
}

TEST_F(CoinTable, TouchingAnEmptyTableDoesNothing) {
    AudioManager::Instance()->TakePlayedSounds();
    Touch(MoneyTable(0)->gameObject);
    EXPECT_TRUE(AudioManager::Instance()->TakePlayedSounds().empty());
    EXPECT_EQ(gm->GoldCoinNum(), 0);
}

TEST_F(CoinTable, CoinsAreGoldOnlyWhenTheyReachTheKeeper) {
    Pay(3);
    Run(0.6f);
    EXPECT_EQ(engine::Storage::Save().GetInt(Key::GoldCoinNum, -1), 0);
    AudioManager::Instance()->TakePlayedSounds();
    StepOntoTheTable();
    EXPECT_EQ(AudioManager::Instance()->TakePlayedSounds(), std::vector<std::string>{"LotCoin"});
    EXPECT_EQ(gm->GoldCoinNum(), 0) << "still in the air";
    Run(0.55f);
    EXPECT_EQ(gm->GoldCoinNum(), 12);
    EXPECT_EQ(engine::Storage::Save().GetInt(Key::GoldCoinNum, -1), 12);
    EXPECT_EQ(keeper->getMoneyNum, 12);
    EXPECT_EQ(CoinsAtTheKeeper(), 0) << "every coin is back in its pool";
}

// Five coins leave at once, then five more after 0.02 s, then the rest: the newest first.
TEST_F(CoinTable, TwelveCoinsLeaveInThreeBatches) {
    Pay(3, 3);
    Run(0.6f);
    Transform* newest = money->GetChild(11);
    MoveKeeper(MoneyTable(0)->transform->Position());
    std::vector<int> launched;
    for (int frame = 0; frame < 12; ++frame) {
        clinic.Frame(kFrame);
        int n = 12 - MoneyTable(0)->temporaryContent->ChildCount();
        if (money->ChildCount() == 0 && (launched.empty() || launched.back() != n))
            launched.push_back(n);
        if (launched.size() == 1) {
            EXPECT_EQ(newest->Parent(), keeper->MoneyContent()) << "the newest leaves first";
        }
    }
    EXPECT_EQ(launched, (std::vector<int>{5, 10, 12}));
}

// A second touch while the first collection is still launching coins sends only what came
// since: every coin reaches the keeper exactly once.
TEST_F(CoinTable, TwoTouchesDuringOneCollectionSendEveryCoinOnce) {
    Pay(3, 50);  // 200 coins: the collection launches for more than a second
    Run(0.6f);
    StepOntoTheTable();
    ASSERT_GT(MoneyTable(0)->temporaryContent->ChildCount(), 0) << "still launching";
    Pay(5);  // another customer pays meanwhile
    KeeperAway();
    Run(0.05f);
    StepOntoTheTable();
    ASSERT_GT(MoneyTable(0)->temporaryContent->ChildCount(), 0) << "the first is still launching";
    Run(3);
    EXPECT_EQ(gm->GoldCoinNum(), 200 * 3 + 4 * 5);
    EXPECT_EQ(MoneyTable(0)->temporaryContent->ChildCount(), 0);
    EXPECT_EQ(CoinsAtTheKeeper(), 0);
    EXPECT_EQ(ObjectPool::Instance().PoolSize("Coin"), 204u);
}

// Coins dropped while double income runs count twice, and keep that value after it ends;
// coins dropped before it keep their single value.
TEST_F(CoinTable, ACoinKeepsTheValueItWasDroppedWith) {
    FakeEvents events;
    Pay(3);
    events.doubleIncome = true;
    Pay(3);
    events.doubleIncome = false;
    Pay(5);
    Run(0.6f);
    std::vector<int> values;
    for (Transform* coin : money->Children())
        values.push_back(coin->gameObject->GetComponent<Price>()->price);
    EXPECT_EQ(values, (std::vector<int>{3, 3, 3, 3, 6, 6, 6, 6, 5, 5, 5, 5}));
    StepOntoTheTable();
    Run(1);
    EXPECT_EQ(gm->GoldCoinNum(), 4 * 3 + 4 * 6 + 4 * 5);
}

// ---- The coins a table holds survive the game's closing ----

TEST_F(CoinTable, APaymentIsStoredWithTheTableAsItDrops) {
    Pay(3);
    EXPECT_EQ(Stored(Key::TableCoins), (std::vector<int32_t>{4, 0})) << "still in the air";
    EXPECT_EQ(Stored(Key::TableGold), (std::vector<int32_t>{12, 0}));
    EXPECT_EQ(engine::Storage::Save().GetInt(Key::GoldCoinNum, -1), 0);
}

// Every coin that reaches the keeper moves its value from the table to the balance in one
// write: at no frame do the stores hold less, or more, than was paid.
TEST_F(CoinTable, EachCollectedCoinMovesItsGoldFromTheTableToTheBalanceInOneWrite) {
    Pay(3, 3);
    Run(0.6f);
    MoveKeeper(MoneyTable(0)->transform->Position());
    for (int frame = 0; frame < 90; ++frame) {
        clinic.Frame(kFrame);
        ASSERT_EQ(StoredWealth(), 36) << "frame " << frame;
    }
    EXPECT_EQ(gm->GoldCoinNum(), 36);
    EXPECT_EQ(Stored(Key::TableCoins), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Stored(Key::TableGold), (std::vector<int32_t>{0, 0}));
}

TEST_F(CoinTable, CoinsLyingOnTheTableAtACloseLieOnItsPilesAgainWorthTheSame) {
    FakeEvents events;
    Pay(3, 2);
    events.doubleIncome = true;
    Pay(3);  // 8 coins of 3 and 4 of 6: 48 gold
    events.doubleIncome = false;
    Run(0.6f);
    Restart();
    ASSERT_EQ(money->ChildCount(), 12);
    for (int n = 0; n < 12; ++n) {
        Vector3 expected =
            slots->GetChild(n % 4)->Position() + Vector3{0, (n / 4) * 0.22f + 0.05f, 0};
        EXPECT_LT((money->GetChild(n)->Position() - expected).Magnitude(), 1e-4f) << "coin " << n;
        EXPECT_EQ(money->GetChild(n)->LocalScale(), Vector3::One() * 0.5f);
    }
    EXPECT_EQ(LyingGold(), 48);
    Pay(5);  // the next payment piles on top
    Run(0.6f);
    Vector3 thirteenth = slots->GetChild(0)->Position() + Vector3{0, 3 * 0.22f + 0.05f, 0};
    EXPECT_LT((money->GetChild(12)->Position() - thirteenth).Magnitude(), 1e-4f);
    StepOntoTheTable();
    Run(1);
    EXPECT_EQ(gm->GoldCoinNum(), 48 + 20);
    EXPECT_EQ(StoredWealth(), 48 + 20);
}

TEST_F(CoinTable, CoinsFlyingToTheKeeperAtACloseLieOnTheTableAgain) {
    Pay(3, 3);
    Run(0.6f);
    MoveKeeper(MoneyTable(0)->transform->Position());
    ASSERT_TRUE(RunUntil([this] { return gm->GoldCoinNum() > 0; }, 1));
    const int arrived = gm->GoldCoinNum();
    ASSERT_LT(arrived, 36) << "some are still on their way";
    Restart();
    EXPECT_EQ(gm->GoldCoinNum(), arrived);
    EXPECT_EQ(money->ChildCount() * 3, 36 - arrived);
    EXPECT_EQ(LyingGold(), 36 - arrived);
    StepOntoTheTable();
    Run(1);
    EXPECT_EQ(gm->GoldCoinNum(), 36);
}

// A stored table that cannot be coins as they stand (only a damaged store holds one) is laid
// out as the coins its gold can be, with one message; the gold is what counts.
struct StoredPile {
    int32_t coins, gold;
    int laidCoins, laidGold;
};

class DamagedStoredPile : public CoinTable, public ::testing::WithParamInterface<StoredPile> {};

TEST_P(DamagedStoredPile, IsLaidOutAsTheCoinsItsGoldCanBe) {
    const StoredPile& c = GetParam();
    Close();
    engine::Storage::Save().SetIntArray(Key::TableCoins, {c.coins, 0});
    engine::Storage::Save().SetIntArray(Key::TableGold, {c.gold, 0});
    engine::LogCapture log;
    StartClinic();
    money = gm->shops[0].moneyContent;
    EXPECT_EQ(money->ChildCount(), c.laidCoins);
    EXPECT_EQ(LyingGold(), c.laidGold);
    bool fits = c.coins == c.laidCoins && c.gold == c.laidGold;
    EXPECT_EQ(log.Count("money table"), fits ? 0 : 1) << log.Text();
    EXPECT_EQ(Stored(Key::TableGold)[0], c.gold) << "kept as stored until the table changes";
}

INSTANTIATE_TEST_SUITE_P(Piles, DamagedStoredPile,
                         ::testing::Values(StoredPile{5, 17, 5, 17}, StoredPile{0, 12, 1, 12},
                                           StoredPile{-3, 12, 1, 12}, StoredPile{8, 5, 5, 5},
                                           StoredPile{4, 0, 0, 0}, StoredPile{4, -12, 0, 0},
                                           StoredPile{20000, 30000, 10000, 30000}));

}  // namespace
}  // namespace customertest
