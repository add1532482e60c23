#pragma once

#include "platform/UiBehaviour.h"

namespace ff {

// Put on a canvas object so its graphics can be tapped; a canvas without an
// enabled one receives no taps (and does not block taps to others).
class UIHitTester : public UiBehaviour {
    FF_COMPONENT(UIHitTester)
public:
    UiRole uiRole() const override { return UiRole::HitTester; }
};

} // namespace ff
