#include "services/AnalyticsInitializer.h"

#include "platform/base/CaughtError.h"
#include "platform/services/AnalyticsService.h"

void AnalyticsInitializer::Start() {
    try {
        ff::AnalyticsService* service = &ff::AnalyticsService::Current();
        // The completion comes on the service's thread: it starts the service
        // and touches nothing of the game. A failed check changes nothing.
        service->CheckAndFixDependenciesAsync([service](ff::AnalyticsCheckStatus) {
            try {
                service->ObtainDefaultApp();
            } catch (...) {
                ff::LogCaught("the analytics service's start", "no event is kept");
            }
        });
    } catch (...) {
        ff::LogCaught("the analytics service's check", "no event is kept");
    }
}
