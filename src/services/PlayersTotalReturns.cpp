/*
 * Waits, reads the stored return count and passes selected values on to analytics.
 */
#include "services/PlayersTotalReturns.h"

#include "platform/runtime/Scene.h"
#include "platform/services/PrefsStore.h"
#include "services/AnalyticsEventsManager.h"

void PlayersTotalReturns::Start() {
    // Keeps the object through scene changes, so the wait is not cut short.
    scene().DontDestroyOnLoad(&object());
    StartRoutine(ReportAfterDelay());
}

ff::Routine PlayersTotalReturns::ReportAfterDelay() {
    co_await ff::WaitForRealSeconds(kDelaySeconds);
    const int returns = ff::PlayerPrefs()->GetInt(kReturnsKey, 0);
    // Passes 1 to 10, then 15, 20 and so on up to 45; 0 and counts from 50 up are skipped.
    const bool reported = returns >= 1 && (returns <= 10 || (returns < 50 && returns % 5 == 0));
    if (reported) AnalyticsEventsManager::PlayersTotalReturns(returns);
}
