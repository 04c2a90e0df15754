#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components one pass (FixedUpdate, Update, LateUpdate) calls, in execution order then
// creation order, holding only those switched on: a component joins when its OnEnable runs and
// leaves when its OnDisable does, so a pass never walks the switched-off objects waiting in
// pools. A component that joins while the pass runs is called in that pass if its place lies
// ahead of the component being called, as if it had been in the list all along.
class PassList {
  public:
    // At the component's place; nothing when it is there already.
    void Add(Component* c);
    // Components sorted by place, none of them in the list yet; not while the pass runs.
    void AddSorted(const std::vector<Component*>& sorted);
    void Remove(Component* c);

    // Calls step(component) for each component in order; a step returning false takes its
    // component out. Components that join or leave meanwhile are seen or skipped by place.
    template <class Step>
    void Run(Step&& step) {
        Compact();
        running_ = true;
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
            Component* c = entries_[cursor_].component;
            if (c && !step(c) && entries_[cursor_].component == c) Forget(cursor_);
        }
        running_ = false;
    }

    std::size_t Size() const { return entries_.size(); }

  private:
    // A component's place: its execution order, then its creation. A component that left
    // keeps its entry, empty, until the next pass, so that leaving and rejoining within one
    // pass moves nothing.
    struct Entry {
        int order;
        std::uint64_t sequence;
        Component* component;
    };
    static Entry EntryOf(Component* c);
    static bool Before(const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    }
    std::vector<Entry>::iterator Find(const Entry& key);
    void Forget(std::size_t index) {
        entries_[index].component = nullptr;
        hasHoles_ = true;
    }
    void Compact();

    std::vector<Entry> entries_;
    std::size_t cursor_ = 0;
    bool running_ = false;
    bool hasHoles_ = false;
};

}  // namespace engine
