#pragma once

#include <functional>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. A listener may add or remove
// listeners (a card's button clears its own actions when clicked): the call goes to the list as
// it stood when the event was raised.
template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot)
            if (l) l(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
