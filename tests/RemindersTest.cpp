/*
 * Checks the daily reminders from two sides: the list the running game reports and the
 * notifications.json it saves. A test launches a Game at a fixed clock through At, and compares
 * the result with fire times from DailyFrom or with dates written out. ReadSchedule and
 * ExpectSeries do the same for the saved file. A shared data directory carries a schedule from one
 * launch to the next, or plants an old or damaged one before the start. Captured stderr tells a
 * schedule that was read from one that was thrown away.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "ScopedEnv.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/LocalNotifications.h"

namespace {

using Json = nlohmann::json;

// From here the fifteen reminders fall on 2 to 16 May at 09:00. kOldSchedule is written around
// this moment, so changing it changes which of the old reminders are already due.
const ff::LocalDateTime kStart{2024, 5, 1, 9, 0, 0};

Launch At(ff::LocalDateTime clock, bool fromNotification = false) {
    // Captures by copy, because the function is stored in the Launch and runs after At has
    // returned; references to the parameters would dangle.
    return Launch{[=](ff::HostOptions& o) {
        o.clock = clock;
        o.fromNotification = fromNotification;
    }};
}

// The fire times of a daily series whose first reminder is a day after `from`.
std::vector<std::string> DailyFrom(ff::LocalDateTime from) {
    std::vector<std::string> out;
    for (int i = 0; i < 15; ++i) {
        // Carries from one month into the next but not into a new year, so `from` needs fifteen
        // days left before the end of December. From 20 May the eleventh step gives 31 May; the
        // twelfth makes day 32, which becomes 1 June. The time of day stays as it was.
        if (++from.day > ff::DateTimeCode::DaysInMonth(from.year, from.month)) {
            from.day = 1;
            ++from.month;
        }
        out.push_back(ff::DateTimeCode::Format(from));
    }
    return out;
}

// Saving comes before reading, or the file could still hold an earlier schedule. A file that is
// not JSON makes the parse throw, which fails the test.
Json ReadSchedule(Game& game) {
    game.host().notifications().Save(); // the file is written on a worker
    return Json::parse(ff::TempDir::Read(game.dataDir()->path() / "notifications.json"));
}

// Title and text are kept as pairs, so a title with another reminder's text is not accepted. The
// leading spaces in some texts are part of the comparison. Which pair a given reminder carries is
// left open.
const std::set<std::pair<std::string, std::string>> kTexts = {
    {"\U0001F391Play NOW!\U0001F6E4", "Can you guess the word from pictures."},
    {"\U0001F304Get ready!\U0001F391", " New level is waiting for you."},
    {"\U0001F304Come back!\U0001F6E4", " Pictures are left unidentified."},
    {"\U0001F391Are You Serious?\U0001F6E4", "You are ignoring so much fun levels."},
};

// What a phone would hold: the one channel as the game describes it, and
// reminders 0 … 14 with the game's texts and icons at the given times.
void ExpectSeries(const Json& file, const std::vector<std::string>& times) {
    // One channel exactly, asserted before it is indexed. The comparison after it takes in the
    // whole object, so a missing or additional key fails as well.
    ASSERT_EQ(file["channels"].size(), 1u);
    EXPECT_EQ(file["channels"][0], (Json{{"id", "0"},
                                         {"name", "defaultChannel"},
                                         {"description", "Come play the game"},
                                         {"importance", 3},
                                         {"canBypassDnd", false},
                                         {"canShowBadge", false},
                                         {"enableLights", false},
                                         {"enableVibration", false},
                                         {"vibrationPattern", Json::array()},
                                         {"lockScreenVisibility", "private"}}));
    const Json& scheduled = file["scheduled"];
    ASSERT_EQ(scheduled.size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE("reminder " + std::to_string(i));
        // Ids follow the order in the file from 0, so a new series uses the same ids as the one
        // before.
        EXPECT_EQ(scheduled[i]["id"], int(i));
        EXPECT_EQ(scheduled[i]["channel"], "0");
        // The first 19 characters are the moment down to the second, as in "2024-05-02T09:00:00".
        // A fraction such as ".250" after them is not compared.
        EXPECT_EQ(scheduled[i]["fireTime"].get<std::string>().substr(0, 19), times[i]);
        EXPECT_EQ(scheduled[i]["smallIcon"], "icon_0");
        EXPECT_EQ(scheduled[i]["largeIcon"], "icon_1");
        EXPECT_TRUE(kTexts.count({scheduled[i]["title"], scheduled[i]["text"]})) << scheduled[i];
    }
}

struct StartCase {
    const char* what;
    bool fromNotification;
    bool switchOff;
    const char* earlierFile; // notifications.json left by an earlier run; null: none
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.what;
}

// A schedule made three days before kStart: two of its reminders came while
// the game was not running and sit in the tray.
const char* kOldSchedule = R"({"channels": [], "displayed": [], "scheduled": [
  {"id": 0, "channel": "0", "title": "old", "text": "old", "fireTime": "2024-04-29T08:00:00",
   "smallIcon": "icon_0", "largeIcon": "icon_1"},
  {"id": 1, "channel": "0", "title": "old", "text": "old", "fireTime": "2024-04-30T08:00:00",
   "smallIcon": "icon_0", "largeIcon": "icon_1"},
  {"id": 2, "channel": "0", "title": "old", "text": "old", "fireTime": "2024-05-01T08:00:00.250",
   "smallIcon": "icon_0", "largeIcon": "icon_1"},
  {"id": 3, "channel": "0", "title": "old", "text": "old", "fireTime": "2024-05-02T08:00:00",
   "smallIcon": "icon_0", "largeIcon": "icon_1"}]})";

class RemindersAtStart : public testing::TestWithParam<StartCase> {};

TEST_P(RemindersAtStart, AreFifteenDailyOnesFromTheLaunch) {
    const StartCase& c = GetParam();
    auto dir = std::make_shared<ff::TempDir>("reminders");
    // The file has to be there before the Game is constructed, since the start is what reads it.
    if (c.earlierFile) dir->Write("notifications.json", c.earlierFile);
    // Capture begins before the launch, so a complaint made during construction is not missed.
    testing::internal::CaptureStderr();
    Game game({.earlierRun =
                   [&](ff::PrefsStore& prefs) {
                       // A stored 1 stands for reminders switched off, whatever the key suggests:
                       // the test then expects "notifications" to be false.
                       if (c.switchOff) prefs.SetInt("isNotificationEnabled", 1);
                   },
               .dataDir = dir,
               .launch = At(kStart, c.fromNotification)});
    game.driver().Wait(0.1);
    // In the cases with kOldSchedule, whose third time carries a fraction of a second, silence
    // also shows that such a time is accepted.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(game.state()["notifications"], !c.switchOff);
    // Expected in all cases, also with the switch off: the series is still made then.
    EXPECT_EQ(game.state()["reminders"], Json(DailyFrom(kStart)));
    const Json file = ReadSchedule(game);
    // The new series replaces the old one: four old reminders kept beside fifteen new ones would
    // make nineteen.
    ExpectSeries(file, DailyFrom(kStart));
    EXPECT_EQ(file["displayed"], Json::array()) << "the tray is cleared";
    // What launched the game can still be asked after the tray has been cleared, and an ordinary
    // launch reports nothing.
    EXPECT_TRUE(game.host().notifications().GetLastNotificationIntent().has_value() == c.fromNotification);
}

// GoogleTest takes just letters, digits and underscores in these names, and they must differ.
// CaseName makes them from the descriptions, so two cases should not be described alike.
INSTANTIATE_TEST_SUITE_P(Table, RemindersAtStart,
                         testing::Values(StartCase{"a first launch", false, false, nullptr},
                                         StartCase{"the switch off", false, true, nullptr},
                                         StartCase{"a launch from a reminder", true, false, nullptr},
                                         StartCase{"an earlier schedule", false, false, kOldSchedule},
                                         StartCase{"a launch from a reminder of an earlier schedule", true,
                                                   false, kOldSchedule}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

// Near the last day a stored moment can name, the series stops there: no
// reminder is made past 9999-12-31, so the next start reads the schedule
// back whole instead of calling it damaged.
TEST(Reminders, StopAtTheLastDayAMomentCanName) {
    auto dir = std::make_shared<ff::TempDir>("last-day");
    // Reminder 0 falls on 30 December and reminder 1 on the 31st. Fifteen are still written, so
    // the other thirteen can lie no later than that.
    const ff::LocalDateTime lastDays{9999, 12, 29, 9, 0, 0};
    testing::internal::CaptureStderr();
    {
        // The block ends this game before the second one starts, so the two never use the
        // directory at the same time.
        Game game({.dataDir = dir, .launch = At(lastDays)});
        game.driver().Wait(0.1);
        const Json file = ReadSchedule(game);
        ASSERT_EQ(file["scheduled"].size(), 15u);
        // Comparing text works as comparing time here: the fields have fixed widths and run from
        // year to second.
        for (const Json& reminder : file["scheduled"])
            EXPECT_LE(reminder["fireTime"].get<std::string>().substr(0, 19), "9999-12-31T09:00:00") << reminder;
        EXPECT_EQ(file["scheduled"][1]["fireTime"].get<std::string>().substr(0, 10), "9999-12-31");
    }
    {
        Game again({.dataDir = dir, .launch = At(lastDays)});
        again.driver().Wait(0.1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the schedule read back whole";
}

TEST(Reminders, OneArrivingWhileTheGameRunsStartsTheSeriesAgainFromThen) {
    Game game({.launch = At(kStart)});
    game.driver().Wait(1);
    // 1 s of waiting plus 86398.5 s puts the clock at 86399.5 s after the start. The one-second
    // wait further down then crosses the fire time by half a second.
    game.driver().Clock(86400 - 1.5); // half a second before the first one
    game.driver().Frames(1);
    // The series has to be untouched up to here, so the change seen next comes from the arrival
    // and not from moving the clock.
    ASSERT_EQ(game.state()["reminders"], Json(DailyFrom(kStart)));

    game.driver().Wait(1);
    ff::LocalDateTime arrival = kStart;
    // The new series counts from the fire time, 2 May at 09:00:00, and so runs from 3 to 17 May.
    arrival.day = 2;
    EXPECT_EQ(game.state()["reminders"], Json(DailyFrom(arrival)));
    game.driver().Frames(1);
    const Json file = ReadSchedule(game);
    ExpectSeries(file, DailyFrom(arrival));
    EXPECT_EQ(file["displayed"], Json::array()) << "the one that arrived was cleared from the tray";
}

TEST(Reminders, KeepTheTimeOfDayAcrossTheChangeToSummerTime) {
    // Set before the Game is made and, being declared first, restored after the Game is gone, so
    // the whole run sees one time zone.
    ff::ScopedEnv zone("TZ", "Europe/Stockholm");
    const ff::LocalDateTime evening{2024, 3, 29, 21, 30, 0}; // summer time begins on 31 March
    Game game({.launch = At(evening)});
    game.driver().Frames(1);
    const auto reminders = game.state()["reminders"].get<std::vector<std::string>>();
    ASSERT_EQ(reminders.size(), 15u);
    // Reminder 0 is on 30 March. Adding 24 hours of elapsed time to it would give 22:30 on the
    // 31st, since that day has 23 hours; the reminder keeps 21:30 instead.
    EXPECT_EQ(reminders[1], "2024-03-31T21:30:00");
    EXPECT_EQ(reminders[2], "2024-04-01T21:30:00");
}

struct DamagedCase {
    const char* what;
    const char* file;
};
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.what;
}

class DamagedSchedule : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSchedule, IsReplacedWithAFreshOneAndOneLine) {
    auto dir = std::make_shared<ff::TempDir>("reminders");
    // Planted before the launch, so the game meets the damage on its first read.
    dir->Write("notifications.json", GetParam().file);
    testing::internal::CaptureStderr();
    Game game({.dataDir = dir, .launch = At(kStart)});
    game.driver().Frames(1);
    const std::string err = testing::internal::GetCapturedStderr();
    // One line for the whole file, however it is damaged; the next check wants the full path in
    // it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find((dir->path() / "notifications.json").string()), std::string::npos) << err;
    EXPECT_EQ(game.state()["reminders"], Json(DailyFrom(kStart)));
    // The saved file is whole again too, so the damage does not come back at the next start.
    ExpectSeries(ReadSchedule(game), DailyFrom(kStart));
}

// The cases run from text that does not parse to files of the right shape with one bad value.
// "2024-02-30" is written like a time, but February 2024 has 29 days. The two reminders with id 1
// are each sound alone and clash together.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSchedule,
    testing::Values(
        DamagedCase{"not JSON", "{\"channels\": [ \x01"}, DamagedCase{"empty", ""},
        DamagedCase{"a list", "[]"}, DamagedCase{"no reminders", R"({"channels": [], "displayed": []})"},
        DamagedCase{"a reminder without a time",
                    R"({"channels": [], "displayed": [], "scheduled": [{"id": 0, "channel": "0",
                                   "title": "", "text": "", "smallIcon": "", "largeIcon": ""}]})"},
        DamagedCase{"a time that is no time",
                    R"({"channels": [], "displayed": [], "scheduled": [{"id": 0, "channel": "0",
                                   "title": "", "text": "", "fireTime": "2024-02-30T09:00:00", "smallIcon": "",
                                   "largeIcon": ""}]})"},
        DamagedCase{"an id in words",
                    R"({"channels": [], "displayed": [], "scheduled": [{"id": "one", "channel": "0",
                                   "title": "", "text": "", "fireTime": "2024-05-02T09:00:00", "smallIcon": "",
                                   "largeIcon": ""}]})"},
        DamagedCase{"two reminders with one id",
                    R"({"channels": [], "displayed": [], "scheduled": [
                                   {"id": 1, "channel": "0", "title": "", "text": "", "fireTime": "2024-05-02T09:00:00",
                                    "smallIcon": "", "largeIcon": ""},
                                   {"id": 1, "channel": "0", "title": "", "text": "", "fireTime": "2024-05-03T09:00:00",
                                    "smallIcon": "", "largeIcon": ""}]})"},
        DamagedCase{
            "a channel of unknown visibility",
            R"({"displayed": [], "scheduled": [], "channels": [{"id": "0", "name": "", "description": "",
                                   "importance": 3, "canBypassDnd": false, "canShowBadge": false, "enableLights": false,
                                   "enableVibration": false, "vibrationPattern": [], "lockScreenVisibility": "loud"}]})"}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

} // namespace
