#include "puzzle/PictureZoom.h"

#include <cmath>

#include "core/InputManager.h"
#include "platform/animation/Animator.h"
#include "platform/content/SpriteResample.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

void PictureZoom::Start() {
    if (auto* button = GetComponent<ff::Button>())
        button->onClick.AddListener([self = ff::Ref<PictureZoom>(this)] {
            // The listener holds a ref, not a bare this, and checks it before the call.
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
    CancelInvoke("ZoomedOut");
    for (auto& frame : otherFrames)
        if (frame) frame->SetActive(false);
    DrawFromZoomBake();
}

void PictureZoom::DrawFromZoomBake() {
    auto* image = GetComponent<ff::Image>();
    if (!image || !image->sprite || zoomScale <= 1 || !frameParent) return;
    // The frame fills its cell, which the zoom does not scale: its size on
    // screen now, times the zoom.
    const ff::Rect shown = ff::ScreenRectOf(*frameParent);
    const int width = int(std::lround(shown.w * zoomScale)), height = int(std::lround(shown.h * zoomScale));
    if (image->sprite != _zoomSprite && image->sprite != _levelSprite) { // a new level's picture
        _levelSprite = image->sprite;
        _zoomSprite.reset();
    }
    // Baked again only for a new picture or another size of screen.
    if (!_zoomSprite || _zoomSprite->width() != width || _zoomSprite->height() != height)
        _zoomSprite = ff::ResampledSprite(_levelSprite, width, height);
    if (_zoomSprite) image->sprite = _zoomSprite;
}

void PictureZoom::ZoomOut() {
    if (auto* animator = GetComponent<ff::Animator>()) animator->SetTrigger("ZoomOut");
    isZoomed = false;
    // Back once this one has shrunk to its place.
    Invoke("ZoomedOut", kZoomSeconds);
}

void PictureZoom::ZoomedOut() {
    for (auto& frame : otherFrames)
        if (frame) frame->SetActive(true);
    // Unless a new level has set a picture of its own meanwhile.
    if (auto* image = GetComponent<ff::Image>(); image && _zoomSprite && image->sprite == _zoomSprite)
        image->sprite = _levelSprite;
}

const ff::CallTable* PictureZoom::Callables() const {
    static const ff::CallTable table = ff::CallTable::Of<PictureZoom>({
        {"ZoomedOut", &PictureZoom::ZoomedOut},
    });
    return &table;
}

void PictureZoom::ResetSiblingOrder() {
    if (frameParent) frameParent->SetAsFirstSibling();
}
