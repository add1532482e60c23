/*
 * Drives the running game through its riddle popup and checks what the player would see and be
 * paid. A test starts a Game with prepared preferences, asks a riddle, taps options by their
 * object path and waits in game seconds, then compares the state JSON, texts, colours and stored
 * preferences with the riddle files. Answer tests depend on the clock: coins leave after about a
 * second, and the outcome resets after four, so waits are chosen to fall on one side or the other.
 * The rotation tests follow the stored index from riddle to riddle, across launches, short lists,
 * odd stored values and languages.
 */
#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetSandbox.h"
#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "localization/LocalizationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "puzzle/LevelComplete.h"
#include "rewards/CurrencyManager.h"
#include "rewards/RiddleController.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;
using namespace GameTest;

// The shipped riddles of a language, as the popup should show them.
Json Riddles(const std::string& code, const std::filesystem::path& assets = FF_TEST_ASSETS) {
    std::ifstream in(assets / ("Riddles/riddles-" + code + ".json"));
    // Parsing throws when the file is missing or malformed, so a bad path ends the test with an
    // exception instead of comparing against an empty list.
    return Json::parse(in)["riddles"];
}

// The index appears twice, on the cell and on the button inside it: 2 gives
// "RiddlePopup/card/options/optionCell-2/option-2". Callers append the child they want; the ring
// is the exception, as it hangs on the cell.
std::string OptionPath(int k) {
    return "RiddlePopup/card/options/optionCell-" + std::to_string(k) + "/option-" + std::to_string(k);
}

// The four answers as the buttons show them, top to bottom.
std::vector<std::string> Shown(Game& game) {
    std::vector<std::string> out;
    for (int k = 0; k < 4; ++k)
        out.push_back(game.text(OptionPath(k) + "/OptionText"));
    return out;
}

// The button showing the riddle's right answer; -1 when none does.
int RightOption(Game& game) {
    // Copied rather than bound by reference, because the parsed list is a temporary that is gone
    // after this statement. The index comes from the live state, so this works for whichever
    // riddle is up, but only while the game shows the English list.
    const Json riddle = Riddles("en")[game.state()["riddle"]["index"].get<int>()];
    // The file keeps the right answer first in "Answers" and the popup shuffles, so the button has
    // to be found by its text.
    const auto shown = Shown(game);
    for (int k = 0; k < 4; ++k)
        if (shown[k] == riddle["Answers"][0]) return k;
    return -1;
}
// Takes the button after the right one and wraps at the end: right at 1 gives 2, right at 3 gives
// 0.
int AWrongOption(Game& game) {
    return (RightOption(game) + 1) % 4;
}

// A riddle asked from outside the level flow, as the reward progress bar does.
void AskRiddle(Game& game) {
    // The call goes straight to the controller, so it also works while an earlier riddle is still
    // on screen; the tests use that to move to the next one. A failed assertion below leaves only
    // this helper, and the calling test carries on.
    RiddleController::GetInstance()->ShowRiddle();
    ASSERT_TRUE(WaitForTappable(game, "RiddlePopup")); // after the popup's pop-in
}

// Expects the path to match an object that carries a Text; with several matches the first one
// counts.
ff::Color TextColor(Game& game, const std::string& path) {
    return game.driver().Matches(path, true).front()->GetComponent<ff::Text>()->color;
}

// Builds the preferences of a returning player, to be run before the game starts. The values are
// captured by copy, since the lambda runs after this call has returned.
auto Player(int level, int coins = 100) {
    return [=](ff::PrefsStore& prefs) {
        Returning({.level = level, .coins = coins, .levelsStarted = 20})(prefs);
        prefs.SetInt(LevelComplete::_AdRequestPanelShownPrefs, 1);
    };
}

