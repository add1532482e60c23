#pragma once

#include "platform/animation/LinkGuard.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace ff {

// The state machine an Animator runs: named states each playing a clip, a
// default state, transitions fired by named triggers (from any state or from
// one state) and exit transitions taken when a state's clip ends. Built once
// and shared between animators as immutable data; naming a state that does
// not exist is a programming error caught while building.
class AnimatorController {
public:
    static constexpr int kNone = -1;

    struct Transition {
        int from = kNone; // kNone: from any state
        int trigger = kNone;
        int to = kNone;
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        int exitTo = kNone; // taken when a non-looping clip ends
    };

    // The first state added is the default until SetDefaultState.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    AnimatorController& SetDefaultState(std::string_view name);
    // From any state, including the target itself (which restarts it).
    AnimatorController& AddTransition(std::string_view trigger, std::string_view to);
    AnimatorController& AddTransition(std::string_view from, std::string_view trigger, std::string_view to);
    AnimatorController& SetExitTransition(std::string_view from, std::string_view to);

    int FindState(std::string_view name) const;
    int FindTrigger(std::string_view name) const;
    int defaultState() const { return _default; }
    const State& state(int index) const { return _states[static_cast<std::size_t>(index)]; }
    std::size_t stateCount() const { return _states.size(); }
    std::size_t triggerCount() const { return _triggers.size(); }
    const std::string& triggerName(int index) const { return _triggers[static_cast<std::size_t>(index)]; }
    // Transitions in the order they are tried: any-state ones first, then
    // those of the given state, each in the order they were added.
    const std::vector<Transition>& transitions() const { return _transitions; }

private:
    int RequireState(std::string_view name) const;
    int InternTrigger(std::string_view name);
    void Insert(Transition t);

    std::vector<State> _states;
    std::vector<std::string> _triggers;
    std::vector<Transition> _transitions;
    int _default = kNone;
};

} // namespace ff
