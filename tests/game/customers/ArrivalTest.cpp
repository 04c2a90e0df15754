/*
 * Checks how customers enter a shop and where they wait. The fixture starts a clinic, Run advances
 * its time, and the tests then count the customers or look at their state. Tests of single
 * arrivals start with no Hospital counters and call the Shop's create functions themselves, so
 * that no opening wave mixes in. The tests on waiting spots follow how an arrival claims a seat,
 * when that seat is freed and what happens once the seats are full. Customers come from the shared
 * ObjectPool, so one that is returned can be handed out again with state from its earlier visit to
 * overwrite.
 */
#include <cmath>
#include <set>

#include "tests/game/customers/CustomerFixture.h"

namespace customertest {
namespace {

// ---- The opening wave ----

struct WaveCase {
    int counters;
};

class OpeningWave : public CustomerFixture, public ::testing::WithParamInterface<WaveCase> {};

// One customer per registered counter, the first 2 s after the shop opens, then every 2 s.
TEST_P(OpeningWave, SendsOneCustomerPerCounterTwoSecondsApart) {
    const int counters = GetParam().counters;
    Start({.hospitalCounters = counters});
    // Pass k is due at 2k seconds, and each turn looks 0.1 s before and after it: at 1.9 and 2.1 s
    // for the first, then at 3.9 and 4.1 s for the second.
    for (int k = 1; k <= counters; ++k) {
        Run(k == 1 ? 1.9f : 1.8f);
        EXPECT_EQ(Active(0).size(), static_cast<size_t>(k - 1)) << "before pass " << k;
        Run(0.2f);
        EXPECT_EQ(Active(0).size(), static_cast<size_t>(k)) << "after pass " << k;
    }
    // Time for three more passes, in which the count must not grow: the wave ends after one
    // customer per counter.
    Run(6);
    EXPECT_EQ(Active(0).size(), static_cast<size_t>(counters));
    EXPECT_TRUE(Active(1).empty());
}

INSTANTIATE_TEST_SUITE_P(Counters, OpeningWave,
                         ::testing::Values(WaveCase{0}, WaveCase{1}, WaveCase{3}),
                         [](const auto& info) {
                             return std::to_string(info.param.counters) + "Counters";
                         });

using Arrivals = CustomerFixture;

TEST_F(Arrivals, AShopThatIsNotUnlockedSendsNoWave) {
    // Two Bathe counters are stored as unlocked while their shop is closed. The Hospital customer
    // shows that eight seconds were long enough for a wave.
    Start({.hospitalCounters = 1, .batheCounters = 2, .batheOpen = false});
    Run(8);
    EXPECT_TRUE(Active(1).empty());
    EXPECT_EQ(Active(0).size(), 1u);
}

TEST_F(Arrivals, ACounterRegisteredDuringTheWaveLengthensIt) {
    Start({.hospitalCounters = 1});
    Run(1);
    // Added at 1 s, before the first pass. The checks fall at 2.2, 4.2 and 8.2 s, so the wave has
    // to go by the list as it stands while it runs, not by a count taken at the start.
    gm->shops[0].shopPosList.push_back(Counter(0, 1));
    Run(1.2f);
    EXPECT_EQ(Active(0).size(), 1u);
    Run(2);
    EXPECT_EQ(Active(0).size(), 2u);
    Run(4);
    EXPECT_EQ(Active(0).size(), 2u);
}

TEST_F(Arrivals, ActivatingTheShopAgainStartsAnotherWave) {
    Start({.hospitalCounters = 1});
    Run(3);
    ASSERT_EQ(Active(0).size(), 1u);
    ShopContent(0)->SetActive(false);
    // The new wave waits its full 2 s again and sends a customer although the one counter has
    // already had its own.
    ShopContent(0)->SetActive(true);
    Run(1.9f);
    EXPECT_EQ(Active(0).size(), 1u);
    Run(0.2f);
    EXPECT_EQ(Active(0).size(), 2u);
}

TEST_F(Arrivals, DeactivatingTheShopStopsItsWave) {
    Start({.hospitalCounters = 3});
    Run(2.1f);
    // Comes after the first pass; the passes due at 4 and 6 s must not happen, while the customer
    // already sent stays.
    ShopContent(0)->SetActive(false);
    Run(6);
    EXPECT_EQ(Active(0).size(), 1u);
}

TEST_F(Arrivals, AServedCustomerIsReplacedAtOnceAtAnySpawnPoint) {
    Start({.hospitalCounters = 0});
    std::set<std::string> points;
    // With an even draw, the chance that 40 arrivals miss one of three points is about 3 *
    // (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i) {
        Customer* c = Shop::CreateReplacementCustomer(ShopType::Hospital);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->states, CustomerStates::GoWaiting);
        points.insert(c->Parent()->Name());
    }
    EXPECT_EQ(points, (std::set<std::string>{"Spawn0", "Spawn1", "Spawn2"}));
}

