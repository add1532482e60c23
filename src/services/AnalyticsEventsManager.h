#pragma once

#include "core/LinkGuard.h"

// The game's analytics events, one static method per event. The events reach
// the analytics service once it is wired up; until then they go nowhere.
class AnalyticsEventsManager {
public:
    // Sent each time a level is loaded to be played, with its overall number.
    static void LevelCompleted(int Level);
    // Sent once per process, 5 s after a launch that came from a tap on a reminder.
    static void CameFromNotification();
};
