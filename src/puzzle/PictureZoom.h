#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

// A picture frame that zooms in when tapped and back out on the next tap.
class PictureZoom : public ff::Behaviour {
    FF_COMPONENT(PictureZoom)

    ff::Ref<ff::Object> frameParent; // brought to the front while zoomed
    bool isZoomed = false;

    void OnZoomButtonPressed();
    void ZoomIn();
    void ZoomOut();
    void ResetSiblingOrder();

    void Start() override;
    void RemapRefs(const ff::RefRemapper& map) override { map(frameParent); }
};
