/*
 * Keeps a pass's components sorted so that joining and leaving can find a place by binary search,
 * even while the pass runs. Remove only empties an entry, and Compact erases the empty ones before
 * a later run.
 */
#include "engine/core/PassList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

PassList::Entry PassList::EntryOf(Component* c) {
    return {c->order_, c->sequence_, c};
}

std::vector<PassList::Entry>::iterator PassList::Find(const Entry& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key, Before);
}

void PassList::Add(Component* c) {
    Entry entry = EntryOf(c);
    auto at = Find(entry);
    if (at != entries_.end() && at->order == entry.order && at->sequence == entry.sequence) {
        at->component = c;  // back in its old place
        return;
    }
    // With cursor_ at 3, an insert at index 1 pushes the running component to 4 and the cursor
    // follows; an insert at 5 is reached later in the same pass.
    std::size_t index = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, entry);
    // Joining before the component being called: that one has moved up one place.
    if (running_ && index <= cursor_) ++cursor_;
}

void PassList::AddSorted(const std::vector<Component*>& sorted) {
    std::size_t middle = entries_.size();
    for (Component* c : sorted) entries_.push_back(EntryOf(c));
    // Merging needs both halves sorted already, which is why the caller must pass a sorted list.
    std::inplace_merge(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(middle),
                       entries_.end(), Before);
}

void PassList::Remove(Component* c) {
    auto at = Find(EntryOf(c));
    if (at != entries_.end() && at->component == c)
        Forget(static_cast<std::size_t>(at - entries_.begin()));
}

void PassList::Compact() {
    // Erasing during a run would shift entries under cursor_.
    if (!hasHoles_ || running_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    hasHoles_ = false;
}

}  // namespace engine
