#pragma once

#include "platform/services/LinkGuard.h"

#include <functional>
#include <string_view>

namespace ff {

enum class AnalyticsCheckStatus { Available, Unavailable };

// The outside analytics service as the game reaches it: events by name and
// nothing else, a start-up check that completes later on a thread of the
// service's own, and the default app whose creation starts the service. A
// phone build puts the real service's adapter behind this; everywhere else
// the local event log stands in.
class AnalyticsService {
public:
    using CheckDone = std::function<void(AnalyticsCheckStatus)>;

    virtual ~AnalyticsService() = default;

    // The service set by SetCurrent, else the local event log; never null.
    static AnalyticsService& Current();
    // Does not take ownership; pass nullptr before destroying the service.
    static void SetCurrent(AnalyticsService* service);

    // May be called at any time, also before the service has started.
    virtual void LogEvent(std::string_view name) = 0;
    // Returns at once; `done` runs later on another thread, whatever the
    // outcome, and must not touch the game's state.
    virtual void CheckAndFixDependenciesAsync(CheckDone done) = 0;
    // Creates the default app on the first call, which starts the service;
    // safe from any thread.
    virtual void ObtainDefaultApp() = 0;
    virtual bool started() const = 0;
};

} // namespace ff
