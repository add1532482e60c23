#include "services/SessionManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "platform/services/DateTimeCode.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WallClock.h"

namespace {

void StoreNow(const char* key) {
    ff::PlayerPrefs()->SetString(key, ff::DateTimeCode::ToText(ff::WallClock::NowCode()));
}

// The stored moment as UTC ticks; a stamp that is not a date-time code reads
// as never stored.
std::optional<int64_t> ReadStamp(const char* key) {
    if (!ff::PlayerPrefs()->HasKey(key)) return std::nullopt;
    const auto code = ff::DateTimeCode::FromText(ff::PlayerPrefs()->GetString(key));
    return code ? ff::DateTimeCode::UtcTicksOf(*code) : std::nullopt;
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
    Invoke(&SessionManager::CheckForSessionStatus, 1);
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
        const double away = ff::DateTimeCode::SecondsBetweenTicks(*pausedAt, ff::WallClock::NowUtcTicks());
        if (away < backgroundThreshHoldTimeSpan.count()) return;
    }
    Invoke(&SessionManager::CheckForSessionStatus, 1);
}

void SessionManager::OnApplicationQuit() {
    StoreNow(kLastAccessedDateKey);
}

void SessionManager::CheckForSessionStatus() {
    sessionCount = CountUp(kSessionCountKey, 1, 1);
    ff::PlayerPrefs()->DeleteKey(kLastPauseTimeKey);
    sessionOfDay = CountUp(SessionOfDayKey(), 0, 0);
    const int64_t now = ff::WallClock::NowUtcTicks();
    const int64_t lastAccessed = ReadStamp(kLastAccessedDateKey).value_or(now);
    // A clock set back since then puts the last use in the future; how long
    // ago it really was is unknown, and no time is the least wrong answer.
    durationSinceLastAccessed = std::chrono::duration<double>(
        std::max(0.0, ff::DateTimeCode::SecondsBetweenTicks(lastAccessed, now)));
    if (OnSessionUpdatedEvent.HasSubscribers())
        OnSessionUpdatedEvent.Invoke(SessionInfo{sessionCount, sessionOfDay, durationSinceLastAccessed});
}

const ff::CallTable* SessionManager::Callables() const {
    static const ff::CallTable table = ff::CallTable::Of<SessionManager>(
        {{"CheckForSessionStatus", &SessionManager::CheckForSessionStatus}});
    return &table;
}
