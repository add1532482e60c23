#pragma once

#include "core/LinkGuard.h"

#include <string_view>

// The game's analytics events, one static method per event. The name carries
// everything (a level or a count is written into it) and no event has
// parameters. A missing or broken analytics service never reaches the
// caller: every method returns normally whatever the service does.
class AnalyticsEventsManager {
public:
    // A rewarded video is about to be shown: "rew_ad_viewed".
    static void RewardedAdViewed();
    // Each time a level is loaded to be played, with its overall number:
    // "Level_07_s", "Level_12_s".
    static void LevelCompleted(int Level);
    // The prize wheel's spin button: "Spinner_clicked".
    static void SpinnerClicked();
    // The video for a second spin was watched to the end: "Spinner_doubled".
    static void AdViewedForSpinnerDouble();
    // The three-hour gift was claimed: "Three_hours_gift_clicked".
    static void ThreeHoursGiftClaimed();
    // The game was opened from one of its notifications: "Came_from_noti".
    static void CameFromNotification();
    // The player's return count, looked at once per run: the first call uses
    // up the chance even when its count is not sent. Counts of 10 and more
    // are sent only as multiples of 10: "returned_3_times".
    static void PlayersTotalReturns(int val);

    // A new run of the game (a new scene) may report its return count again.
    static void ResetForNewLaunch() { _returnTracked = false; }

private:
    static void Send(std::string_view name);

    static inline bool _returnTracked = false;
};
