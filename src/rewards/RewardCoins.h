#pragma once

#include "core/LinkGuard.h"

namespace ff {
class Object;
}

// Pays a reward's coins into the wallet `delay` seconds of game time from
// now, as the coin flight will from `source` (where the coins come from on
// screen). The wallet hosts the wait, so closing the popup that paid does
// not lose the coins. Nothing is paid for a count of 0 or less.
void PayRewardCoins(ff::Object* source, int count, double delay);
