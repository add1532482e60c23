#include "platform/services/LocalNotifications.h"
#include "platform/services/BackgroundFileWriter.h"
#include "platform/services/AtomicFile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CaseName.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/services/WallClock.h"

namespace ff {
namespace {

const LocalDateTime kNow{2024, 5, 1, 9, 0, 0};

LocalNotification At(int hour, int minute, std::string title = "t") {
    LocalNotification n;
    n.title = std::move(title);
    n.text = "text";
    n.fireTime = {2024, 5, 1, hour, minute, 0};
    return n;
}

class LocalNotificationsTest : public testing::Test {
protected:
    void SetUp() override { WallClock::SetControlled(kNow, ClockMode::Manual); }
    void TearDown() override { WallClock::UseSystem(); }
    ScopedEnv _zone{"TZ", "UTC"};
    TempDir _dir{"notifications"};
    std::filesystem::path File() const { return _dir.path() / "notifications.json"; }
};

TEST_F(LocalNotificationsTest, DueOnesArriveOnceInFireOrderUnlessAReceiverReplacedThem) {
    LocalNotifications service(File(), DesktopPopups::Off, {});
    service.SendNotification(At(11, 0, "late"), "0", 0);
    service.SendNotification(At(10, 0, "early"), "0", 1);
    service.SendNotification(At(10, 30, "replaced"), "0", 2);
    service.SendNotification(At(23, 0, "tonight"), "0", 3);
    std::vector<std::string> received;
    service.SubscribeNotificationReceived([&](const SentNotification& s) {
        received.push_back(s.notification.title);
        // As the game does: a new series the moment one arrives.
        if (s.id == 1) service.SendNotification(At(22, 0, "new"), "0", 2);
    });

    service.Update();
    EXPECT_TRUE(received.empty()) << "nothing is due at nine";
    WallClock::Advance(3 * 3600);
    service.Update();
    service.Update();
    EXPECT_EQ(received, (std::vector<std::string>{"early", "late"}));
    std::vector<std::string> left;
    for (const auto& s : service.ScheduledNotifications())
        left.push_back(s.notification.title);
    EXPECT_EQ(left, (std::vector<std::string>{"new", "tonight"}));
    EXPECT_EQ(service.DisplayedNotifications().size(), 2u);
}

// A fire time is a reading of the local clock: the zone in force when it is
// checked says which instant that is, even after the same reading was seen
// under another zone.
TEST_F(LocalNotificationsTest, AFireTimeIsReadInTheZoneInForce) {
    LocalNotifications service(File(), DesktopPopups::Off, {});
    int received = 0;
    service.SubscribeNotificationReceived([&](const SentNotification&) { ++received; });
    service.SendNotification(At(10, 0), "0", 1);
    service.Update();
    WallClock::Advance(1800); // 09:30 UTC
    service.Update();
    EXPECT_EQ(received, 0);
    {
        // Ten o'clock in Stockholm (summer time) was eight o'clock UTC.
        ScopedEnv stockholm("TZ", "Europe/Stockholm");
        service.Update();
        EXPECT_EQ(received, 1);
    }
    service.SendNotification(At(10, 0), "0", 2);
    service.Update();
    EXPECT_EQ(received, 1) << "back in UTC, ten o'clock is half an hour away";
}

TEST_F(LocalNotificationsTest, TheFileKeepsEverythingAndWhatCameMeanwhileIsShownNotReceived) {
    NotificationChannel channel;
    channel.id = "0";
    channel.name = "defaultChannel";
    channel.vibrationPattern = {100, 200};
    LocalNotification soon = At(9, 30, "🎑 soon");
    soon.fireTime.millisecond = 250;
    soon.smallIcon = "icon_0";
    {
        LocalNotifications service(File(), DesktopPopups::Off, {});
        service.RegisterNotificationChannel(channel);
        service.SendNotification(soon, "0", 4);
        service.SendNotification(At(12, 0), "0", 5);
    } // saved when it goes

    LocalNotifications same(File(), DesktopPopups::Off, {});
    EXPECT_EQ(same.Channels(), std::vector<NotificationChannel>{channel});
    ASSERT_EQ(same.ScheduledNotifications().size(), 2u);
    EXPECT_EQ(same.ScheduledNotifications()[0], (SentNotification{4, "0", soon}));

    WallClock::Advance(3600); // the game was not running at half past nine
    LocalNotifications later(File(), DesktopPopups::Off, {});
    int received = 0;
    later.SubscribeNotificationReceived([&](const SentNotification&) { ++received; });
    later.Update();
    EXPECT_EQ(received, 0);
    ASSERT_EQ(later.DisplayedNotifications().size(), 1u);
    EXPECT_EQ(later.DisplayedNotifications()[0].id, 4);
    ASSERT_EQ(later.ScheduledNotifications().size(), 1u);
    EXPECT_EQ(later.ScheduledNotifications()[0].id, 5);
}

// A number the game never writes where it keeps a whole number (a fraction,
// one too large for its field) makes the file damaged, like any other fault
// in it: read as it stands it would come back as another number, or, too
// large for its field, as whatever the conversion left.
struct DamagedNumber {
    const char* what;
    const char* path; // a JSON pointer into the file
    const char* value;
};

void PrintTo(const DamagedNumber& c, std::ostream* out) { *out << c.what; }

class LocalNotificationsDamagedNumber : public LocalNotificationsTest,
                                        public testing::WithParamInterface<DamagedNumber> {};

TEST_P(LocalNotificationsDamagedNumber, ReplacesTheFileWithAFreshSchedule) {
    {
        NotificationChannel channel;
        channel.id = "0";
        channel.vibrationPattern = {100, 200};
        LocalNotifications service(File(), DesktopPopups::Off, {});
        service.RegisterNotificationChannel(channel);
        service.SendNotification(At(12, 0), "0", 5);
        service.SendNotification(At(13, 0), "0", 6);
    }
    auto json = nlohmann::json::parse(TempDir::Read(File()));
    json[nlohmann::json::json_pointer(GetParam().path)] = nlohmann::json::parse(GetParam().value);
    _dir.Write("notifications.json", json.dump());

    LocalNotifications service(File(), DesktopPopups::Off, {});
    EXPECT_TRUE(service.Channels().empty());
    EXPECT_TRUE(service.ScheduledNotifications().empty());
    service.Save();
    EXPECT_EQ(nlohmann::json::parse(TempDir::Read(File())),
              nlohmann::json::parse(R"({"channels":[],"scheduled":[],"displayed":[]})"));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, LocalNotificationsDamagedNumber,
    testing::Values(DamagedNumber{"an id far past the whole numbers", "/scheduled/0/id", "1e100"},
                    DamagedNumber{"an id past an int", "/scheduled/1/id", "4294967303"},
                    DamagedNumber{"a fractional id", "/scheduled/0/id", "5.5"},
                    DamagedNumber{"an importance far out of range", "/channels/0/importance", "-1e300"},
                    DamagedNumber{"a fractional importance", "/channels/0/importance", "3.5"},
                    DamagedNumber{"a vibration far past any length", "/channels/0/vibrationPattern/1", "1e300"}),
    [](const testing::TestParamInfo<DamagedNumber>& info) { return CaseName(info.param.what); });

} // namespace
} // namespace ff

