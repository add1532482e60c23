#include <cmath>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "ScopedEnv.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/WallClock.h"
#include "puzzle/GamePlay.h"
#include "rewards/CurrencyManager.h"
#include "rewards/ThreeHoursGiftManager.h"
#include "services/SessionManager.h"

// The device clock moved about: a month either way, or across a change of
// summer time, between two launches on the same data, while the game is away
// in the background, or while it is played. Every timer must stay within its
// own length, no coins may appear or vanish, and each timer keeps its rule
// about a clock set back: the daily table comes on another date whichever
// way, the gift never waits longer than three hours, and the wheel's and the
// videos' cooldowns run in real time, not by the clock.

namespace {

using LevelPlayer::Tap;
using Json = nlohmann::json;
using namespace GameTest;

constexpr double kDay = 86400;
constexpr double kGiftSeconds = 10800;
constexpr double kWheelFirstCooldown = 903;
constexpr int kCoinsAtStart = 20; // short of a letter: "Need more coins?" opens

constexpr const char* kWheelLabel = "spinnerEntry/TimerText";
constexpr const char* kGiftLabel = "giftEntry/TimerText";
constexpr const char* kGiftButton = "giftEntry/btnGift";
constexpr const char* kGiftGlow = "giftEntry/GlowObject";
constexpr const char* kShopLabel = "Shop/card/btnWatchVideo/face/label";
constexpr const char* kMoreCoinsLabel = "GetMoreCoins/card/btnWatchVideo/face/label";

enum class Moved {
    WhilePlaying,    // the clock moves, then the game is left for 30 s
    WhileAway,       // the clock moves while the game is in the background for 30 s
    BetweenLaunches, // the game ends, and starts again 30 s later on the moved clock
};

struct ClockCase {
    const char* what;
    const char* zone;
    ff::LocalDateTime start; // the first launch's local reading
    double clockRunsOn;      // seconds the clock runs on before the move, as in a long game
    double move;             // seconds the clock moves, negative back
    Moved when;
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.what;
}

constexpr double kAway = 30;

ff::LocalDateTime LocalAt(int64_t utcTicks) {
    return ff::DateTimeCode::FromUtcTicks(utcTicks);
}

int64_t Ticks(double seconds) {
    return std::llround(seconds * double(ff::DateTimeCode::TicksPerSecond));
}

bool SameDate(const ff::LocalDateTime& a, const ff::LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool Interactable(Game& game, const std::string& path) {
    auto dump = game.driver().Dump(path);
    return dump.ok() && dump.output["interactable"] == true;
}

// "HH:MM:SS" (the wheel's "00:" before its minutes counts as hours) as
// seconds; nullopt for anything else.
std::optional<int> Countdown(const std::string& label) {
    static const std::regex form(R"((\d\d):(\d\d):(\d\d))");
    std::smatch m;
    if (!std::regex_match(label, m, form)) return std::nullopt;
    const int minutes = std::stoi(m[2]), seconds = std::stoi(m[3]);
    if (minutes > 59 || seconds > 59) return std::nullopt;
    return std::stoi(m[1]) * 3600 + minutes * 60 + seconds;
}

// The two video buttons' countdown ("Ad available in 00:48") in seconds, 0
// for the offer itself; nullopt for anything else.
std::optional<int> VideoCountdown(const std::string& label, const std::string& offer) {
    if (label == offer) return 0;
    static const std::regex form(R"(Ad available in 00:(\d\d))");
    std::smatch m;
    if (!std::regex_match(label, m, form)) return std::nullopt;
    return std::stoi(m[1]);
}

struct Sessions {
    static inline std::vector<SessionInfo> heard;
    static void Hear(SessionInfo info) { heard.push_back(info); }
    Sessions() {
        heard.clear();
        SessionManager::OnSessionUpdatedEvent.Add(&Hear);
    }
    ~Sessions() { SessionManager::OnSessionUpdatedEvent.Remove(&Hear); }
};

// Every timer the home screen shows, within its own length and in agreement
// with what the game holds.
void ExpectTimersInRange(Game& game, const std::string& when) {
    SCOPED_TRACE(when);
    const Json state = game.state();
    EXPECT_GE(state["coins"].get<int>(), 0);

    const double wheel = state["wheel"]["cooldown"].get<double>();
    EXPECT_GE(wheel, 0);
    EXPECT_LE(wheel, kWheelFirstCooldown);
    const std::string wheelLabel = game.text(kWheelLabel);
    if (wheel > 0) {
        const auto shown = Countdown(wheelLabel);
        ASSERT_TRUE(shown) << wheelLabel;
        EXPECT_NEAR(*shown, wheel, 1) << wheelLabel;
    } else {
        EXPECT_EQ(wheelLabel, "Spin");
    }

    const double gift = state["gift"]["secondsLeft"].get<double>();
    EXPECT_GE(gift, 0);
    EXPECT_LE(gift, kGiftSeconds);
    const std::string giftLabel = game.text(kGiftLabel);
    if (state["gift"]["ready"] == true) {
        EXPECT_EQ(giftLabel, "Claim");
        EXPECT_TRUE(Interactable(game, kGiftButton));
    } else {
        const auto shown = Countdown(giftLabel);
        ASSERT_TRUE(shown) << giftLabel;
        EXPECT_LE(*shown, kGiftSeconds) << giftLabel;
        EXPECT_NEAR(*shown, gift, 1.5) << giftLabel;
        EXPECT_FALSE(Interactable(game, kGiftButton)) << "a gift counting down cannot be claimed";
        EXPECT_FALSE(Active(game, kGiftGlow)) << "nor glow as if it could";
    }

    const double sinceVideo = state["ads"]["lastRewardedAdViewedTime"].get<double>();
    EXPECT_GE(sinceVideo, 0);
}

void ExpectVideoLabel(Game& game, const char* label, const std::string& offer) {
    const double since = game.state()["ads"]["lastRewardedAdViewedTime"].get<double>();
    const auto shown = VideoCountdown(game.text(label), offer);
    ASSERT_TRUE(shown) << game.text(label);
    EXPECT_EQ(*shown, since >= 60 ? 0 : 60 - int(since)) << game.text(label);
}

// The two video buttons, each read where the player sees it: the countdown
// agrees with the seconds since the last video, and never reads above 60.
void ExpectVideoButtonsInRange(Game& game, const std::string& when) {
    SCOPED_TRACE(when);
    if (Active(game, "DailyRewardTable")) {
        ASSERT_TRUE(Tap(game, "DailyRewardTable/card/btnClose"));
    }
    ASSERT_TRUE(WaitForTappable(game, "HomeScreen/btnPlay"));
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    ASSERT_TRUE(WaitForTappable(game, "GameScreen/btnRevealLetter"));
    ASSERT_TRUE(Tap(game, "GameScreen/btnRevealLetter"));
    ASSERT_TRUE(WaitForTappable(game, "RevealCharacterPopup/card/btnYes"));
    ASSERT_TRUE(Tap(game, "RevealCharacterPopup/card/btnYes"));
    ASSERT_TRUE(WaitForScreen(game, "GetMoreCoins"));
    ASSERT_EQ(game.state()["screenStack"].back(), "GetMoreCoins");
    ExpectVideoLabel(game, kMoreCoinsLabel, "Watch video");
    ASSERT_TRUE(Tap(game, "GetMoreCoins/card/btnOpenShop"));
    ASSERT_TRUE(WaitForScreen(game, "Shop"));
    ASSERT_EQ(game.state()["screenStack"].back(), "Shop");
    ExpectVideoLabel(game, kShopLabel, "Watch an ad for 50 coins");
    EXPECT_EQ(game.state()["coins"], kCoinsAtStart) << "a letter short of coins is not bought";
}

class ClockMoves : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockMoves, KeepEveryTimerInRangeAndItsRuleForAClockSetBack) {
    const ClockCase& c = GetParam();
    ff::ScopedEnv zone("TZ", c.zone);
    Sessions sessions;
    auto dir = std::make_shared<ff::TempDir>("clock");
    auto game =
        std::make_unique<Game>(GameOptions{.earlierRun =
                                               [](ff::PrefsStore& p) {
                                                   p.SetInt(GamePlay::kHelpShownKey, 1);
                                                   p.SetInt(CurrencyManager::kBalanceKey, kCoinsAtStart);
                                               },
                                           .dataDir = dir,
                                           .clock = c.start});
    const ff::LocalDateTime firstDay = ff::WallClock::Now();

