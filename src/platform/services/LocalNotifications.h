#pragma once

#include "platform/services/LinkGuard.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ErrorOr.h"
#include "platform/services/BackgroundFileWriter.h"
#include "platform/services/NotificationService.h"

namespace ff {

// Whether a notification that fires while the game runs also pops up on the
// desktop (through notify-send, where it is installed).
enum class DesktopPopups { Off, Show };

// The desktop's local notifications. Channels, scheduled notifications and
// those shown are kept in a JSON file (notifications.json in the data
// directory), replaced whole after each frame that changed them, so the
// schedule outlives the game as a phone's would. A scheduled notification
// whose time passes while the game runs is received (and pops up, when
// asked); one whose time passed while the game was not running counts as
// shown. A file that cannot be read is replaced, with one line on stderr.
class LocalNotifications final : public NotificationService {
public:
    // An empty file keeps everything in memory. `pictures` is where the
    // icons' PNG files are, by name.
    LocalNotifications(std::filesystem::path file, DesktopPopups popups, std::filesystem::path pictures);
    ~LocalNotifications() override;
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    // The launch came from a tap on one of the game's notifications.
    void SetLaunchedFromNotification(bool value) { _launchedFromNotification = value; }

    std::optional<SentNotification> GetLastNotificationIntent() const override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    void DeleteNotificationChannel(std::string_view channelId) override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    void SendNotification(const LocalNotification& notification, std::string_view channelId, int id) override;
    std::vector<SentNotification> ScheduledNotifications() const override { return _scheduled; }
    std::vector<NotificationChannel> Channels() const override { return _channels; }
    std::vector<SentNotification> DisplayedNotifications() const { return _displayed; }

    // Fires what is due; the file is then replaced on a worker if anything
    // changed, so a frame never waits for the disk.
    void Update() override;
    // Returns once the file holds everything changed so far.
    void Save();

    const std::filesystem::path& file() const { return _file; }

    // Everything the file keeps: channels, and the notifications scheduled
    // (by id) and shown (in the order shown).
    struct Schedule {
        std::vector<NotificationChannel> channels;
        std::vector<SentNotification> scheduled;
        std::vector<SentNotification> displayed;

        bool operator==(const Schedule&) const = default;
    };
    // The file's text read back; an error saying how when it is damaged. A
    // text WriteSchedule made reads back as what it was made of.
    static ErrorOr<Schedule> ReadSchedule(std::string_view text);
    static std::string WriteSchedule(const Schedule& schedule);

private:
    void Load();
    void FireDue();
    void Show(const SentNotification& sent);
    // Hands the changed schedule to the writer, if anything changed.
    void Hand();

    std::filesystem::path _file;
    std::filesystem::path _pictures;
    bool _popups = false;
    bool _launchedFromNotification = false;
    std::vector<NotificationChannel> _channels;
    std::vector<SentNotification> _scheduled; // by id
    std::vector<SentNotification> _displayed; // in the order shown
    bool _changed = false;
    std::unique_ptr<BackgroundFileWriter> _writer; // while there is a file
};

} // namespace ff
