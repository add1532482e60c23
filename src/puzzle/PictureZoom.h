#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <vector>

#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

// A picture frame that zooms in when tapped and back out on the next tap.
class PictureZoom : public ff::Behaviour {
    FF_COMPONENT(PictureZoom)

    // How long the zoom takes each way.
    static constexpr double kZoomSeconds = 0.3;

    ff::Ref<ff::Object> frameParent; // brought to the front while zoomed
    // The other pictures: hidden while this one is zoomed, so none shows a
    // corner around it (may be empty).
    std::vector<ff::Ref<ff::Object>> otherFrames;
    // How much larger the zoom draws the picture: zoomed, it is drawn from a
    // bake at that size rather than its own bake stretched.
    float zoomScale = 1;
    bool isZoomed = false;

    void OnZoomButtonPressed();
    void ZoomIn();
    void ZoomOut();
    void ResetSiblingOrder();
    // Once shrunk back: the other pictures show again, and the level's own
    // bake is drawn again.
    void ZoomedOut();

    void Start() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(frameParent);
        map(otherFrames);
    }

private:
    void DrawFromZoomBake();
    std::shared_ptr<ff::Sprite> _levelSprite; // the picture as the level gave it
    std::shared_ptr<ff::Sprite> _zoomSprite;  // and re-baked at its zoomed size
};
