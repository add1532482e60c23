/*
 * Tests which events reach the analytics log, at what moment and in what exact form, and that a
 * failing service does not disturb play. Many tests run a Game, send events through
 * AnalyticsEventsManager and read analytics.jsonl back from the game's data directory. Others put
 * a service of their own in place through ScopedService; there the service is declared first, then
 * the scope, then the Game, so that they are torn down in the reverse order.
 */
#include <algorithm>
#include <fstream>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "TempDir.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/LocalAnalyticsLog.h"
#include "platform/services/WallClock.h"
#include "services/AnalyticsEventsManager.h"
#include "services/GameManagerOrvane.h"
#include "services/PlayersTotalReturns.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;
using namespace GameTest;

// Every line of the event log, as it is on disk now.
std::vector<std::string> LoggedLines(Game& game) {
    // A log that does not exist yet fails to open and gives an empty list, so "no file" and "no
    // events" look the same to the tests.
    std::vector<std::string> lines;
    std::ifstream in(game.dataDir()->path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Parsing throws on a malformed line, so a half-written record fails the test instead of being
// skipped.
std::vector<std::string> LoggedEvents(Game& game) {
    std::vector<std::string> names;
    for (const std::string& line : LoggedLines(game))
        names.push_back(Json::parse(line)["event"]);
    return names;
}

TEST(Analytics, EachLevelLoadedToBePlayedIsOnDiskTheMomentItLoads) {
    Game game({.earlierRun = TutorialDone});
    game.driver().Wait(1);
    EXPECT_TRUE(LoggedEvents(game).empty());
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    // Frame by frame until the level is there: its line must be on disk in that same frame.
    std::string before;
    // The 120 frames only bound the wait. The empty-log check runs ahead of every frame, so an
    // event written earlier than the loading frame fails here. The time is also taken anew before
    // each frame, so after the loop it holds the moment just before the level loaded.
    for (int frame = 0; frame < 120 && game.state()["answer"].is_null(); ++frame) {
        EXPECT_TRUE(LoggedEvents(game).empty());
        before = ff::DateTimeCode::Format(ff::WallClock::Now());
        game.driver().Frames(1);
    }
    const std::string after = ff::DateTimeCode::Format(ff::WallClock::Now());
    const auto lines = LoggedLines(game);
    ASSERT_EQ(lines.size(), 1u);
    const std::string time = Json::parse(lines[0])["time"];
    // Compared as raw text, which pins the order of the fields and the lack of spaces that parsing
    // would hide. The time is borrowed from the line itself because the checks below judge it
    // separately.
    EXPECT_EQ(lines[0], "{\"time\":\"" + time + "\",\"event\":\"Level_01_s\"}");
    EXPECT_TRUE(ff::DateTimeCode::Parse(time)) << "a local date and time: " << time;
    // These are string comparisons, so they rely on the formatted text sorting in the order of
    // time.
    EXPECT_TRUE(before <= time && time <= after)
        << time << " is the moment of the load, " << before << " … " << after;

    ASSERT_TRUE(WaitForInput(game)); // the home screen's exit still holds it
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(2.5);
    EXPECT_EQ(LoggedEvents(game), std::vector<std::string>{"Level_01_s"}) << "solving is not an event";
    ASSERT_TRUE(Continue(game));
    // Going on to the second level adds one line; the first level's line stays ahead of it, as the
    // log is appended to.
    EXPECT_EQ(LoggedEvents(game), (std::vector<std::string>{"Level_01_s", "Level_02_s"}));
    EXPECT_EQ(game.prefs().GetInt(GameManagerOrvane::_totalGamePlayPrefs), 2);
}

// One event to send: the description becomes the test's name, and the event is both the expected
// text and what a failure prints. The sender is a plain function pointer, so the lambdas in the
// list below must not capture anything.
struct NameCase {
    const char* what;
    void (*send)();
    const char* event;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.event;
}

class EventName : public testing::TestWithParam<NameCase> {};

// The event is sent before the test drives a single frame, and comparing the whole list also
// catches a second, unwanted event.
TEST_P(EventName, IsWrittenAsTheGameNamesIt) {
    Game game;
    GetParam().send();
    EXPECT_EQ(LoggedEvents(game), std::vector<std::string>{GetParam().event});
}

// The level numbers sit at the edges of the zero padding, which fills up to two digits: 9 gives
// "09", 10 stays "10" and 240 keeps its three digits.
INSTANTIATE_TEST_SUITE_P(
    Events, EventName,
    testing::Values(
        NameCase{"level one", [] { AnalyticsEventsManager::LevelCompleted(1); }, "Level_01_s"},
        NameCase{"level nine", [] { AnalyticsEventsManager::LevelCompleted(9); }, "Level_09_s"},
        NameCase{"level ten", [] { AnalyticsEventsManager::LevelCompleted(10); }, "Level_10_s"},
        NameCase{"the last level", [] { AnalyticsEventsManager::LevelCompleted(240); }, "Level_240_s"},
        NameCase{"a rewarded video", &AnalyticsEventsManager::RewardedAdViewed, "rew_ad_viewed"},
        NameCase{"a wheel spin", &AnalyticsEventsManager::SpinnerClicked, "Spinner_clicked"},
        NameCase{"a second spin", &AnalyticsEventsManager::AdViewedForSpinnerDouble, "Spinner_doubled"},
        NameCase{"the gift", &AnalyticsEventsManager::ThreeHoursGiftClaimed, "Three_hours_gift_clicked"},
        NameCase{"a notification", &AnalyticsEventsManager::CameFromNotification, "Came_from_noti"}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// A stored return count, what it should send by itself, and whether a report made later in the
// same run still goes out.
struct ReturnsCase {
    const char* what;
    int stored; // -1: never stored
    std::vector<std::string> sent;
    bool laterCallSends; // the one chance of the run is still there
};
void PrintTo(const ReturnsCase& c, std::ostream* os) {
    *os << c.what;
}

class ReturnCount : public testing::TestWithParam<ReturnsCase> {};

// The waits of 4.9 and then 0.2 seconds put the two checks on either side of the five-second mark:
// nothing at 4.9, the report by 5.1.
TEST_P(ReturnCount, IsReportedFiveSecondsAfterStartAtMostOncePerRun) {
    const ReturnsCase& c = GetParam();
    Game game({.earlierRun = [&](ff::PrefsStore& p) {
        if (c.stored >= 0) p.SetInt(PlayersTotalReturns::kReturnsKey, c.stored);
    }});
    game.driver().Wait(4.9);
    EXPECT_TRUE(LoggedEvents(game).empty());
    game.driver().Wait(0.2);
    EXPECT_EQ(LoggedEvents(game), c.sent);
    // A direct call with a count that does have an event shows whether the run's one chance is
    // spent. After a stored 7 the log keeps its single line; after a stored 12 it gains
    // "returned_20_times".
    AnalyticsEventsManager::PlayersTotalReturns(20);
    auto expected = c.sent;
    if (c.laterCallSends) expected.push_back("returned_20_times");
    EXPECT_EQ(LoggedEvents(game), expected);
    // The default of -1 matches the "never stored" case, so this one comparison covers both an
    // absent and an unchanged count.
    EXPECT_EQ(game.prefs().GetInt(PlayersTotalReturns::kReturnsKey, -1), c.stored)
        << "the game never writes the count";
}

// 15 and 12 both send nothing but differ afterwards: 15 leaves no chance for the later call, while
// 12 and 55 leave it open.
INSTANTIATE_TEST_SUITE_P(Counts, ReturnCount,
                         testing::Values(ReturnsCase{"never stored", -1, {}, true},
                                         ReturnsCase{"seven", 7, {"returned_7_times"}, false},
                                         ReturnsCase{"ten", 10, {"returned_10_times"}, false},
                                         ReturnsCase{
                                             "fifteen uses up the run's chance unsent", 15, {}, false},
                                         ReturnsCase{"twenty", 20, {"returned_20_times"}, false},
                                         ReturnsCase{"twelve never reaches analytics", 12, {}, true},
                                         ReturnsCase{"fifty five never reaches analytics", 55, {}, true}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

// The analytics service for one test.
class ScopedService {
public:
    // Only a pointer is handed over, so the service must be declared before this object and
    // outlive it. The destructor sets null rather than the previous service, so these scopes are
    // not meant to be nested.
    explicit ScopedService(ff::AnalyticsService& service) { ff::AnalyticsService::SetCurrent(&service); }
    ~ScopedService() { ff::AnalyticsService::SetCurrent(nullptr); }
};

// Stands in for an analytics service whose every call fails.
class BrokenService : public ff::AnalyticsService {
public:
    // The test of the stderr message looks for this exact text.
    void LogEvent(std::string_view) override { throw std::runtime_error("analytics down"); }
    void CheckAndFixDependenciesAsync(CheckDone) override { throw std::runtime_error("no dependencies"); }
    void ObtainDefaultApp() override { throw std::runtime_error("no app"); }
    bool started() const override { return false; }
};

TEST(Analytics, ABrokenServiceOrNoDataDirectoryNeverReachesTheGame) {
    {
        BrokenService broken;
        ScopedService use(broken);
        // The broken service is already current when the game is built, so start-up meets the
        // failures as well as the level load and the direct call.
        Game game({.earlierRun = TutorialDone});
        game.driver().Wait(1);
        EXPECT_TRUE(Tap(game, "HomeScreen/btnPlay"));
        game.driver().Wait(0.7);
        EXPECT_TRUE(game.state()["answer"].is_string()) << "the level loaded all the same";
        EXPECT_NO_THROW(AnalyticsEventsManager::SpinnerClicked());
    }
    Game game;
    const auto dir = ff::DataDirectory::Path();
    // An empty path leaves the log without a place to write. The directory is shared by the whole
    // process, so it is put back before the test ends.
    ff::DataDirectory::Set("");
    EXPECT_NO_THROW(AnalyticsEventsManager::SpinnerClicked());
    ff::DataDirectory::Set(dir);
    // The event sent without a directory is dropped, not kept and written once the directory is
    // back.
    EXPECT_TRUE(LoggedEvents(game).empty());
}

// No Game is built here, so the captured output comes from this one call. Exactly one line break
// is expected, so the failure is reported once and on a single line.
TEST(Analytics, ABrokenServicesFailureIsDroppedButSaidOnStderr) {
    BrokenService broken;
    ScopedService use(broken);
    testing::internal::CaptureStderr();
    AnalyticsEventsManager::SpinnerClicked();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("analytics down"), std::string::npos) << "what the service threw is named: " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Records the start-up and the events; completes its check on a thread of its own.
class RecordingService : public ff::AnalyticsService {
public:
    // A test that stops early at a failed ASSERT never reaches FinishCheck. Destroying a thread
    // that is still joinable ends the whole process, so the check is completed here in that case.
    ~RecordingService() override {
        if (_check.joinable()) FinishCheck();
    }
    void LogEvent(std::string_view name) override {
        // ObtainDefaultApp may run on the check's thread while the game logs from its own, so the
        // started flag is read and the event stored under the lock.
        std::lock_guard lock(_mutex);
        events.emplace_back(std::string(name) + (_started ? "" : " (before start)"));
    }
    void CheckAndFixDependenciesAsync(CheckDone done) override {
        ++checks;
        // The thread waits on the promise, so the test decides when the check completes. The
        // callback is captured by copy because this call returns long before it is used.
        // Unavailable is reported on purpose: the service is expected to start even so.
        _check = std::thread([this, done] {
            _release.get_future().wait();
            done(ff::AnalyticsCheckStatus::Unavailable);
        });
    }
    void ObtainDefaultApp() override {
        std::lock_guard lock(_mutex);
        _started = true;
    }
    bool started() const override {
        std::lock_guard lock(_mutex);
        return _started;
    }
    // Works once per service, since setting a promise a second time throws; after the join the
    // thread is no longer joinable and the destructor leaves it alone. Joining also means the
    // callback has finished when this returns.
    void FinishCheck() {
        _release.set_value();
        _check.join();
    }

    int checks = 0;
    std::vector<std::string> events;

private:
    mutable std::mutex _mutex;
    bool _started = false;
    std::promise<void> _release;
    std::thread _check;
};

// The level is loaded while the check is still held back, so its event carries the "before start"
// mark, and the spin sent after FinishCheck does not. started() is asked with no frame in between,
// so the start may not depend on the game loop running.
TEST(AnalyticsInitializer, StartsTheServiceWhenItsCheckCompletesWhateverItsStatusWithoutHoldingEventsBack) {
    RecordingService service;
    {
        ScopedService use(service);
        Game game({.earlierRun = TutorialDone});
        game.driver().Wait(1);
        EXPECT_EQ(service.checks, 1);
        ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
        game.driver().Wait(0.7);
        service.FinishCheck();
        EXPECT_TRUE(service.started());
        AnalyticsEventsManager::SpinnerClicked();
    }
    EXPECT_EQ(service.events, (std::vector<std::string>{"Level_01_s (before start)", "Spinner_clicked"}));
}

// Turns the callback into a plain return value, whichever thread it arrives on. The promise is
// captured by reference, which works because get() keeps this function waiting until the status is
// set; a check that never called back would hang the test.
ff::AnalyticsCheckStatus CheckOf(ff::LocalAnalyticsLog& log) {
    std::promise<ff::AnalyticsCheckStatus> status;
    log.CheckAndFixDependenciesAsync([&](ff::AnalyticsCheckStatus s) { status.set_value(s); });
    return status.get_future().get();
}

TEST(LocalAnalyticsLog, ItsCheckMakesAMissingDataDirectoryAndFailsWithoutOne) {
    ff::TempDir root("analytics");
    const auto before = ff::DataDirectory::Path();
    ff::LocalAnalyticsLog log;
    // Two missing levels, so the check has to create the parent directory as well.
    ff::DataDirectory::Set(root.path() / "not" / "yet");
    EXPECT_EQ(CheckOf(log), ff::AnalyticsCheckStatus::Available);
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / "not" / "yet"));
    ff::DataDirectory::Set("");
    EXPECT_EQ(CheckOf(log), ff::AnalyticsCheckStatus::Unavailable);
    EXPECT_FALSE(log.started()) << "starting is the caller's step";
    ff::DataDirectory::Set(before);
}

} // namespace
