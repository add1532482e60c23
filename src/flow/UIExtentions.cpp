#include "flow/UIExtentions.h"

#include <string>

#include "flow/UIController.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Scene.h"

void UIExtentions::Activate(ff::Object* target) {
    if (!target) return;
    target->SetActive(true);
    target->SetAsLastSibling();
    if (UIController* controller = UIController::Instance()) controller->Push(target->name);
}

void UIExtentions::Deactivate(ff::Object* target) {
    if (!target) return;
    UIController* controller = UIController::Instance();
    if (auto* animator = target->GetComponent<ff::Animator>()) {
        animator->Play("Close");
        // Hosted by the controller so it finishes whatever happens to the target.
        if (controller) controller->StartRoutine(DisableWindow(ff::Ref<ff::Object>(target)));
        return;
    }
    target->SetActive(false);
    if (controller) controller->Pop(target->name);
}

ff::Routine UIExtentions::DisableWindow(ff::Ref<ff::Object> target) {
    // The name is taken now: the screen leaves the stack even if it is gone by then.
    const std::string name = target ? target->name : std::string();
    co_await ff::WaitForSeconds(0.3);
    if (target) target->SetActive(false);
    if (UIController* controller = UIController::Instance()) controller->Pop(name);
}

void UIExtentions::ClearAllChild(ff::Object* obj) {
    if (!obj) return;
    std::vector<ff::Object*> children;
    for (auto& c : obj->children()) children.push_back(c.get());
    for (ff::Object* c : children) obj->scene().Destroy(c);
}
