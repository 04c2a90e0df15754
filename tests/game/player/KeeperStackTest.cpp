/*
 * Checks what the keeper carries: the heights at which commodities and animals stack, how each
 * stack is emptied, and how coin messages add up. The two height getters also put the object on
 * the keeper's list, so a test fills a stack by calling them from the bottom up. Emptying is then
 * judged by those lists, the active flags and the calls in `link.log`. Reading the sounds also
 * clears them, which is why some tests call Sounds() and ignore the result.
 */
#include <gtest/gtest.h>

#include "FakeCustomers.h"
#include "KeeperFixture.h"
#include "engine/ui/Button.h"

namespace keepertest {
namespace {

class KeeperStackTest : public KeeperFixture {
  protected:
    // Spawns a commodity under the keeper's content without stacking it; it counts as carried once
    // it is passed to GetCommodityHeight. Templates are indexed by type minus one, so PILL takes
    // template 0.
    GameObject* NewCommodity(CommodityType type) {
        int index = static_cast<int>(type) - 1;
        GameObject* go = ObjectPool::Instance()
                             .Spawn(Goods(index).Name(), &Goods(index), {}, keeper->Content())
                             ->gameObject;
        go->GetComponent<Commodity>()->type = type;
        return go;
    }
    FakeLink link;
};

TEST_F(KeeperStackTest, CommoditiesStackOnTheHeightsOfTheOnesBelow) {
    Start();
    const CommodityType order[] = {CommodityType::POTION, CommodityType::PILL,
                                   CommodityType::TAKEABATH, CommodityType::BATH};
    // Each place is the sum of the heights below it, not counting the commodity's own: POTION at
    // 0.015, PILL at 0.575, TAKEABATH at 0.925, BATH at 1.385.
    const float expected[] = {0.015f, 0.015f + 0.56f, 0.015f + 0.56f + 0.35f,
                              0.015f + 0.56f + 0.35f + 0.46f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(keeper->GetCommodityHeight(NewCommodity(order[i])), expected[i], 1e-5f);
    EXPECT_EQ(Carried(), (std::vector<CommodityType>(std::begin(order), std::end(order))));
    EXPECT_EQ(Sounds(), (std::vector<std::string>(4, "Stack")));
}

TEST_F(KeeperStackTest, AnimalsStackOneCustomerHeightApart) {
    Start();
    GameObject* a = MakeAnimal(*scene, "A");
    GameObject* b = MakeAnimal(*scene, "B");
    GameObject* c = MakeAnimal(*scene, "C");
    EXPECT_NEAR(keeper->GetCustomerHeight(a), 0.01f, 1e-6f);
    EXPECT_NEAR(keeper->GetCustomerHeight(b), 0.01f + kAnimalHeight, 1e-6f);
    EXPECT_NEAR(keeper->GetCustomerHeight(c), 0.01f + 2 * kAnimalHeight, 1e-6f);
    EXPECT_EQ(Sounds(), (std::vector<std::string>(3, "Stack")));
    EXPECT_EQ(keeper->TopCustomer(), c);

    // A bed seats the topmost; the next pick-up lands in the freed top place.
    EXPECT_TRUE(keeper->RemoveCustomer(c));
    // A second removal of the same animal reports false and leaves the stack as it is.
    EXPECT_FALSE(keeper->RemoveCustomer(c));
    EXPECT_EQ(keeper->TopCustomer(), b);
    EXPECT_NEAR(keeper->GetCustomerHeight(MakeAnimal(*scene, "D")), 0.01f + 2 * kAnimalHeight,
                1e-6f);
}

TEST_F(KeeperStackTest, PuttingDownSendsEveryAnimalBackAndItsColliderReturnsAfterTwoSeconds) {
    Start();
    GameObject* a = MakeAnimal(*scene, "A");
    GameObject* b = MakeAnimal(*scene, "B");
    for (GameObject* animal : {a, b}) {
        animal->transform->SetParent(keeper->Content(), false);
        keeper->GetCustomerHeight(animal);
    }
    Sounds();
    // The button follows the load in the keeper's frame update, so a frame has to pass after each
    // change before it is checked.
    clinic.Frame(1.f / 60);
    EXPECT_TRUE(hud.dropBtn->ActiveSelf()) << "the put-down button shows while carrying";

    keeper->DropAllCustomer();
    EXPECT_TRUE(keeper->customerList.empty());
    EXPECT_EQ(link.log, (std::vector<std::string>{"PutDown A", "PutDown B"})) << "bottom first";
    // Dropping is silent by itself; the click heard in the button test belongs to the button.
    EXPECT_TRUE(Sounds().empty());
    clinic.Frame(1.f / 60);
    EXPECT_FALSE(hud.dropBtn->ActiveSelf());

    // With the frame above about 1.92 s have passed since the drop; the next 0.2 s crosses the 2 s
    // mark.
    Run(1.9f);
    EXPECT_FALSE(a->GetComponent<engine::Collider>()->Enabled()) << "untouchable for 2 s";
    Run(0.2f);
    EXPECT_TRUE(a->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(b->GetComponent<engine::Collider>()->Enabled());

    link.log.clear();
    keeper->DropAllCustomer();
    EXPECT_TRUE(link.log.empty()) << "nothing carried, nothing happens";
}

// The HUD's put-down button, before ButtonManager answers it: the click, then every animal down.
TEST_F(KeeperStackTest, ThePutDownButtonPutsEveryAnimalDown) {
    Start();
    for (const char* name : {"A", "B"}) {
        GameObject* animal = MakeAnimal(*scene, name);
        animal->transform->SetParent(keeper->Content(), false);
        keeper->GetCustomerHeight(animal);
    }
    Sounds();
    // Fires the button's own listeners directly, so this covers the wiring from the button to the
    // keeper but no pointer input.
    hud.dropBtn->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(keeper->customerList.empty());
    EXPECT_EQ(link.log, (std::vector<std::string>{"PutDown A", "PutDown B"}));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click"});
}

TEST_F(KeeperStackTest, ClearingReturnsEveryCommodityToItsPool) {
    Start();
    for (CommodityType t : {CommodityType::PILL, CommodityType::POTION})
        keeper->GetCommodityHeight(NewCommodity(t));
    // Goods added by hand do not show the tray at once; it comes up while the keeper updates, so
    // the test walks a little first.
    Drag({0, 1});
    Run(0.1f);
    ASSERT_TRUE(keeper->tray->gameObject->ActiveSelf());
    // A copy, because ClearCommodity empties the list itself and the objects are still needed for
    // the check below.
    std::vector<GameObject*> carried = keeper->commodityList;
    keeper->ClearCommodity();
    EXPECT_TRUE(keeper->commodityList.empty());
    EXPECT_FALSE(keeper->tray->gameObject->ActiveSelf());
    for (GameObject* go : carried) EXPECT_FALSE(go->ActiveSelf());
    // The pool hands the same objects out again.
    NewCommodity(CommodityType::PILL);
    // Still one: the returned PILL was reused, where a newly made one would raise the count to
    // two.
    EXPECT_EQ(ObjectPool::Instance().PoolSize("Pill"), 1u);
}

struct CoinCase {
    const char* what;
    float gapBeforeLast;  // seconds between the third coin and the fourth
    const char* lastText;
};

TEST_F(KeeperStackTest, CoinsAddUpInOneMessageUntilItHasFaded) {
    const CoinCase cases[] = {
        {"within the message's 0.9 s", 0.85f, "+$12"},
        {"after it faded", 0.95f, "+$3"},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        engine::Text* label = keeper->getMoneyText;
        const char* expected[] = {"+$3", "+$6", "+$9"};
        for (const char* text : expected) {
            keeper->ShowGetMoneyMessage(3);
            EXPECT_EQ(label->text, text);
            Run(0.2f);
        }
        EXPECT_NEAR(label->Alpha(), 1, 1e-4f) << "shown";
        // The loop already ran 0.2 s after the third coin, so just the remainder of the gap is
        // left, 0.65 s in the first case.
        Run(c.gapBeforeLast - 0.2f);
        keeper->ShowGetMoneyMessage(3);
        EXPECT_EQ(label->text, c.lastText);
        EXPECT_EQ(label->transform->LocalScale(), Vector3::One());
        Run(1);
        EXPECT_NEAR(label->Alpha(), 0, 1e-4f) << "faded out";
        // The sum goes back to zero with the fade, which is what makes a later coin start again at
        // its own amount.
        EXPECT_EQ(keeper->getMoneyNum, 0);
    }
}

}  // namespace
}  // namespace keepertest
