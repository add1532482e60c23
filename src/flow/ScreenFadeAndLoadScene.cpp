#include "flow/ScreenFadeAndLoadScene.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Object.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace {

ff::Color Lerp(const ff::Color& from, const ff::Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

} // namespace

ScreenFadeAndLoadScene* ScreenFadeAndLoadScene::GetInstance() {
    if (ScreenFadeAndLoadScene* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<ScreenFadeAndLoadScene>(true) : nullptr;
    return Instance.get();
}

void ScreenFadeAndLoadScene::Start() {
    // A scene reached without a fade shows its image as it was built.
    if (!ToFadeScreen) return;
    ToFadeScreen = false;
    if (!FaderImage) return;
    FaderImage->object().SetActive(true);
    FaderImage->color = FaderImage->color.WithAlpha(1);
    FadeAwayAndHide();
}

void ScreenFadeAndLoadScene::FadeScreenAndLoadScene(std::string Scene) {
    auto load = [this, Scene = std::move(Scene)] {
        ToFadeScreen = true;
        if (scene().LoadSceneAsync(Scene)) return;
        // No such scene: rather than stay covered with nothing coming, the
        // player gets the current scene back.
        ToFadeScreen = false;
        if (FaderImage) FadeAwayAndHide();
    };
    if (!FaderImage) {
        load();
        return;
    }
    FaderImage->object().SetActive(true);
    FaderImage->color = FaderImage->color.WithAlpha(0);
    RunFade(1, std::move(load));
}

void ScreenFadeAndLoadScene::FadeAwayAndHide() {
    RunFade(0, [image = FaderImage] {
        if (image) image->object().SetActive(false);
    });
}

void ScreenFadeAndLoadScene::RunFade(float alpha, std::function<void()> action) {
    // A new fade starts from where the image is now; the old one must not
    // finish and run its action later.
    if (_runningFade.IsRunning()) StopRoutine(_runningFade);
    _runningFade = StartRoutine(FadeImage(FaderImage, alpha, kFadeSeconds, action));
    if (_runningFade) return;
    // An inactive fader runs no routine: it ends where the fade would have.
    if (FaderImage) FaderImage->color = FaderImage->color.WithAlpha(alpha);
    if (action) action();
}

ff::Routine ScreenFadeAndLoadScene::FadeImage(ff::Ref<ff::Image> img, float alpha, float duration,
                                              std::function<void()> action) {
    if (!img) co_return;
    const ff::Color currentColor = img->color;
    const ff::Color visibleColor = currentColor.WithAlpha(alpha);
    double counter = 0;
    while (counter < duration) {
        counter += ff::Time::deltaTime;
        if (!img) co_return;
        const float t = std::clamp(float(counter / duration), 0.0f, 1.0f);
        img->color = t >= 1 ? visibleColor : Lerp(currentColor, visibleColor, t);
        co_await ff::NextFrame();
    }
    if (img) img->color = visibleColor;
    if (action) action();
}

void ScreenFadeAndLoadScene::RemapRefs(const ff::RefRemapper& map) {
    map(FaderImage);
}
