#pragma once

#include "platform/base/LinkGuard.h"

#include <string_view>

namespace ff {

// Says on stderr what the exception being handled is, naming what failed
// (`what failed`, e.g. "the ad service's load") and what the game does
// instead. For the places that catch an outside service's failure and go
// on without it: the failure is dropped, never hidden. Call it only from
// inside a catch block.
void LogCaught(std::string_view whatFailed, std::string_view instead) noexcept;

} // namespace ff
