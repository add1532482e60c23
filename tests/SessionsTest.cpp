/*
 * Checks how play sessions are counted, stored and announced, by running whole games on a
 * controlled clock and reading back both the game state and the stored preferences. A session is
 * counted one second after a start or after a long enough absence, so the tests wait to just short
 * of that second and then just past it. The running count and a count kept per calendar day move
 * together, and later tests depend on what an earlier pause or run has stored. Waits and pauses
 * are in seconds.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "platform/runtime/Scene.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/WallClock.h"
#include "services/SessionManager.h"

namespace {

using Json = nlohmann::json;

Json Session(Game& game) {
    return game.state()["session"];
}

// The expected value is compared with the whole session object, so an added or missing field fails
// a test as surely as a wrong number does.
Json Counts(int count, int today) {
    return {{"count", count}, {"today", today}};
}

TEST(Sessions, AFirstLaunchStampsTheFirstOpenAndCountsASessionASecondLater) {
    Game game({.dataDir = Game::FirstLaunch(), .clock = ff::LocalDateTime{2024, 1, 5, 10, 0, 0}});
    game.driver().Frames(1);
    const auto code = ff::DateTimeCode::FromText(game.prefs().GetString(SessionManager::kFirstOpenDateKey));
    ASSERT_TRUE(code) << "stored as a date-time code";
    const auto firstOpen = ff::DateTimeCode::Decode(*code);
    ASSERT_TRUE(firstOpen);
    // One frame has already run when the stamp is read, so it may differ from the starting clock
    // by a frame's time; the tolerance of 0.05 s covers that.
    EXPECT_NEAR(ff::DateTimeCode::SecondsBetween({2024, 1, 5, 10, 0, 0}, *firstOpen), 0, 0.05);
    // The frame above and this wait total about 0.97 s, and the next 0.1 s carries the game past
    // the one-second mark.
    game.driver().Wait(0.95);
    EXPECT_EQ(Session(game), Counts(0, 0)) << "not before a second has passed";
    EXPECT_FALSE(game.prefs().HasKey(SessionManager::kSessionCountKey));
    game.driver().Wait(0.1);
    EXPECT_EQ(Session(game), Counts(2, 1)) << "the count starts at one and the first session adds one";
    EXPECT_EQ(game.prefs().GetInt(SessionManager::kSessionCountKey), 2);
    EXPECT_EQ(game.prefs().GetInt("sessionOfDay_2024_5"), 1);
    const std::string stored = game.prefs().GetString(SessionManager::kFirstOpenDateKey);
    // The first game still exists here, so its count of 2 must be readable from the shared data
    // directory without that game being destroyed first.
    Game again({.dataDir = game.dataDir(), .clock = ff::LocalDateTime{2024, 1, 5, 11, 0, 0}});
    again.driver().Wait(1.1);
    EXPECT_EQ(again.prefs().GetString(SessionManager::kFirstOpenDateKey), stored)
        << "written once, at the very first start";
    EXPECT_EQ(Session(again), Counts(3, 2));
}

struct AwayCase {
    const char* what;
    double seconds;
    bool newSession;
};
// GoogleTest finds this overload by its parameter type and prints the description in failure
// messages instead of the struct's raw bytes.
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.what;
}

class TimeAway : public testing::TestWithParam<AwayCase> {};

TEST_P(TimeAway, ANewSessionBeginsASecondAfterAReturnFromTenSecondsOrMore) {
    const AwayCase& c = GetParam();
    Game game;
    game.driver().Wait(1.5);
    ASSERT_EQ(Session(game), Counts(2, 1));
    game.driver().Pause(c.seconds);
    EXPECT_TRUE(game.prefs().HasKey(SessionManager::kLastPauseTimeKey));
    // Pausing writes the same moment under both keys; only the pause stamp is tested for removal
    // further down.
    EXPECT_EQ(game.prefs().GetString(SessionManager::kLastAccessedDateKey),
              game.prefs().GetString(SessionManager::kLastPauseTimeKey));
    // Checking at 0.9 s and again at 1.1 s brackets the one-second delay, so a session counted at
    // once on return fails here rather than passing unnoticed.
    game.driver().Wait(0.9);
    EXPECT_EQ(Session(game), Counts(2, 1)) << "a session waits a second after the return";
    game.driver().Wait(0.2);
    EXPECT_EQ(Session(game), c.newSession ? Counts(3, 2) : Counts(2, 1));
    // The stamp survives a short absence and goes with a long one, which makes its presence the
    // exact opposite of a new session.
    EXPECT_EQ(game.prefs().HasKey(SessionManager::kLastPauseTimeKey), !c.newSession)
        << "a new session forgets the pause";
}

// The limit is inclusive: 9.99 s continues the session and 10 s ends it. GoogleTest allows only
// letters, digits and underscores in a case name, hence the conversion of the descriptions.
INSTANTIATE_TEST_SUITE_P(Pauses, TimeAway,
                         testing::Values(AwayCase{"nine seconds away continues the session", 9, false},
                                         AwayCase{"just short of ten continues it", 9.99, false},
                                         AwayCase{"ten seconds away starts a new one", 10, true},
                                         AwayCase{"an hour away starts a new one", 3600, true}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

// The key holds the year and the day of the year: 5 March 2024 is 31 + 29 + 5 = 65. The clock
// reads about 23:59:51.5 at the pause, so 20 s away ends at about 00:00:11.5 on day 66, where the
// daily count restarts at 1 while the total goes on to 3.
TEST(Sessions, ASessionAfterMidnightCountsUnderTheNewDaysKeyFromOne) {
    Game game({.dataDir = Game::FirstLaunch(), .clock = ff::LocalDateTime{2024, 3, 5, 23, 59, 50}});
    game.driver().Wait(1.5);
    ASSERT_EQ(game.prefs().GetInt("sessionOfDay_2024_65"), 1);
    game.driver().Pause(20);
    game.driver().Wait(1.5);
    EXPECT_EQ(Session(game), Counts(3, 1));
    EXPECT_EQ(game.prefs().GetInt("sessionOfDay_2024_66"), 1);
    EXPECT_EQ(game.prefs().GetInt("sessionOfDay_2024_65"), 1) << "past days keep their keys";
}

TEST(Sessions, EachSessionIsAnnouncedWithTheTimeSinceTheGameWasLastUsed) {
    // A local struct cannot have static data members, so the log lives in a function's static
    // variable, which the static handler can reach without an object.
    struct Listener {
        static void Heard(SessionInfo info) { log().push_back(info); }
        static std::vector<SessionInfo>& log() {
            static std::vector<SessionInfo> l;
            return l;
        }
    };
    // The log outlives a run of the test, so a repeated run in the same process would otherwise
    // start with old entries.
    Listener::log().clear();
    SessionManager::OnSessionUpdatedEvent.Add(&Listener::Heard);
    {
        // The inner scope ends the game before the handler is removed, so the handler is
        // registered for the game's whole life.
        Game game;
        game.driver().Wait(1.5);
        game.driver().Pause(30);
        game.driver().Wait(1.5);
    }
    SessionManager::OnSessionUpdatedEvent.Remove(&Listener::Heard);
    ASSERT_EQ(Listener::log().size(), 2u);
    EXPECT_EQ(Listener::log()[0].sessionCount, 2);
    EXPECT_NEAR(Listener::log()[0].durationSinceLastAccessed.count(), 0, 1e-6) << "never used before: now";
    EXPECT_EQ(Listener::log()[1].sessionCount, 3);
    EXPECT_EQ(Listener::log()[1].sessionOfDay, 2);
    EXPECT_NEAR(Listener::log()[1].durationSinceLastAccessed.count(), 31, 0.05)
        << "30 s away and the second after";
}

struct StoredCase {
    const char* what;
    const char* key;
    int stored;
    int next;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.what;
}

class StoredCounts : public testing::TestWithParam<StoredCase> {};

// Values the game never writes read as never stored; the largest count stays put.
TEST_P(StoredCounts, CountOnFromWhatTheGameCouldHaveWritten) {
    const StoredCase& c = GetParam();
    // The stored value has to be there before the game starts. The clock is fixed on 5 January so
    // that the daily key in the cases is the one this run counts under.
    Game game({.earlierRun = [&](ff::PrefsStore& p) { p.SetInt(c.key, c.stored); },
               .clock = ff::LocalDateTime{2024, 1, 5, 10, 0, 0}});
    game.driver().Wait(1.1);
    EXPECT_EQ(game.prefs().GetInt(c.key), c.next);
}

// A rejected total gives 2, because counting starts at one and the session adds one; a rejected
// daily count gives 1, because it starts at zero. INT_MAX stays as it is, since adding one would
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredCounts,
    testing::Values(
        StoredCase{"a stored count goes on", SessionManager::kSessionCountKey, 41, 42},
        StoredCase{"a session count of zero reads as none", SessionManager::kSessionCountKey, 0, 2},
        StoredCase{"a negative session count reads as none", SessionManager::kSessionCountKey, -7, 2},
        StoredCase{"the largest session count stays", SessionManager::kSessionCountKey, INT_MAX, INT_MAX},
        StoredCase{"a day count goes on", "sessionOfDay_2024_5", 3, 4},
        StoredCase{"a negative day count reads as none", "sessionOfDay_2024_5", -2, 1},
        StoredCase{"the largest day count stays", "sessionOfDay_2024_5", INT_MAX, INT_MAX}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// A pause stamp that cannot be read says nothing about the time away.
TEST(Sessions, AnUnreadablePauseStampCountsTheReturnAsANewSession) {
    // The pause is sent by hand so that the stamp can be overwritten after the pause has written
    // it and before the return reads it. Only 2 s pass, which would continue the session with a
    // readable stamp, so the count of 3 comes from the unreadable text.
    Game game;
    game.driver().Wait(1.5);
    game.host().scene().SendApplicationPause(true);
    game.prefs().SetString(SessionManager::kLastPauseTimeKey, "yesterday");
    ff::WallClock::Advance(2);
    game.host().scene().SendApplicationPause(false);
    game.driver().Wait(1.1);
    EXPECT_EQ(Session(game), Counts(3, 2));
}

} // namespace
