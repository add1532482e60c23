#pragma once

#include "platform/services/LinkGuard.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/LocalDateTime.h"
#include "platform/services/ServiceEvent.h"

namespace ff {

enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret, Private, Public };

// A channel the game's notifications are sent on, with how they may behave.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern; // milliseconds, off and on in turn
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;

    bool operator==(const NotificationChannel&) const = default;
};

// One notification as the game builds it: what it says, its pictures (names
// of pictures packaged with the game) and when it fires, in local time.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime;

    bool operator==(const LocalNotification&) const = default;
};

// A notification the service holds, scheduled or shown, under its id.
struct SentNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;

    bool operator==(const SentNotification&) const = default;
};

// The device's local notifications. Received handlers run on the main thread.
class NotificationService {
public:
    using Received = std::function<void(const SentNotification&)>;

    virtual ~NotificationService() = default;

    // The running host's service; an in-memory stand-in until a host sets
    // one, so this is never null.
    static NotificationService& Current();
    // Does not take ownership; pass nullptr before destroying the service.
    static void SetCurrent(NotificationService* service);

    // The notification whose tap opened this launch; empty for any other launch.
    virtual std::optional<SentNotification> GetLastNotificationIntent() const = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    // Deleting a channel that does not exist does nothing.
    virtual void DeleteNotificationChannel(std::string_view channelId) = 0;
    // Replaces a channel of the same id.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Replaces a scheduled notification of the same id.
    virtual void SendNotification(const LocalNotification& notification, std::string_view channelId,
                                  int id) = 0;

    // What the service holds now, scheduled ones by id.
    virtual std::vector<SentNotification> ScheduledNotifications() const = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;

    // Returns a subscription id for UnsubscribeNotificationReceived.
    int SubscribeNotificationReceived(Received handler) { return _received.Subscribe(std::move(handler)); }
    void UnsubscribeNotificationReceived(int subscription) { _received.Unsubscribe(subscription); }

    // Fires what is due and stores what changed; called by the host at the
    // start of each frame, on the main thread.
    virtual void Update() {}

protected:
    void RaiseNotificationReceived(const SentNotification& notification) { _received.Raise(notification); }

private:
    ServiceEvent<SentNotification> _received;
};

} // namespace ff
