#pragma once

#include "core/LinkGuard.h"

// The game's log sink. It accepts anything and keeps nothing: nothing in the
// game depends on a log.
class Debugger {
public:
    template <class T>
    static void Log(const T& /*message*/) {}
};
