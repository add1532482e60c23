#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/base/Math.h"
#include "platform/ui/UiBehaviour.h"

namespace ff {

// Something drawn in an object's rect (an image or a text). Only graphics
// that are raycast targets can be hit by a tap.
class Graphic : public UiBehaviour {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Written by the Button that targets this graphic (its normal, pressed or
    // disabled tint); multiplied into color when drawing.
    Color stateTint{1, 1, 1, 1};

    UiRole uiRole() const override { return UiRole::Graphic; }
};

} // namespace ff
