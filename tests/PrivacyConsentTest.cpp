/*
 * Runs the whole game on a fresh data directory and plays the questions that come before the home
 * screen: consent, then age, then the language choice. Taps, waits and slider drags go through the
 * game's driver, and the outcome is read back from the stored preferences, the state dump and the
 * device and ad services. Tests that begin at the age question plant a stored consent through
 * earlierRun. The answers live in the data directory, so a second Game on the same directory
 * stands for the next launch. The last tests cover the `set` script command that the age tests
 * rely on.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "platform/runtime/Scene.h"
#include "platform/services/Device.h"
#include "platform/ui/Slider.h"
#include "services/AgeAsker.h"
#include "services/PrivacyPolicyManager.h"

namespace {

using Json = nlohmann::json;
using LevelPlayer::Tap;
using namespace GameTest;

constexpr const char* kConsent = "AgeAskerPanelParent/PrivacyPolicyPanel";
constexpr const char* kAge = "AgeAskerPanelParent/AgeAskerPanel";

bool Showing(Game& game, const std::string& path) {
    return !game.driver().Matches(path, true).empty();
}

// What covers the screen now, the way a player tells it: one of the two
// questions, the language screen, or the home screen.
std::string InFront(Game& game) {
    // The questions are looked for before the screen stack because they are not on it: while
    // consent is in front, the stack still holds just HomeScreen. A question with the home screen
    // visible behind it gets its own wording, so a test that expects plain "consent" or "age" also
    // proves that the home screen is hidden.
    if (Showing(game, kConsent))
        return Showing(game, "HomeScreen") ? "consent over a visible home" : "consent";
    if (Showing(game, kAge)) return Showing(game, "HomeScreen") ? "age over a visible home" : "age";
    const Json stack = game.state()["screenStack"];
    return stack.empty() ? "nothing" : stack.back().get<std::string>();
}

// `set` can succeed without moving the slider, as when a popup takes the drag, so the value it
// reports back is compared with the age asked for.
bool SetAge(Game& game, int age) {
    auto set = game.driver().Run("set AgeSlider " + std::to_string(age));
    EXPECT_TRUE(set.ok()) << set.error;
    return set.ok() && set.output["value"] == age;
}

// The age question answered the way a player answers it.
void AnswerAge(Game& game, int age) {
    // The start button is not shown until the slider has moved, so the age has to be set before
    // the tap. A failed ASSERT_TRUE leaves this helper, not the test that called it.
    ASSERT_TRUE(SetAge(game, age));
    ASSERT_TRUE(Tap(game, "StartButton"));
    game.driver().Wait(0.5);
}

// What the ad layer has told its service so far.
Json Ads(Game& game) {
    return game.state()["ads"];
}

TEST(PrivacyConsent, AFirstLaunchAsksConsentThenTheAgeThenOpensTheLanguageScreenAndNeverAgain) {
    const auto dir = Game::FirstLaunch();
    std::vector<std::string> seen;
    {
        // The inner block ends this game before the second one opens the same directory, so the
        // second launch has just the stored answers to go by.
        Game game({.dataDir = dir});
        game.driver().Wait(1);
        seen.push_back(InFront(game));
        EXPECT_EQ(game.state()["screenStack"], Json::array({"HomeScreen"}));

        ASSERT_TRUE(Tap(game, "btnAccept"));
        EXPECT_EQ(game.prefs().GetInt("isPrivacyPolicyAccepted"), 1);
        game.driver().Wait(0.5);
        seen.push_back(InFront(game));
        EXPECT_FALSE(Showing(game, "StartButton")) << "no confirming an age nobody chose";
        // Three seconds is longer than the 2.6 s within which AgeQuestion expects the ad service
        // to be set up after an answer, so a set-up started by time alone would show here.
        game.driver().Wait(3);
        EXPECT_EQ(game.text("AgeDisplay"), "?") << "the display waits for the first move";
        EXPECT_FALSE(game.prefs().HasKey(AgeAsker::AgeAskedPrefs));
        EXPECT_EQ(Ads(game)["initialised"], false) << "no ad service before the age is known";

        AnswerAge(game, 30);
        seen.push_back(InFront(game));
        EXPECT_EQ(game.state()["screenStack"], Json::array({"HomeScreen", "SelectLanguage"}));
        EXPECT_FALSE(Showing(game, "AgeAskerPanelParent"));
        EXPECT_EQ(game.prefs().GetInt(AgeAsker::AgeAskedPrefs), 1);
        game.driver().KeyBack();
        game.driver().Wait(0.5);
        seen.push_back(InFront(game));
        EXPECT_TRUE(Tap(game, "HomeScreen/btnPlay")) << "the home screen answers taps again";
    }
    Game again({.dataDir = dir});
    again.driver().Wait(1);
    seen.push_back(InFront(again));
    // One entry for each look at the screen: the first "HomeScreen" follows the back key on the
    // language screen, the second is the new launch, which asks nothing.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"consent", "age", "SelectLanguage", "HomeScreen", "HomeScreen"}));
}

// The statement ships with the game, one page a language: the button opens
// the built page of the language being played (nothing answers at a made-up
// web address), and a language without a page of its own gets English.
struct PageCase {
    const char* languageName;
    const char* page;
};

class PrivacyPageOpened : public ::testing::TestWithParam<PageCase> {};

TEST_P(PrivacyPageOpened, TheButtonUnderTheTextOpensTheGamesOwnStatementInThePlayersLanguage) {
    Game game({.language = GetParam().languageName, .dataDir = Game::FirstLaunch()});
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "btnPrivacyPolicy"));
    const std::filesystem::path page = std::filesystem::path(FF_TEST_ASSETS) / "Privacy" / GetParam().page;
    // The file is checked first, because a matching address alone would not show that the page
    // exists.
    ASSERT_TRUE(std::filesystem::is_regular_file(page)) << page;
    // The comparison is on the text of the address, so the path is made absolute and normalised:
    // "a/../b" and "b" name one file but would not compare equal.
    EXPECT_EQ(game.host().device().lastOpenedUrl(),
              ff::Device::FileUrl(std::filesystem::absolute(page).lexically_normal()));
    EXPECT_EQ(InFront(game), "consent") << "reading the policy is not accepting it";
    EXPECT_FALSE(game.prefs().HasKey("isPrivacyPolicyAccepted"));
}

INSTANTIATE_TEST_SUITE_P(Languages, PrivacyPageOpened,
                         ::testing::Values(PageCase{"English", "privacy-en.html"},
                                           PageCase{"French", "privacy-fr.html"},
                                           PageCase{"Swedish", "privacy-sv.html"}),
                         [](const auto& info) { return std::string(info.param.languageName); });

// Consent was stored, then the game ended before the age was answered: the
// ad service waits for that answer, so the question must come back.
TEST(PrivacyConsent, ALaunchWithConsentButNoAgeAsksTheAgeAtStart) {
    const auto dir = Game::FirstLaunch();
    {
        // Consent is planted without the age key. The second launch below plants nothing and has
        // to find both answers in the directory.
        Game game({.earlierRun = [](ff::PrefsStore& p) { p.SetInt("isPrivacyPolicyAccepted", 1); },
                   .dataDir = dir});
        game.driver().Wait(1);
        EXPECT_EQ(InFront(game), "age");
        AnswerAge(game, 20);
        EXPECT_EQ(InFront(game), "SelectLanguage");
        EXPECT_EQ(game.prefs().GetInt(AgeAsker::AgeAskedPrefs), 1);
    }
    Game again({.dataDir = dir});
    again.driver().Wait(1);
    EXPECT_EQ(InFront(again), "HomeScreen");
}

// The line between child and adult runs between 13 and 14: age 13 still stores 1 and is reported
// as child directed, age 14 stores 0. The slider's top value, 60, is displayed as "60+".
struct AgeCase {
    int age;
    int storedFlag;
    bool childDirected;
    const char* display;
};
void PrintTo(const AgeCase& c, std::ostream* os) {
    *os << "age " << c.age;
}

class AgeQuestion : public testing::TestWithParam<AgeCase> {};

TEST_P(AgeQuestion, StoresTheChildFlagAndTellsTheAdServiceThenReleasesItsSetUp) {
    const AgeCase& c = GetParam();
    Game game({.earlierRun = [](ff::PrefsStore& p) { p.SetInt("isPrivacyPolicyAccepted", 1); },
               .dataDir = Game::FirstLaunch()});
    game.driver().Wait(1);
    ASSERT_TRUE(SetAge(game, c.age));
    game.driver().Frames(1);
    EXPECT_EQ(game.text("AgeDisplay"), c.display);
    EXPECT_TRUE(Ads(game)["childDirected"].is_null()) << "nothing is told before the answer is confirmed";
    ASSERT_TRUE(Tap(game, "StartButton"));
    // The fallback of -1 tells a missing key from a stored 0, which is the right value for ages 14
    // and 60.
    EXPECT_EQ(game.prefs().GetInt(AgeAsker::IsThirteenBelowUser, -1), c.storedFlag);
    EXPECT_EQ(Ads(game)["childDirected"], c.childDirected);
    // The video service receives the flag as the text "true" or "false", while the state dump
    // holds a boolean.
    EXPECT_EQ(game.host().rewardedVideos().MetaData("is_child_directed"), c.childDirected ? "true" : "false");
    EXPECT_EQ(game.prefs().GetInt(AgeAsker::AgeAskedPrefs), 1);
    game.driver().Wait(2.6);
    EXPECT_EQ(Ads(game)["initialised"], true) << "the ad service is set up once the age is known";
}

INSTANTIATE_TEST_SUITE_P(Ages, AgeQuestion,
                         testing::Values(AgeCase{12, 1, true, "12"}, AgeCase{13, 1, true, "13"},
                                         AgeCase{14, 0, false, "14"}, AgeCase{60, 0, false, "60+"}),
                         [](const auto& info) { return "Age" + std::to_string(info.param.age); });

// `set` moves a slider the way a finger does, so what covers the slider
// stops it too.
TEST(SetCommand, DragsThroughTheInputDispatchSoAnOverlayStopsIt) {
    Game game({.earlierRun = [](ff::PrefsStore& p) { p.SetInt("isPrivacyPolicyAccepted", 1); },
               .dataDir = Game::FirstLaunch()});
    game.driver().Wait(1);
    // A popup over the age panel (the back key never opens one there).
    UIExtentions::Activate(UIController::Instance()->quitGameScreen.get());
    game.driver().Wait(0.5); // on top at once; the drag must land once its card has opened
    ASSERT_EQ(game.state()["screenStack"].back(), "QuitGame");
    // The command itself succeeds, since a drag was made. What shows that it missed is the
    // reported value: the slider still stands at 1, the bottom of its range.
    auto covered = game.driver().Run("set AgeSlider 40");
    ASSERT_TRUE(covered.ok()) << covered.error;
    EXPECT_EQ(covered.output["value"], 1) << "the drag landed on the popup";
    EXPECT_FALSE(Showing(game, "StartButton"));
    ASSERT_TRUE(Tap(game, "QuitGame/card/btnNo"));
    // The popup has to be gone before the next drag, or it could take that one as well.
    WaitForClosed(game, "QuitGame");
    EXPECT_TRUE(SetAge(game, 40));
    EXPECT_TRUE(Showing(game, "StartButton")) << "the slider's listeners heard the drag";
}

struct BadSet {
    const char* what;
    const char* line;
    const char* says;
};
void PrintTo(const BadSet& c, std::ostream* os) {
    *os << c.line;
}

class SetFailure : public testing::TestWithParam<BadSet> {};

TEST_P(SetFailure, IsAScriptFailureNamingTheFault) {
    Game game({.earlierRun = [](ff::PrefsStore& p) { p.SetInt("isPrivacyPolicyAccepted", 1); },
               .dataDir = Game::FirstLaunch()});
    std::istringstream script(std::string("wait 1\n") + GetParam().line + "\nstate\n");
    std::ostringstream err;
    EXPECT_EQ(game.driver().RunScript(script, err), 3);
    EXPECT_NE(err.str().find("script line 2"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(GetParam().says), std::string::npos) << err.str();
    game.driver().Frames(1);
    EXPECT_FALSE(Showing(game, "StartButton")) << "the slider did not move";
}

// The values 61 and 0 lie one step outside either end of the range of 1 to 60. "nan" is refused as
// not being a number, so it does not reach the range check's message.
INSTANTIATE_TEST_SUITE_P(
    Lines, SetFailure,
    testing::Values(BadSet{"a text is not a slider", "set AgeDisplay 3", "is not a slider"},
                    BadSet{"the panel holding the slider is not one", "set AgeAskerPanel 30",
                           "is not a slider"},
                    BadSet{"no such object", "set AgeSlyder 3", "no active object matches"},
                    BadSet{"no value", "set AgeSlider", "needs an object path and a value"},
                    BadSet{"a word for the value", "set AgeSlider old", "needs a number"},
                    BadSet{"above the range", "set AgeSlider 61", "outside the slider's range, 1 to 60"},
                    BadSet{"below the range", "set AgeSlider 0", "outside the slider's range"},
                    BadSet{"not a finite number", "set AgeSlider nan", "needs a number"}),
    [](const auto& info) { return ff::CaseName(info.param.what); });

} // namespace