TEST(Riddles, TheSeventhLevelAsksOneAndARightAnswerPaysTenOnlyOnce) {
    // Coins start at 100, so the level brings 110 and the riddle 120; each ten can be told apart
    // in the checks below.
    Game game({.earlierRun = Player(6)});
    ASSERT_TRUE(OpenGame(game));
    ASSERT_TRUE(SpellAnswer(game));
    game.driver().Wait(3);
    ASSERT_EQ(game.state()["coins"], 110) << "the level's own reward";
    ASSERT_TRUE(Tap(game, "LevelComplete/btnContinue"));
    game.driver().Wait(0.5);

    auto state = game.state();
    EXPECT_EQ(state["screenStack"], (Json{"GameScreen", "RiddlePopup"}));
    EXPECT_EQ(state["riddle"], (Json{{"index", 1}, {"open", true}}))
        << "the first riddle ever asked is entry 1";
    EXPECT_EQ(game.text("RiddlePopup/card/QuestionText"), Riddles("en")[1]["Question"]);
    EXPECT_FALSE(Active(game, "RiddlePopup/card/ExplainationObject"));

    const int right = RightOption(game);
    ASSERT_GE(right, 0);
    ASSERT_TRUE(Tap(game, OptionPath(right)));
    game.driver().Wait(2);
    EXPECT_EQ(game.state()["coins"], 120);
    // The stored balance is checked beside the live one, so a payment that was shown but not saved
    // would fail here.
    EXPECT_EQ(game.prefs().GetInt(CurrencyManager::kBalanceKey), 120);
    EXPECT_EQ(game.text("RiddlePopup/card/ExplainationObject/ExplainationText"), "CORRECT");
    EXPECT_EQ(TextColor(game, OptionPath(right) + "/OptionText"),
              RiddleController::GetInstance()->CorrectColor);
    // While the outcome is up no option may take a tap, or a second answer could be given before
    // the reset.
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(
            game.driver().Matches(OptionPath(k), true).front()->GetComponent<ff::Button>()->interactable);

    // Over the game the popup resets after four seconds and stays; the
    // riddle has paid, so answering again pays nothing.
    game.driver().Wait(2.5);
    // 2 and 2.5 seconds since the tap make 4.5, just past the reset.
    EXPECT_TRUE(game.state()["riddle"]["open"]);
    EXPECT_FALSE(Active(game, "RiddlePopup/card/ExplainationObject"));
    EXPECT_EQ(TextColor(game, OptionPath(right) + "/OptionText"), (ff::Color{1, 1, 1, 1}));
    ASSERT_TRUE(Tap(game, OptionPath(right)));
    // Waits out a second reset so that the options accept a tap again. The third answer shows that
    // the riddle stays paid for good, not just for one round.
    game.driver().Wait(5);
    ASSERT_TRUE(Tap(game, OptionPath(right)));
    game.driver().Wait(2);
    EXPECT_EQ(game.state()["coins"], 120);
}

// The coins set off once the player has seen the answer turn green.
TEST(Riddles, ARightAnswersCoinsSetOffASecondLater) {
    Game game({.earlierRun = Player(3)});
    game.driver().Wait(1);
    AskRiddle(game);
    ASSERT_TRUE(Tap(game, OptionPath(RightOption(game))));
    game.driver().Wait(0.95); // just short of the coins' take-off
    EXPECT_EQ(game.state()["coins"], 100) << "nothing has left yet";
    EXPECT_EQ(game.driver().Matches("CoinFlyController/FlyingObject", true).size(), 0u) << "no coin in the air";
    // 2.45 seconds after the tap in all, enough for the coins to leave and land.
    game.driver().Wait(1.5);
    EXPECT_EQ(game.state()["coins"], 110);
}

