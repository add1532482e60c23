#pragma once

#include "platform/Component.h"

namespace ff {

// The scene's one switch for UI input: while it is disabled (or absent) no
// widget receives taps or drags. The game's input gate turns it off.
class UIInputDispatcher : public Behaviour {
    FF_COMPONENT(UIInputDispatcher)
};

} // namespace ff
