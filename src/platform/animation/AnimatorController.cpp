/*
 * Builds the tables an Animator walks: states, trigger names and transitions, which refer to each
 * other by index. Names are turned into indices while building, and since entries are added but
 * not removed, a state or trigger index stays valid. States must be added before a transition,
 * exit or default names them, while a trigger comes into being with the first transition that uses
 * it.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/base/ProgrammingError.h"

#include <algorithm>

namespace ff {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    if (FindState(name) != kNone) ProgrammingError("animator state \"" + name + "\" added twice");
    if (!clip) ProgrammingError("animator state \"" + name + "\" has no clip");
    _states.push_back(State{std::move(name), std::move(clip), kNone});
    if (_default == kNone) _default = 0;
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    _default = RequireState(name);
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view trigger, std::string_view to) {
    Insert(Transition{kNone, InternTrigger(trigger), RequireState(to)});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view trigger,
                                                      std::string_view to) {
    Insert(Transition{RequireState(from), InternTrigger(trigger), RequireState(to)});
    return *this;
}

AnimatorController& AnimatorController::SetExitTransition(std::string_view from, std::string_view to) {
    const int f = RequireState(from);
    const int t = RequireState(to);
    // A looping clip returns from Animator::Evaluate before the exit is looked at, so an exit set
    // here would go unused.
    if (_states[static_cast<std::size_t>(f)].clip->loops())
        ProgrammingError("animator state \"" + std::string(from) + "\" loops, so it never ends to take its exit");
    _states[static_cast<std::size_t>(f)].exitTo = t;
    return *this;
}

void AnimatorController::Insert(Transition t) {
    // Any-state transitions stay ahead of the per-state ones.
    auto at = t.from == kNone
                  ? std::find_if(_transitions.begin(), _transitions.end(), [](auto& x) { return x.from != kNone; })
                  : _transitions.end();
    // Inserting at the first per-state entry keeps both groups in the order added: any-state C put
    // into [any A, Idle B] gives [any A, any C, Idle B].
    _transitions.insert(at, t);
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return kNone;
}

int AnimatorController::FindTrigger(std::string_view name) const {
    for (std::size_t i = 0; i < _triggers.size(); ++i)
        if (_triggers[i] == name) return static_cast<int>(i);
    return kNone;
}

int AnimatorController::RequireState(std::string_view name) const {
    const int i = FindState(name);
    if (i == kNone) ProgrammingError("animator has no state \"" + std::string(name) + "\"");
    return i;
}

// Transitions naming the same trigger share one index, and so one pending flag in each Animator.
int AnimatorController::InternTrigger(std::string_view name) {
    const int i = FindTrigger(name);
    if (i != kNone) return i;
    _triggers.emplace_back(name);
    return static_cast<int>(_triggers.size()) - 1;
}

} // namespace ff
