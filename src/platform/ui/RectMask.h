#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/UiBehaviour.h"

namespace ff {

// Clips the object's descendants to its rect, for drawing and for taps.
// (A scroll view's viewport clips without one.)
class RectMask : public UiBehaviour {
    FF_COMPONENT(RectMask)
public:
    UiRole uiRole() const override { return UiRole::RectMask; }
};

} // namespace ff
