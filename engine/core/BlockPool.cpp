#include "engine/core/BlockPool.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Sizes in steps of 16 bytes up to 256, then doubling: a block wastes at most half of itself.
constexpr std::array<std::size_t, 19> kSizes{16,  32,  48,  64,  80,  96,  112, 128,  144, 160,
                                             176, 192, 224, 256, 384, 512, 768, 1024, 2048};
static_assert(kSizes.back() == BlockPool::kLargest);

// A free block holds the next free block of its size. The lists are per thread, so a thread
// that makes tweens or routines (tests do) needs no lock; trivial, so they outlive every static
// that frees a block while the program ends.
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* gFree[kSizes.size()];
thread_local std::size_t gHeapBlocks = 0;

// The smallest size that holds `bytes` (at most kLargest).
std::size_t ClassOf(std::size_t bytes) {
    return static_cast<std::size_t>(std::lower_bound(kSizes.begin(), kSizes.end(), bytes) -
                                    kSizes.begin());
}

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    std::size_t c = ClassOf(bytes);
    if (FreeBlock* block = gFree[c]) {
        gFree[c] = block->next;
        return block;
    }
    ++gHeapBlocks;
    return ::operator new(kSizes[c]);
}

std::size_t BlockPool::HeapBlocks() {
    return gHeapBlocks;
}

void BlockPool::Free(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    std::size_t c = ClassOf(bytes);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = gFree[c];
    gFree[c] = free;
}

}  // namespace engine
