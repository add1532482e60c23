#include "services/SessionManager.h"

#include <climits>
#include <optional>

#include "platform/services/DateTimeCode.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WallClock.h"

namespace {

void StoreNow(const char* key) {
    ff::PlayerPrefs()->SetString(key,
                                 ff::DateTimeCode::ToText(ff::DateTimeCode::Encode(ff::WallClock::Now())));
}

// A stamp that is not a date-time code reads as never stored.
std::optional<ff::LocalDateTime> ReadStamp(const char* key) {
    if (!ff::PlayerPrefs()->HasKey(key)) return std::nullopt;
    const auto code = ff::DateTimeCode::FromText(ff::PlayerPrefs()->GetString(key));
    return code ? ff::DateTimeCode::Decode(*code) : std::nullopt;
}

// One more than the stored count; a count below `least` was never written by
// the game and reads as its default, and the largest int stays as it is.
int CountUp(const std::string& key, int defaultValue, int least) {
    int stored = ff::PlayerPrefs()->GetInt(key, defaultValue);
    if (stored < least) stored = defaultValue;
    const int next = stored < INT_MAX ? stored + 1 : stored;
    ff::PlayerPrefs()->SetInt(key, next);
    return next;
}

} // namespace

std::string SessionManager::SessionOfDayKey() {
    const ff::LocalDateTime now = ff::WallClock::Now();
    return "sessionOfDay_" + std::to_string(now.year) + "_" +
           std::to_string(ff::DateTimeCode::DayOfYear(now));
}

void SessionManager::Start() {
    if (!ff::PlayerPrefs()->HasKey(kFirstOpenDateKey)) StoreNow(kFirstOpenDateKey);
    Invoke("CheckForSessionStatus", 1);
}

void SessionManager::OnApplicationPause(bool paused) {
    if (!paused) {
        Resumed();
        return;
    }
    isFreshLauched = false;
    StoreNow(kLastPauseTimeKey);
    StoreNow(kLastAccessedDateKey);
}

void SessionManager::Resumed() {
    // The resume a platform reports right after launch is not a return.
    if (isFreshLauched) return;
    if (const auto pausedAt = ReadStamp(kLastPauseTimeKey)) {
        const double away = ff::DateTimeCode::SecondsBetween(*pausedAt, ff::WallClock::Now());
        if (away < backgroundThreshHoldTimeSpan.count()) return;
    }
    Invoke("CheckForSessionStatus", 1);
}

void SessionManager::OnApplicationQuit() {
    StoreNow(kLastAccessedDateKey);
}

void SessionManager::CheckForSessionStatus() {
    sessionCount = CountUp(kSessionCountKey, 1, 1);
    ff::PlayerPrefs()->DeleteKey(kLastPauseTimeKey);
    sessionOfDay = CountUp(SessionOfDayKey(), 0, 0);
    const ff::LocalDateTime now = ff::WallClock::Now();
    const ff::LocalDateTime lastAccessed = ReadStamp(kLastAccessedDateKey).value_or(now);
    durationSinceLastAccessed =
        std::chrono::duration<double>(ff::DateTimeCode::SecondsBetween(lastAccessed, now));
    if (OnSessionUpdatedEvent.HasSubscribers())
        OnSessionUpdatedEvent.Invoke(SessionInfo{sessionCount, sessionOfDay, durationSinceLastAccessed});
}

const ff::CallTable* SessionManager::Callables() const {
    static const ff::CallTable table = ff::CallTable::Of<SessionManager>(
        {{"CheckForSessionStatus", &SessionManager::CheckForSessionStatus}});
    return &table;
}
