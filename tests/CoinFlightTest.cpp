/*
 * Drives flights of reward coins through a running game and compares three things as time passes:
 * the sprites in the scene, the balance, and the amount the prefs store still holds as owed. A
 * flight records its whole amount as owed, then moves coins from owed to balance as the sprites
 * leave, so the sum of the two stays the same throughout. The later tests rest on that sum: they
 * end a game in mid-flight or look at the store after each commit.
 */
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/UiLayout.h"
#include "rewards/CoinFlyController.h"
#include "rewards/CurrencyManager.h"

namespace {

constexpr const char* kHomeBalance = "HomeScreen/header/coinDisplay/txtCoinBalance";

// Drops the thousands separators so that a label such as "1,234" can be compared as 1234. An empty
// label gives -1, which no expected balance equals, instead of letting stoi throw.
int Number(std::string text) {
    std::erase(text, ',');
    return text.empty() ? -1 : std::stoi(text);
}

int CoinsInTheAir(Game& game) {
    return int(game.driver().Matches("CoinFlyController/flyingCoin", true).size());
}

// A flight from the middle of the home screen's level card, as a reward popup would start one.
void Fly(Game& game, int count, float delay) {
    // front() needs at least one match, so the home screen must be up; the tests wait a second
    // before they call this.
    ff::Object* from = game.driver().Matches("HomeScreen/progressContent", true).front();
    CoinFlyController::GetInstance()->FlyRubies(from, count, delay);
}

struct FlightCase {
    const char* what;
    int count;
    int sprites; // coins seen in the air at once, at most
};
// GoogleTest finds this overload by the argument's type and prints the case's text in a failure.
void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.what;
}

class CoinFlight : public testing::TestWithParam<FlightCase> {};

// With 15 coins, ten sprites pay one coin each and the other five are added in one go, giving 115
// from the starting 100.
TEST_P(CoinFlight, CreditsOneCoinPerSpriteThenTheRestAndTheDisplayEndsOnTheStore) {
    const FlightCase c = GetParam();
    Game game;
    game.driver().Wait(1);
    Fly(game, c.count, 0.5f);
    EXPECT_EQ(game.prefs().GetInt(CoinFlyController::kOwedKey, 0), c.count)
        << "promised before anything flies";
    game.driver().Wait(0.45);
    EXPECT_EQ(game.state()["coins"], 100) << "nothing before the delay";
    // This is 0.55 s after the call: past the 0.5 s delay, but before the second sprite is due at
    // 0.575 s, so exactly one coin is paid.
    game.driver().Wait(0.1);
    EXPECT_EQ(game.state()["coins"], 101) << "the first coin is paid as it leaves";
    int most = 0;
    // The peak has to be looked for frame by frame because it is short. The tenth sprite leaves
    // 0.675 s after the first, and the first lands after 0.9 s, so all ten are up together for
    // only about 0.2 s.
    for (int frame = 0; frame < 60; ++frame) {
        game.driver().Frames(1);
        most = std::max(most, CoinsInTheAir(game));
    }
    EXPECT_EQ(most, c.sprites);
    // Coins are credited on leaving, not on landing, so the balance is complete here although the
    // last sprites may still be flying.
    EXPECT_EQ(game.state()["coins"], 100 + c.count);
    game.driver().Wait(2);
    EXPECT_EQ(CoinsInTheAir(game), 0) << "every coin landed and went";
    EXPECT_FALSE(CoinFlyController::IsRubyFlying);
    EXPECT_EQ(game.prefs().GetInt(CurrencyManager::kBalanceKey), 100 + c.count);
    EXPECT_EQ(Number(game.text(kHomeBalance)), 100 + c.count);
    // The key is removed once nothing is owed, not left behind with a zero.
    EXPECT_FALSE(game.prefs().HasKey(CoinFlyController::kOwedKey));
}

