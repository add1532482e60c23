/*
 * Checks the coin balance from three sides: the wallet's own number, the value saved in the prefs
 * store, and the text on the home screen's display. A test may seed the store before the game
 * starts, then changes the balance through the wallet or the rewarded video event and steps frames
 * while the display catches up. The balance changes at once, while the display counts up to a gain
 * over several frames and shows a drop immediately, so the display may lag below the balance for a
 * while.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/ui/Canvas.h"
#include "rewards/CoinBalance.h"
#include "rewards/CurrencyManager.h"
#include "services/AdManager.h"

namespace {

using namespace LevelPlayer;
using namespace GameTest;

constexpr const char* kHomeBalance = "HomeScreen/header/coinDisplay/txtCoinBalance";
constexpr const char* kHomeSparkle = "HomeScreen/header/coinDisplay/coinParticle";

// Meant for earlierRun, which fills the store before the game reads it; the wallet then starts
// from this amount.
void StoredBalance(ff::PrefsStore& prefs, int coins) {
    prefs.SetInt(CurrencyManager::kBalanceKey, coins);
}

// Removes the grouping commas, so "2,003" becomes 2003. An empty label becomes -1, which matches
// no real balance, where stoi would throw.
int Number(const std::string& text) {
    std::string digits = text;
    std::erase(digits, ',');
    return digits.empty() ? -1 : std::stoi(digits);
}

// Counts over the mixer's whole play log, so a caller interested in one action must clear the log
// just before it.
int PlaysOf(const std::string& clip) {
    const auto& log = ff::AudioMixer::Current().playLog();
    return int(
        std::count_if(log.begin(), log.end(), [&](const ff::AudioPlayRecord& r) { return r.clip == clip; }));
}

// What the home display shows over the next frames, one text per frame.
std::vector<std::string> Watch(Game& game, int frames) {
    // Each entry is read after its frame has run, so the text shown before the first frame is not
    // included.
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        game.driver().Frames(1);
        seen.push_back(game.text(kHomeBalance));
    }
    return seen;
}

struct FormatCase {
    const char* what;
    int coins;
    const char* shown;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.what;
}

class BalanceFormat : public testing::TestWithParam<FormatCase> {};

// A negative amount is shown as "0", without a minus sign. The largest int checks that grouping
// works over the full range.
TEST_P(BalanceFormat, GroupsDigitsInThreesAndShowsNothingBelowOneAsZero) {
    EXPECT_EQ(CoinBalance::FormatBalance(GetParam().coins), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, BalanceFormat,
                         testing::Values(FormatCase{"zero", 0, "0"}, FormatCase{"below zero", -40, "0"},
                                         FormatCase{"one digit", 7, "7"},
                                         FormatCase{"three digits", 999, "999"},
                                         FormatCase{"four digits", 1000, "1,000"},
                                         FormatCase{"seven digits", 1234567, "1,234,567"},
                                         FormatCase{"the largest int", INT_MAX, "2,147,483,647"}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(CoinWallet, ANewPlayerHasAHundredCoinsSavedAtTheFirstChange) {
    Game game;
    game.driver().Wait(1);
    EXPECT_EQ(game.state()["coins"], 100);
    EXPECT_EQ(game.text(kHomeBalance), "100");
    // The starting 100 is only a default: showing it does not write it. The key appears with the
    // first real change, checked at the end of this test.
    EXPECT_FALSE(game.prefs().HasKey(CurrencyManager::kBalanceKey));
    ASSERT_EQ(game.host().scene().FindWithTag("RubyBalance")->name, "coinDisplay");

    // Raising the event directly stands in for a video that has ended, so no ad has to be played.
    // The flag tells whether it was watched to the end.
    AdManager::OnRewardedFinishedEvent.Invoke(false);
    EXPECT_EQ(game.state()["coins"], 100) << "a video closed early pays nothing";
    AdManager::OnRewardedFinishedEvent.Invoke(true);
    EXPECT_EQ(game.state()["coins"], 150) << "a video watched to the end pays 50";
    EXPECT_EQ(game.prefs().GetInt(CurrencyManager::kBalanceKey), 150);
}

TEST(CoinWallet, AGainCountsUpWithTheCoinEffectAndLandsOnTheExactTotal) {
    Game game({.earlierRun = [](ff::PrefsStore& p) { StoredBalance(p, 1000); }});
    game.driver().Wait(1);
    ASSERT_EQ(game.text(kHomeBalance), "1,000");
    // Forgets the sounds of the start, so that only those of the gain are counted.
    ff::AudioMixer::Current().ClearPlayLog();
    // 1003 is deliberately no multiple of the step: 49 steps of 20 make only 980, which would
    // leave the display 23 short unless the last step lands on the total.
    CurrencyManager::Instance()->AddCoinBalance(1003);
    EXPECT_TRUE(Active(game, kHomeSparkle));
    EXPECT_EQ(PlaysOf("Sounds/coinReward"), 1);
    const auto seen = Watch(game, 60);
    std::vector<int> numbers;
    for (const auto& text : seen)
        numbers.push_back(Number(text));
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "it only counts up";
    // The total first appears on the 49th frame and stays for the rest, so 12 of the 60 readings
    // show it. Landing a frame earlier or later changes that count.
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 2003), 60 - 48) << "49 steps of 20, the last lands";
    EXPECT_EQ(seen.back(), "2,003");
    EXPECT_FALSE(Active(game, kHomeSparkle)) << "the effect ends with the count";
}

struct ChangeCase {
    const char* what;
    int start;
    std::vector<int> changes; // added one frame apart; negative ones are spent
    int total;
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.what;
}

class BalanceChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(BalanceChanges, TheDisplayNeverShowsMoreThanTheBalanceAndEndsOnIt) {
    const ChangeCase& c = GetParam();
    Game game({.earlierRun = [&](ff::PrefsStore& p) { StoredBalance(p, c.start); }});
    game.driver().Wait(1);
    CurrencyManager* wallet = CurrencyManager::Instance();
    // The highest balance held so far, which is the ceiling for the display. It is not lowered by
    // spending: after 100, +1000 and -50 it stays 1100.
    int most = c.start;
    std::vector<std::string> seen;
    for (int change : c.changes) {
        // Must be read before the change, since it decides below whether the new balance counts as
        // a drop for the player.
        const int before = Number(game.text(kHomeBalance));
        if (change >= 0) {
            wallet->AddCoinBalance(change);
        } else {
            ASSERT_TRUE(wallet->deductBalance(-change));
        }
        most = std::max(most, wallet->coinBalance);
        seen.push_back(game.text(kHomeBalance));
        // A drop is judged against what was on screen, not against the old balance. Spending all
        // of 50 must show 0 at once. Spending 50 early in a count-up from 100 to 1100 leaves 1050
        // still above the display, so it may go on counting up.
        if (wallet->coinBalance <= before) {
            EXPECT_EQ(Number(seen.back()), wallet->coinBalance) << "a drop shows at once";
        }
        game.driver().Frames(1);
    }
    // Gives a count-up that is still running time to finish before the last text is compared.
    for (const auto& text : Watch(game, 60))
        seen.push_back(text);
    for (const auto& text : seen)
        EXPECT_LE(Number(text), most) << text;
    EXPECT_EQ(Number(seen.back()), c.total);
    EXPECT_EQ(game.state()["coins"], c.total);
    EXPECT_EQ(game.prefs().GetInt(CurrencyManager::kBalanceKey), c.total);
}

// Two cases overlap a change with a count-up still in progress. The last one adds 10 to a balance
// 5 below INT_MAX: the result must stop at INT_MAX, as a plain int addition would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceChanges,
    testing::Values(ChangeCase{"a small gain", 100, {3}, 103}, ChangeCase{"a gain of thirty", 100, {30}, 130},
                    ChangeCase{"two gains a frame apart", 100, {500, 10}, 610},
                    ChangeCase{"a loss in the middle of a count-up", 100, {1000, -50}, 1050},
                    ChangeCase{"everything spent", 50, {-50}, 0},
                    ChangeCase{"a gain past the top of the int range", INT_MAX - 5, {10}, INT_MAX}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(CoinWallet, TheBalanceIsDrawnAboveTheShopWhileTheShopIsOpen) {
    Game game;
    game.driver().Wait(1);
    auto* canvas = game.driver().Matches("HomeScreen/header/coinDisplay", true).front()->GetComponent<ff::Canvas>();
    // Kept as the reference, so the test depends on the order being raised and later restored, not
    // on a particular number.
    const int normal = canvas->sortingOrder;
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnShop"));
    ASSERT_TRUE(WaitForScreen(game, "Shop"));
    ASSERT_EQ(game.state()["screenStack"].back(), "Shop");
    EXPECT_GT(canvas->sortingOrder, normal);
    game.driver().KeyBack();
    WaitForClosed(game, "Shop");
    EXPECT_EQ(canvas->sortingOrder, normal);
}

// One coin short is enough for a refusal, and a refusal is complete: neither the balance in play
// nor the stored one moves from 49.
TEST(CoinWallet, SpendingMoreThanTheBalanceChangesNothing) {
    Game game({.earlierRun = [](ff::PrefsStore& p) { StoredBalance(p, 49); }});
    game.driver().Wait(1);
    EXPECT_FALSE(CurrencyManager::Instance()->deductBalance(50));
    EXPECT_EQ(game.state()["coins"], 49);
    EXPECT_EQ(game.prefs().GetInt(CurrencyManager::kBalanceKey), 49);
}

// A stored negative amount is replaced by the default of 100; it is not raised to zero.
TEST(CoinWallet, ADamagedNegativeBalanceReadsAsANewPlayers) {
    Game game({.earlierRun = [](ff::PrefsStore& p) { StoredBalance(p, -20); }});
    game.driver().Wait(1);
    EXPECT_EQ(game.state()["coins"], 100);
    EXPECT_EQ(game.text(kHomeBalance), "100");
}

} // namespace
