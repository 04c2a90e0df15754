#include "game/core/GameEvents.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

// Handlers by event type. A handler removed while a delivery runs is only emptied, so that the
// delivery's indexes stay valid; the empty entries go once no delivery runs.
struct GameEvents::Registry {
    struct Handler {
        uint64_t id = 0;
        // Shared, so that a delivery keeps the handler it runs without copying it.
        std::shared_ptr<const std::function<void(const void*)>> call;
    };

    std::unordered_map<std::type_index, std::vector<Handler>> handlers;
    uint64_t nextId = 1;
    int delivering = 0;
    bool hasEmpty = false;

    void Remove(std::type_index type, uint64_t id) {
        auto it = handlers.find(type);
        if (it == handlers.end()) return;
        std::vector<Handler>& list = it->second;
        auto handler =
            std::find_if(list.begin(), list.end(), [id](const Handler& h) { return h.id == id; });
        if (handler == list.end()) return;
        if (delivering > 0) {
            handler->call = nullptr;
            hasEmpty = true;
        } else {
            list.erase(handler);
        }
    }

    bool Has(std::type_index type, uint64_t id) const {
        auto it = handlers.find(type);
        if (it == handlers.end()) return false;
        return std::any_of(it->second.begin(), it->second.end(),
                           [id](const Handler& h) { return h.id == id && h.call; });
    }

    void RemoveEmpty() {
        if (!hasEmpty || delivering > 0) return;
        for (auto& [type, list] : handlers)
            list.erase(
                std::remove_if(list.begin(), list.end(), [](const Handler& h) { return !h.call; }),
                list.end());
        hasEmpty = false;
    }
};

GameEvents::Subscription& GameEvents::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        registry_ = std::move(other.registry_);
        type_ = other.type_;
        id_ = other.id_;
        other.registry_.reset();
        other.id_ = 0;
    }
    return *this;
}

void GameEvents::Subscription::Reset() {
    if (auto registry = registry_.lock()) registry->Remove(type_, id_);
    registry_.reset();
    id_ = 0;
}

bool GameEvents::Subscription::Active() const {
    auto registry = registry_.lock();
    return registry && registry->Has(type_, id_);
}

GameEvents::GameEvents() : registry_(std::make_shared<Registry>()) {}

GameEvents& GameEvents::Install(engine::Scene& scene) {
    GameEvents* events = scene.AddService(std::make_unique<GameEvents>());
    scene.AddPhaseHook(engine::ScenePhase::AfterLateUpdate, [events] { events->Dispatch(); });
    return *events;
}

GameEvents* GameEvents::Of(const engine::Scene* scene) {
    return scene ? scene->Service<GameEvents>() : nullptr;
}

GameEvents::Subscription GameEvents::Add(std::type_index type,
                                         std::function<void(const void*)> handler) {
    uint64_t id = registry_->nextId++;
    registry_->handlers[type].push_back(
        {id, std::make_shared<const std::function<void(const void*)>>(std::move(handler))});
    return Subscription(registry_, type, id);
}

void GameEvents::Deliver(std::type_index type, const void* event) {
    auto it = registry_->handlers.find(type);
    if (it == registry_->handlers.end()) return;
    // Handlers subscribed by this delivery wait for the next event of the type.
    std::vector<Registry::Handler>& list = it->second;
    const size_t count = list.size();
    ++registry_->delivering;
    for (size_t i = 0; i < count; ++i) {
        // Held here: the handler may subscribe others, which moves the list's entries, or
        // unsubscribe itself.
        std::shared_ptr<const std::function<void(const void*)>> call = list[i].call;
        if (call) (*call)(event);
    }
    --registry_->delivering;
    registry_->RemoveEmpty();
}

void GameEvents::Dispatch() {
    // A handler asking for a delivery is already inside one: the running pass goes on.
    if (dispatching_) return;
    dispatching_ = true;
    size_t delivered = 0;
    while (next_ < queue_.size()) {
        if (++delivered > kMaxPerPass) {
            engine::Log::Once("game-events-loop", engine::LogLevel::Error,
                              "game events: %zu events in one frame, handlers keep publishing; "
                              "the rest are dropped",
                              delivered - 1);
            break;
        }
        // Moved out first: delivering may queue more events and move the queue.
        Queued entry = std::move(queue_[next_++]);
        if (entry.deliver)
            entry.deliver(*this, entry.event);
        else if (entry.other)
            entry.other(*this);
    }
    queue_.clear();
    next_ = 0;
    dispatching_ = false;
}
