/*
 * Adds up unscaled frame time, so a changed time scale does not affect the count, and gives the
 * wheel's button a start value that does not depend on the button's own life.
 */
#include "rewards/SpinnerTimerManager.h"

#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

SpinnerTimerManager* SpinnerTimerManager::GetInstance() {
    if (SpinnerTimerManager* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<SpinnerTimerManager>(true) : nullptr;
    return Instance.get();
}

void SpinnerTimerManager::Awake() {
    if (!Instance) Instance = this;
}

void SpinnerTimerManager::Start() {
    TimeSinceLastClaimed = 0;
}

void SpinnerTimerManager::Update() {
    TimeSinceLastClaimed += float(ff::Time::unscaledDeltaTime);
}
