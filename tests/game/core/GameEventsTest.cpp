/*
 * Checks the scene's event hub: Publish puts an event in a queue, and the queue goes out after
 * LateUpdate in Frame, or at once when a test calls Dispatch. Subscribe returns a Subscription
 * whose lifetime is that of the handler, so tests keep it in a variable or a member and end it by
 * Reset or by destroying it. The harder cases change the hub while it is delivering: handlers that
 * publish, subscribe, end another's subscription or never stop answering. The handlers record what
 * they hear in a vector, whose order is what the tests compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"

namespace {

using engine::GameObject;

// Ping and Pong have the same content, so only the type of an event can decide which handlers it
// reaches.
struct Ping {
    int n = 0;
};
struct Pong {
    int n = 0;
};

// Publishes a Ping in every Update and notes, in its LateUpdate, what had arrived by then.
class Publisher : public engine::Component {
  public:
    std::vector<int>* received = nullptr;
    // Delivery comes after LateUpdate, so this counts what arrived in earlier frames: 0 in the
    // first frame and 1 in the second.
    size_t seenInLateUpdate = 0;

  protected:
    // Counts up before publishing, so the first frame sends 1 and the second sends 2.
    void Update() override { GameEvents::Of(gameObject->GetScene())->Publish(Ping{++sent_}); }
    void LateUpdate() override { seenInLateUpdate = received->size(); }

  private:
    int sent_ = 0;
};

// Keeps a subscription for as long as it lives.
class Listener : public engine::Component {
  public:
    // Read when an event arrives and not in Awake, so it may be set after AddComponent but has to
    // be set before the first delivery.
    std::vector<int>* received = nullptr;

  protected:
    void Awake() override {
        subscription_ =
            GameEvents::Of(gameObject->GetScene())->Subscribe<Ping>([this](const Ping& p) {
                received->push_back(p.n);
            });
    }

  private:
    // The handler captures this component, so the subscription is a member: it ends when the
    // component is destroyed, and the handler cannot be called on a dead object.
    GameEvents::Subscription subscription_;
};

class GameEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        scenes = std::make_unique<engine::SceneManager>();
        // Installed while the scene is being built, so the hub is there as soon as LoadScene
        // returns.
        scenes->RegisterScene("Main", [](engine::Scene& s) { GameEvents::Install(s); });
        scene = scenes->LoadScene("Main");
        events = GameEvents::Of(scene);
        ASSERT_NE(events, nullptr);
    }

    std::unique_ptr<engine::SceneManager> scenes;
    engine::Scene* scene = nullptr;
    GameEvents* events = nullptr;
    std::vector<int> received;
};

TEST_F(GameEventsTest, EventsArriveAtTheEndOfTheFrameInTheOrderTheyWerePublished) {
    auto first = events->Subscribe<Ping>([&](const Ping& p) { received.push_back(p.n); });
    auto second = events->Subscribe<Ping>([&](const Ping& p) { received.push_back(100 + p.n); });
    auto other = events->Subscribe<Pong>([&](const Pong& p) { received.push_back(-p.n); });
    events->Publish(Ping{1});
    events->Publish(Pong{2});
    events->Publish(Ping{3});
    EXPECT_TRUE(received.empty()) << "queued, not delivered at once";
    EXPECT_EQ(events->Pending(), 3u);
    scenes->Frame(0.01f);
    // Events keep their order across types, and the handlers of one event run in the order they
    // subscribed: Ping 1 gives 1 and 101, Pong 2 gives -2, and Ping 3 gives 3 and 103.
    EXPECT_EQ(received, (std::vector<int>{1, 101, -2, 3, 103}));
    EXPECT_EQ(events->Pending(), 0u);
}

TEST_F(GameEventsTest, AnEventPublishedDuringTheFrameArrivesAfterEveryLateUpdate) {
    GameObject* object = scene->CreateObject("Publisher");
    auto* publisher = object->AddComponent<Publisher>();
    publisher->received = &received;
    auto subscription = events->Subscribe<Ping>([&](const Ping& p) { received.push_back(p.n); });
    scenes->Frame(0.01f);
    EXPECT_EQ(publisher->seenInLateUpdate, 0u);
    EXPECT_EQ(received, std::vector<int>{1});
    scenes->Frame(0.01f);
    EXPECT_EQ(publisher->seenInLateUpdate, 1u);
    EXPECT_EQ(received, (std::vector<int>{1, 2}));
}

TEST_F(GameEventsTest, AnEventPublishedByAHandlerGoesOutInTheSamePassAfterTheQueuedOnes) {
    auto ping = events->Subscribe<Ping>([&](const Ping& p) {
        received.push_back(p.n);
        // Published while Ping 2 is still queued, so the Pong goes behind it, and the same
        // Dispatch has to go on until the queue is empty.
        if (p.n == 1) events->Publish(Pong{10});
    });
    auto pong = events->Subscribe<Pong>([&](const Pong& p) { received.push_back(p.n); });
    events->Publish(Ping{1});
    events->Publish(Ping{2});
    events->Dispatch();
    EXPECT_EQ(received, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(events->Pending(), 0u);
}

TEST_F(GameEventsTest, ASubscriberThatGoesAwayIsNeverCalledEvenDuringADelivery) {
    // The first handler ends the second's subscription while the event is being delivered.
    std::optional<GameEvents::Subscription> second;
    auto first = events->Subscribe<Ping>([&](const Ping& p) {
        received.push_back(p.n);
        second.reset();
    });
    second = events->Subscribe<Ping>([&](const Ping& p) { received.push_back(100 + p.n); });
    auto third = events->Subscribe<Ping>([&](const Ping& p) { received.push_back(200 + p.n); });
    events->Publish(Ping{1});
    events->Dispatch();
    // The second handler had not been reached when it was ended, so 101 is absent. The third still
    // gets the event: ending a subscription in the middle of a delivery must not make the hub skip
    // the one after it.
    EXPECT_EQ(received, (std::vector<int>{1, 201}));

    // A component's subscription ends with its object.
    received.clear();
    first.Reset();
    third.Reset();
    std::vector<int> heard;
    GameObject* object = scene->CreateObject("Listener");
    object->AddComponent<Listener>()->received = &heard;
    events->Publish(Ping{2});
    scenes->Frame(0.01f);
    EXPECT_EQ(heard, std::vector<int>{2});
    scene->Destroy(object);
    scenes->Frame(0.01f);  // destroyed at the end of that frame
    events->Publish(Ping{3});
    scenes->Frame(0.01f);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_TRUE(received.empty());
}

TEST_F(GameEventsTest, AHandlerSubscribedDuringADeliveryHearsTheNextEventOnly) {
    std::vector<GameEvents::Subscription> later;
    auto first = events->Subscribe<Ping>([&](const Ping& p) {
        received.push_back(p.n);
        // Subscribes once, on the first Ping; without the check, each later Ping would add another
        // handler.
        if (later.empty())
            later.push_back(
                events->Subscribe<Ping>([&](const Ping& q) { received.push_back(100 + q.n); }));
    });
    events->Publish(Ping{1});
    events->Dispatch();
    EXPECT_EQ(received, std::vector<int>{1});
    events->Publish(Ping{2});
    events->Dispatch();
    // Ping 1 was already being delivered when the new handler joined, so there is no 101; Ping 2
    // reaches both handlers, the older one first.
    EXPECT_EQ(received, (std::vector<int>{1, 2, 102}));
}

TEST_F(GameEventsTest, ASubscriptionMayOutliveTheHub) {
    GameEvents::Subscription kept =
        events->Subscribe<Ping>([&](const Ping& p) { received.push_back(p.n); });
    EXPECT_TRUE(kept.Active());
    GameEvents::Subscription moved = std::move(kept);
    // A move hands the registration over: the source no longer holds it, so destroying the source
    // does not end it.
    EXPECT_FALSE(kept.Active());
    EXPECT_TRUE(moved.Active());
    scenes.reset();  // the scene and its hub are gone
    EXPECT_FALSE(moved.Active());
    // There is no hub left to leave, so Reset has to know that and do nothing.
    moved.Reset();
}

TEST_F(GameEventsTest, HandlersThatKeepAnsweringEachOtherAreStoppedWithOneMessage) {
    // The hub reports the loop with a once-only message, which an earlier test may have used up;
    // the count of 1 below needs it to be available again.
    engine::Log::ResetOnce();
    engine::LogCapture log;
    int delivered = 0;
    auto echo = events->Subscribe<Ping>([&](const Ping& p) {
        ++delivered;
        // Each delivery queues the next event, so the queue never runs dry by itself. The hub has
        // to give up after some number of deliveries and drop what is left, which is why nothing
        // is pending after the frame.
        events->Publish(Ping{p.n + 1});
    });
    events->Publish(Ping{0});
    scenes->Frame(0.01f);
    EXPECT_EQ(events->Pending(), 0u) << "the frame ends with nothing queued";
    // Leaves the exact limit open, but asks that a long chain of answers gets through before the
    // hub stops it.
    EXPECT_GT(delivered, 1000);
    EXPECT_EQ(log.Count("game events"), 1);
    // Ended before the next publish, or Ping 7 would start the loop again.
    echo.Reset();
    auto quiet = events->Subscribe<Ping>([&](const Ping& p) { received.push_back(p.n); });
    events->Publish(Ping{7});
    scenes->Frame(0.01f);
    EXPECT_EQ(received, std::vector<int>{7}) << "the hub works on once the loop is broken";
}

}  // namespace
