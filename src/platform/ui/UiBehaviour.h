#pragma once

#include "platform/ui/LinkGuard.h"

#include <cstdint>

#include "platform/runtime/Component.h"

namespace ff {

// What a UI component is to the layout pass, so the pass can sort an object's
// components with one cast each instead of one per type.
enum class UiRole : uint8_t {
    Graphic,
    Canvas,
    CanvasScaler,
    CanvasGroup,
    LayoutGroup,
    SizeFitter,
    ScrollRect,
    RectMask,
    HitTester,
    Widget
};

class UiBehaviour : public Behaviour {
public:
    virtual UiRole uiRole() const = 0;
};

} // namespace ff
