/*
 * Starts the whole game again and again over one data directory, each time with a chosen clock,
 * and checks when the daily table appears and what it pays. What carries over between starts is in
 * the stored preferences: the last opened date, the day counter and the coin balance. A test ends
 * one game before it launches the next on the same directory, then plays through the driver with
 * taps and waits. The doubling tests replace the video's availability or its reports, except one
 * that watches the game's own video.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "ScriptedVideoService.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "platform/services/DateTimeCode.h"
#include "rewards/CoinFlyController.h"
#include "rewards/CurrencyManager.h"
#include "rewards/RewardedVideoOffer.h"
#include "services/AdManager.h"

namespace {

using LevelPlayer::Tap;
using namespace GameTest;

// Object paths as the driver takes them. The win panel lies inside the table's card, so it goes
// away with the table.
constexpr const char* kTable = "DailyRewardTable";
constexpr const char* kPlay = "HomeScreen/btnPlay";
constexpr const char* kPlayLabel = "HomeScreen/btnPlay/face/label";
constexpr const char* kHomeBalance = "HomeScreen/header/coinDisplay/txtCoinBalance";
constexpr const char* kWin = "DailyRewardTable/card/WinObject";

std::string Tile(int day) {
    return "DailyRewardTable/card/days/day-" + std::to_string(day);
}

// Ten in the morning of a day in March 2026 (no clock change near it).
ff::LocalDateTime Morning(int day, int hour = 10) {
    // Only the day and the hour vary: another day makes a new day for the rewards, another hour a
    // second start on the same one.
    return {2026, 3, day, hour, 0, 0, 0};
}

// Passing the same directory again makes this a later start of the same installation. The optional
// earlierRun edits the stored preferences before the game reads them, which lets a test begin at
// any day counter.
std::unique_ptr<Game> Launch(const std::shared_ptr<ff::TempDir>& dir, ff::LocalDateTime at,
                             const std::function<void(ff::PrefsStore&)>& earlierRun = nullptr) {
    return std::make_unique<Game>(GameOptions{.earlierRun = earlierRun, .dataDir = dir, .clock = at});
}

// An object that cannot be dumped counts as not interactable, so a false answer alone does not
// prove that the object is there.
bool Interactable(Game& game, const std::string& path) {
    auto dump = game.driver().Dump(path);
    return dump.ok() && dump.output["interactable"] == true;
}

// Takes the thousands separators out before parsing, so "1,150" gives 1150. Empty text gives -1,
// which no expected balance equals; text that does not begin with a number throws.
int Number(std::string text) {
    std::erase(text, ',');
    return text.empty() ? -1 : std::stoi(text);
}

// A video answer the test gives instead of the ad layer, for as long as it lives.
struct VideoReady {
    // The answer is captured by value, because the stored function is called long after this
    // constructor has returned.
    explicit VideoReady(bool ready) {
        RewardedVideoOffer::ready = [ready] { return ready; };
    }
    // The hook is shared by the whole process; left in place, it would answer for the tests that
    // run after this one.
    ~VideoReady() { RewardedVideoOffer::ready = nullptr; }
};

// A first start on the 1st, so every later launch is a later day.
std::shared_ptr<ff::TempDir> PlayedOnTheFirst() {
    // The game ends as this function returns, so the caller gets the directory with the first run
    // finished: 100 coins, no table shown yet and the counter still at day 1.
    auto dir = std::make_shared<ff::TempDir>("daily");
    auto first = Launch(dir, Morning(1));
    first->driver().Wait(2);
    return dir;
}

// With no stored date there is no earlier day to compare with, so the first start only records its
// own moment. The counter stays at 1, and the table of the next day begins there.
TEST(DailyRewards, TheVeryFirstStartShowsNoTableAndCountsTheDayFromNow) {
    auto dir = std::make_shared<ff::TempDir>("daily");
    auto game = Launch(dir, Morning(1));
    game->driver().Wait(2);
    EXPECT_FALSE(Active(*game, kTable));
    EXPECT_TRUE(Interactable(*game, kPlay));
    EXPECT_EQ(game->text(kPlayLabel), "Play");
    const auto code = ff::DateTimeCode::FromText(game->prefs().GetString("lastOpenedDate"));
    ASSERT_TRUE(code);
    const auto stored = ff::DateTimeCode::Decode(*code);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->day, 1);
    EXPECT_EQ(stored->hour, 10);
    EXPECT_LT(*code, 0) << "a local moment's code";
    EXPECT_EQ(game->state()["daily"], (nlohmann::json{{"day", 1}, {"shownToday", false}}));
}

// Each showing stores the day after the one shown, so day 6 leaves 7 and the following start wraps
// to day 1. The starts fall on the 3rd, 5th and so on to the 17th, and the skipped days neither
// advance nor reset the counter.
TEST(DailyRewards, EachNewDayShowsTheNextOfSixDaysAndPaysFiftyTimesTheDay) {
    auto dir = PlayedOnTheFirst();
    const int expected[] = {1, 2, 3, 4, 5, 6, 1, 2};
    int coins = 100;
    for (int showing = 0; showing < 8; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing + 1));
        // Missed days change nothing: every other day of the month.
        auto game = Launch(dir, Morning(3 + 2 * showing));
        // Early enough that the table is still on its way: Play must be held back now and released
        // once the table is up.
        game->driver().Wait(0.6);
        EXPECT_FALSE(Interactable(*game, kPlay)) << "Play waits for the table";
        EXPECT_EQ(game->text(kPlayLabel), "Loading…");
        EXPECT_FALSE(Active(*game, kTable));
        ASSERT_TRUE(WaitForTappable(*game, kTable));
        ASSERT_TRUE(Active(*game, kTable));
        EXPECT_TRUE(Interactable(*game, kPlay));
        EXPECT_EQ(game->text(kPlayLabel), "Play");
        const int day = expected[showing];
        EXPECT_EQ(game->state()["daily"], (nlohmann::json{{"day", day}, {"shownToday", true}}));
        EXPECT_EQ(game->prefs().GetInt("totaldaystilltoday"), day + 1);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(Interactable(*game, Tile(i)), i == day) << "tile " << i;
            EXPECT_EQ(game->text(Tile(i) + "/DayNumber"), "Day " + std::to_string(i));
        }
        ASSERT_TRUE(Tap(*game, Tile(day)));
        game->driver().Wait(3);
        // The balance carries over from start to start: 100 becomes 150 after day 1, 250 after day
        // 2 and 1150 after day 6, then 1200 when day 1 comes round again.
        coins += 50 * day;
        EXPECT_EQ(game->state()["coins"], coins);
        EXPECT_EQ(game->text(kWin + std::string("/AmountText")), "Coins + " + std::to_string(50 * day));
    }
}

// The day is used up when the table is shown, not when it is claimed. The evening start therefore
// already reports day 2, while shownToday is false because it speaks of this start only.
TEST(DailyRewards, ASecondStartTheSameDayShowsNothingEvenWhenTheTableWasClosedUnclaimed) {
    auto dir = PlayedOnTheFirst();
    {
        auto game = Launch(dir, Morning(2));
        game->driver().Wait(1.5);
        ASSERT_TRUE(Active(*game, kTable));
        ASSERT_TRUE(Tap(*game, "DailyRewardTable/card/btnClose"));
        game->driver().Wait(0.5); // closed at once; the coins settle
        EXPECT_FALSE(Active(*game, kTable));
        EXPECT_EQ(game->state()["coins"], 100);
    }
    auto evening = Launch(dir, Morning(2, 21));
    evening->driver().Wait(2);
    EXPECT_FALSE(Active(*evening, kTable));
    EXPECT_EQ(evening->state()["daily"], (nlohmann::json{{"day", 2}, {"shownToday", false}}));
    EXPECT_TRUE(Interactable(*evening, kPlay));
}

// The stored date only has to differ from today's; it need not be earlier. The 11th shows day 1,
// and going back to the 10th shows day 2.
TEST(DailyRewards, AClockSetBackADayShowsTheTableToo) {
    auto dir = std::make_shared<ff::TempDir>("daily");
    Launch(dir, Morning(10))->driver().Wait(2);
    Launch(dir, Morning(11))->driver().Wait(2);
    auto back = Launch(dir, Morning(10));
    back->driver().Wait(1.5);
    EXPECT_TRUE(Active(*back, kTable));
    EXPECT_EQ(back->state()["daily"]["day"], 2);
}

// The counter of 2 comes from the table shown at the start. A second showing after midnight would
// have raised it to 3.
TEST(DailyRewards, MovingTheClockPastMidnightWhileRunningShowsNoSecondTable) {
    auto dir = PlayedOnTheFirst();
    auto game = Launch(dir, Morning(2));
    game->driver().Wait(1.5);
    ASSERT_TRUE(Tap(*game, "DailyRewardTable/card/btnClose"));
    game->driver().Clock(24 * 3600);
    game->driver().Wait(2);
    EXPECT_FALSE(Active(*game, kTable)) << "decided once per start";
    EXPECT_EQ(game->prefs().GetInt("totaldaystilltoday"), 2);
}

// A string of a language's table as the built game has it.
std::string TableEntry(const std::string& code, const std::string& tag) {
    // Reads the file as plain text and not through an XML parser, so the name and text attributes
    // must stand side by side with one space between them, and escaped characters come back as
    // written. A missing file or tag gives an empty string, which the caller must check for.
    std::ifstream in(std::filesystem::path(FF_TEST_ASSETS) / "Localization/Xmls" / ("strings-" + code + ".xml"));
    const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "name=\"" + tag + "\" text=\"";
    const std::size_t at = table.find(key);
    if (at == std::string::npos) return "";
    const std::size_t from = at + key.size();
    // The closing quote is searched for from the start of the value; the subtraction turns its
    // position into the length that substr takes.
    return table.substr(from, table.find('"', from) - from);
}

// The table says what to tap: Claim, under the days, in the player's
// language, takes today's tile as a tap on the tile does, once.
TEST(DailyRewardsClaim, TheClaimButtonTakesTodaysTileInThePlayersLanguage) {
    // Every language gets a fresh directory and its own first day, so each round starts from 100
    // coins and must end on 150.
    for (const auto& [language, code] : std::vector<std::pair<std::string, std::string>>{
             {"English", "en"}, {"French", "fr"}, {"German", "de"}, {"Italian", "it"}, {"Spanish", "es"},
             {"Swedish", "sv"}}) {
        SCOPED_TRACE(language);
        auto dir = std::make_shared<ff::TempDir>("daily");
        {
            // The block ends this game, and with it the first day, before the next one opens the
            // same directory.
            Game first({.language = language, .dataDir = dir, .clock = Morning(1)});
            first.driver().Wait(1);
        }
        Game game({.language = language, .dataDir = dir, .clock = Morning(2)});
        game.driver().Wait(1.5);
        ASSERT_TRUE(Active(game, kTable));
        const std::string word = TableEntry(code, "txtClaim");
        ASSERT_NE(word, "");
        EXPECT_EQ(game.text("DailyRewardTable/card/btnClaim/face/label"), word);
        ASSERT_TRUE(Tap(game, "DailyRewardTable/card/btnClaim"));
        // Checked with no wait after the tap: the tile must close at once, not when the coins have
        // landed, or a quick second tap could claim again.
        EXPECT_FALSE(Interactable(game, Tile(1))) << "today's tile is taken";
        EXPECT_TRUE(Active(game, kWin));
        // The raw driver tap is used because this one need not land; only the balance afterwards
        // matters.
        game.driver().Tap("DailyRewardTable/card/btnClaim"); // under the win panel now
        game.driver().Wait(3);
        EXPECT_EQ(game.state()["coins"], 150);
    }
}

// No time passes between the three taps. Day 2's tile is tried as well, since a claim must not
// open the next day early; the stored balance is compared too, so the state and the preferences
// cannot drift apart.
TEST(DailyRewardsClaim, AFastDoubleTapOnTodaysTilePaysOnce) {
    auto dir = PlayedOnTheFirst();
    auto game = Launch(dir, Morning(2));
    game->driver().Wait(1.5);
    ASSERT_TRUE(Tap(*game, Tile(1)));
    EXPECT_FALSE(Interactable(*game, Tile(1))) << "closed by the claim";
    game->driver().Tap(Tile(1));
    game->driver().Tap(Tile(2));
    game->driver().Wait(3);
    EXPECT_EQ(game->state()["coins"], 150);
    EXPECT_EQ(game->prefs().GetInt(CurrencyManager::kBalanceKey), 150);
}

// The balance grows coin by coin, so in mid-flight it lies strictly between 100 and 150. The label
// on the home screen is read only after the last coin is gone, when it must agree with the store.
TEST(DailyRewardsClaim, TheCoinsFlyToTheHomeBalanceAndItEndsOnTheStore) {
    auto dir = PlayedOnTheFirst();
    auto game = Launch(dir, Morning(2));
    game->driver().Wait(1.5);
    ASSERT_TRUE(Tap(*game, Tile(1)));
    EXPECT_TRUE(Active(*game, kWin));
    game->driver().Wait(0.55);
    EXPECT_FALSE(game->driver().Matches("CoinFlyController/flyingCoin", true).empty()) << "coins in the air";
    const int early = game->state()["coins"];
    EXPECT_GT(early, 100);
    EXPECT_LT(early, 150) << "credited as they leave";
    game->driver().Wait(2);
    EXPECT_TRUE(game->driver().Matches("CoinFlyController/flyingCoin", true).empty());
    EXPECT_EQ(Number(game->text(kHomeBalance)), 150);
    EXPECT_EQ(game->prefs().GetInt(CurrencyManager::kBalanceKey), 150);
}

// The coins still to come must be neither lost with the table nor paid a second time, even with
// another screen opened and closed over the home screen: 100 and 50 make 150.
TEST(DailyRewardsClaim, ClosingTheTableMidFlightPaysTheWholeRewardOnce) {
    auto dir = PlayedOnTheFirst();
    auto game = Launch(dir, Morning(2));
    game->driver().Wait(1.5);
    ASSERT_TRUE(Tap(*game, Tile(1)));
    ASSERT_TRUE(WaitForTappable(*game, "DailyRewardTable/card/btnClose"));
    ASSERT_TRUE(Tap(*game, "DailyRewardTable/card/btnClose"));
    game->driver().KeyBack(); // the quit question opens, and is answered no
    ASSERT_TRUE(WaitForTappable(*game, "QuitGame/card/btnNo"));
    ASSERT_TRUE(Tap(*game, "QuitGame/card/btnNo"));
    game->driver().Wait(3);
    EXPECT_EQ(game->state()["coins"], 150);
    EXPECT_EQ(Number(game->text(kHomeBalance)), 150);
}

TEST(DailyRewardsClaim, AGameEndedMidFlightPaysTheRestAtItsNextStartAndShowsNoSecondTable) {
    auto dir = PlayedOnTheFirst();
    {
        auto game = Launch(dir, Morning(2));
        game->driver().Wait(1.5);
        ASSERT_TRUE(Tap(*game, Tile(1)));
        game->driver().Wait(0.7);
        // Makes sure that part of the reward is still owed when the game ends; otherwise the next
        // start would have nothing to prove.
        ASSERT_LT(game->state()["coins"].get<int>(), 150);
    }
    // An hour later on the same day no table is due, so the coins that bring the balance to 150
    // can only be the unpaid rest.
    auto again = Launch(dir, Morning(2, 11));
    again->driver().Wait(3);
    EXPECT_FALSE(Active(*again, kTable));
    EXPECT_EQ(again->state()["coins"], 150);
    EXPECT_EQ(Number(again->text(kHomeBalance)), 150);
}

// One way the doubling can go. finished is read only when ready is true, and panel is the text
// expected on the win panel, which shows the reward and not the balance.
struct DoubleCase {
    const char* what;
    bool ready;    // a video can be shown
    bool finished; // and it was watched to the end
    int paid;      // coins from the table itself (day 2)
    const char* panel;
    bool notice;
};
// Found by GoogleTest through the argument's namespace, so a failure prints the case's name
// instead of its bytes.
void PrintTo(const DoubleCase& c, std::ostream* os) {
    *os << c.what;
}

class DailyRewardsDouble : public testing::TestWithParam<DoubleCase> {};

// The doubling video pays the day's coins once more and nothing else: not
// the wallet's own reward for a video watched elsewhere.
TEST_P(DailyRewardsDouble, TheSecondHalfIsPaidOnlyForAWholeVideo) {
    // The hook is set before the game starts and, being declared first, is removed only after the
    // game is gone.
    const DoubleCase c = GetParam();
    VideoReady video(c.ready);
    auto dir = PlayedOnTheFirst();
    // A counter of 2 stored beforehand brings up day 2 without another launch. Its 100 coins
    // differ from day 1's 50, so a double paid from the wrong day would show.
    auto game = Launch(dir, Morning(2), [](ff::PrefsStore& prefs) { prefs.SetInt("totaldaystilltoday", 2); });
    ScriptedVideoService service; // the test reports how the video ended
    game->driver().Wait(3);       // the table is up and the video service has started
    ASSERT_TRUE(Tap(*game, Tile(2)));
    ASSERT_TRUE(WaitForTappable(*game, kWin + std::string("/Claimx2Button")));
    ASSERT_TRUE(Tap(*game, kWin + std::string("/Claimx2Button")));
    EXPECT_FALSE(Interactable(*game, kWin + std::string("/Claimx2Button")));
    // With no video ready the button must not ask the service for one at all.
    EXPECT_EQ(service.shows, c.ready ? 1 : 0);
    if (c.ready) {
        using Report = ScriptedVideoService::Report;
        // A whole video reports the reward and then the closing; one closed early reports only the
        // closing, and that alone must pay nothing.
        service.RaiseOnThreads(c.finished ? std::vector{Report::Rewarded, Report::Closed} : std::vector{Report::Closed},
                               false);
    }
    game->driver().Wait(0.5);
    EXPECT_EQ(game->text(kWin + std::string("/AmountText")), c.panel);
    EXPECT_EQ(Active(*game, kWin + std::string("/AdNotAvailableText")), c.notice);
    game->driver().Wait(3);
    EXPECT_EQ(game->state()["coins"], 100 + c.paid);
    EXPECT_EQ(Number(game->text(kHomeBalance)), 100 + c.paid);
    // By now 3.5 s have passed since the button was tapped, so the table's own 3 s closing is over
    // where no video was shown.
    EXPECT_EQ(Active(*game, kTable), c.ready) << "with no video the table closes after 3 s";
    // A video another screen asked for pays the wallet's reward, and the table nothing more.
    AdManager::OnRewardedFinishedEvent.Invoke(true);
    game->driver().Wait(2);
    // The wallet's amount is read from the running game, so the test holds if that setting
    // changes. Had the table still been listening, day 2's 100 coins would come on top.
    EXPECT_EQ(game->state()["coins"], 100 + c.paid + CurrencyManager::Instance()->watchVideoRewardCoins);
}

// Starting from 100 coins, the three cases end on 300, 200 and 200 before the wallet's own reward
// is added.
INSTANTIATE_TEST_SUITE_P(
    Videos, DailyRewardsDouble,
    testing::Values(DoubleCase{"watched to the end", true, true, 200, "Coins + 200", false},
                    DoubleCase{"closed early", true, false, 100, "Coins + 100", false},
                    DoubleCase{"no video to show", false, false, 100, "Coins + 100", true}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// The same through the game's own video, watched to its end as a player does.
TEST(DailyRewardsDoubleVideo, ADayTwoDoubleWatchedToTheEndPaysTwoHundredInAll) {
    auto dir = PlayedOnTheFirst();
    auto game = Launch(dir, Morning(2), [](ff::PrefsStore& prefs) { prefs.SetInt("totaldaystilltoday", 2); });
    game->driver().Wait(4); // the table, and a video loaded
    ASSERT_TRUE(Tap(*game, Tile(2)));
    game->driver().Wait(2);
    // The first half is fully paid before the video starts: 100 and 100. The double then adds
    // exactly 100 more, for 300.
    ASSERT_EQ(game->state()["coins"], 200);
    ASSERT_TRUE(Tap(*game, kWin + std::string("/Claimx2Button")));
    game->driver().Wait(1);
    ASSERT_TRUE(Active(*game, "RewardedVideoCanvas/videoScreen"));
    game->driver().Wait(5.5);
    ASSERT_FALSE(Active(*game, "RewardedVideoCanvas/videoScreen")) << "the video closed itself";
    game->driver().Wait(3);
    EXPECT_EQ(game->text(kWin + std::string("/AmountText")), "Coins + 200");
    EXPECT_EQ(game->state()["coins"], 300);
    EXPECT_EQ(game->prefs().GetInt(CurrencyManager::kBalanceKey), 300);
}

// The day is used only when the table really appears. Closing the home screen first cancels the
// wait, so neither the date nor the counter may be spent, and a start two hours later still shows
// the table.
TEST(DailyRewardsPlay, HomeClosingWhileTheTableIsOnItsWayGivesPlayBackAndKeepsTheDayForLater) {
    auto dir = PlayedOnTheFirst();
    {
        auto game = Launch(dir, Morning(2));
        game->driver().Wait(0.5);
        ASSERT_FALSE(Interactable(*game, kPlay));
        // However the home screen closes in that second (a level chosen from
        // the lists closes it), the wait for the table ends with it.
        ff::Object* home = UIController::Instance()->homeScreen.get();
        UIExtentions::Deactivate(home);
        // Longer than the table needs to appear, so a wait that was not cancelled would run out
        // here, with the home screen closed.
        game->driver().Wait(1.5);
        UIExtentions::Activate(home);
        game->driver().Wait(1.5);
        EXPECT_FALSE(Active(*game, kTable));
        EXPECT_TRUE(Interactable(*game, kPlay));
        EXPECT_EQ(game->text(kPlayLabel), "Play");
        ASSERT_TRUE(Tap(*game, kPlay)) << "Play still plays";
    }
    auto later = Launch(dir, Morning(2, 12));
    later->driver().Wait(1.5);
    EXPECT_TRUE(Active(*later, kTable)) << "the day was not used";
}

// Stored values as an earlier run might have left them. A null date stands for a valid one from
// yesterday, so those cases test the counter alone.
struct StoredCase {
    const char* what;
    const char* lastOpenedDate;
    int counter;
    bool table;
    int day;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.what;
}

class DailyRewardsStored : public testing::TestWithParam<StoredCase> {};

// An unreadable date makes this look like a first start: no table, and the counter of 3 is left as
// it is. A counter outside 1 to 6 becomes 1 and the table still appears.
TEST_P(DailyRewardsStored, ValuesThatDoNotReadAsADateOrADayReadAsAbsent) {
    const StoredCase c = GetParam();
    auto dir = std::make_shared<ff::TempDir>("daily");
    auto game = Launch(dir, Morning(2), [&](ff::PrefsStore& prefs) {
        const std::string yesterday = ff::DateTimeCode::ToText(ff::DateTimeCode::Encode(Morning(1)));
        prefs.SetString("lastOpenedDate", c.lastOpenedDate ? c.lastOpenedDate : yesterday.c_str());
        prefs.SetInt("totaldaystilltoday", c.counter);
    });
    game->driver().Wait(1.5);
    EXPECT_EQ(Active(*game, kTable), c.table);
    EXPECT_EQ(game->state()["daily"]["day"], c.day);
    // The start writes a readable date over the damaged one, so the damage costs at most one day's
    // table.
    EXPECT_TRUE(ff::DateTimeCode::FromText(game->prefs().GetString("lastOpenedDate")));
}

// The date with a letter at its end must be refused as a whole and not read up to the letter.
// Seven is the value a normal sixth showing leaves behind, so it is the ordinary wrap and not
// damage.
INSTANTIATE_TEST_SUITE_P(
    Damage, DailyRewardsStored,
    testing::Values(StoredCase{"a date that is not a number", "yesterday", 3, false, 3},
                    StoredCase{"a date with trailing junk", "-8585000000000000000x", 3, false, 3},
                    StoredCase{"a day counter below one", nullptr, -4, true, 1},
                    StoredCase{"a day counter of seven starts over", nullptr, 7, true, 1},
                    StoredCase{"a day counter far past seven", nullptr, 2000000000, true, 1}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

} // namespace