TEST_F(Arrivals, ANewHospitalCounterSendsItsCustomerInByTheFirstTwoSpawnPoints) {
    Start({.hospitalCounters = 0});
    std::set<std::string> hospital, bathe;
    for (int i = 0; i < 40; ++i) {
        hospital.insert(Shop::CreateCounterCustomer(0)->Parent()->Name());
        bathe.insert(Shop::CreateCounterCustomer(1)->Parent()->Name());
    }
    EXPECT_EQ(hospital, (std::set<std::string>{"Spawn0", "Spawn1"}));
    EXPECT_EQ(bathe, (std::set<std::string>{"Spawn0", "Spawn1", "Spawn2"}));
    // An id with no shop gives null instead of a customer, so a caller has to test the result
    // before using it.
    EXPECT_EQ(Shop::CreateCounterCustomer(2), nullptr);
}

TEST_F(Arrivals, EachShopKeepsItsOwnPoolPerAnimal) {
    Start({.hospitalCounters = 0});
    for (int i = 0; i < 30; ++i) {
        Shop::CreateCounterCustomer(0);
        Shop::CreateCounterCustomer(1);
    }
    size_t total = 0;
    for (const char* animal : {"Cat", "Dog", "Pig"})
        for (const char* suffix : {"1", "2"}) {
            size_t size = ObjectPool::Instance().PoolSize(std::string(animal) + suffix);
            EXPECT_GT(size, 0u) << animal << suffix;
            total += size;
        }
    // Two shops times 30 customers. None is returned on the way, so nothing is reused, and a total
    // of 60 means that these six pools hold them all.
    EXPECT_EQ(total, 60u);
}

// The need comes from the shop, and the face shows it.
TEST_F(Arrivals, NeedsAndFacesFollowTheShop) {
    Start({.hospitalCounters = 0});
    // _Materials is in the order PILL, BATH, POTION, TAKEABATH.
    const int faceOfNeed[4] = {0, 2, 1, 3};
    std::set<int> hospitalNeeds, batheNeeds;
    for (int i = 0; i < 30; ++i) {
        for (int shopId : {0, 1}) {
            Customer* c = Shop::CreateCounterCustomer(shopId);
            EXPECT_EQ(c->index, shopId);
            (shopId == 0 ? hospitalNeeds : batheNeeds).insert(c->commodityIndex);
            // Needs and materials are numbered differently in the middle: need 1 is shown by
            // material 2 and need 2 by material 1.
            EXPECT_EQ(c->face->parts[0].color, gm->_Materials[faceOfNeed[c->commodityIndex]]);
            // Exactly one of the four effects is on, the one with the number of the need.
            for (int e = 0; e < 4; ++e) EXPECT_EQ(c->eff[e]->ActiveSelf(), e == c->commodityIndex);
        }
    }
    EXPECT_EQ(hospitalNeeds, (std::set<int>{0, 1}));
    EXPECT_EQ(batheNeeds, (std::set<int>{2, 3}));
}

// ---- Waiting spots ----

using WaitingSpots = CustomerFixture;

TEST_F(WaitingSpots, TheFirstThreeAreTakenInOrderThenArrivalsOverflow) {
    Start({.hospitalCounters = 0});
    std::vector<Customer*> c;
    for (int i = 0; i < 5; ++i) c.push_back(Shop::CreateReplacementCustomer(ShopType::Hospital));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c[i]->s, Spot(0, i)->transform);
        EXPECT_EQ(c[i]->sitPos, gm->shops[0].customerSitPos[i]->Position());
        EXPECT_EQ(Spot(0, i)->state, WaitStates::Yes);
    }
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(c[i]->s, Spot(0, 3)->transform);
        // A zero sitPos is the mark for having no seat, not a place to walk to.
        EXPECT_EQ(c[i]->sitPos, Vector3::Zero());
    }
    EXPECT_EQ(Spot(0, 3)->state, WaitStates::No) << "the overflow spot is never taken";
    // Customers at the overflow spot have no seat: they stand.
    ASSERT_TRUE(RunUntil([&] { return c[4]->states == CustomerStates::WaitingHug; }, 10));
    EXPECT_TRUE(c[4]->Animation() == Customer::kStand ||
                c[4]->Animation() == Customer::kLookAround);
}

