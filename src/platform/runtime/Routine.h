#pragma once

#include "platform/runtime/LinkGuard.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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

// Holds the child by its bare handle, so that destroying the awaiter does
// nothing: a compiler that destroys a co_await's temporary twice (GCC 12 was
// seen to) cannot free the child twice. await_suspend owns the child.
struct Routine::ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{Release()}; }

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

// A wait on its way from the call that asks for it to the co_await that
// suspends on it. The request itself is parked here and the awaiter carries
// only its ticket, so the awaiter is trivially destructible: GCC 12 was seen
// to copy a co_await's temporary bit for bit and destroy both copies, which
// with a condition or a routine's state inside freed them twice. Parked
// requests live per thread; one never awaited is freed when its thread ends.
uint64_t Park(WaitRequest request);
WaitRequest Unpark(uint64_t ticket);
std::size_t ParkedCount();

struct WaitAwaiter {
    uint64_t ticket = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        WaitRequest request = Unpark(ticket);
        request.frame = CurrentFrame();
        request.sweep = CurrentSweep();
        if (request.other && h.promise().state) request.other->waiters.push_back(h.promise().state->self);
        h.promise().wait = std::move(request);
    }
    void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);
static_assert(std::is_trivially_destructible_v<Routine::ChildAwaiter>);

inline WaitAwaiter Await(WaitRequest request) { return {Park(std::move(request))}; }

// A condition handed over as a temporary may be destroyed twice by the same
// compiler fault; that is harmless only when destroying it does nothing.
template <class F>
inline constexpr bool kSafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
} // namespace detail

// Waits a number of seconds of game time (scaled, pausable).
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return detail::Await(detail::MakeWait(WaitKind::GameSeconds, detail::CurrentGameTime() + seconds));
}
// Waits a number of seconds of real time.
inline detail::WaitAwaiter WaitForRealSeconds(double seconds) {
    return detail::Await(detail::MakeWait(WaitKind::RealSeconds, detail::CurrentRealTime() + seconds));
}
inline detail::WaitAwaiter NextFrame() { return detail::Await(detail::MakeWait(WaitKind::NextFrame)); }
inline detail::WaitAwaiter EndOfFrame() { return detail::Await(detail::MakeWait(WaitKind::EndOfFrame)); }
inline detail::WaitAwaiter NextFixedStep() { return detail::Await(detail::MakeWait(WaitKind::FixedStep)); }
// Waits until the condition holds; it is first tested in the next frame. The
// condition is copied here. A lambda written in place may capture by
// reference or plain values; one that owns something (a shared_ptr, a
// string) is named first and passed by name (see kSafeCondition).
template <class F>
    requires detail::kSafeCondition<F>
inline detail::WaitAwaiter WaitUntil(F&& condition) {
    WaitRequest r = detail::MakeWait(WaitKind::Condition);
    r.condition = std::function<bool()>(condition);
    return detail::Await(std::move(r));
}
// Waits until another started routine has finished or been stopped.
inline detail::WaitAwaiter WaitFor(const RoutineHandle& other) {
    WaitRequest r = detail::MakeWait(WaitKind::Routine);
    r.other = other.state();
    return detail::Await(std::move(r));
}

} // namespace ff
