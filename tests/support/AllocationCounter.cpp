/*
 * Replaces the global operator new and delete, so that each allocation passes through a
 * thread-local tally before it reaches malloc or aligned_alloc. The plain and array forms share
 * one helper and the aligned forms another; both record the request first, then get the memory or
 * throw. The counters are thread_local, so they need no lock, and they only grow: freeing takes
 * nothing off, and callers measure by subtracting two readings.
 */
#include "tests/support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace testsupport {

namespace {

thread_local std::uint64_t tCount = 0;
thread_local std::uint64_t tBytes = 0;
thread_local bool tTracing = false;
thread_local bool tInTrace = false;  // backtrace() may allocate itself

// Runs before the memory is obtained, so a request that then fails is counted too. Zero bytes
// still count as one allocation.
void Note(std::size_t size) {
    ++tCount;
    tBytes += size;
    if (!tTracing || tInTrace) return;
    // Set around the trace so that an allocation made by backtrace() comes back here, is counted
    // and returns, instead of recursing without end.
    tInTrace = true;
    void* frames[24];
    int depth = backtrace(frames, 24);
    static const char kHeader[] = "allocation:\n";
    (void)!write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
    // Skips the first address, which lies in this function. Writing straight to the descriptor
    // avoids the malloc that backtrace_symbols() would do.
    backtrace_symbols_fd(frames + 1, depth - 1, STDERR_FILENO);
    tInTrace = false;
}

void* Allocate(std::size_t size) {
    Note(size);
    // malloc(0) may return null, which would look like exhausted memory here; operator new must
    // give a non-null pointer even for zero bytes.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note(size);
    std::size_t alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    // For example, 100 bytes aligned to 64 become (100 + 63) / 64 * 64 = 128, while Bytes() grows
    // by the 100 asked for. A size of 0 rounds to 0 and takes one whole alignment instead.
    void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

std::uint64_t AllocationCounter::Count() {
    return tCount;
}

std::uint64_t AllocationCounter::Bytes() {
    return tBytes;
}

void AllocationCounter::SetTracing(bool on) {
    tTracing = on;
}

}  // namespace testsupport

using testsupport::Allocate;
using testsupport::AllocateAligned;

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms turn the helper's bad_alloc into null, as an exception leaving a noexcept
// function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

// Every delete form can ignore size and alignment, because free() accepts blocks from both malloc
// and aligned_alloc.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
