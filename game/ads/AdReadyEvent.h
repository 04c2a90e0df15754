#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The facade's announcement that a rewarded ad became ready or stopped being ready. Subscribing
// and unsubscribing replace the whole list of callbacks, so a callback that unsubscribes (or
// subscribes another) while the event is raised leaves that raise alone. A subscription ends
// with its Subscription object and may outlive the event.
class AdReadyEvent {
    struct Entry {
        uint64_t id;
        std::function<void(bool)> callback;
    };
    using List = std::vector<Entry>;
    struct State {
        std::shared_ptr<const List> list = std::make_shared<const List>();
        uint64_t nextId = 1;
    };

  public:
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept
            : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                state_ = std::move(other.state_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset() {
            if (auto state = state_.lock()) {
                auto list = std::make_shared<List>(*state->list);
                std::erase_if(*list, [this](const Entry& e) { return e.id == id_; });
                state->list = std::move(list);
            }
            state_.reset();
            id_ = 0;
        }
        bool Active() const { return id_ != 0 && !state_.expired(); }

      private:
        friend class AdReadyEvent;
        Subscription(std::weak_ptr<State> state, uint64_t id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<State> state_;
        uint64_t id_ = 0;
    };

    [[nodiscard]] Subscription Subscribe(std::function<void(bool)> callback) {
        auto list = std::make_shared<List>(*state_->list);
        uint64_t id = state_->nextId++;
        list->push_back({id, std::move(callback)});
        state_->list = std::move(list);
        return Subscription(state_, id);
    }

    bool HasSubscribers() const { return !state_->list->empty(); }
    size_t SubscriberCount() const { return state_->list->size(); }

    void Raise(bool isLoaded) const {
        std::shared_ptr<const List> list = state_->list;  // the list as it stands now
        for (const Entry& entry : *list)
            if (entry.callback) entry.callback(isLoaded);
    }

  private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
