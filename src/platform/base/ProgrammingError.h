#pragma once

#include "platform/base/LinkGuard.h"

#include <string>

namespace ff {

// A broken invariant of our own code (not of content or input): says what on
// stderr and stops, so the fault shows where it happens.
[[noreturn]] void ProgrammingError(const std::string& message);

} // namespace ff
