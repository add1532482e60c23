#include "services/AnalyticsEventsManager.h"

void AnalyticsEventsManager::LevelCompleted(int /*Level*/) {}
void AnalyticsEventsManager::SpinnerClicked() {}
void AnalyticsEventsManager::AdViewedForSpinnerDouble() {}
void AnalyticsEventsManager::ThreeHoursGiftClaimed() {}

void AnalyticsEventsManager::CameFromNotification() {}
void AnalyticsEventsManager::RewardedAdViewed() {}
