#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace ff {

// Children stacked top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    FF_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace ff
