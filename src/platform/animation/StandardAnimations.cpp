/*
 * Defines the stock clips and controllers as key times in seconds with values, and attaches
 * Animators that use them. Each Build function makes its clips, adds them as states and wires the
 * triggers; the matching accessor runs it on first use and keeps the result for later callers.
 * Playback position lives in the Animator, so objects can share one controller and still play
 * independently.
 */
#include "platform/animation/StandardAnimations.h"

#include <map>

#include "platform/animation/Animator.h"
#include "platform/runtime/Object.h"

namespace ff {

namespace {
using Clip = std::shared_ptr<AnimationClip>;

Clip MakeClip(const char* name, ClipLoop loop = ClipLoop::No) { return std::make_shared<AnimationClip>(name, loop); }

const Color kWhite{1, 1, 1, 1};
const Color kWrongTint = Color::Rgb(0xFF8C8C);

std::shared_ptr<const AnimatorController> BuildPopup() {
    Clip open = MakeClip("Open");
    // Overshoots to 1.05 at 0.17 s and settles at 1.0 by 0.25 s, the moment the fade-in also
    // completes.
    open->Scale(0, 0.6f, Ease::InOut).Scale(0.17f, 1.05f, Ease::InOut).Scale(0.25f, 1.0f);
    open->Opacity(0, 0).Opacity(0.25f, 1);
    Clip close = MakeClip("Close");
    close->Scale(0, 1.0f, Ease::InOut).Scale(0.3f, 0.7f);
    close->Opacity(0, 1).Opacity(0.3f, 0);
    auto c = std::make_shared<AnimatorController>();
    // There are no transitions here, so no trigger reaches "Close": it is entered with
    // Animator::Play. With no exit either, it holds at scale 0.7 and opacity 0.
    c->AddState("Open", open).AddState("Close", close).SetDefaultState("Open");
    return c;
}

std::shared_ptr<const AnimatorController> BuildPress() {
    Clip idle = MakeClip("Idle");
    idle->Scale(0, 1.0f);
    Clip press = MakeClip("Press");
    press->Scale(0, 1.0f, Ease::InOut).Scale(0.075f, 0.9f, Ease::InOut).Scale(0.15f, 1.0f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle).AddState("Press", press);
    // The trigger works from any state, so a press during a press starts the dip again from scale
    // 1.0. Left alone, it exits to Idle after 0.15 s.
    c->AddTransition("Press", "Press").SetExitTransition("Press", "Idle");
    return c;
}

std::shared_ptr<const AnimatorController> BuildShake() {
    Clip idle = MakeClip("Idle");
    // Idle keys both channels that Shake changes; without these keys, Reset would have nothing to
    // bring the offset and the tint back.
    idle->Offset(0, {0, 0}).Tint(0, kWhite);
    Clip shake = MakeClip("Shake", ClipLoop::Yes);
    // One swing takes 0.2 s: left 24, right 24, back to 0. It starts and ends at the same offset,
    // so the loop wraps without a jump.
    shake->Offset(0, {0, 0}, Ease::InOut)
        .Offset(0.05f, {-24, 0}, Ease::InOut)
        .Offset(0.15f, {24, 0}, Ease::InOut)
        .Offset(0.2f, {0, 0});
    shake->Tint(0, kWrongTint);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle).AddState("Shake", shake);
    c->AddTransition("WrongAnswer", "Shake").AddTransition("Reset", "Idle");
    return c;
}

// ZoomIn ends and ZoomOut starts at the same scale, so a finished zoom reverses without a jump,
// and neither has an exit, so each holds its end. A ZoomOut set in Idle matches nothing there and
// stays pending; it is then taken as soon as ZoomIn is entered.
std::shared_ptr<const AnimatorController> BuildZoom(float zoom) {
    Clip idle = MakeClip("Idle");
    idle->Scale(0, 1.0f);
    Clip in = MakeClip("ZoomIn");
    in->Scale(0, 1.0f, Ease::InOut).Scale(0.3f, zoom);
    Clip out = MakeClip("ZoomOut");
    out->Scale(0, zoom, Ease::InOut).Scale(0.3f, 1.0f);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle).AddState("ZoomIn", in).AddState("ZoomOut", out);
    // Only from the other end: a second ZoomIn while zoomed waits for the ZoomOut.
    c->AddTransition("Idle", "ZoomIn", "ZoomIn")
        .AddTransition("ZoomOut", "ZoomIn", "ZoomIn")
        .AddTransition("ZoomIn", "ZoomOut", "ZoomOut");
    return c;
}

std::shared_ptr<const AnimatorController> BuildEnterExit() {
    const float d = StandardAnimations::kSlideDistance;
    Clip idle = MakeClip("Idle");
    idle->Offset(0, {0, 0}).Opacity(0, 1);
    Clip enter = MakeClip("Enter");
    // Enter comes from +1080 to 0 and Exit goes from 0 to -1080, so an object that enters and then
    // exits keeps moving the same way.
    enter->Offset(0, {d, 0}, Ease::InOut).Offset(0.35f, {0, 0});
    enter->Opacity(0, 0).Opacity(0.35f, 1);
    Clip exit = MakeClip("Exit");
    exit->Offset(0, {0, 0}, Ease::InOut).Offset(0.35f, {-d, 0});
    exit->Opacity(0, 1).Opacity(0.35f, 0);
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle).AddState("Enter", enter).AddState("Exit", exit);
    // Nothing leads back to Idle: Enter holds the object in place and visible, Exit holds it
    // shifted and at opacity 0 until another trigger or a restart.
    c->AddTransition("Enter", "Enter").AddTransition("Exit", "Exit");
    return c;
}
} // namespace

std::shared_ptr<const AnimatorController> StandardAnimations::Popup() {
    static const auto controller = BuildPopup();
    return controller;
}

std::shared_ptr<const AnimatorController> StandardAnimations::Press() {
    static const auto controller = BuildPress();
    return controller;
}

std::shared_ptr<const AnimatorController> StandardAnimations::Shake() {
    static const auto controller = BuildShake();
    return controller;
}

std::shared_ptr<const AnimatorController> StandardAnimations::Zoom(float zoomScale) {
    // One controller per exact float value, kept until the program ends. A new scale gets a null
    // entry from operator[], which is then filled in place through the reference.
    static std::map<float, std::shared_ptr<const AnimatorController>> byScale;
    auto& controller = byScale[zoomScale];
    if (!controller) controller = BuildZoom(zoomScale);
    return controller;
}

std::shared_ptr<const AnimatorController> StandardAnimations::EnterExit() {
    static const auto controller = BuildEnterExit();
    return controller;
}

Animator* AddPopupAnimator(Object& object) { return object.AddComponent<Animator>(StandardAnimations::Popup()); }
Animator* AddPressAnimator(Object& object) { return object.AddComponent<Animator>(StandardAnimations::Press()); }
Animator* AddShakeAnimator(Object& object) { return object.AddComponent<Animator>(StandardAnimations::Shake()); }
Animator* AddZoomAnimator(Object& object, float zoomScale) {
    return object.AddComponent<Animator>(StandardAnimations::Zoom(zoomScale));
}
Animator* AddEnterExitAnimator(Object& object) {
    return object.AddComponent<Animator>(StandardAnimations::EnterExit());
}

} // namespace ff
