#pragma once

#include "core/LinkGuard.h"

#include <cstdint>

// Which hint sent the player to the get-more-coins popup.
enum class CoinUsePurpose : std::int32_t { REVEAL_LETTER = 0, REMOVE_LETTERS = 1, NOT_SPECIFIED = 2 };
