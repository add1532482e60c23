#include "puzzle/PictureZoom.h"

#include "core/InputManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"

void PictureZoom::Start() {
    if (auto* button = GetComponent<ff::Button>())
        button->onClick.AddListener([self = ff::Ref<PictureZoom>(this)] {
            if (self) self->OnZoomButtonPressed();
        });
}

void PictureZoom::OnZoomButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (isZoomed)
        ZoomOut();
    else
        ZoomIn();
}

void PictureZoom::ZoomIn() {
    if (frameParent) frameParent->SetAsLastSibling();
    if (auto* animator = GetComponent<ff::Animator>()) animator->SetTrigger("ZoomIn");
    isZoomed = true;
    CancelInvoke("ShowOtherFrames");
    for (auto& frame : otherFrames)
        if (frame) frame->SetActive(false);
}

void PictureZoom::ZoomOut() {
    if (auto* animator = GetComponent<ff::Animator>()) animator->SetTrigger("ZoomOut");
    isZoomed = false;
    // Back once this one has shrunk to its place.
    Invoke("ShowOtherFrames", kZoomSeconds);
}

void PictureZoom::ShowOtherFrames() {
    for (auto& frame : otherFrames)
        if (frame) frame->SetActive(true);
}

const ff::CallTable* PictureZoom::Callables() const {
    static const ff::CallTable table = ff::CallTable::Of<PictureZoom>({
        {"ShowOtherFrames", &PictureZoom::ShowOtherFrames},
    });
    return &table;
}

void PictureZoom::ResetSiblingOrder() {
    if (frameParent) frameParent->SetAsFirstSibling();
}
