/*
 * Carries a wait from the call that asks for it to the routine that suspends on it, and starts
 * child routines. Park stores a request under a fresh ticket, and Unpark takes it out again, once
 * and on the same thread. An awaited child is started by the host scene's scheduler, and the
 * parent's promise then records a wait on the child's state.
 */
#include "platform/runtime/Routine.h"

#include "platform/base/ProgrammingError.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

#include <unordered_map>

namespace ff {

namespace detail {
namespace {
uint64_t g_sweep = 0;

struct ParkedWaits {
    uint64_t lastTicket = 0;
    std::unordered_map<uint64_t, WaitRequest> byTicket;
};
ParkedWaits& Parked() {
    thread_local ParkedWaits parked;
    return parked;
}
} // namespace

uint64_t Park(WaitRequest request) {
    ParkedWaits& parked = Parked();
    // Tickets start at 1, so the 0 of a default WaitAwaiter matches no request.
    const uint64_t ticket = ++parked.lastTicket;
    parked.byTicket.emplace(ticket, std::move(request));
    return ticket;
}
WaitRequest Unpark(uint64_t ticket) {
    auto& byTicket = Parked().byTicket;
    auto it = byTicket.find(ticket);
    if (it == byTicket.end()) ProgrammingError("a wait awaited twice, or on another thread than the one that asked for it");
    WaitRequest request = std::move(it->second);
    byTicket.erase(it);
    return request;
}
std::size_t ParkedCount() { return Parked().byTicket.size(); }

uint64_t CurrentSweep() { return g_sweep; }
uint64_t BeginSweep() { return ++g_sweep; }
int64_t CurrentFrame() { return Time::frameCount; }
double CurrentGameTime() { return Time::time; }
double CurrentRealTime() { return Time::unscaledTime; }
} // namespace detail

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Routine owned(std::exchange(child, nullptr)); // freed here unless started
    RoutineState* state = parent.promise().state;
    Behaviour* host = state ? state->host.get() : nullptr;
    // False lets the parent run straight on; the child is freed without having run.
    if (!host) return false;
    RoutineHandle childHandle = host->scene().routines().Start(*host, std::move(owned), {});
    if (!childHandle.IsRunning()) return false; // finished in its first step
    WaitRequest wait = detail::MakeWait(WaitKind::Routine);
    wait.other = childHandle.state();
    // Lets the child's end resume the parent at once rather than in a later sweep.
    wait.other->waiters.push_back(state->self);
    wait.frame = detail::CurrentFrame();
    wait.sweep = detail::CurrentSweep();
    parent.promise().wait = std::move(wait);
    return true;
}

} // namespace ff
