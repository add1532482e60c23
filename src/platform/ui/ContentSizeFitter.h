#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/UiBehaviour.h"

namespace ff {

enum class FitMode { Unconstrained, PreferredSize };

// Sizes the object to its layout group's preferred size along the chosen
// axes (a scroll list's content growing with its items).
class ContentSizeFitter : public UiBehaviour {
    FF_COMPONENT(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    UiRole uiRole() const override { return UiRole::SizeFitter; }
};

} // namespace ff
