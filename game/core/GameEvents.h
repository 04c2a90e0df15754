#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

// The game's own events (GameEventTypes.h): what one subsystem announces and others act on, so
// that no subsystem reaches into another's manager to count a mission or redraw the HUD.
//
// When they arrive: Publish only queues an event. The scene delivers the queue once per frame,
// after every LateUpdate and before the frame is drawn (ScenePhase::AfterLateUpdate), in the
// order the events were published. An event published by a handler during that delivery goes
// out in the same pass, after the ones already queued, so a frame never ends with an event
// waiting. Every handler of an event has run before the next event is delivered.
//
// Subscriptions end with their Subscription object (a member of the subscriber): a handler whose
// subscriber has gone is never called, even when it goes during a delivery. A Subscription may
// outlive the hub.
class GameEvents {
    struct Registry;

  public:
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        // Unsubscribes now.
        void Reset();
        bool Active() const;

      private:
        friend class GameEvents;
        Subscription(std::weak_ptr<Registry> registry, std::type_index type, uint64_t id)
            : registry_(std::move(registry)), type_(type), id_(id) {}

        std::weak_ptr<Registry> registry_;
        std::type_index type_ = typeid(void);
        uint64_t id_ = 0;
    };

    GameEvents();
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;

    // Adds the hub to the scene with its delivery at the end of each frame.
    static GameEvents& Install(engine::Scene& scene);
    // The scene's hub, or null when the scene has none.
    static GameEvents* Of(const engine::Scene* scene);

    template <class Event>
    [[nodiscard]] Subscription Subscribe(std::function<void(const Event&)> handler) {
        return Add(typeid(Event), [handler = std::move(handler)](const void* event) {
            handler(*static_cast<const Event*>(event));
        });
    }

    template <class Event>
    void Publish(Event event) {
        // A small plain event is copied into its queue entry, so publishing allocates nothing
        // once the queue has grown; any other one is held by a callable.
        Queued& entry = queue_.emplace_back();
        if constexpr (std::is_trivially_copyable_v<Event> && sizeof(Event) <= kHeldInPlace &&
                      alignof(Event) <= alignof(std::max_align_t)) {
            std::memcpy(entry.event, &event, sizeof(Event));
            entry.deliver = [](GameEvents& hub, const void* e) { hub.Deliver(typeid(Event), e); };
        } else {
            entry.other = [event = std::move(event)](GameEvents& hub) {
                hub.Deliver(typeid(Event), &event);
            };
        }
    }

    // Delivers every queued event now (the scene does this at the end of each frame).
    void Dispatch();
    size_t Pending() const { return queue_.size() - next_; }

  private:
    static constexpr size_t kHeldInPlace = 48;
    struct Queued {
        void (*deliver)(GameEvents&, const void*) = nullptr;  // with `event`, or
        alignas(std::max_align_t) unsigned char event[kHeldInPlace];
        std::function<void(GameEvents&)> other;
    };

    // More events than this in one delivery pass means handlers keep answering each other.
    static constexpr size_t kMaxPerPass = 100000;

    Subscription Add(std::type_index type, std::function<void(const void*)> handler);
    void Deliver(std::type_index type, const void* event);

    std::shared_ptr<Registry> registry_;
    std::vector<Queued> queue_;
    size_t next_ = 0;  // the next event to deliver while a pass runs
    bool dispatching_ = false;
};
