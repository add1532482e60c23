#pragma once

#include "platform/runtime/LinkGuard.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Ref.h"

namespace ff {

class Behaviour;
struct RoutineState;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Condition, Routine };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t frame = 0;     // frame in which the wait began
    uint64_t sweep = 0;    // resume sweep during which the wait began
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> other;
};

// A timed routine: a C++20 coroutine that runs on a host behaviour and waits
// with `co_await`. Create one by calling a function returning Routine, then
// hand it to Behaviour::StartRoutine.
class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }
    Handle Release() { return std::exchange(_handle, nullptr); }

    // `co_await Child()` starts the child on the same host and waits for it.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Book-keeping of one running routine, shared between the scheduler and the
// handles given out.
struct RoutineState {
    Routine::Handle handle;
    std::weak_ptr<RoutineState> self;
    // Routines waiting for this one to finish.
    std::vector<std::weak_ptr<RoutineState>> waiters;
    Ref<Behaviour> host;
    const Behaviour* hostKey = nullptr;
    std::string name;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// Identifies a started routine; waiting on it or stopping it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    bool IsRunning() const { return _state && !_state->finished && !_state->stopped; }
    explicit operator bool() const { return _state != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return _state; }

private:
    std::shared_ptr<RoutineState> _state;
};

namespace detail {
inline WaitRequest MakeWait(WaitKind kind, double until = 0) {
    WaitRequest r;
    r.kind = kind;
    r.until = until;
    return r;
}
uint64_t CurrentSweep();
// Starts a pass that resumes routines or runs delayed calls and returns its
// number: whatever starts waiting during the pass carries that number, so the
// pass leaves it for the next one.
uint64_t BeginSweep();
int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        request.frame = CurrentFrame();
        request.sweep = CurrentSweep();
        if (request.other && h.promise().state) request.other->waiters.push_back(h.promise().state->self);
        h.promise().wait = std::move(request);
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Waits a number of seconds of game time (scaled, pausable).
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {detail::MakeWait(WaitKind::GameSeconds, detail::CurrentGameTime() + seconds)};
}
// Waits a number of seconds of real time.
inline detail::WaitAwaiter WaitForRealSeconds(double seconds) {
    return {detail::MakeWait(WaitKind::RealSeconds, detail::CurrentRealTime() + seconds)};
}
inline detail::WaitAwaiter NextFrame() { return {detail::MakeWait(WaitKind::NextFrame)}; }
inline detail::WaitAwaiter EndOfFrame() { return {detail::MakeWait(WaitKind::EndOfFrame)}; }
inline detail::WaitAwaiter NextFixedStep() { return {detail::MakeWait(WaitKind::FixedStep)}; }
// Waits until the condition holds; it is first tested in the next frame.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    WaitRequest r = detail::MakeWait(WaitKind::Condition);
    r.condition = std::move(condition);
    return {std::move(r)};
}
// Waits until another started routine has finished or been stopped.
inline detail::WaitAwaiter WaitFor(const RoutineHandle& other) {
    WaitRequest r = detail::MakeWait(WaitKind::Routine);
    r.other = other.state();
    return {std::move(r)};
}

} // namespace ff
