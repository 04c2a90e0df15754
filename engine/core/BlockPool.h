#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Memory for the small objects the engine makes and drops all through play (tweens and their
// callbacks and paths, routine frames): blocks of a few sizes kept on free lists once freed,
// so that making such an object again allocates nothing. Blocks larger than the largest size
// come from the heap as usual. The lists only grow to what play needs at its busiest; nothing
// is given back. Each thread has its own lists: a block freed on another thread than the one
// that took it simply serves that thread next.
class BlockPool {
  public:
    static constexpr std::size_t kLargest = 2048;

    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes);
    // How many blocks this thread has taken from the heap: the lists growing toward play's
    // busiest moment (allocation checks tell such a frame from one that allocates each time).
    static std::size_t HeapBlocks();
};

// An allocator for standard containers and std::allocate_shared that takes its memory from
// the BlockPool.
template <class T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are aligned for any scalar");

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { BlockPool::Free(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