TEST_F(WaitingSpots, ASpotIsReleasedAtSeatingNotAtPickUp) {
    Start({.hospitalCounters = 1});
    Run(2.1f);
    Customer* c = Active(0)[0];
    ASSERT_TRUE(RunUntil([c] { return c->states == CustomerStates::WaitingHug; }, 10));
    PickUp(c);
    // While the customer is carried its spot still counts as taken, so the next arrival gets spot
    // 1. Once it is on the bed, spot 0 is free and the arrival after that takes it, ahead of the
    // free spot 2.
    EXPECT_EQ(Spot(0, 0)->state, WaitStates::Yes);
    Customer* next = Shop::CreateReplacementCustomer(ShopType::Hospital);
    EXPECT_EQ(next->s, Spot(0, 1)->transform);
    Touch(Bed(0, 0));
    EXPECT_EQ(Spot(0, 0)->state, WaitStates::No);
    EXPECT_EQ(Shop::CreateReplacementCustomer(ShopType::Hospital)->s, Spot(0, 0)->transform);
}

// Every customer sent to the overflow spot moves it by 0.1 to 0.5 on x and z, always from its
// own place, so a long queue never walks off across the floor.
TEST_F(WaitingSpots, TheOverflowSpotStaysNearItsPlaceAfterTwoHundredArrivals) {
    Start({.hospitalCounters = 0});
    // Fills the three spots with seats, so that the arrivals below all go to the fourth.
    for (int i = 0; i < 3; ++i) Shop::CreateReplacementCustomer(ShopType::Hospital);
    Wait* overflow = Spot(0, 3);
    const Vector3 home = overflow->HomePosition();
    std::set<bool> sides;
    for (int i = 0; i < 200; ++i) {
        Customer* c = Shop::CreateReplacementCustomer(ShopType::Hospital);
        ASSERT_EQ(c->s, overflow->transform);
        Vector3 d = overflow->transform->Position() - home;
        // The small margin allows for float rounding, as the offset is found by subtracting two
        // positions.
        ASSERT_GE(std::abs(d.x), 0.1f - 1e-4f) << "arrival " << i;
        ASSERT_LE(std::abs(d.x), 0.5f + 1e-4f) << "arrival " << i;
        ASSERT_GE(std::abs(d.z), 0.1f - 1e-4f) << "arrival " << i;
        ASSERT_LE(std::abs(d.z), 0.5f + 1e-4f) << "arrival " << i;
        ASSERT_EQ(d.y, 0);
        // A negative product means opposite signs, for example +0.3 on x with -0.2 on z.
        ASSERT_LT(d.x * d.z, 0) << "x and z move in opposite directions";
        sides.insert(d.x > 0);
        // Return it at once, so the pools stay small.
        ObjectPool::Instance().UnSpawn(c->gameObject);
    }
    // Both signs of x must turn up, so the spot moves to either side of its place.
    EXPECT_EQ(sides.size(), 2u);
}

TEST_F(WaitingSpots, AReusedCustomerAtTheOverflowSpotHasNoSeat) {
    Start({.hospitalCounters = 0});
    Customer* first = Shop::CreateReplacementCustomer(ShopType::Hospital);
    ASSERT_NE(first->sitPos, Vector3::Zero());
    // Going back to the pool doesn't free spot 0, so two more arrivals are enough to fill the
    // seats.
    ObjectPool::Instance().UnSpawn(first->gameObject);
    Shop::CreateReplacementCustomer(ShopType::Hospital);
    Shop::CreateReplacementCustomer(ShopType::Hospital);
    // All three spots are taken now; arrivals go to the overflow spot until the pool hands
    // out the first customer again.
    Customer* again = nullptr;
    // The animal, and with it the pool, is drawn at random, so it can take several arrivals before
    // this customer comes up. The others go straight back to keep their pools from growing.
    for (int i = 0; i < 50 && !again; ++i) {
        Customer* c = Shop::CreateReplacementCustomer(ShopType::Hospital);
        if (c == first)
            again = c;
        else
            ObjectPool::Instance().UnSpawn(c->gameObject);
    }
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->s, Spot(0, 3)->transform);
    EXPECT_EQ(again->sitPos, Vector3::Zero()) << "never the seat of its earlier visit";
}

}  // namespace
}  // namespace customertest
