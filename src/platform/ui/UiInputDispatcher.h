#pragma once

#include "platform/ui/LinkGuard.h"

#include "platform/runtime/Component.h"

namespace ff {

// The scene's one switch for UI input: while it is disabled (or absent) no
// widget receives taps or drags. The game's input gate turns it off.
class UiInputDispatcher : public Behaviour {
    FF_COMPONENT(UiInputDispatcher)
};

} // namespace ff