INSTANTIATE_TEST_SUITE_P(Counts, CoinFlight,
                         testing::Values(FlightCase{"three coins, three sprites", 3, 3},
                                         FlightCase{"ten coins, ten sprites", 10, 10},
                                         FlightCase{"fifteen coins, ten sprites and five at once", 15, 10},
                                         FlightCase{"three hundred coins", 300, 10}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(CoinFlightTiming, SpritesLeaveEveryFewFramesAndLandAfterHalfTheirFlightCounter) {
    Game game;
    game.driver().Wait(1);
    Fly(game, 3, 0);
    // With no delay the first sprite is up as soon as the call returns, before a frame has run.
    EXPECT_EQ(CoinsInTheAir(game), 1);
    game.driver().Frames(5);
    EXPECT_EQ(CoinsInTheAir(game), 2) << "0.075 s apart";
    game.driver().Frames(5);
    EXPECT_EQ(CoinsInTheAir(game), 3);
    // The third sprite leaves about 0.15 s after the first and flies 0.9 s, so one more second
    // outlasts it.
    game.driver().Wait(1.0);
    EXPECT_EQ(CoinsInTheAir(game), 0) << "a 1.8 s counter that runs at twice the pace lands in 0.9 s";
}

// A negative count is treated like zero: it takes nothing from the balance.
TEST(CoinFlightTiming, NothingFliesOrIsPaidForNoCoins) {
    Game game;
    game.driver().Wait(1);
    Fly(game, 0, 0);
    Fly(game, -5, 0);
    game.driver().Wait(1);
    EXPECT_EQ(game.state()["coins"], 100);
    EXPECT_EQ(CoinsInTheAir(game), 0);
}

TEST(CoinFlightTarget, WithNoBalanceInSightTheCoinsArePaidWithoutSprites) {
    Game game;
    game.driver().Wait(1);
    // Hides each balance display, so that a flight finds no target to head for.
    for (ff::Object* display : game.driver().Matches("coinDisplay", false))
        display->SetActive(false);
    Fly(game, 15, 0.5f);
    // Only 0.1 s past the delay, too soon for ten spaced payments; the 15 coins must have come in
    // one payment.
    game.driver().Wait(0.6);
    EXPECT_EQ(CoinsInTheAir(game), 0);
    EXPECT_EQ(game.state()["coins"], 115);
    EXPECT_FALSE(game.prefs().HasKey(CoinFlyController::kOwedKey));
}

TEST(CoinFlightTarget, TheCoinsHeadForTheDisplayAndShrinkBackOnTheWay) {
    Game game;
    game.driver().Wait(1);
    Fly(game, 1, 0);
    ff::Object* coin = game.driver().Matches("CoinFlyController/flyingCoin", true).front();
    const ff::Vec2 start = coin->rect.anchoredPosition;
    // Half of the 0.9 s flight, where the sprite is expected at its largest.
    game.driver().Wait(0.45);
    ff::Object* display = game.driver().Matches("HomeScreen/header/coinDisplay", true).front();
    const ff::Rect target = ff::ScreenRectOf(*display);
    EXPECT_GT(coin->rect.anchoredPosition.y, start.y) << "the display is above the card";
    EXPECT_GT(coin->rect.localScale.x, 1.1f) << "grown halfway";
    // Brings the sprite near its goal but not to the landing, after which it would no longer be in
    // the air to measure.
    game.driver().Frames(24);
    // Centres are compared in screen space, because the anchored positions of the coin and the
    // display are each relative to their own parent.
    const ff::Rect late = ff::ScreenRectOf(*coin);
    EXPECT_NEAR(late.x + late.w / 2, target.x + target.w / 2, 60) << "nearly there";
    EXPECT_NEAR(late.y + late.h / 2, target.y + target.h / 2, 60);
    EXPECT_LT(coin->rect.localScale.x, 1.1f) << "back to its size at the end";
}

// The coins of a flight are owed from the moment it is asked for.
TEST(CoinFlightRelaunch, AGameEndedMidFlightPaysTheRestAtItsNextStartAndOnlyOnce) {
    // Shared ownership keeps the folder alive when the first game is destroyed, so the second one
    // starts on the same store.
    auto dir = std::make_shared<ff::TempDir>("flight");
    {
        Game game({.dataDir = dir});
        game.driver().Wait(1);
        Fly(game, 15, 0.5f);
        game.driver().Wait(0.7); // three coins paid, twelve to come
        const int paid = game.state()["coins"].get<int>() - 100;
        ASSERT_GT(paid, 0);
        ASSERT_LT(paid, 15);
        // Each coin paid lowers the debt by one: with three paid, twelve remain owed.
        EXPECT_EQ(game.prefs().GetInt(CoinFlyController::kOwedKey, 0), 15 - paid);
    }
    Game again({.dataDir = dir});
    again.driver().Wait(1);
    EXPECT_EQ(again.state()["coins"], 115);
    // A second look after three more seconds would catch a resumed flight paying the same coins
    // again.
    again.driver().Wait(3);
    EXPECT_EQ(again.state()["coins"], 115);
    EXPECT_EQ(Number(again.text(kHomeBalance)), 115);
    EXPECT_FALSE(again.prefs().HasKey(CoinFlyController::kOwedKey));
}

} // namespace

namespace {

// What a kill at this moment would leave: the coins in the balance and the
// coins still owed by a flight.
int StoredCoins(ff::PrefsStore& prefs) {
    // The balance falls back to 100 because a new player's balance is not stored until it first
    // changes. Without that, a commit holding only the debt of 15 would read as 15 instead of 115.
    return prefs.GetInt(CurrencyManager::kBalanceKey, 100) + prefs.GetInt(CoinFlyController::kOwedKey, 0);
}

// However a flight is cut short, the coins it promised are all somewhere:
// from its first commit on, every state of the store holds the whole payment.
TEST(CoinFlightKill, EveryCommitOfAFlightKeepsThePaymentWhole) {
    std::vector<int> totals;
    Game game;
    game.driver().Wait(1);
    const int before = game.state()["coins"].get<int>();
    game.prefs().SetCommitObserver([&] { totals.push_back(StoredCoins(game.prefs())); });
    Fly(game, 15, 0.5f);
    game.driver().Wait(3);
    game.prefs().SetCommitObserver(nullptr);
    ASSERT_EQ(game.state()["coins"], before + 15);
    // Ten single coins and the remaining five make eleven payments. The lower bound keeps the loop
    // below from passing on an almost empty list.
    ASSERT_GE(totals.size(), 11u) << "the flight's commits were not seen";
    for (std::size_t i = 0; i < totals.size(); ++i) EXPECT_EQ(totals[i], before + 15) << "after commit " << i;
}

// The same for the coins an earlier run left in the air: paid at the start,
// they are never missing from the store in between.
TEST(CoinFlightKill, EveryCommitOfTheStartsPayoutKeepsTheOwedCoins) {
    std::vector<int> totals;
    // The observer runs while the game is still being constructed, when game.prefs() cannot be
    // used yet, so it reaches the store through this pointer.
    ff::PrefsStore* store = nullptr;
    {
        Game game({.earlierRun = [&](ff::PrefsStore& prefs) {
            prefs.SetInt(CurrencyManager::kBalanceKey, 100);
            prefs.SetInt(CoinFlyController::kOwedKey, 30);
            store = &prefs;
            // Set only after both keys are written, so a half-prepared store is not recorded, yet
            // before the start pays the 30 owed coins.
            prefs.SetCommitObserver([&] { totals.push_back(StoredCoins(*store)); });
        }});
        game.driver().Wait(1);
        game.prefs().SetCommitObserver(nullptr);
        EXPECT_EQ(game.state()["coins"], 130);
    }
    ASSERT_FALSE(totals.empty());
    for (std::size_t i = 0; i < totals.size(); ++i) EXPECT_EQ(totals[i], 130) << "after commit " << i;
}

} // namespace
