#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Records by handle, for handles that count up from 1 and are never reused (BodyId,
// ColliderId): a handle is its record's index, so finding one costs no hashing (a hash map's
// bucket is a division, many of them a step). A record stays where it is until erased.
template <class Id, class T>
class IdTable {
  public:
    T* Find(Id id) {
        std::size_t i = static_cast<std::size_t>(id);
        return i < slots_.size() ? slots_[i].get() : nullptr;
    }
    const T* Find(Id id) const { return const_cast<IdTable*>(this)->Find(id); }
    // A record known to be there.
    T& At(Id id) { return *Find(id); }
    const T& At(Id id) const { return *Find(id); }
    bool Contains(Id id) const { return Find(id) != nullptr; }

    T& Emplace(Id id, std::unique_ptr<T> record) {
        std::size_t i = static_cast<std::size_t>(id);
        if (i >= slots_.size()) slots_.resize(i + 1);
        slots_[i] = std::move(record);
        return *slots_[i];
    }
    // Takes the record out, for reuse.
    std::unique_ptr<T> Extract(Id id) {
        std::size_t i = static_cast<std::size_t>(id);
        return i < slots_.size() ? std::move(slots_[i]) : nullptr;
    }
    void Erase(Id id) { Extract(id); }

  private:
    std::vector<std::unique_ptr<T>> slots_;
};

}  // namespace engine
