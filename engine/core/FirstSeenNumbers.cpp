#include "engine/core/FirstSeenNumbers.h"

#include "engine/core/GameObject.h"

namespace engine {

int FirstSeenNumbers::NumberOf(const GameObject& object) {
    auto it = entries_.find(&object);
    if (it != entries_.end() && !it->second.life.expired()) return it->second.number;
    // Someone new, or a stranger at a destroyed object's address: the gone go first, so that
    // with all of them gone the numbers start again.
    std::erase_if(entries_, [](const auto& entry) { return entry.second.life.expired(); });
    if (entries_.empty()) given_ = 0;
    Entry& entry = entries_[&object];
    entry.life = object.LifeToken();
    entry.number = ++given_;
    return entry.number;
}

}  // namespace engine
