/*
 * Runs each coroutine up to its next wait and, sweep by sweep, resumes those whose wait is over.
 * First steps, sweeps and the end of an awaited routine all go through Resume, which also destroys
 * a coroutine that has ended. Finished and stopped entries stay in the list until the end of the
 * next sweep.
 */
#include "platform/runtime/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Time.h"

namespace ff {

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine, std::string name) {
    // As with a routine whose host goes inactive: an inactive host runs none.
    if (!host.object().activeInHierarchy()) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->host = Ref<Behaviour>(&host);
    state->hostKey = &host;
    state->name = std::move(name);
    state->self = state;
    // Needed before the first step: a child awaited in that step finds its host through this
    // state.
    state->handle.promise().state = state.get();
    _routines.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->stopped || s->finished || !s->handle) return;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done()) {
        s->finished = true;
        s->handle.destroy();
        s->handle = nullptr;
        // Whoever waits for this routine goes on at once, in the same frame.
        for (auto& weak : std::exchange(s->waiters, {}))
            if (auto waiter = weak.lock())
                if (waiter->handle && !waiter->running && waiter->handle.promise().wait.other == s) Resume(waiter);
    } else if (s->stopped) {
        // Stopped during its own step. Stop could only set the flag then, because a coroutine may
        // be destroyed only while it is suspended.
        s->handle.destroy();
        s->handle = nullptr;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto& s = handle.state();
    if (!s || s->finished || s->stopped) return;
    s->stopped = true;
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
}

void RoutineScheduler::Stop(const Behaviour& host, std::string_view name) {
    // Loops over a copy, since destroying a coroutine runs the destructors of its locals, and one
    // that starts a routine would grow the list.
    for (auto& s : std::vector(_routines))
        if (s->hostKey == &host && s->name == name) Stop(RoutineHandle(s));
}

void RoutineScheduler::StopAll(const Behaviour& host) {
    for (auto& s : std::vector(_routines))
        if (s->hostKey == &host) Stop(RoutineHandle(s));
}

void RoutineScheduler::StopAllOn(const Object& object) {
    for (auto& s : std::vector(_routines)) {
        Behaviour* host = s->host.get();
        if (host && &host->object() == &object) Stop(RoutineHandle(s));
    }
}

std::size_t RoutineScheduler::runningCount() const {
    return std::count_if(_routines.begin(), _routines.end(), [](auto& s) { return !s->finished && !s->stopped; });
}

void RoutineScheduler::Sweep(WaitKind phase) {
    const uint64_t sweep = detail::BeginSweep();
    // Routines started during the pass join _routines but not this copy, which also keeps every
    // state alive until the pass ends.
    const auto snapshot = _routines;
    for (auto& s : snapshot) {
        if (s->finished || s->stopped || !s->handle || s->running) continue;
        const WaitRequest& w = s->handle.promise().wait;
        // A routine that begins to wait during sweep 7 carries 7: sweep 7 passes it over and sweep
        // 8 may take it.
        if (w.sweep >= sweep) continue; // began waiting during this sweep
        bool ready = false;
        if (phase == WaitKind::FixedStep) {
            ready = w.kind == WaitKind::FixedStep;
        } else if (phase == WaitKind::EndOfFrame) {
            ready = w.kind == WaitKind::EndOfFrame;
        } else {
            // A wait begun in frame 10 can end in frame 11 at the earliest, so even a wait of 0
            // seconds lasts until the next frame.
            const bool laterFrame = Time::frameCount > w.frame;
            switch (w.kind) {
            case WaitKind::None:
            case WaitKind::NextFrame: ready = laterFrame; break;
            // The tiny allowance keeps rounding in the summed frame times from costing an extra
            // frame.
            case WaitKind::GameSeconds: ready = laterFrame && Time::time + 1e-9 >= w.until; break;
            case WaitKind::RealSeconds: ready = laterFrame && Time::unscaledTime + 1e-9 >= w.until; break;
            case WaitKind::Condition: ready = laterFrame && w.condition && w.condition(); break;
            // A routine that finishes resumes its waiters itself, but one that is stopped does
            // not; its waiters go on from here.
            case WaitKind::Routine: ready = !w.other || w.other->finished || w.other->stopped; break;
            default: break;
            }
        }
        if (ready) Resume(s);
    }
    std::erase_if(_routines, [](auto& s) { return s->finished || s->stopped; });
}

void RoutineScheduler::DropAll() {
    for (auto& r : _routines)
        if (r->handle && !r->running) {
            r->handle.destroy();
            r->handle = nullptr;
            r->stopped = true;
        }
    _routines.clear();
}

} // namespace ff