    // A video closed early, so its minute's cooldown runs through the move.
    game->driver().Wait(4);
    ASSERT_TRUE(Tap(*game, "HomeScreen/header/btnShop"));
    ASSERT_TRUE(WaitForTappable(*game, "Shop/card/btnWatchVideo"));
    ASSERT_TRUE(Tap(*game, "Shop/card/btnWatchVideo"));
    ASSERT_TRUE(WaitForTappable(*game, "btnCloseVideo"));
    ASSERT_TRUE(Tap(*game, "btnCloseVideo"));
    ASSERT_TRUE(WaitForTappable(*game, "Shop/card/btnClose"));
    ASSERT_TRUE(Tap(*game, "Shop/card/btnClose"));
    game->driver().Wait(0.5);
    game->driver().Wait(5);
    ff::WallClock::Advance(c.clockRunsOn);
    ExpectTimersInRange(*game, "before the move");
    const Json before = game->state();
    ASSERT_EQ(before["session"]["count"], 2);
    ASSERT_EQ(before["daily"]["shownToday"], false) << "the very first start shows no table";
    const double giftBefore = before["gift"]["secondsLeft"].get<double>();
    const double wheelBefore = before["wheel"]["cooldown"].get<double>();
    const int64_t leftAt = ff::WallClock::NowUtcTicks();

