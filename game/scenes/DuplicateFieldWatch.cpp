/*
 * Keeps a stack with one frame per open object or list, fed by the parser's events in document
 * order. The first repeated field fixes the message, and later ones leave it unchanged.
 */
#include "game/scenes/DuplicateFieldWatch.h"

#include <algorithm>

void DuplicateFieldWatch::Key(const std::string& key) {
    if (frames_.empty()) return;
    Frame& f = frames_.back();
    f.key = key;
    if (std::find(f.keys.begin(), f.keys.end(), key) == f.keys.end()) {
        f.keys.push_back(key);
        return;
    }
    if (duplicate_.empty()) {
        std::string path = PathOfInnermost();
        duplicate_ = (path.empty() ? "" : path + ": ") + "field \"" + key + "\" appears twice";
    }
}

void DuplicateFieldWatch::End() {
    // The closed object or list was itself an element of whatever encloses it, so the enclosing
    // list's index moves on after the pop.
    if (!frames_.empty()) frames_.pop_back();
    NextElement();
}

void DuplicateFieldWatch::Value() {
    NextElement();
}

void DuplicateFieldWatch::NextElement() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
}

std::string DuplicateFieldWatch::PathOfInnermost() const {
    std::string path;
    // The innermost frame is left out, since its key is the repeated field. Outer frames "shops",
    // 1, "areas", 2 give "shops[1].areas[2]".
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        if (f.array) {
            path += '[';
            path += std::to_string(f.index);
            path += ']';
        } else {
            if (!path.empty()) path += '.';
            path += f.key;
        }
    }
    return path;
}
