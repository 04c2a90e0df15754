#pragma once

#include <cstdint>

namespace testsupport {

// Counts the heap allocations made through operator new (every form: arrays, nothrow,
// aligned) on the calling thread. Linking AllocationCounter.cpp into an executable replaces
// the global operator new and delete for the whole program; they still end in malloc and free.
//
//   testsupport::AllocationScope frame;
//   scenes.Frame(1.f / 60);
//   EXPECT_EQ(frame.Allocations(), 0u);
//
// Only this thread's allocations count, so the storage and ads threads do not disturb a
// frame's figure. Allocations made by C libraries through malloc (SQLite, SDL) are not seen.
class AllocationCounter {
  public:
    // Allocations made by this thread since it started.
    static std::uint64_t Count();
    // Bytes asked for by this thread since it started.
    static std::uint64_t Bytes();
    // While on, every allocation of this thread also writes its call stack to stderr, as
    // return addresses ("binary(+0x1234)"); `addr2line -Cfpe binary 0x1234` names them.
    static void SetTracing(bool on);
};

// The allocations this thread made since the scope began.
class AllocationScope {
  public:
    AllocationScope() : count_(AllocationCounter::Count()), bytes_(AllocationCounter::Bytes()) {}
    std::uint64_t Allocations() const { return AllocationCounter::Count() - count_; }
    std::uint64_t Bytes() const { return AllocationCounter::Bytes() - bytes_; }

  private:
    std::uint64_t count_;
    std::uint64_t bytes_;
};

}  // namespace testsupport
