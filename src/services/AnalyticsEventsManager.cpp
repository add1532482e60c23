/*
 * Builds event names and passes them all through Send, the one place that calls the analytics
 * service and catches what it throws.
 */
#include "services/AnalyticsEventsManager.h"

#include <string>

#include "platform/base/CaughtError.h"
#include "platform/services/AnalyticsService.h"

// LevelCompleted and PlayersTotalReturns pass a view of a temporary string, valid only until Send
// returns.
void AnalyticsEventsManager::Send(std::string_view name) {
    try {
        ff::AnalyticsService::Current().LogEvent(name);
    } catch (...) {
        ff::LogCaught("the analytics service's event", "the event is not kept");
    }
}

void AnalyticsEventsManager::RewardedAdViewed() {
    Send("rew_ad_viewed");
}

void AnalyticsEventsManager::LevelCompleted(int Level) {
    // Pads to two digits: 9 gives Level_09_s, 10 gives Level_10_s.
    Send((Level <= 9 ? "Level_0" : "Level_") + std::to_string(Level) + "_s");
}

void AnalyticsEventsManager::SpinnerClicked() {
    Send("Spinner_clicked");
}

void AnalyticsEventsManager::AdViewedForSpinnerDouble() {
    Send("Spinner_doubled");
}

void AnalyticsEventsManager::ThreeHoursGiftClaimed() {
    Send("Three_hours_gift_clicked");
}

void AnalyticsEventsManager::CameFromNotification() {
    Send("Came_from_noti");
}

void AnalyticsEventsManager::PlayersTotalReturns(int val) {
    if (_returnTracked) return;
    _returnTracked = true;
    // So 9 and 20 are sent, 11 is not.
    if (val >= 10 && val % 10 != 0) return;
    Send("returned_" + std::to_string(val) + "_times");
}
