#pragma once

#include "core/LinkGuard.h"

#include <functional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"

// Hides a change of scene behind a full-screen image: the image fades to
// opaque, the next scene is loaded, and that scene's fader starts opaque and
// fades the image away. The game itself stays in one scene; a button or an
// animation of a scene may call FadeScreenAndLoadScene with a scene's name.
class ScreenFadeAndLoadScene : public ff::Behaviour {
    FF_COMPONENT(ScreenFadeAndLoadScene)

    static constexpr float kFadeSeconds = 0.5f;

    // The registered instance, else the first one in the loaded scene (then
    // registered); nothing is created.
    static ScreenFadeAndLoadScene* GetInstance();
    static inline ff::Ref<ScreenFadeAndLoadScene> Instance;
    // Set just before a scene is loaded through a fade; it outlives the
    // scene, so the next scene's fader knows to start covered.
    static inline bool ToFadeScreen = false;

    // Covers the whole view; hidden while no fade runs. While shown it takes
    // every tap, so nothing underneath can be pressed mid-fade.
    ff::Ref<ff::Image> FaderImage;

    void FadeScreenAndLoadScene(std::string Scene);
    // Fades img to the opacity alpha over duration seconds of game time, one
    // step a frame, then runs action.
    ff::Routine FadeImage(ff::Ref<ff::Image> img, float alpha, float duration, std::function<void()> action);
    bool isFading() const { return _runningFade.IsRunning(); }

    void Start() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    void RunFade(float alpha, std::function<void()> action);
    void FadeAwayAndHide();

    ff::RoutineHandle _runningFade;
};
