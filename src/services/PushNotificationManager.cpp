/*
 * Rebuilds the whole reminder series from the current clock time, both when the component wakes
 * and when a reminder arrives during play. Both paths cancel what is scheduled and displayed, then
 * replace the channel and send the reminders one by one. Calls to the notification service run
 * inside a guard, so a failing step leaves the later ones to run. A launch from a reminder also
 * starts a delayed analytics report.
 */
#include "services/PushNotificationManager.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/WallClock.h"
#include "services/AnalyticsEventsManager.h"
#include "services/NotificationConstants.h"

namespace {

// A failing notification service must not end the launch: its failure is
// dropped and the game goes on as if the call had done nothing.
template <class Call> void Guarded(Call&& call) {
    try {
        call();
    } catch (...) {
    }
}

// Whole days move the calendar date and keep the time of day, across a
// change to or from summer time too; a fraction of a day adds its seconds.
// Nothing goes past the last day a stored moment can name (9999-12-31): a
// reminder made there would be read back as a damaged schedule.
ff::LocalDateTime AddDays(ff::LocalDateTime t, double days) {
    // Splits the gap into calendar steps and a rest: 2.5 days become two date steps and 0.5 ×
    // 86400 = 43200 seconds.
    const double whole = std::floor(days);
    for (long n = long(whole); n > 0; --n) {
        if (t.year >= 9999 && t.month == 12 && t.day == 31) return t;
        // The date rolls over by hand: 31 December becomes day 32, which passes the month's
        // length, so day 1 of month 13 turns into 1 January of the next year.
        if (++t.day > ff::DateTimeCode::DaysInMonth(t.year, t.month)) {
            t.day = 1;
            if (++t.month > 12) {
                t.month = 1;
                ++t.year;
            }
        }
    }
    const double fraction = days - whole;
    return fraction > 0 ? ff::DateTimeCode::AddSeconds(t, fraction * 86400) : t;
}

} // namespace

void PushNotificationManager::ResetForNewLaunch() {
    _isrecorded = false;
}

void PushNotificationManager::Awake() {
    // The texts must be in place before the reminders are made at the end of this method; with an
    // empty list a reminder keeps its default title and text.
    _notificationsData = {
        {"\U0001F391Play NOW!\U0001F6E4", "Can you guess the word from pictures."},
        {"\U0001F304Get ready!\U0001F391", " New level is waiting for you."},
        {"\U0001F304Come back!\U0001F6E4", " Pictures are left unidentified."},
        {"\U0001F391Are You Serious?\U0001F6E4", "You are ignoring so much fun levels."},
    };
    ff::NotificationService& service = ff::NotificationService::Current();
    Guarded([&] {
        // The flag is static, so a component created again in the same process does not report the
        // same launch a second time.
        if (service.GetLastNotificationIntent() && !_isrecorded) {
            StartRoutine(AnalyticsRecord(), "AnalyticsRecord");
            _isrecorded = true;
        }
    });
    Guarded([&] {
        service.CancelAllScheduledNotifications();
        service.CancelAllDisplayedNotifications();
    });
    Guarded([&] {
        _receivedSubscription = service.SubscribeNotificationReceived(
            [self = ff::Ref<PushNotificationManager>(this)](const ff::SentNotification&) {
                // The reference is looked up at each call, and a null result makes the handler do
                // nothing.
                if (PushNotificationManager* manager = self.get()) manager->OnNotificationReceived();
            });
    });
    SetNotifications(NotificationConstants::TOTAL_NOTIFICATION_COUNT);
}

void PushNotificationManager::OnDestroy() {
    // Zero stands for no subscription, which is also what remains when subscribing threw, so there
    // is nothing to undo.
    if (!_receivedSubscription) return;
    Guarded(
        [&] { ff::NotificationService::Current().UnsubscribeNotificationReceived(_receivedSubscription); });
    _receivedSubscription = 0;
}

void PushNotificationManager::OnNotificationReceived() {
    ff::NotificationService& service = ff::NotificationService::Current();
    Guarded([&] {
        service.CancelAllScheduledNotifications();
        service.CancelAllDisplayedNotifications();
    });
    SetNotifications(NotificationConstants::TOTAL_NOTIFICATION_COUNT);
}

void PushNotificationManager::SetNotifications(int count) {
    ff::NotificationService& service = ff::NotificationService::Current();
    const std::string channel = NotificationConstants::USER_APPINVITE_PROVOKE_NOTIFICATION_CHANNEL_ID;
    Guarded([&] {
        // The old channel goes first, so the new one is registered with the settings given here.
        service.DeleteNotificationChannel(channel);
        service.RegisterNotificationChannel(GetNotificationChannel(channel));
    });
    for (int i = 0; i < count; ++i) {
        // With both gaps at 1.0, id 0 fires after one day and id 14 after 1 + 1 × 14 = 15 days.
        const ff::LocalNotification reminder =
            GetNewAndroidNotification(_firstDayNotificationGap + _remainingDayNotificationGap * i);
        // Each send has its own guard, so one refused reminder does not stop the rest of the
        // series.
        Guarded([&] { service.SendNotification(reminder, channel, i); });
    }
}

ff::LocalNotification PushNotificationManager::GetNewAndroidNotification(double days) {
    ff::LocalNotification reminder;
    if (!_notificationsData.empty()) {
        // The size is passed as the upper bound, so the index stays inside the list only because
        // the range excludes that end. Picks are independent, and neighbouring reminders can carry
        // the same text.
        const NotificationData& pick =
            _notificationsData[std::size_t(ff::Random::Range(0, int(_notificationsData.size())))];
        reminder.title = pick.Title;
        reminder.text = pick.Description;
    }
    reminder.fireTime = AddDays(ff::WallClock::Now(), days);
    reminder.smallIcon = kSmallIcon;
    reminder.largeIcon = kLargeIcon;
    return reminder;
}

ff::NotificationChannel PushNotificationManager::GetNotificationChannel(const std::string& channelId) const {
    ff::NotificationChannel channel;
    channel.id = channelId;
    channel.name = "defaultChannel";
    channel.description = "Come play the game";
    channel.importance = ff::NotificationImportance::Default;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern.clear();
    channel.lockScreenVisibility = ff::LockScreenVisibility::Private;
    return channel;
}

ff::Routine PushNotificationManager::AnalyticsRecord() {
    // The once-per-process flag is already set while this waits, so it marks a report as started,
    // not as sent.
    co_await ff::WaitForSeconds(kAnalyticsDelaySeconds);
    AnalyticsEventsManager::CameFromNotification();
}
