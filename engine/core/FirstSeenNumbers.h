#pragma once

#include <memory>
#include <unordered_map>

namespace engine {

class GameObject;

// Numbers objects 1, 2, 3... in the order they are first seen; an object keeps its number for
// as long as it lives. Nothing rests on where objects lie in memory: an entry whose object was
// destroyed is forgotten (a new object at its address is a stranger and gets a new number), and
// once none of the numbered objects lives (their scene is gone: a new scene, or a new session
// in the same process) numbering starts again at 1. So a session numbers its objects the same
// whatever ran before it in the process.
class FirstSeenNumbers {
  public:
    int NumberOf(const GameObject& object);

  private:
    struct Entry {
        std::weak_ptr<void> life;  // expires when the object is destroyed
        int number = 0;
    };
    std::unordered_map<const GameObject*, Entry> entries_;
    int given_ = 0;
};

}  // namespace engine
