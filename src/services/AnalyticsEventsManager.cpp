#include "services/AnalyticsEventsManager.h"

void AnalyticsEventsManager::LevelCompleted(int /*Level*/) {}

void AnalyticsEventsManager::CameFromNotification() {}
