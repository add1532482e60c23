// The notification schedule: the bytes of notifications.json read as a
// launch reads the schedule, each fire time turned into the moment it is due,
// and what was read written and read back, as the next frame's save and the
// next launch would: nothing may change on the way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto schedule = ff::LocalNotifications::ReadSchedule(text);
    if (schedule.IsError()) {
        FF_FUZZ_EXPECT(!schedule.Error().Message().empty());
        return 0;
    }
    for (const auto* list : {&schedule->scheduled, &schedule->displayed})
        for (const auto& sent : *list) {
            const int64_t ticks = ff::DateTimeCode::ToUtcTicks(sent.notification.fireTime);
            FF_FUZZ_EXPECT(ticks >= 0 && ticks <= ff::DateTimeCode::MaxTicks);
        }
    for (std::size_t i = 1; i < schedule->scheduled.size(); ++i)
        FF_FUZZ_EXPECT(schedule->scheduled[i - 1].id < schedule->scheduled[i].id);
    const std::string written = ff::LocalNotifications::WriteSchedule(*schedule);
    const auto back = ff::LocalNotifications::ReadSchedule(written);
    FF_FUZZ_EXPECT(!back.IsError());
    FF_FUZZ_EXPECT(*back == *schedule);
    return 0;
}
