#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/UiBehaviour.h"

namespace ff {

// Put on a canvas object so its graphics can be tapped; a canvas without an
// enabled one receives no taps (and does not block taps to others).
class UiHitTester : public UiBehaviour {
    FF_COMPONENT(UiHitTester)
public:
    UiRole uiRole() const override { return UiRole::HitTester; }
};

} // namespace ff
