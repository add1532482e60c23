#pragma once

#include "core/LinkGuard.h"

// The one channel and the series of reminders the game keeps scheduled.
struct NotificationConstants {
    static constexpr const char* USER_APPINVITE_PROVOKE_NOTIFICATION_CHANNEL_ID = "0";
    static constexpr int USER_APPINVITE_PROVOKE_NOTIFICATION_ID = 0;
    static constexpr int TOTAL_NOTIFICATION_COUNT = 15;
};
