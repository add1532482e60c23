#include "rewards/RiddleController.h"

#include "platform/runtime/Scene.h"

void RiddleController::Awake() {
    if (!Instance) Instance = this;
}

RiddleController* RiddleController::GetInstance() {
    if (RiddleController* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<RiddleController>(true) : nullptr;
    return Instance.get();
}

void RiddleController::ShowRiddle() {}