TEST(Riddles, AWrongAnswerShowsTheRightOneAndTheExplanationAndNothingPaysForThatRiddle) {
    Game game({.earlierRun = Player(3)});
    game.driver().Wait(1);
    AskRiddle(game);
    // Entry 1 can be named outright because this player has no stored riddle index, and the
    // rotation then starts there.
    const Json riddle = Riddles("en")[1];
    // Both positions are read before the tap and kept, since the later checks and the second tap
    // need the same buttons.
    const int right = RightOption(game), wrong = AWrongOption(game);
    ASSERT_TRUE(Tap(game, OptionPath(wrong)));
    game.driver().Wait(1);

    RiddleController* riddles = RiddleController::GetInstance();
    EXPECT_EQ(TextColor(game, OptionPath(wrong) + "/OptionText"), riddles->WrongColor);
    EXPECT_EQ(TextColor(game, OptionPath(wrong) + "/NumberingText"), riddles->WrongColor);
    EXPECT_EQ(TextColor(game, OptionPath(right) + "/OptionText"), riddles->CorrectColor);
    // The outcome reads without its colours too: a tick by the right answer, a cross by the pick.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Active(game, OptionPath(k) + "/CorrectMark"), k == right) << k;
        EXPECT_EQ(Active(game, OptionPath(k) + "/WrongMark"), k == wrong) << k;
    }
    EXPECT_EQ(game.text("RiddlePopup/card/ExplainationObject/ExplainationText"), riddle["Explaination"]);
    EXPECT_TRUE(Active(game, "RiddlePopup/card/ExplainationObject"));
    EXPECT_EQ(game.state()["coins"], 100);

    // The right answer was shown: tapping it after the reset pays nothing.
    game.driver().Wait(3.5);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(Active(game, OptionPath(k) + "/CorrectMark") || Active(game, OptionPath(k) + "/WrongMark")) << k;
    ASSERT_TRUE(Tap(game, OptionPath(right)));
    game.driver().Wait(2);
    // The popup still calls the answer correct; only the payment is withheld. Checking both tells
    // a refused reward from a tap that never registered.
    EXPECT_EQ(game.text("RiddlePopup/card/ExplainationObject/ExplainationText"), "CORRECT");
    EXPECT_EQ(game.state()["coins"], 100);

    // The next riddle pays again.
    AskRiddle(game);
    ASSERT_TRUE(Tap(game, OptionPath(RightOption(game))));
    game.driver().Wait(2);
    EXPECT_EQ(game.state()["coins"], 110);
}

// After its reset a riddle's answers look as they did before any answer:
// the ring round each and its words take the theme's colours again.
TEST(Riddles, AfterTheResetTheAnswersLookAsBeforeInEveryTheme) {
    for (const char* theme : {"light", "dark", "high-contrast"}) {
        SCOPED_TRACE(theme);
        // A new game for each theme, because the theme is a host option set at launch.
        Game game(
            {.earlierRun = Player(3), .launch = Launch{[theme](ff::HostOptions& o) { o.theme = theme; }}});
        game.driver().Wait(1);
        AskRiddle(game);
        // Collects twelve colours, three parts for each of four options, as JSON text. Comparing
        // the whole list catches a single part left in its outcome colour, without naming any
        // theme's colours here.
        const auto looks = [&] {
            std::vector<std::string> colours;
            for (int k = 0; k < 4; ++k)
                for (const std::string& part :
                     {"RiddlePopup/card/options/optionCell-" + std::to_string(k) + "/Border",
                      OptionPath(k) + "/OptionText", OptionPath(k) + "/NumberingText"})
                    colours.push_back(game.driver().Dump(part).output["color"].dump());
            return colours;
        };
        const auto before = looks();
        ASSERT_TRUE(Tap(game, OptionPath(AWrongOption(game))));
        game.driver().Wait(1);
        // Without this check the comparison after the reset would also pass if answering had
        // changed no colour at all.
        ASSERT_NE(looks(), before) << "the outcome shows";
        game.driver().Wait(3.5);
        EXPECT_EQ(looks(), before);
    }
}

