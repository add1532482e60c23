/*
 * Checks the animation system by stepping a bare Scene in fixed frames and reading the state names
 * and the animated fields of each object's rect. The standard controllers are covered by a table
 * of scripts: each Step fires a trigger or plays a state, runs some time and compares the result.
 * Single tests then cover dropped triggers, paused game time, disabling and reopening, copies, and
 * the system's report of movement. The fixture supplies the scene and its AnimationSystem, and
 * time passes only through Run.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Scene.h"
#include "platform/animation/StandardAnimations.h"
#include "platform/runtime/Time.h"

using namespace ff;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kTolerance = 0.01f;

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() { scene.AddSystem(&animation); }

    void Run(double seconds) {
        // Rounds to whole frames, so 0.25 seconds is 15 frames. Rounding instead of truncating
        // keeps a quotient that falls just under a whole number from losing a frame. Zero seconds
        // runs no frame at all.
        for (long i = std::lround(seconds / kFrame); i > 0; --i) scene.Frame(kFrame);
    }

    // A laid-out object: the animators must leave these fields alone.
    Object* MakeLaidOut(const char* name) {
        Object* o = scene.CreateObject(name);
        o->rect.anchoredPosition = {10, 20};
        o->rect.localScale = {2, 2};
        o->rect.localRotation = 15;
        return o;
    }

    Scene scene;
    AnimationSystem animation;
};

// One step of a script: fire a trigger or play a state, run some time, then
// check where the animator is and what it wrote.
struct Step {
    // Unset optionals and empty trigger, play and pending are skipped, but `state` is compared in
    // every step, so each step needs an In(). The setters return the step itself, which lets a
    // script line be written as one chain.
    std::string trigger;
    std::string play;
    double run = 0;
    std::string state;
    std::optional<float> scale, alpha, offsetX, tintGreen;
    std::optional<bool> playing;
    std::vector<std::string> pending;

    Step& Fire(std::string t) { return trigger = std::move(t), *this; }
    Step& Jump(std::string s) { return play = std::move(s), *this; }
    Step& After(double seconds) { return run = seconds, *this; }
    Step& In(std::string s) { return state = std::move(s), *this; }
    Step& Scale(float v) { return scale = v, *this; }
    Step& Alpha(float v) { return alpha = v, *this; }
    Step& OffsetX(float v) { return offsetX = v, *this; }
    Step& TintGreen(float v) { return tintGreen = v, *this; }
    Step& Playing(bool v) { return playing = v, *this; }
    Step& Pending(std::string t) { return pending.push_back(std::move(t)), *this; }
};

struct ScriptCase {
    const char* name;
    Animator* (*add)(Object&);
    std::vector<Step> steps;
};

class AnimatorScriptTest : public AnimatorTest, public ::testing::WithParamInterface<ScriptCase> {};

// ScriptCase::add is a pointer to a function taking just the object, and a function pointer cannot
// fill in default arguments the way a direct call can. The wrapper has exactly the required
// signature.
Animator* AddZoom(Object& o) { return AddZoomAnimator(o); }

TEST_P(AnimatorScriptTest, FollowsTheScript) {
    const ScriptCase& c = GetParam();
    Object* o = MakeLaidOut("target");
    Animator* animator = c.add(*o);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // The trigger or state change comes before the time runs. In a step without After no frame
        // passes, so its checks show what the call itself did at once.
        if (!s.trigger.empty()) animator->SetTrigger(s.trigger);
        if (!s.play.empty()) animator->Play(s.play);
        Run(s.run);
        EXPECT_EQ(animator->currentStateName(), s.state);
        const RectTransform& r = o->rect;
        if (s.scale) {
            EXPECT_NEAR(r.animScale.x, *s.scale, kTolerance);
            EXPECT_NEAR(r.animScale.y, *s.scale, kTolerance);
        }
        if (s.alpha) {
            EXPECT_NEAR(r.animAlpha, *s.alpha, kTolerance);
        }
        if (s.offsetX) {
            // Offsets are in layout units and reach 1080, so they get a wider margin than the
            // scales and alphas, which stay near one.
            EXPECT_NEAR(r.animOffset.x, *s.offsetX, 0.5f);
        }
        if (s.tintGreen) {
            EXPECT_NEAR(r.animTint.g, *s.tintGreen, kTolerance);
        }
        if (s.playing) {
            EXPECT_EQ(animator->IsPlaying(), *s.playing);
        }
        // A trigger that no transition has consumed must still be set, ready for a later state.
        for (auto& t : s.pending) EXPECT_TRUE(animator->IsTriggerSet(t)) << t;
    }
    // Checked once after the whole script: animation may write only the separate anim fields, so
    // the position, scale and rotation given by MakeLaidOut must come through unchanged.
    EXPECT_EQ(o->rect.anchoredPosition, (Vec2{10, 20}));
    EXPECT_EQ(o->rect.localScale, (Vec2{2, 2}));
    EXPECT_EQ(o->rect.localRotation, 15);
}

// Green is the channel that tells the shake's tint from no tint; the red byte of this colour is
// already full, as it is in white.
const float kWrongGreen = Color::Rgb(0xFF8C8C).g;

// Times within a script add up. In the Close script the alpha is 0.5 after 0.15 seconds and 0
// after another 0.15, so the clip lasts 0.3 seconds, and one more second must leave the end pose
// as it is. Press is at its lowest at 0.075 seconds and back in Idle by 0.175.
INSTANTIATE_TEST_SUITE_P(
    StandardControllers, AnimatorScriptTest,
    ::testing::Values(
        ScriptCase{"PopupPosesAtOnceWhenEnabled",
                   AddPopupAnimator,
                   {Step().In("Open").Scale(0.6f).Alpha(0).Playing(true),
                    Step().After(0.25).In("Open").Scale(1).Alpha(1).Playing(false)}},
        ScriptCase{"PlayCloseReachesItsEndAndHolds",
                   AddPopupAnimator,
                   {Step().After(0.25).In("Open"),
                    Step().Jump("Close").After(0.15).In("Close").Alpha(0.5f).Playing(true),
                    Step().After(0.15).In("Close").Scale(0.7f).Alpha(0).Playing(false),
                    Step().After(1.0).In("Close").Scale(0.7f).Alpha(0).Playing(false)}},
        ScriptCase{"PressDipsAndReturnsToIdle",
                   AddPressAnimator,
                   {Step().Fire("Press").After(0.075).In("Press").Scale(0.9f),
                    Step().After(0.1).In("Idle").Scale(1)}},
        ScriptCase{"ShakeLoopsRedUntilReset",
                   AddShakeAnimator,
                   {Step().Fire("WrongAnswer").After(0.05).In("Shake").OffsetX(-24).TintGreen(kWrongGreen),
                    // one whole loop later it is at the same point again
                    Step().After(0.2).In("Shake").OffsetX(-24).Playing(true),
                    Step().Fire("Reset").In("Idle").OffsetX(0).TintGreen(1)}},
        ScriptCase{"ZoomInThenOutEndsAtScaleOne",
                   AddZoom,
                   {Step().Fire("ZoomIn").After(0.3).In("ZoomIn").Scale(2.2f),
                    Step().After(0.5).In("ZoomIn").Scale(2.2f).Playing(false),
                    Step().Fire("ZoomOut").After(0.3).In("ZoomOut").Scale(1)}},
        ScriptCase{"UnmatchedTriggerWaitsForAStateThatTakesIt",
                   AddZoom,
                   {Step().Fire("ZoomOut").After(0.5).In("Idle").Scale(1).Pending("ZoomOut"),
                    // entering ZoomIn lets the waiting ZoomOut fire at once
                    Step().Fire("ZoomIn").In("ZoomOut").Scale(2.2f),
                    Step().After(0.3).In("ZoomOut").Scale(1)}},
        ScriptCase{"EnterSlidesInFromTheRightAndExitOutToTheLeft",
                   AddEnterExitAnimator,
                   {Step().Fire("Enter").In("Enter").Alpha(0).OffsetX(1080),
                    Step().After(0.35).In("Enter").Alpha(1).OffsetX(0),
                    Step().Fire("Exit").After(0.35).In("Exit").Alpha(0).OffsetX(-1080)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the reset, the waiting ZoomOut would fire as soon as ZoomIn is entered, as the
// UnmatchedTrigger script shows, and the state would be ZoomOut.
TEST_F(AnimatorTest, ResetTriggerDropsAWaitingTrigger) {
    Animator* animator = AddZoomAnimator(*scene.CreateObject("picture"));
    animator->SetTrigger("ZoomOut");
    animator->ResetTrigger("ZoomOut");
    animator->SetTrigger("ZoomIn");
    Run(0.1);
    EXPECT_EQ(animator->currentStateName(), "ZoomIn");
}

struct TimeScaleCase {
    const char* name;
    AnimatorUpdateMode mode;
    bool moves;
};

class AnimatorTimeScaleTest : public AnimatorTest, public ::testing::WithParamInterface<TimeScaleCase> {};

// With the time scale at zero, 0.1 seconds of frames should move only the unscaled animator. The
// pop-in takes 0.25 seconds, so that one reaches about 0.4 of its clip, well past the 0.2 asked
// for.
TEST_P(AnimatorTimeScaleTest, PausedGameTimeFreezesOnlyGameTimeAnimators) {
    Object* o = scene.CreateObject("popup");
    Animator* animator = AddPopupAnimator(*o);
    animator->updateMode = GetParam().mode;
    Time::timeScale = 0;
    Run(0.1);
    if (GetParam().moves) {
        EXPECT_GT(o->rect.animAlpha, 0.2f);
        EXPECT_GT(animator->normalizedTime(), 0.2);
    } else {
        // Exact comparison is intended: a frozen animator must not have advanced even slightly
        // from the start pose.
        EXPECT_EQ(o->rect.animAlpha, 0.0f);
        EXPECT_EQ(animator->normalizedTime(), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimatorTimeScaleTest,
                         ::testing::Values(TimeScaleCase{"GameTime", AnimatorUpdateMode::GameTime, false},
                                           TimeScaleCase{"Unscaled", AnimatorUpdateMode::UnscaledTime, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, DisabledKeepsItsPoseAndReopeningPopsInAgain) {
    Object* o = scene.CreateObject("popup");
    Animator* animator = AddPopupAnimator(*o);
    Run(0.25);
    animator->Play("Close");
    // Long enough for Close to reach its end, alpha 0 and scale 0.7, which is the pose that must
    // survive the disabled half second.
    Run(0.3);
    o->SetActive(false);
    Run(0.5);
    EXPECT_NEAR(o->rect.animAlpha, 0.0f, kTolerance);
    EXPECT_NEAR(o->rect.animScale.x, 0.7f, kTolerance);

    o->SetActive(true);
    // No frame has run since SetActive, so enabling alone must restart the default state and write
    // its first pose, scale 0.6 instead of the 0.7 left by Close.
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_NEAR(o->rect.animScale.x, 0.6f, kTolerance);
    Run(0.25);
    EXPECT_NEAR(o->rect.animAlpha, 1.0f, kTolerance);
}

TEST_F(AnimatorTest, CopiesAnimateOnTheirOwnAndOutliveTheOriginal) {
    Object* original = scene.CreateObject("popup");
    AddPopupAnimator(*original);
    // Lets the original finish its pop-in first, so a copy that took over its progress would be
    // told apart from one that starts anew.
    Run(0.25);
    Object* copy = scene.Instantiate(*original);
    scene.Destroy(original);
    Run(0.1);
    // The copy started its own pop-in when it woke and is part-way through it.
    auto* animator = copy->GetComponent<Animator>();
    EXPECT_EQ(animator->currentStateName(), "Open");
    // 0.1 of the 0.25-second clip is 0.4. The original is already marked for destruction, so this
    // progress cannot depend on it.
    EXPECT_NEAR(animator->normalizedTime(), 0.4, 0.01);
    Run(0.25);
    EXPECT_NEAR(copy->rect.animAlpha, 1.0f, kTolerance);
}

TEST_F(AnimatorTest, SystemReportsWhetherAnythingMoved) {
    Object* o = scene.CreateObject("button");
    Animator* animator = AddPressAnimator(*o);
    Run(0.1);
    EXPECT_FALSE(animation.animatedLastFrame());
    animator->SetTrigger("Press");
    Run(kFrame);
    EXPECT_TRUE(animation.animatedLastFrame());
    Run(0.3);
    EXPECT_FALSE(animation.animatedLastFrame());
}

} // namespace
