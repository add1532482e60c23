#pragma once

#include "platform/services/LinkGuard.h"

namespace ff {

// A reading of the local wall clock, in the process's time zone (TZ honoured).
// Fields are plain calendar values: month 1..12, day 1..31, hour 0..23.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const LocalDateTime&) const = default;
};

} // namespace ff
