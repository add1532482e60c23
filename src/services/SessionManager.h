#pragma once

#include "core/LinkGuard.h"

#include <chrono>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "services/SessionInfo.h"

// Decides when a play session begins: a second after launch, and a second
// after a return from at least ten seconds in the background. Counts the
// sessions overall and per calendar day in the preferences store and
// announces each with its SessionInfo.
class SessionManager : public ff::Behaviour {
    FF_COMPONENT(SessionManager)

    static constexpr const char* kFirstOpenDateKey = "firstOpenDate";
    static constexpr const char* kLastPauseTimeKey = "lastPauseTime";
    static constexpr const char* kLastAccessedDateKey = "lastAccessedDate";
    static constexpr const char* kSessionCountKey = "sessionCount";

    static inline ff::Event<SessionInfo> OnSessionUpdatedEvent;

    bool isFreshLauched = true;
    std::chrono::duration<double> backgroundThreshHoldTimeSpan{10};
    int sessionCount = 0;
    int sessionOfDay = 0;
    std::chrono::duration<double> durationSinceLastAccessed{0};

    // "sessionOfDay_" + year + "_" + day of year of the local date now.
    static std::string SessionOfDayKey();

    // Starts a new session; reached through the delayed calls after launch
    // and after a long enough absence.
    void CheckForSessionStatus();

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    const ff::CallTable* Callables() const override;

private:
    void Resumed();
};