TEST(Riddles, ThePlayerCanAlwaysLeave) {
    Game game({.earlierRun = Player(3)});
    game.driver().Wait(1);
    AskRiddle(game);
    game.driver().KeyBack();
    WaitForStack(game, Json{"HomeScreen"});
    EXPECT_EQ(game.state()["screenStack"], Json{"HomeScreen"}) << "the back key leaves unanswered";
    EXPECT_FALSE(game.state()["riddle"]["open"]);
    // So does the close control, there from the start for a mouse player.
    AskRiddle(game);
    ASSERT_TRUE(Tap(game, "RiddlePopup/card/btnClose"));
    WaitForStack(game, Json{"HomeScreen"});
    EXPECT_EQ(game.state()["screenStack"], Json{"HomeScreen"}) << "the close control leaves unanswered";
    EXPECT_FALSE(game.state()["riddle"]["open"]);

    // One game serves all four ways out, so each round must leave the popup fully closed for the
    // next. The wait of five seconds passes the reset, after which the popup is still open and has
    // to be closed by hand.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "after a right answer" : "after a wrong answer");
        AskRiddle(game);
        ASSERT_TRUE(Tap(game, OptionPath(right ? RightOption(game) : AWrongOption(game))));
        EXPECT_TRUE(Active(game, "RiddlePopup/card/btnClose"));
        game.driver().Wait(5);
        EXPECT_TRUE(Active(game, "RiddlePopup/card/btnClose")) << "still there after the reset";
        ASSERT_TRUE(Tap(game, "RiddlePopup/card/btnClose"));
        ASSERT_TRUE(WaitForScreen(game, "HomeScreen"));
        EXPECT_EQ(game.state()["screenStack"], Json{"HomeScreen"});
        EXPECT_FALSE(game.state()["riddle"]["open"]);
    }
    // Of the four riddles asked, two were left unanswered and one was answered wrongly, so a
    // single reward is added to the starting 100.
    EXPECT_EQ(game.state()["coins"], 110);
}

TEST(Riddles, InTheHomeSettingThePopupClosesItselfFourSecondsAfterAnAnswer) {
    Game game({.earlierRun = Player(3)});
    game.driver().Wait(1);
    // Set before the riddle is asked. Without it the popup resets after four seconds and stays
    // open, as the other tests expect.
    RiddleController::GetInstance()->ThisScene = RiddleController::Scene::Home;
    AskRiddle(game);
    ASSERT_TRUE(Tap(game, OptionPath(RightOption(game))));
    // Checks on both sides of the limit, at 3.9 and 4.4 seconds, pin the closing time to within
    // half a second.
    game.driver().Wait(3.9);
    EXPECT_TRUE(game.state()["riddle"]["open"]);
    game.driver().Wait(0.5); // across the four seconds
    EXPECT_FALSE(game.state()["riddle"]["open"]);
    EXPECT_EQ(game.state()["screenStack"], Json{"HomeScreen"});
    EXPECT_EQ(game.state()["coins"], 110);
}

// Where the right answer sits, riddle after riddle, and whether the buttons
// show exactly that riddle's four answers.
std::vector<int> RightPositions(Game& game, int riddles) {
    std::vector<int> out;
    game.driver().Wait(1);
    for (int i = 0; i < riddles; ++i) {
        AskRiddle(game);
        auto shown = Shown(game);
        auto answers = Riddles("en")[game.state()["riddle"]["index"].get<int>()]["Answers"]
                           .get<std::vector<std::string>>();
        // Sorting both lists takes the shuffle out of the comparison while still catching a
        // missing, doubled or foreign answer. RightOption reads the buttons afresh afterwards, so
        // the sorted copy doesn't disturb the position.
        std::sort(shown.begin(), shown.end());
        std::sort(answers.begin(), answers.end());
        EXPECT_EQ(shown, answers) << "riddle " << i;
        out.push_back(RightOption(game));
    }
    return out;
}

TEST(Riddles, TheAnswersAreShuffledTheSameWayForTheSameSeed) {
    std::vector<int> positions;
    {
        Game first({.earlierRun = Player(3)});
        positions = RightPositions(first, 12);
    }
    // At least three of the four places must turn up in twelve riddles; otherwise a shuffle that
    // did nothing would pass the repeat check below.
    EXPECT_GT(std::set<int>(positions.begin(), positions.end()).size(), 2u) << "not always in one place";

    Game again({.earlierRun = Player(3)});
    EXPECT_EQ(RightPositions(again, 12), positions);
}