    // What really passes while the player is away, whatever the clock says.
    double awayReally = kAway;
    switch (c.when) {
    case Moved::WhilePlaying:
        game->driver().Clock(c.move);
        game->driver().Pause(kAway);
        break;
    case Moved::WhileAway:
        game->driver().Pause(c.move + kAway);
        awayReally = c.move + kAway; // the clock is all the game has to go by
        break;
    case Moved::BetweenLaunches:
        game.reset();
        game = std::make_unique<Game>(GameOptions{.dataDir = dir, .clock = LocalAt(leftAt + Ticks(c.move + kAway))});
        awayReally = c.move + kAway;
        break;
    }
    game->driver().Wait(2);
    const ff::LocalDateTime now = ff::WallClock::Now();
    ExpectTimersInRange(*game, "after the move");
    const Json after = game->state();

    EXPECT_EQ(after["coins"], kCoinsAtStart) << "nothing is paid by a clock";
    // A new launch starts its wheel afresh; otherwise the cooldown ran on in
    // real time, the clock's move aside.
    if (c.when == Moved::BetweenLaunches)
        EXPECT_NEAR(after["wheel"]["cooldown"].get<double>(), kWheelFirstCooldown - 2, 0.1);
    else
        EXPECT_NEAR(after["wheel"]["cooldown"].get<double>(), wheelBefore - 2, 0.1);

    // The gift counts the time away, as far as the clock tells it, and never
    // waits longer than its three hours.
    const double passedAway = std::max(awayReally, -(kGiftSeconds - giftBefore));
    const double giftExpected = std::clamp(giftBefore - passedAway - 2, 0.0, kGiftSeconds);
    EXPECT_NEAR(after["gift"]["secondsLeft"].get<double>(), giftExpected, 1.5);
    EXPECT_EQ(after["gift"]["ready"], giftExpected <= 0);

    // A session a second after the launch or the return, counted under the
    // day the clock now reads; a return the clock puts before the leaving
    // counts as a short one.
    const bool returned = awayReally >= 10 || c.when == Moved::BetweenLaunches;
    const int sessionsToday = SameDate(firstDay, now) ? 2 : 1;
    EXPECT_EQ(after["session"]["count"], returned ? 3 : 2);
    EXPECT_EQ(after["session"]["today"], returned ? sessionsToday : 1);
    ASSERT_EQ(sessions.heard.size(), returned ? 2u : 1u);
    for (const SessionInfo& s : sessions.heard) {
        EXPECT_GE(s.durationSinceLastAccessed.count(), 0) << "the time since the game was last used";
        EXPECT_LE(s.durationSinceLastAccessed.count(), std::max(awayReally, 0.0) + 2);
    }
    if (returned) {
        EXPECT_NEAR(sessions.heard.back().durationSinceLastAccessed.count(), std::max(awayReally + 1, 0.0),
                    0.1);
    }

    // The table comes at a launch on another date, earlier or later; a run
    // decides it once, at its start.
    const bool tableDue = c.when == Moved::BetweenLaunches && !SameDate(firstDay, now);
    EXPECT_EQ(after["daily"]["shownToday"], tableDue);
    EXPECT_EQ(Active(*game, "DailyRewardTable"), tableDue);

