// Writes the first inputs of the two targets whose files the game makes or
// receives at run time rather than ships: the remote values (every key the
// game reads, at the values it starts from) and a notification schedule
// shaped as the game keeps it (its channel, the series of reminders, one
// already shown).
//   fuzz_seed_maker REMOTE_CONFIG_DIR NOTIFICATIONS_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameVersion.h"
#include "platform/services/LocalNotifications.h"
#include "services/NotificationConstants.h"
#include "services/RemoteConfigValues.h"

namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s REMOTE_CONFIG_DIR NOTIFICATIONS_DIR\n", argv[0]);
        return 2;
    }
    const nlohmann::json values = {
        {RemoteConfigValues::_askForReviewAfterLevel, RemoteConfigValues::kDefaultAskForReviewAtLevel},
        {RemoteConfigValues::_LatestAppVersion, GameVersion::kText},
        {RemoteConfigValues::_AppUpdateCompulsory, false},
        {RemoteConfigValues::_showBannerAd, false},
        {RemoteConfigValues::_interstitialDisplayTimeGap, RemoteConfigValues::kDefaultInterstitialSeconds}};

    ff::LocalNotifications::Schedule schedule;
    ff::NotificationChannel channel;
    channel.id = NotificationConstants::USER_APPINVITE_PROVOKE_NOTIFICATION_CHANNEL_ID;
    channel.name = "Reminders";
    channel.description = "A word puzzle is waiting";
    channel.canShowBadge = true;
    channel.enableVibration = true;
    channel.vibrationPattern = {0, 250, 250, 250};
    schedule.channels.push_back(channel);
    for (int i = 0; i < NotificationConstants::TOTAL_NOTIFICATION_COUNT; ++i) {
        ff::SentNotification sent;
        sent.id = NotificationConstants::USER_APPINVITE_PROVOKE_NOTIFICATION_ID + i;
        sent.channelId = channel.id;
        sent.notification.title = "🧩 Four pictures, one word";
        sent.notification.text = "Your next level is waiting";
        sent.notification.smallIcon = "icon_0";
        sent.notification.largeIcon = "icon_1";
        sent.notification.fireTime = {2025, 5, 15 + i, 19, 30, 0, i == 3 ? 250 : 0};
        (i == 0 ? schedule.displayed : schedule.scheduled).push_back(sent);
    }
    const bool ok = WriteFile(std::filesystem::path(argv[1]) / "remote-config.json", values.dump(2) + "\n") &&
                    WriteFile(std::filesystem::path(argv[2]) / "notifications.json",
                              ff::LocalNotifications::WriteSchedule(schedule));
    return ok ? 0 : 1;
}
