#include "flow/BackKeyAction.h"
#include "platform/runtime/Scene.h"
#include "puzzle/TimerAdPanel.h"
#include "rewards/DailyRewardsManager.h"
#include "rewards/WheelSpinnerManager.h"
#include "scene/SceneParts.h"

using ff::Object;

namespace {

BackKeyAction* On(Object& canvas, const char* popup) {
    Object* target = canvas.Find(popup);
    return target ? target->AddComponent<BackKeyAction>() : nullptr;
}

} // namespace

// The popups outside the screen stack answer the back key as their close
// control does. The level-complete screen, the one-time video notice and
// the first launch's questions take no back key: each is left by its own
// button only.
void SceneParts::WireBackKey(Object& canvas) {
    ff::Scene& scene = canvas.scene();
    if (BackKeyAction* back = On(canvas, "DailyRewardTable"))
        if (auto* daily = scene.FindObjectOfType<DailyRewardsManager>(true))
            back->action = [ref = ff::Ref<DailyRewardsManager>(daily)] {
                if (ref) ref->OnCloseButtonPressed();
            };
    if (BackKeyAction* back = On(canvas, "WheelPopup"))
        if (auto* wheel = scene.FindObjectOfType<WheelSpinnerManager>(true))
            // A turning wheel waits until it stops, as its close control does.
            back->action = [ref = ff::Ref<WheelSpinnerManager>(wheel)] {
                if (ref) ref->CloseUnlessSpinning();
            };
    if (BackKeyAction* back = On(canvas, "TimerAdPanel"))
        if (auto* notice = back->object().GetComponent<TimerAdPanel>())
            back->action = [ref = ff::Ref<TimerAdPanel>(notice)] {
                if (ref) ref->ContinuePressed();
            };
    On(canvas, "LevelComplete");
    On(canvas, "AdStartsShowingPanel");
    On(canvas, "AgeAskerPanelParent");
}
