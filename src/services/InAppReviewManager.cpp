#include "services/InAppReviewManager.h"

#include "platform/runtime/Scene.h"

void InAppReviewManager::Awake() {
    if (!Instance) Instance = this;
}

InAppReviewManager* InAppReviewManager::GetInstance() {
    if (InAppReviewManager* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<InAppReviewManager>() : nullptr;
    return Instance.get();
}

void InAppReviewManager::CheckForRateUs() {}
