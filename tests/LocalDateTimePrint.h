#pragma once

#include "platform/services/DateTimeCode.h"

#include <ostream>

namespace ff {

// Lets test failures show a moment as text instead of bytes.
inline void PrintTo(const LocalDateTime& t, std::ostream* os) {
    *os << DateTimeCode::Format(t) << "." << t.millisecond;
}

} // namespace ff
