#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/UiBehaviour.h"

namespace ff {

// Marks a screen's main action (Play, Continue, the first tile): when its
// screen comes on top, the keyboard focus starts there instead of on the
// first control in reading order.
class FocusDefault : public UiBehaviour {
    FF_COMPONENT(FocusDefault)
public:
    UiRole uiRole() const override { return UiRole::Widget; }
};

} // namespace ff
