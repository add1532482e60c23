#pragma once

#include "core/LinkGuard.h"

#include <vector>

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
    bool isZoomed = false;

    void OnZoomButtonPressed();
    void ZoomIn();
    void ZoomOut();
    void ResetSiblingOrder();
    void ShowOtherFrames();

    void Start() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(frameParent);
        map(otherFrames);
    }
};