    ExpectVideoButtonsInRange(*game, "after the move");
}

// An ordinary spring day and its summer-time night in Berlin.
constexpr ff::LocalDateTime kMay{2025, 5, 14, 12, 0, 0};
constexpr ff::LocalDateTime kMayPastMidnight{2025, 5, 15, 0, 10, 0};
// 26 October 2025: at 03:00 summer time the clocks go back to 02:00, so the
// hour from 02:00 passes twice. 01:40 is still summer time.
constexpr ff::LocalDateTime kAutumnNight{2025, 10, 26, 1, 40, 0};
// 30 March 2025: at 02:00 the clocks go on to 03:00.
constexpr ff::LocalDateTime kSpringNight{2025, 3, 30, 1, 40, 0};
constexpr double kHour = 3600;

INSTANTIATE_TEST_SUITE_P(
    Cases, ClockMoves,
    testing::Values(
        ClockCase{"a month back between launches", "UTC", kMay, 0, -30 * kDay, Moved::BetweenLaunches},
        ClockCase{"a month on between launches", "UTC", kMay, 0, 30 * kDay, Moved::BetweenLaunches},
        ClockCase{"a month back while away", "UTC", kMay, 0, -30 * kDay, Moved::WhileAway},
        ClockCase{"a month on while away", "UTC", kMay, 0, 30 * kDay, Moved::WhileAway},
        ClockCase{"a month back while playing", "UTC", kMay, 0, -30 * kDay, Moved::WhilePlaying},
        ClockCase{"a month on while playing", "UTC", kMay, 0, 30 * kDay, Moved::WhilePlaying},
        ClockCase{"a minute back while away", "UTC", kMay, 0, -60, Moved::WhileAway},
        ClockCase{"an hour back between launches the same day", "UTC", kMay, 0, -kHour,
                  Moved::BetweenLaunches},
        ClockCase{"an hour back over midnight between launches", "UTC", kMayPastMidnight, 0, -kHour,
                  Moved::BetweenLaunches},
        ClockCase{"a month back in Berlin across summer time",
                  "Europe/Berlin",
                  {2025, 11, 12, 12, 0, 0},
                  0,
                  -30 * kDay,
                  Moved::BetweenLaunches},
        ClockCase{"a month on in Berlin across summer time",
                  "Europe/Berlin",
                  {2025, 10, 12, 12, 0, 0},
                  0,
                  30 * kDay,
                  Moved::WhileAway},
        ClockCase{"the repeated autumn hour passed in the background", "Europe/Berlin", kAutumnNight, 50 * 60,
                  kHour, Moved::WhileAway},
        ClockCase{"the repeated autumn hour passed between launches", "Europe/Berlin", kAutumnNight, 50 * 60,
                  kHour + 40 * 60, Moved::BetweenLaunches},
        ClockCase{"the skipped spring hour passed in the background", "Europe/Berlin", kSpringNight, 0,
                  30 * 60, Moved::WhileAway},
        ClockCase{"the skipped spring hour passed between launches", "Europe/Berlin", kSpringNight, 0,
                  30 * 60, Moved::BetweenLaunches}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// A gift ready to claim, then the clock goes back a month while the game is
// away: it counts its three hours again, and the button that showed "Claim"
// neither takes a tap nor glows until they are over. The clock put right
// makes it ready again, and it pays once.
TEST(ClockMovesGift, AReadyGiftTheClockTakesBackCountsDownAndCannotBeClaimed) {
    Game game({.earlierRun = [](ff::PrefsStore& p) {
        p.SetInt(ThreeHoursGiftManager::_timeSpendAfterGiftClaimed, 10790);
        p.SetInt(ThreeHoursGiftManager::_isVeryFirstGame, 1);
        p.SetString(ThreeHoursGiftManager::LastRewardedTime,
                    ff::DateTimeCode::ToText(
                        ff::DateTimeCode::Encode(ff::DateTimeCode::AddSeconds(ff::WallClock::Now(), -60))));
    }});
    game.driver().Wait(2);
    ASSERT_EQ(game.text(kGiftLabel), "Claim");
    ASSERT_TRUE(Interactable(game, kGiftButton));
    ASSERT_TRUE(Active(game, kGiftGlow));

    game.driver().Pause(-30 * kDay);
    game.driver().Wait(1.5);
    EXPECT_EQ(game.state()["gift"]["ready"], false);
    EXPECT_EQ(game.text(kGiftLabel), "02:59:59") << "three hours again, not more";
    EXPECT_FALSE(Interactable(game, kGiftButton));
    EXPECT_FALSE(Active(game, kGiftGlow));
    ExpectTimersInRange(game, "with the clock a month back");
    game.driver().Tap(kGiftButton);
    game.driver().Wait(2);
    EXPECT_EQ(game.state()["coins"], 100) << "a gift counting down pays nothing";

    game.driver().Pause(30 * kDay);
    game.driver().Wait(1);
    ASSERT_EQ(game.text(kGiftLabel), "Claim");
    ASSERT_TRUE(Tap(game, kGiftButton));
    game.driver().Wait(0.3);
    game.driver().Tap(kGiftButton);
    game.driver().Wait(3);
    EXPECT_EQ(game.state()["coins"], 115);
    ExpectTimersInRange(game, "after the claim");
}

} // namespace
