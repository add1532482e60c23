#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace ff {

// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    FF_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

} // namespace ff
