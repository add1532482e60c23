/*
 * Advances a controller's current state by frame time and writes the clip's pose to the object's
 * rect. Enabling puts an animator on one shared list; Step adds the frame's time and hands over to
 * Evaluate, which fires triggers, follows exits and samples. Restart, Play and SetTrigger call
 * Evaluate themselves while enabled, so their effect is in the pose without waiting for a step.
 * _poseWritten carries such writes to the next Step, which reports and clears it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/runtime/Object.h"
#include "platform/runtime/Time.h"

namespace ff {

namespace {
std::vector<Animator*>& Live() {
    static std::vector<Animator*> live;
    return live;
}

const std::string kNoState;

// Bounds the chain of exits and triggers one evaluation may follow, so a
// controller of zero-length states that exit into each other cannot hang.
constexpr int kMaxHops = 32;
// Key times are floats: a clip of 0.3 s ends a little after 0.3 s of frames.
constexpr double kEpsilon = 1e-6;
} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// The copy takes over the playback position and pending triggers but starts off the live list:
// with a copied _liveIndex, its Unregister would drop the original's slot.
Animator::Animator(const Animator& other)
    : Behaviour(other), updateMode(other.updateMode), _controller(other._controller), _pending(other._pending),
      _state(other._state), _time(other._time), _finished(other._finished) {}

Animator::~Animator() { Unregister(); }

const std::vector<Animator*>& Animator::LiveAnimators() { return Live(); }

void Animator::Register() {
    if (_liveIndex >= 0) return;
    _liveIndex = static_cast<int>(Live().size());
    Live().push_back(this);
}

// Constant time: the last entry moves into the freed slot and learns its new index, so the order
// changes. Removing A from [A, B, C] leaves [C, B] with C at 0. If this is itself the last entry
// it is written over itself, which is why -1 is stored at the end.
void Animator::Unregister() {
    if (_liveIndex < 0) return;
    auto& live = Live();
    live[static_cast<std::size_t>(_liveIndex)] = live.back();
    live[static_cast<std::size_t>(_liveIndex)]->_liveIndex = _liveIndex;
    live.pop_back();
    _liveIndex = -1;
}

void Animator::OnEnable() {
    Register();
    Restart();
}

void Animator::OnDisable() { Unregister(); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Must be resized before Restart, whose Evaluate indexes it by the new controller's triggers.
    // Triggers pending under the old controller are dropped.
    _pending.assign(_controller ? _controller->triggerCount() : 0, 0);
    Restart();
}

// Leaves _pending alone, so a trigger set while disabled fires in the Evaluate that OnEnable
// brings about.
void Animator::Restart() {
    _state = _controller ? _controller->defaultState() : AnimatorController::kNone;
    _time = 0;
    _finished = false;
    if (isActiveAndEnabled()) Evaluate();
}

void Animator::SetTrigger(std::string_view trigger) {
    const int i = _controller ? _controller->FindTrigger(trigger) : AnimatorController::kNone;
    if (i == AnimatorController::kNone) return; // no transition could ever take it
    _pending[static_cast<std::size_t>(i)] = 1;
    if (isActiveAndEnabled()) Evaluate();
}

void Animator::ResetTrigger(std::string_view trigger) {
    const int i = _controller ? _controller->FindTrigger(trigger) : AnimatorController::kNone;
    if (i != AnimatorController::kNone) _pending[static_cast<std::size_t>(i)] = 0;
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    const int i = _controller ? _controller->FindTrigger(trigger) : AnimatorController::kNone;
    return i != AnimatorController::kNone && _pending[static_cast<std::size_t>(i)];
}

void Animator::Play(std::string_view state, double normalizedTime) {
    const int i = _controller ? _controller->FindState(state) : AnimatorController::kNone;
    if (i == AnimatorController::kNone) {
        std::fprintf(stderr, "fourfold: animator on \"%s\" has no state \"%.*s\" to play\n", object().path().c_str(),
                     static_cast<int>(state.size()), state.data());
        return;
    }
    _state = i;
    // Negative fractions start at 0; 0.5 of a 0.3 s clip starts at 0.15 s. A fraction of 1 or more
    // ends a non-looping clip in the Evaluate below.
    _time = std::max(normalizedTime, 0.0) * _controller->state(i).clip->duration();
    _finished = false;
    if (isActiveAndEnabled()) Evaluate();
}

bool Animator::HasState(std::string_view state) const {
    return _controller && _controller->FindState(state) != AnimatorController::kNone;
}

const std::string& Animator::currentStateName() const {
    return _state == AnimatorController::kNone ? kNoState : _controller->state(_state).name;
}

bool Animator::IsPlaying() const { return _state != AnimatorController::kNone && !_finished && isActiveAndEnabled(); }

double Animator::normalizedTime() const {
    if (_state == AnimatorController::kNone) return 0;
    const double d = _controller->state(_state).clip->duration();
    return d > 0 ? _time / d : 1;
}

// Takes the first transition in controller order that fits the current state and has its trigger
// pending, and uses up that one trigger. Others stay pending for the caller's next hop, which sees
// the new state.
bool Animator::FirePendingTrigger() {
    for (const auto& t : _controller->transitions()) {
        if (t.from != AnimatorController::kNone && t.from != _state) continue;
        char& pending = _pending[static_cast<std::size_t>(t.trigger)];
        if (!pending) continue;
        pending = 0;
        _state = t.to;
        _time = 0;
        _finished = false;
        return true;
    }
    return false;
}

void Animator::Evaluate() {
    if (_state == AnimatorController::kNone) return;
    RectTransform& pose = object().rect;
    for (int hop = 0; hop < kMaxHops; ++hop) {
        if (FirePendingTrigger()) continue;
        const auto& state = _controller->state(_state);
        const AnimationClip& clip = *state.clip;
        const double d = clip.duration();
        _poseWritten = true;
        if (clip.loops()) {
            clip.Sample(d > 0 ? std::fmod(_time, d) : 0, pose);
            return;
        }
        if (_time + kEpsilon < d) {
            clip.Sample(_time, pose);
            return;
        }
        // Written even when an exit follows, so whatever the next clip does not write rests at
        // this clip's end value.
        clip.Sample(d, pose);
        if (state.exitTo == AnimatorController::kNone) break;
        // Carry the time past the end into the next state, so chains keep time.
        _time = std::max(_time - d, 0.0);
        _state = state.exitTo;
    }
    // Reached when a clip without an exit ends, or when the hops run out. Pinning the time to the
    // duration makes normalizedTime read 1, and _finished stops Step from adding time.
    _time = _controller->state(_state).clip->duration();
    _finished = true;
}

bool Animator::Step() {
    if (_state != AnimatorController::kNone && !_finished) {
        _time += updateMode == AnimatorUpdateMode::GameTime ? Time::deltaTime : Time::unscaledDeltaTime;
        Evaluate();
    }
    return std::exchange(_poseWritten, false);
}

} // namespace ff
