/*
 * Plays the two paid hints, revealing a letter and removing the letters the answer does not need,
 * from purchase to effect. A purchase charges when yes is tapped but the hint runs half a second
 * later, so tests either wait for it with WaitForHints or act inside that gap on purpose. Other
 * tests start short of coins and follow the popup that offers a video or the shop. The last ones
 * check that bought hints stay with their level until it is solved, and that removed tiles stay
 * dead. State comes from game.state(), visible details from the scene's objects.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationManager.h"
#include "platform/base/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "puzzle/GetMoreCoins.h"
#include "rewards/CurrencyManager.h"
#include "services/AdManager.h"
#include "services/AdRequestHandler.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;
using namespace GameTest;

// The hint's button, then yes on its popup, each after the input gate has opened again.
bool Buy(Game& game, const std::string& button, const std::string& popup) {
    // Stops at the first step that fails. True means only that yes was tapped and the popup
    // closed: the hint may still be pending, and with too few coins nothing was bought at all.
    if (!Tap(game, "GameScreen/" + button) || !WaitForTappable(game, popup + "/card/btnYes")) return false;
    return Tap(game, popup + "/card/btnYes") && WaitForClosed(game, popup);
}
bool BuyReveal(Game& game) {
    return Buy(game, "btnRevealLetter", "RevealCharacterPopup");
}
bool BuyRemove(Game& game) {
    return Buy(game, "btnRemoveLetters", "RemoveLettersPopup");
}

std::vector<std::string> Strings(const Json& list) {
    return list.get<std::vector<std::string>>();
}
// Splits by code point, not by byte, so an accented letter stays one entry and can be compared
// with a slot or tile.
std::vector<std::string> Letters(const std::string& word) {
    std::vector<std::string> out;
    for (char32_t c : ff::Utf8::Decode(word))
        out.push_back(ff::Utf8::Encode(c));
    return out;
}
// Drops empty tiles and sorts the rest, so two boards compare equal whichever tile holds which
// letter, while repeated letters still count.
std::vector<std::string> Shown(const Json& tiles) {
    std::vector<std::string> out;
    for (const auto& t : Strings(tiles))
        if (!t.empty()) out.push_back(t);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RevealLetter, FillsOneEmptySlotWithItsLetterLocksItAndShowsTheRing) {
    Game game({.earlierRun = Returning({.level = 5, .coins = 120})}); // BREAD
    ASSERT_TRUE(OpenGame(game));
    const auto word = Letters(game.state()["answer"]);
    const auto tilesBefore = Strings(game.state()["tiles"]);
    ASSERT_TRUE(BuyReveal(game));
    // 120 coins less the reveal's price of 50.
    EXPECT_EQ(game.state()["coins"], 70) << "paid at confirmation";
    EXPECT_EQ(Strings(game.state()["slots"]), std::vector<std::string>(word.size(), ""))
        << "the hint runs 0.5 s later";
    ASSERT_TRUE(WaitForHints(game));
    const auto slots = Strings(game.state()["slots"]);
    int filled = -1;
    // The loop goes on after the first hit, so a second filled slot fails the check inside instead
    // of passing unseen.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].empty()) {
            EXPECT_EQ(filled, -1) << "only one slot";
            filled = int(i);
        }
    ASSERT_GE(filled, 0);
    EXPECT_EQ(slots[std::size_t(filled)], word[std::size_t(filled)]);
    EXPECT_EQ(Shown(game.state()["tiles"]).size(), Shown(Json(tilesBefore)).size() - 1)
        << "its tile gave it up";
    EXPECT_TRUE(Active(game, SlotPath(filled) + "/ring-reveal"));
    // The modulo keeps the neighbour inside the row: in a five-letter word, filled slot 4 is
    // compared with slot 0.
    EXPECT_FALSE(Active(game, SlotPath((filled + 1) % int(word.size())) + "/ring-reveal"));
    // The input gate has been open since BuyReveal returned, so a letter that stays does so
    // because it is locked, not because the tap was dropped.
    Tap(game, SlotPath(filled));
    EXPECT_EQ(game.state()["slots"][filled], word[std::size_t(filled)])
        << "a revealed letter cannot be taken back";
}

TEST(RevealLetter, OnAFullWrongRowGivesTheWrongLetterBackAndChecksTheRowAgain) {
    Game game({.earlierRun = Returning({.level = 5, .coins = 100})});
    ASSERT_TRUE(OpenGame(game));
    const auto state = game.state();
    const std::string answer = state["answer"];
    const auto word = Letters(answer);
    const auto tiles = Strings(state["tiles"]);
    auto picks = TilesSpelling(state["tiles"], answer);
    // The last letter from a tile of another letter that the answer does not need.
    int wrong = -1;
    // Looks for a letter that is nowhere in the answer, so the tile cannot be right in the last
    // slot by chance.
    for (int k = 0; k < 12 && wrong < 0; ++k)
        if (std::find(word.begin(), word.end(), tiles[std::size_t(k)]) == word.end()) wrong = k;
    ASSERT_GE(wrong, 0);
    // The row is now full and wrong in its last slot alone, so a single reveal is enough to solve
    // the level.
    picks.back() = wrong;
    for (int k : picks)
        ASSERT_TRUE(Tap(game, TilePath(k)));
    game.driver().Wait(0.3); // a wrong full row must not finish the level
    ASSERT_EQ(Stack(game).back(), "GameScreen");
    ASSERT_TRUE(BuyReveal(game));
    ASSERT_TRUE(WaitForScreen(game, "LevelComplete"));
    EXPECT_EQ(Stack(game).back(), "LevelComplete") << "the corrected row was checked and is right";
    EXPECT_EQ(game.state()["tiles"][wrong], tiles[std::size_t(wrong)])
        << "the displaced letter is back on its tile";
}

TEST(RevealLetter, TakesTheLetterFromASlotThatHoldsItWronglyRatherThanShareItsTile) {
    Game game({.earlierRun = Returning({.level = 5, .coins = 100})});
    ASSERT_TRUE(OpenGame(game));
    const auto state = game.state();
    const auto word = Letters(state["answer"]);
    const auto tiles = Strings(state["tiles"]);
    // A precondition of the scenario: with a second tile of this letter, the reveal could use that
    // one and slot 1 would not have to give anything up.
    ASSERT_EQ(std::count(tiles.begin(), tiles.end(), word[0]), 1)
        << "this deal has one tile of the first letter";
    const int first = int(std::find(tiles.begin(), tiles.end(), word[0]) - tiles.begin());
    // Slot 0 left empty, the first letter's only tile in slot 1, the rest filled with others.
    std::vector<int> order;
    // Takes as many other tiles as the word has letters, then puts the wanted one second and drops
    // the last to keep the length. If the wanted tile were 3 in a five-letter word, 0 1 2 4 5
    // would become 0 3 1 2 4.
    for (int k = 0; k < 12 && int(order.size()) < int(word.size()); ++k)
        if (k != first) order.push_back(k);
    order.insert(order.begin() + 1, first);
    order.pop_back();
    for (int k : order)
        ASSERT_TRUE(Tap(game, TilePath(k)));
    // Taps fill the row from the left, so slot 0 had to be filled first and is emptied only now.
    // It is then the one empty slot, which fixes where the reveal lands.
    ASSERT_TRUE(Tap(game, SlotPath(0)));
    ASSERT_EQ(game.state()["slots"][1], word[0]);
    ASSERT_TRUE(BuyReveal(game));
    ASSERT_TRUE(WaitForHints(game));
    const auto after = game.state();
    EXPECT_EQ(after["slots"][0], word[0]);
    EXPECT_EQ(after["slots"][1], "") << "slot 1 gave the letter up";
    // The letter's only tile now serves slot 0, so no tile may show it.
    EXPECT_EQ(std::count(after["tiles"].begin(), after["tiles"].end(), Json(word[0])), 0)
        << "and no tile shows it twice";
}

TEST(RemoveLetters, KeepsOneTilePerLetterOfTheAnswerRepeatsIncludedAndDimsTheButton) {
    Game game({.earlierRun = Returning({.level = 3, .coins = 100})}); // BOOK
    ASSERT_TRUE(OpenGame(game));
    const std::string answer = game.state()["answer"];
    ASSERT_EQ(answer, "BOOK");
    ASSERT_TRUE(BuyRemove(game));
    ASSERT_TRUE(WaitForHints(game));
    // BOOK sorts to B, K, O, O: both O tiles have to stay, which a hint keeping one tile per
    // distinct letter would get wrong.
    auto sorted = Letters(answer);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Shown(game.state()["tiles"]), sorted);
    EXPECT_EQ(game.state()["coins"], 0) << "a balance exactly the price buys it";
    EXPECT_EQ(game.text("GameScreen/header/coinDisplay/txtCoinBalance"), "0");
    // The pointer is used again after the next level is dealt, which relies on the button object
    // outliving the deal.
    ff::Object* button = game.driver().Matches("GameScreen/btnRemoveLetters", true).front();
    EXPECT_FLOAT_EQ(button->GetComponent<ff::CanvasGroup>()->alpha, 0.7f);
    Tap(game, "GameScreen/btnRemoveLetters");
    game.driver().Wait(0.5); // long enough for a popup that must not come
    EXPECT_EQ(Stack(game), Json{"GameScreen"}) << "used once a level";

    // Spelling the word from the four tiles left also proves that the right ones were kept.
    ASSERT_TRUE(SpellAnswer(game));
    ASSERT_TRUE(Continue(game));
    EXPECT_FLOAT_EQ(button->GetComponent<ff::CanvasGroup>()->alpha, 1.0f) << "the next deal restores it";
    EXPECT_TRUE(button->GetComponent<ff::Button>()->interactable);
}

TEST(RemoveLetters, CannotBeBoughtTwiceWhileTheHintIsOnItsWay) {
    // 300 coins would pay for the hint three times, so a refused second purchase cannot be put
    // down to an empty wallet.
    Game game({.earlierRun = Returning({.level = 3, .coins = 300})});
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(Tap(game, "GameScreen/btnRemoveLetters"));
    ASSERT_TRUE(WaitForTappable(game, "RemoveLettersPopup/card/btnYes"));
    ASSERT_TRUE(Tap(game, "RemoveLettersPopup/card/btnYes"));
    game.driver().Wait(0.26); // inside the hint's half second, on purpose
    EXPECT_EQ(game.state()["coins"], 200);
    Tap(game, "GameScreen/btnRemoveLetters"); // its popup is still closing over it
    // Opened again by another road before the hint has run: yes sells nothing.
    UIExtentions::Activate(UIController::Instance()->removeLettersPopup.get());
    game.driver().Wait(0.1);
    // About 0.36 s after the purchase, so the first hint is still pending when yes is tapped
    // again.
    Tap(game, "RemoveLettersPopup/card/btnYes");
    game.driver().Wait(1);
    // By now a second sale would have been charged, leaving 100.
    EXPECT_EQ(game.state()["coins"], 200);
    EXPECT_EQ(Stack(game), Json{"GameScreen"});
}

// One purchase tried with too few coins: the balance to start with, and the purpose the coins
// popup must remember so that it can lead back to the right hint.
struct ShortCase {
    const char* what;
    const char* button;
    const char* popup;
    int coins;
    CoinUsePurpose purpose;
};
// GoogleTest finds this overload by the parameter's type and prints the case's words in a failure
// instead of its raw bytes.
void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << c.what;
}

class ShortBalance : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortBalance, OpensGetMoreCoinsAndAWatchedVideoLeadsBackToTheHint) {
    const ShortCase& c = GetParam();
    Game game({.earlierRun = Returning({.level = 3, .coins = c.coins})});
    ASSERT_TRUE(OpenGame(game));
    // Buy succeeds here although nothing is sold: the hint's popup closes after yes, and the coins
    // popup opens in its place.
    ASSERT_TRUE(Buy(game, c.button, c.popup));
    EXPECT_EQ(game.state()["coins"], c.coins) << "nothing is spent";
    EXPECT_EQ(Stack(game), (Json{"GameScreen", "GetMoreCoins"}));
    auto* more = UIController::Instance()->getMoreCoinsPopup->GetComponent<GetMoreCoins>();
    EXPECT_EQ(more->purpose, c.purpose);

    game.driver().Wait(0.5); // the popup is up already; the video ends a moment later
    // The event is raised directly in place of a real video; the argument says whether it was
    // watched to the end.
    AdManager::OnRewardedFinishedEvent.Invoke(false);
    EXPECT_EQ(Stack(game).back(), "GetMoreCoins") << "a video closed early changes nothing";
    AdManager::OnRewardedFinishedEvent.Invoke(true);
    // A video pays 50, which covers both cases: 49 becomes 99 against a price of 50, and 99
    // becomes 149 against 100.
    EXPECT_EQ(game.state()["coins"], c.coins + 50);
    WaitForStack(game, Json{"GameScreen", c.popup});
    EXPECT_EQ(Stack(game), (Json{"GameScreen", c.popup})) << "back to the hint's question";
    EXPECT_EQ(more->purpose, CoinUsePurpose::NOT_SPECIFIED) << "cleared when it closed";
}

// Each balance is one coin below its hint's price, 50 for revealing and 100 for removing, so the
// cases sit right at the edge of the price check.
INSTANTIATE_TEST_SUITE_P(Cases, ShortBalance,
                         testing::Values(ShortCase{"reveal one coin short", "btnRevealLetter",
                                                   "RevealCharacterPopup", 49, CoinUsePurpose::REVEAL_LETTER},
                                         ShortCase{"remove one coin short", "btnRemoveLetters",
                                                   "RemoveLettersPopup", 99, CoinUsePurpose::REMOVE_LETTERS}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(GetMoreCoins, AVideoThatStillLeavesTheWalletShortKeepsThePopupOpen) {
    Game game({.earlierRun = Returning({.level = 3, .coins = 10})});
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(BuyRemove(game));
    game.driver().Wait(0.5); // the popup is up already; the video ends a moment later
    AdManager::OnRewardedFinishedEvent.Invoke(true);
    game.driver().Wait(0.5); // long enough for the hint's question, which must not come back
    // 10 + 50 = 60 is still under the 100 that removing costs, so the popup has no reason to lead
    // back.
    EXPECT_EQ(game.state()["coins"], 60);
    EXPECT_EQ(Stack(game), (Json{"GameScreen", "GetMoreCoins"}));
    ASSERT_TRUE(Tap(game, "GetMoreCoins/card/btnOpenShop"));
    WaitForStack(game, Json{"GameScreen", "Shop"});
    EXPECT_EQ(Stack(game), (Json{"GameScreen", "Shop"}));
}

TEST(GetMoreCoins, TheVideoButtonWaitsOutTheCooldownSecondBySecond) {
    Game game({.earlierRun = Returning({.level = 3, .coins = 0})});
    ASSERT_TRUE(OpenGame(game));
    // With no coins this opens the coins popup, which is where the video button lives.
    ASSERT_TRUE(BuyReveal(game));
    const std::string label = "GetMoreCoins/card/btnWatchVideo/face/label";
    auto* button =
        UIController::Instance()->getMoreCoinsPopup->Find("card/btnWatchVideo")->GetComponent<ff::Button>();
    EXPECT_EQ(game.text(label), "Watch video") << "a new launch may show one at once";
    EXPECT_TRUE(button->enabled());
    AdRequestHandler::LastRewardedAdViewedTime = 0; // as a video starts
    game.driver().Frames(1);
    // The countdown starts at 60 seconds and is written as 00:60, not 01:00.
    EXPECT_EQ(game.text(label), "Ad available in 00:60");
    EXPECT_FALSE(button->enabled());
    // With the frame above, about 51.5 s have passed and 8.5 remain, shown rounded up as 09. Eight
    // seconds later about half a second remains, shown as 01, and one more second ends the
    // cooldown.
    game.driver().Wait(51.5);
    EXPECT_EQ(game.text(label), "Ad available in 00:09");
    game.driver().Wait(8);
    EXPECT_EQ(game.text(label), "Ad available in 00:01");
    game.driver().Wait(1);
    EXPECT_EQ(game.text(label), "Watch video");
    EXPECT_TRUE(button->enabled());
}

// --- a paid hint belongs to its level ------------------------------------

struct LateHintCase {
    const char* what;
    const char* button;
    const char* popup;
};
void PrintTo(const LateHintCase& c, std::ostream* os) {
    *os << c.what;
}

class HintBoughtAsTheLevelIsSolved : public testing::TestWithParam<LateHintCase> {};

// Bought, and the level solved before the hint's half second is up: the
// next level starts clean and the coins come back.
TEST_P(HintBoughtAsTheLevelIsSolved, LandsNowhereAndIsPaidBack) {
    const LateHintCase& c = GetParam();
    Game game({.earlierRun = Returning({.level = 2, .coins = 100})}); // DOG, then BOOK
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(Tap(game, std::string("GameScreen/") + c.button));
    ASSERT_TRUE(WaitForTappable(game, std::string(c.popup) + "/card/btnYes"));
    ASSERT_TRUE(Tap(game, std::string(c.popup) + "/card/btnYes"));
    // 19 frames are about 0.32 s, inside the hint's half second, so the level is solved while the
    // hint is still pending.
    game.driver().Frames(19);
    game.driver().Type(game.state()["answer"].get<std::string>());
    game.driver().Frames(1);
    ASSERT_EQ(Stack(game).back(), "LevelComplete") << "solved before the hint ran";
    // Far beyond the hint's delay, so a hint that was going to land anyway would have done so
    // before the next level is read.
    game.driver().Wait(2);
    ASSERT_TRUE(Continue(game));
    const auto state = game.state();
    ASSERT_EQ(state["answer"], "BOOK");
    EXPECT_EQ(Strings(state["slots"]), std::vector<std::string>(4, ""));
    EXPECT_EQ(Shown(state["tiles"]).size(), 12u) << "no tile cleared";
    ff::Object* remove = game.driver().Matches("GameScreen/btnRemoveLetters", true).front();
    EXPECT_TRUE(remove->GetComponent<ff::Button>()->interactable);
    EXPECT_FLOAT_EQ(remove->GetComponent<ff::CanvasGroup>()->alpha, 1.0f);
    // Both hints end at the same sum, since each price comes back in full: 100 + 10 = 110.
    EXPECT_EQ(state["coins"], 110) << "the hint's price back, and the level's ten";
    EXPECT_EQ(game.prefs().GetInt(CurrencyManager::kBalanceKey), 110);
}

INSTANTIATE_TEST_SUITE_P(Hints, HintBoughtAsTheLevelIsSolved,
                         testing::Values(LateHintCase{"reveal", "btnRevealLetter", "RevealCharacterPopup"},
                                         LateHintCase{"remove", "btnRemoveLetters", "RemoveLettersPopup"}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

// What the board shows of what was bought: the slots, the tiles that still
// show a letter, which slots carry the reveal ring, and the remove button.
struct Bought {
    // Kept as the state's own JSON, so the position of each letter counts, unlike the sorted tiles
    // below.
    Json slots;
    std::vector<std::string> tiles;
    std::vector<bool> rings;
    bool removeDimmed;
    // The defaulted comparison covers each field, so a field added later is compared without
    // further work, provided its type has an equality operator.
    bool operator==(const Bought&) const = default;
};
void PrintTo(const Bought& b, std::ostream* os) {
    *os << b.slots.dump() << " tiles " << testing::PrintToString(b.tiles) << " rings "
        << testing::PrintToString(b.rings) << (b.removeDimmed ? " remove used" : " remove offered");
}
// Call it only with the game screen showing: front() needs the remove button to be among the
// active matches.
Bought BoardOf(Game& game) {
    const auto state = game.state();
    Bought b{state["slots"], Shown(state["tiles"]), {}, false};
    // One ring flag per slot, in slot order, so a ring that moved to another slot makes two boards
    // differ.
    for (std::size_t i = 0; i < state["slots"].size(); ++i)
        b.rings.push_back(Active(game, SlotPath(int(i)) + "/ring-reveal"));
    ff::Object* remove = game.driver().Matches("GameScreen/btnRemoveLetters", true).front();
    b.removeDimmed = !remove->GetComponent<ff::Button>()->interactable;
    return b;
}

TEST(BoughtHints, StayOnTheirLevelAcrossLeavingAnotherLanguageAndARestartUntilSolved) {
    // Held outside the block so that the folder outlives the first Game and the second one opens
    // the same files.
    auto dir = std::make_shared<ff::TempDir>("hints");
    Bought bought;
    {
        Game game({.earlierRun = Returning({.level = 6, .coins = 300}), .dataDir = dir});
        ASSERT_TRUE(OpenGame(game));
        ASSERT_TRUE(BuyReveal(game));
        ASSERT_TRUE(WaitForHints(game));
        ASSERT_TRUE(BuyRemove(game));
        ASSERT_TRUE(WaitForHints(game));
        ASSERT_TRUE(BuyReveal(game));
        ASSERT_TRUE(WaitForHints(game));
        // The reference that later boards are compared with, taken only after each of the three
        // hints has run.
        bought = BoardOf(game);
        ASSERT_EQ(std::count(bought.rings.begin(), bought.rings.end(), true), 2);
        ASSERT_TRUE(bought.removeDimmed);
        // Two reveals and one removal: 300 - 50 - 100 - 50 = 100. The later checks for 100 show
        // that restoring the hints does not charge again.
        ASSERT_EQ(game.state()["coins"], 100);

        game.driver().KeyBack();
        game.driver().Wait(1);
        ASSERT_EQ(Stack(game), Json{"HomeScreen"});
        ASSERT_TRUE(OpenGame(game));
        EXPECT_EQ(BoardOf(game), bought) << "after leaving and coming back";

        LocalizationManager::Instance()->SetLanguage("FR");
        game.driver().Wait(0.5); // the language's level is dealt at once; the screen settles
        const Bought french = BoardOf(game);
        EXPECT_FALSE(french.removeDimmed) << "another language's level has nothing bought";
        LocalizationManager::Instance()->SetLanguage("EN");
        game.driver().Wait(0.5);
        EXPECT_EQ(BoardOf(game), bought) << "after another language and back";
        EXPECT_EQ(game.state()["coins"], 100);
    }
    // The first Game ended with the block above, and this one gets no earlierRun, so what it shows
    // can only come from the shared folder.
    Game game({.dataDir = dir});
    ASSERT_TRUE(OpenGame(game));
    EXPECT_EQ(BoardOf(game), bought) << "after a restart";
    EXPECT_EQ(game.state()["coins"], 100);

    // Solved, the level's hints are used up: played again, it starts clean.
    const auto word = Letters(game.state()["answer"]);
    // Revealed letters are locked in place, so only the empty slots are typed, from left to right.
    // The state is read again on each pass because every key changes it.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (game.state()["slots"][i] == "") game.driver().Type(word[i]);
    game.driver().Wait(1);
    ASSERT_EQ(Stack(game).back(), "LevelComplete");
    // The stored record goes when the level is solved, not when the level is next dealt.
    EXPECT_FALSE(game.prefs().HasKey("hintsBought_EN_6"));
    // Solving moved the position on, so the level has to be chosen again to see it dealt afresh.
    UIController::Instance()->LoadSelectedLevel(1, 6);
    game.driver().Wait(0.5); // the level is dealt at once; this is the screen settling
    EXPECT_EQ(Shown(game.state()["tiles"]).size(), 12u);
    EXPECT_EQ(Strings(game.state()["slots"]), std::vector<std::string>(bought.slots.size(), ""));
}

TEST(RemoveLetters, ALetterTakenBackToARemovedTileIsGoneAndItsTileStaysDead) {
    Game game({.earlierRun = Returning({.level = 5, .coins = 100})}); // BREAD
    ASSERT_TRUE(OpenGame(game));
    const auto state = game.state();
    const auto word = Letters(state["answer"]);
    const auto tiles = Strings(state["tiles"]);
    int extra = -1;
    for (int k = 0; k < 12 && extra < 0; ++k)
        if (std::find(word.begin(), word.end(), tiles[std::size_t(k)]) == word.end()) extra = k;
    ASSERT_GE(extra, 0);
    // Into slot 0 before the hint runs, so the letter is off its tile when the extra letters are
    // removed.
    ASSERT_TRUE(Tap(game, TilePath(extra)));
    ASSERT_TRUE(BuyRemove(game));
    ASSERT_TRUE(WaitForHints(game));
    ASSERT_EQ(game.state()["slots"][0], tiles[std::size_t(extra)]) << "an extra letter stays in its slot";

    // Taking a letter back normally returns it to its tile, but this tile was removed in the
    // meantime.
    ASSERT_TRUE(Tap(game, SlotPath(0)));
    EXPECT_EQ(game.state()["slots"][0], "");
    EXPECT_EQ(game.state()["tiles"][extra], "") << "the removed tile shows nothing";
    ff::Object* tile = game.driver().Matches(TilePath(extra), true).front();
    EXPECT_FALSE(tile->GetComponent<ff::Image>()->enabled()) << "not a blank white tile";
    // Uses the driver directly because the Tap helper fails the test when a tap is not ok, and
    // here only the effect on the slots matters.
    game.driver().Tap(TilePath(extra));
    game.driver().Type(tiles[std::size_t(extra)]);
    game.driver().Frames(1);
    EXPECT_EQ(Strings(game.state()["slots"]), std::vector<std::string>(word.size(), ""))
        << "and neither a tap nor its key puts a letter anywhere";
}

} // namespace