TEST(Riddles, TheRightAnswerIsWhereverTheShuffleShowsIt) {
    Game game({.earlierRun = Player(3)});
    game.driver().Wait(1);
    int coins = 100;
    for (int i = 0; i < 6; ++i) {
        AskRiddle(game);
        ASSERT_TRUE(Tap(game, OptionPath(RightOption(game))));
        // Long enough for the coins to land, yet short of the four-second reset, so the outcome
        // text can still be read and the next riddle replaces an answered one.
        game.driver().Wait(2.5);
        coins += 10;
        EXPECT_EQ(game.state()["coins"], coins) << "riddle " << i;
        EXPECT_EQ(game.text("RiddlePopup/card/ExplainationObject/ExplainationText"), "CORRECT");
    }
}

TEST(RiddleRotation, ContinuesInTheNextLaunch) {
    // Shared by both games, so the directory outlives the first and hands its saved data to the
    // second.
    auto data = std::make_shared<ff::TempDir>("riddles");
    {
        Game game({.earlierRun = Player(3), .dataDir = data});
        game.driver().Wait(1);
        AskRiddle(game);
        AskRiddle(game);
        EXPECT_EQ(game.state()["riddle"]["index"], 2);
    }
    // No earlier run is prepared here: the index of 2 can only come from what the first game left
    // in the directory. It's restored at launch with the popup closed, and the next riddle is 3.
    Game game({.dataDir = data});
    EXPECT_EQ(game.state()["riddle"], (Json{{"index", 2}, {"open", false}}));
    game.driver().Wait(1);
    AskRiddle(game);
    EXPECT_EQ(game.state()["riddle"]["index"], 3);
    EXPECT_EQ(game.text("RiddlePopup/card/QuestionText"), Riddles("en")[3]["Question"]);
}

TEST(RiddleRotation, ThreeRiddlesComeInTurnAndOneRiddleAlwaysComes) {
    ff::AssetSandbox assets;
    Json file = Json::parse(assets.Read("Riddles/riddles-en.json"));
    // A reference into the document, so the erasures below also change what file.dump() writes.
    Json& riddles = file["riddles"];
    riddles.erase(riddles.begin() + 3, riddles.end());
    assets.Replace("Riddles/riddles-en.json", file.dump());
    {
        Game game({.assets = assets.path()});
        game.driver().Wait(1);
        std::vector<int> asked;
        for (int i = 0; i < 4; ++i) {
            AskRiddle(game);
            asked.push_back(game.state()["riddle"]["index"]);
        }
        // Starts at entry 1 as usual, then wraps after the last: 1, 2, 0, 1.
        EXPECT_EQ(asked, (std::vector<int>{1, 2, 0, 1}));
    }
    // The list is cut to one entry only after the first game has ended. Entry 1 no longer exists,
    // so even the first riddle asked has to be entry 0, and so does the one after it.
    riddles.erase(riddles.begin() + 1, riddles.end());
    assets.Replace("Riddles/riddles-en.json", file.dump());
    Game game({.assets = assets.path()});
    game.driver().Wait(1);
    for (int i = 0; i < 2; ++i) {
        AskRiddle(game);
        EXPECT_EQ(game.state()["riddle"]["index"], 0);
        EXPECT_EQ(game.text("RiddlePopup/card/QuestionText"), riddles[0]["Question"]);
    }
}

struct StoredCase {
    const char* what;
    // Writes the preferences before launch; empty when the case needs nothing stored.
    std::function<void(ff::PrefsStore&)> store;
    int next; // the riddle asked next
};
// GoogleTest finds this through the argument's namespace and prints the description in failure
// messages instead of the raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.what;
}

// Holds nothing itself; it ties the parameter type to the tests and to the list of cases below.
class RiddleStoredIndex : public testing::TestWithParam<StoredCase> {};

