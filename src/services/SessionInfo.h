#pragma once

#include "core/LinkGuard.h"

#include <chrono>

// What a new play session announces: its number overall, its number on this
// calendar day, and how long the game had gone unused before it.
struct SessionInfo {
    int sessionCount = 0;
    int sessionOfDay = 0;
    std::chrono::duration<double> durationSinceLastAccessed{0};
};
