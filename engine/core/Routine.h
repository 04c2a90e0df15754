#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

// A timed routine: a coroutine owned by a component that waits between its steps, e.g.
//
//     Routine Customer::Served() {
//         co_await WaitForSeconds{0.5f};
//         ...
//     }
//     StartRoutine(Served());
//
// It runs at once up to its first wait, and stops (its frame destroyed) when its object is
// deactivated or destroyed, or when its component stops it.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine is waiting for.
    enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, EndOfFrame, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float until = 0;  // clock value to reach for GameTime / RealTime
        Handle child;     // nested routine being awaited
        Handle parent;    // routine awaiting this one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames come from the block pool: routines started all through play allocate nothing
        // once their sizes have been seen.
        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { BlockPool::Free(frame, size); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // `co_await OtherRoutine()` runs the nested routine to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
        Handle child = Release();
        child.promise().parent = awaiting;
        awaiting.promise().wait = WaitKind::Child;
        awaiting.promise().child = child;
    }
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
template <Routine::WaitKind K>
struct WaitAwaiter {
    float until = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = K;
        h.promise().until = until;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (scaled by the time scale).
struct WaitForSeconds {
    float seconds;
    detail::WaitAwaiter<Routine::WaitKind::GameTime> operator co_await() const;
};

// Waits this many seconds of real time, ignoring the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    detail::WaitAwaiter<Routine::WaitKind::RealTime> operator co_await() const;
};

// Waits for the routine pass of the next frame.
struct NextFrame {
    detail::WaitAwaiter<Routine::WaitKind::NextFrame> operator co_await() const { return {}; }
};

// Waits until every per-frame and late step of this frame has run.
struct EndOfFrame {
    detail::WaitAwaiter<Routine::WaitKind::EndOfFrame> operator co_await() const { return {}; }
};

}  // namespace engine
