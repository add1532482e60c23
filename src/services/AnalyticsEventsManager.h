#pragma once

#include "core/LinkGuard.h"

// The game's analytics events, one static method per event. The events reach
// the analytics service once it is wired up; until then they go nowhere.
class AnalyticsEventsManager {
public:
    // Sent each time a level is loaded to be played, with its overall number.
    static void LevelCompleted(int Level);
    // The prize wheel's spin button was pressed.
    static void SpinnerClicked();
    // A video for a second wheel spin was watched to the end.
    static void AdViewedForSpinnerDouble();
    static void ThreeHoursGiftClaimed();
    // Sent once per process, 5 s after a launch that came from a tap on a reminder.
    static void CameFromNotification();
    // Sent each time a rewarded video starts.
    static void RewardedAdViewed();
};
