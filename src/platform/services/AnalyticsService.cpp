/*
 * Serves the service from an atomic pointer, with a function-local log behind it that the first
 * Current call builds even when a service is set.
 */
#include "platform/services/AnalyticsService.h"

#include <atomic>

#include "platform/services/LocalAnalyticsLog.h"

namespace ff {

namespace {
std::atomic<AnalyticsService*> g_current = nullptr;
} // namespace

AnalyticsService& AnalyticsService::Current() {
    static LocalAnalyticsLog standIn;
    AnalyticsService* set = g_current.load();
    return set ? *set : standIn;
}

void AnalyticsService::SetCurrent(AnalyticsService* service) {
    g_current = service;
}

} // namespace ff
