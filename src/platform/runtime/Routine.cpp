#include "platform/runtime/Routine.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace ff {

namespace detail {
namespace {
uint64_t g_sweep = 0;
}
uint64_t CurrentSweep() { return g_sweep; }
uint64_t BeginSweep() { return ++g_sweep; }
int64_t CurrentFrame() { return Time::frameCount; }
double CurrentGameTime() { return Time::time; }
double CurrentRealTime() { return Time::unscaledTime; }
} // namespace detail

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* state = parent.promise().state;
    Behaviour* host = state ? state->host.get() : nullptr;
    if (!host) return false;
    RoutineHandle childHandle = host->scene().routines().Start(*host, std::move(child), {});
    if (!childHandle.IsRunning()) return false; // finished in its first step
    WaitRequest wait = detail::MakeWait(WaitKind::Routine);
    wait.other = childHandle.state();
    wait.other->waiters.push_back(state->self);
    wait.frame = detail::CurrentFrame();
    wait.sweep = detail::CurrentSweep();
    parent.promise().wait = std::move(wait);
    return true;
}

} // namespace ff
