#pragma once

#include "core/LinkGuard.h"

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "platform/services/NotificationService.h"

// Keeps fifteen daily reminders scheduled: at each creation, and each time one
// of them arrives while the game runs, everything is cancelled and the series
// starts again from that moment, one reminder a day with a text pair picked
// at random. The notification switch does not stop them. A launch from a tap
// on a reminder is reported to analytics once per process.
class PushNotificationManager : public ff::Behaviour {
    FF_COMPONENT(PushNotificationManager)

    struct NotificationData {
        std::string Title;
        std::string Description;
    };

    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";
    static constexpr double kAnalyticsDelaySeconds = 5;

    // Replaces the channel and schedules `count` reminders with ids 0 … count − 1.
    void SetNotifications(int count);
    // A reminder with a random text pair that fires `days` days from now,
    // at the same time of day.
    ff::LocalNotification GetNewAndroidNotification(double days);
    ff::NotificationChannel GetNotificationChannel(const std::string& channelId) const;
    const std::vector<NotificationData>& notificationsData() const { return _notificationsData; }

    // A new game starts as a new process does: no tap reported yet.
    static void ResetForNewLaunch();

    void Awake() override;
    void OnDestroy() override;

private:
    ff::Routine AnalyticsRecord();
    void OnNotificationReceived();

    static inline bool _isrecorded = false;
    std::vector<NotificationData> _notificationsData;
    double _firstDayNotificationGap = 1.0;
    double _remainingDayNotificationGap = 1.0;
    int _receivedSubscription = 0;
};
