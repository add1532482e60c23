/*
 * Holds calls that wait on game time and runs them by name through the target's CallTable. Cancel
 * and RunDue first mark a call done and erase it afterwards; since calls are shared, that mark
 * also reaches the ones RunDue has already picked out.
 */
#include "platform/runtime/DelayedCalls.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"

namespace ff {

// The key is an address that is only compared, never followed; RunDue reaches the behaviour
// through target, which turns null once it is freed.
struct DelayedCalls::Call {
    Ref<Behaviour> target;
    const Behaviour* key = nullptr;
    std::string name;
    double due = 0;
    uint64_t seq = 0;
    uint64_t sweep = 0;
    bool done = false;
};

void DelayedCalls::Schedule(Behaviour& target, std::string_view method, double seconds) {
    auto call = std::make_shared<Call>();
    call->target = Ref<Behaviour>(&target);
    call->key = &target;
    call->name = std::string(method);
    call->due = Time::time + seconds;
    call->seq = ++_seq;
    call->sweep = detail::CurrentSweep();
    _calls.push_back(std::move(call));
}

bool DelayedCalls::IsPending(const Behaviour& target, std::string_view method) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](auto& c) { return !c->done && c->key == &target && c->name == method; });
}

bool DelayedCalls::IsPending(const Behaviour& target) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](auto& c) { return !c->done && c->key == &target; });
}

void DelayedCalls::Cancel(const Behaviour& target, std::string_view method) {
    for (auto& c : _calls)
        if (c->key == &target && c->name == method) c->done = true;
    std::erase_if(_calls, [](auto& c) { return c->done; });
}

void DelayedCalls::Cancel(const Behaviour& target) {
    for (auto& c : _calls)
        if (c->key == &target) c->done = true;
    std::erase_if(_calls, [](auto& c) { return c->done; });
}

void DelayedCalls::RunDue() {
    const uint64_t sweep = detail::BeginSweep();
    // The list is fixed before any method runs, so a call scheduled by one of them waits for a
    // later RunDue even with a delay of 0. Methods may change _calls meanwhile, which is why the
    // loop below walks this copy.
    std::vector<std::shared_ptr<Call>> due;
    // The small slack absorbs rounding: 0.1 + 0.2 gives a due time slightly above 0.3 in doubles,
    // yet the call still runs when the clock reads 0.3.
    for (auto& c : _calls)
        if (!c->done && c->sweep < sweep && c->due <= Time::time + 1e-9) due.push_back(c);
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a->due != b->due ? a->due < b->due : a->seq < b->seq; });
    for (auto& c : due) {
        if (c->done) continue; // cancelled by an earlier call
        // Marked before the call, so IsPending no longer counts it while its method runs, and the
        // method can schedule itself again as a new entry.
        c->done = true;
        Behaviour* b = c->target.get();
        if (!b) continue;
        if (const CallTable* table = b->Callables())
            if (const CallTable::Method* m = table->Find(c->name)) (*m)(*b);
    }
    // Also drops calls that are not yet due but whose target is gone.
    std::erase_if(_calls, [](auto& c) { return c->done || !c->target; });
}

void DelayedCalls::Clear() { _calls.clear(); }

} // namespace ff
