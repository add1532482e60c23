#pragma once

#include "platform/animation/LinkGuard.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/runtime/Component.h"

namespace ff {

class AnimationSystem;

enum class AnimatorUpdateMode { GameTime, UnscaledTime };

// Runs an AnimatorController on its object: plays the current state's clip
// into the object's animated pose (rect.animScale, animOffset, animRotation,
// animAlpha, animTint) and nothing else, so animation never fights layout.
// Each time it is enabled it restarts in the default state (a popup opened
// again pops in again); while disabled the pose stays as it was left.
// Stepped once per frame by the AnimationSystem.
class Animator : public Behaviour {
    FF_COMPONENT(Animator)
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);
    ~Animator() override;

    // Game time (scaled, pausable) by default; unscaled keeps running while
    // the game is paused.
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::GameTime;

    // Replacing the controller restarts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }

    // Fires the first transition the trigger matches; with none it stays set
    // until one matches (after a state change) or it is reset. Triggers set
    // while disabled wait for the next enable.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    // Jumps to a state at once, at a fraction of its clip.
    void Play(std::string_view state, double normalizedTime = 0);
    bool HasState(std::string_view state) const;
    // Empty when there is no controller.
    const std::string& currentStateName() const;
    // The current clip is still running (looping ones always are); false
    // once a non-looping clip holds its end pose, and while disabled.
    bool IsPlaying() const;
    // Seconds into the current clip over its duration; past 1 for a looping
    // clip that has wrapped, 1 for a non-looping one that has ended.
    double normalizedTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    // Every enabled animator of every scene, in no particular order.
    static const std::vector<Animator*>& LiveAnimators();
    // Advances by this frame's time; true when it wrote the pose since the
    // last step (so something on screen moved).
    bool Step();
    void Restart();
    void Evaluate();
    bool FirePendingTrigger();
    void Register();
    void Unregister();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<char> _pending; // per trigger of the controller
    int _state = AnimatorController::kNone;
    double _time = 0;
    bool _finished = false;
    bool _poseWritten = false;
    int _liveIndex = -1; // slot in the list the system steps
};

} // namespace ff