namespace {

// The schedule's file is replaced on a worker: what a frame hands over is
// written soon, only the newest contents count, and nothing handed over is
// lost when the writer goes.
TEST(BackgroundFileWriter, WritesTheNewestContentsAndWhatIsPendingWhenDestroyed) {
    ff::TempDir dir("writer");
    const auto file = dir.path() / "schedule.json";
    {
        ff::BackgroundFileWriter writer(file, "the schedule");
        for (int i = 0; i < 50; ++i) writer.Write("version " + std::to_string(i));
        writer.Flush();
        EXPECT_EQ(ff::TempDir::Read(file), "version 49");
        writer.Write("last words");
    }
    EXPECT_EQ(ff::TempDir::Read(file), "last words");
}

} // namespace

namespace ff {
namespace {

// A writer killed between its temporary and the rename leaves the temporary
// behind: the next write of the same file removes it, and only it.
TEST(AtomicFileOrphans, TheNextWriteRemovesWhatAKilledWriterLeft) {
    TempDir dir("atomic");
    const pid_t gone = fork();
    ASSERT_NE(gone, -1);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const auto orphan = dir.Write("schedule.json.tmp-" + dead, "{\"half");
    const auto living = dir.Write("schedule.json.tmp-1", "{}"); // pid 1 always runs
    const auto otherFile = dir.Write("other.json.tmp-" + dead, "{}");
    const auto notOurs = dir.Write("schedule.json.tmp-" + dead + "x", "{}");

    EXPECT_FALSE(AtomicFile::Write(dir.path() / "schedule.json", "{\"whole\":true}").IsError());
    EXPECT_EQ(TempDir::Read(dir.path() / "schedule.json"), "{\"whole\":true}");
    EXPECT_FALSE(std::filesystem::exists(orphan));
    EXPECT_TRUE(std::filesystem::exists(living));
    EXPECT_TRUE(std::filesystem::exists(otherFile));
    EXPECT_TRUE(std::filesystem::exists(notOurs));
}

} // namespace
} // namespace ff
