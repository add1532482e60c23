#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/UiBehaviour.h"

namespace ff {

// A top-level object holding a Canvas (and usually a CanvasScaler) is a root
// canvas: it fills the screen and its tree is drawn. A nested canvas with
// overrideSorting draws its subtree at its own sortingOrder instead of in tree
// order. Each canvas receives taps only if it has a UiHitTester.
class Canvas : public UiBehaviour {
    FF_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    UiRole uiRole() const override { return UiRole::Canvas; }
};

} // namespace ff