TEST_P(RiddleStoredIndex, DecidesTheNextRiddle) {
    Game game({.earlierRun = GetParam().store});
    game.driver().Wait(1);
    AskRiddle(game);
    const int next = GetParam().next;
    EXPECT_EQ(game.state()["riddle"]["index"], next);
    // The index is saved as soon as the riddle is asked, without waiting for an answer, so leaving
    // the popup still moves the rotation on.
    EXPECT_EQ(game.prefs().GetInt(RiddleController::kAskedKey), next);
    EXPECT_EQ(game.text("RiddlePopup/card/QuestionText"), Riddles("en")[next]["Question"]);
}

auto Stored(int value) {
    return [=](ff::PrefsStore& prefs) { prefs.SetInt(RiddleController::kAskedKey, value); };
}

// The rule behind the cases: a stored value below minus one counts as nothing stored and gives
// entry 1; otherwise the next entry follows, or entry 0 once the list is passed. So 5 gives 6 and
// -1 gives 0. The largest int matters because adding one to it would overflow. GoogleTest allows
// only letters, digits and underscores in case names, so the descriptions go through ff::CaseName.
INSTANTIATE_TEST_SUITE_P(
    Cases, RiddleStoredIndex,
    testing::Values(StoredCase{"nothing stored starts at entry 1", nullptr, 1},
                    StoredCase{"minus one starts at entry 0", Stored(-1), 0},
                    StoredCase{"an index in the list moves on by one", Stored(5), 6},
                    StoredCase{"the last one goes back to entry 0",
                               [](ff::PrefsStore& p) {
                                   p.SetInt(RiddleController::kAskedKey, int(Riddles("en").size()) - 1);
                               },
                               0},
                    StoredCase{"an index past the list goes back to entry 0", Stored(1000), 0},
                    StoredCase{"the largest int goes back to entry 0", Stored(INT_MAX), 0},
                    StoredCase{"below minus one reads as nothing stored", Stored(-2), 1},
                    StoredCase{"the smallest int reads as nothing stored", Stored(INT_MIN), 1},
                    StoredCase{"text reads as nothing stored",
                               [](ff::PrefsStore& p) { p.SetString(RiddleController::kAskedKey, "seven"); },
                               1}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

// The name goes to the game as its language setting, while the code picks the riddle file to
// compare with.
struct LanguageCase {
    const char* name;
    const char* code;
};
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class RiddlesIn : public testing::TestWithParam<LanguageCase> {};

TEST_P(RiddlesIn, AskTheirOwnLanguagesRiddles) {
    Game game({.language = GetParam().name, .earlierRun = Player(3)});
    game.driver().Wait(1);
    AskRiddle(game);
    const Json riddle = Riddles(GetParam().code)[1];
    EXPECT_EQ(game.text("RiddlePopup/card/QuestionText"), riddle["Question"]);
    auto shown = Shown(game);
    // Looks for the right answer on any button, since the shuffle decides its place. RightOption
    // wouldn't do here, because it compares with the English file.
    EXPECT_NE(std::find(shown.begin(), shown.end(), riddle["Answers"][0].get<std::string>()), shown.end());
}

TEST(Riddles, AfterALanguageSwitchTheNewLanguagesRiddlesComeAndTheRotationGoesOn) {
    Game game({.earlierRun = Player(3)});
    game.driver().Wait(1);
    AskRiddle(game);
    LocalizationManager::Instance()->SetLanguage("DE"); // as the language screen does
    game.driver().Wait(0.5);
    AskRiddle(game);
    // Index 1 was asked in English, so 2 shows that the switch neither restarts the rotation nor
    // repeats a riddle.
    EXPECT_EQ(game.state()["riddle"]["index"], 2);
    EXPECT_EQ(game.text("RiddlePopup/card/QuestionText"), Riddles("de")[2]["Question"]);
}

// The language names are single plain words, so they can serve as case names unchanged.
INSTANTIATE_TEST_SUITE_P(Languages, RiddlesIn,
                         testing::Values(LanguageCase{"French", "fr"}, LanguageCase{"German", "de"},
                                         LanguageCase{"Italian", "it"}, LanguageCase{"Spanish", "es"},
                                         LanguageCase{"Swedish", "sv"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
