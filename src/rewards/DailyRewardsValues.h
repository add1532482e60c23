#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Marks the daily reward table's values; it holds nothing.
class DailyRewardsValues : public ff::Behaviour {
    FF_COMPONENT(DailyRewardsValues)
};
