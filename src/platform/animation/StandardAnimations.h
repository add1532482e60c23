#pragma once

#include "platform/animation/LinkGuard.h"

#include <memory>

#include "platform/animation/AnimatorController.h"

namespace ff {

class Animator;
class Object;

// The game's stock animations, each controller built once and shared by every
// object that uses it. State and trigger names are fixed:
//   popup:      states "Open" (default: pops in) and "Close" (shrinks and
//               fades, then holds; the game disables the object afterwards);
//   press:      trigger "Press" plays "Press", which returns to "Idle";
//   shake:      trigger "WrongAnswer" loops "Shake" (with a red tint) until
//               trigger "Reset" returns to a clean "Idle";
//   zoom:       triggers "ZoomIn" / "ZoomOut" scale up and back, holding;
//   enter/exit: triggers (and states) "Enter" slides in from the right and
//               fades in, "Exit" slides out to the left and fades out.
class StandardAnimations {
public:
    static constexpr float kDefaultZoom = 2.2f;
    // How far enter/exit slides: the reference canvas width.
    static constexpr float kSlideDistance = 1080.0f;

    static std::shared_ptr<const AnimatorController> Popup();
    static std::shared_ptr<const AnimatorController> Press();
    static std::shared_ptr<const AnimatorController> Shake();
    static std::shared_ptr<const AnimatorController> Zoom(float zoomScale = kDefaultZoom);
    static std::shared_ptr<const AnimatorController> EnterExit();
};

// Attach a ready Animator for the scene builder.
Animator* AddPopupAnimator(Object& object);
Animator* AddPressAnimator(Object& object);
Animator* AddShakeAnimator(Object& object);
Animator* AddZoomAnimator(Object& object, float zoomScale = StandardAnimations::kDefaultZoom);
Animator* AddEnterExitAnimator(Object& object);

} // namespace ff
