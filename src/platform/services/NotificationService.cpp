/*
 * Holds the pointer to the current notification service and, while it is null, answers with one
 * in-memory LocalNotifications built on first use.
 */
#include "platform/services/NotificationService.h"

#include "platform/services/LocalNotifications.h"

namespace ff {

namespace {
NotificationService* g_current = nullptr;
} // namespace

NotificationService& NotificationService::Current() {
    static LocalNotifications standIn({}, DesktopPopups::Off, {});
    return g_current ? *g_current : standIn;
}

void NotificationService::SetCurrent(NotificationService* service) {
    g_current = service;
}

} // namespace ff
