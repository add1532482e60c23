#pragma once

#include "core/LinkGuard.h"

#include <cstdint>
#include <functional>

// How a rewarded video ended for the feature that asked for it.
enum class RewardCallbackData : int32_t { Earned = 0, NotEarned = 1 };

// What a feature hands in with its show request; called on the main loop.
using RewardCallback = std::function<void(RewardCallbackData)>;
