#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "core/InputManager.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/GamePlay.h"
#include "services/AgeAsker.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;
using namespace GameTest;

// Whether a full path ends with `path` at a "/" boundary, as the driver matches.
bool PathEndsWith(const std::string& full, const std::string& path) {
    // "Canvas/HomeScreen/btnPlay" ends with "HomeScreen/btnPlay", while
    // "Canvas/OldHomeScreen/btnPlay" does not, as the character before the match is no slash. The
    // size test has to come first: it keeps the unsigned subtractions from wrapping and makes sure
    // there is a character before the match.
    return full == path ||
           (full.size() > path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
            full[full.size() - path.size() - 1] == '/');
}

std::string Focus(Game& game) {
    // While the ring is hidden the state holds null here. That becomes an empty string, which
    // matches none of the paths the tests ask for.
    const Json focus = game.state()["focus"];
    return focus.is_string() ? focus.get<std::string>() : std::string();
}

void Key(Game& game, const std::string& name) {
    // The name may carry a modifier, as in "shift+tab". A command the driver rejects is reported
    // here, but the ASSERT ends only this helper.
    const auto r = game.driver().Run("key " + name);
    ASSERT_TRUE(r.ok()) << r.error;
}

// Tabs until the focus is on `path`; false when a whole round never gets there.
bool TabTo(Game& game, const std::string& path) {
    for (int i = 0; i < 60; ++i) {
        // Looking before pressing means that no key is sent when the focus is already there. The
        // limit of 60 presses ends the walk when the control is not in the round.
        if (PathEndsWith(Focus(game), path)) return true;
        Key(game, "tab");
    }
    ADD_FAILURE() << "Tab never reaches " << path << "; the focus is on " << Focus(game);
    return false;
}

// Enter on what has the focus, then the input gate's quarter of a second.
void Enter(Game& game) {
    Key(game, "enter");
    WaitForInput(game);
}

// Waits until the focus lands on `path` (a screen coming up), at most `seconds`.
bool FocusArrives(Game& game, const std::string& path, double seconds = 5) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        // No key is pressed here, unlike in TabTo, so success shows that the game moved the focus
        // by itself. The first look comes before any waiting, and a focus already in place costs
        // no time.
        if (PathEndsWith(Focus(game), path)) return true;
        game.driver().Wait(0.1);
    }
    ADD_FAILURE() << "the focus never comes to " << path << "; it is on \"" << Focus(game) << "\"";
    return false;
}

// The riddle option that shows the right answer (the first of the riddle's answers in the file).
std::string RightRiddleOption(Game& game) {
    std::ifstream in(std::filesystem::path(FF_TEST_ASSETS) / "Riddles/riddles-en.json");
    // The state gives the riddle's index in the same file. The options are then compared by their
    // text, so nothing is assumed about where the right answer stands. When none matches, the
    // empty string tells the caller.
    const Json riddle = Json::parse(in)["riddles"][game.state()["riddle"]["index"].get<int>()];
    for (int k = 0; k < 4; ++k) {
        const std::string option = "RiddlePopup/card/options/optionCell-" + std::to_string(k) + "/option-" + std::to_string(k);
        if (game.text(option + "/OptionText") == riddle["Answers"][0]) return option;
    }
    return {};
}

// Spells the answer by moving the focus onto each tile and pressing Enter.
void SpellWithTheFocus(Game& game) {
    const auto state = game.state();
    // The tile numbers are worked out once, before the first press. They stay good because a used
    // tile goes blank in its place and the others do not move up.
    for (int k : TilesSpelling(state["tiles"], state["answer"].get<std::string>())) {
        ASSERT_GE(k, 0);
        ASSERT_TRUE(TabTo(game, TilePath(k)));
        // Key and not Enter: the letters follow one another without a wait, so the tiles have to
        // take presses back to back.
        Key(game, "enter");
    }
}

// What comes up between the level-complete screen and the next level: the
// one-time notice, the store's rating dialog and a riddle, each answered
// with the keys. Returns how many riddles were answered.
int PassWhatComesUp(Game& game) {
    int riddles = 0;
    // Each round deals with whatever is on top, so the order in which these screens come does not
    // matter. Four rounds leave room for all three kinds and one look that finds nothing; the
    // limit also stops a screen that will not close from looping forever.
    for (int round = 0; round < 4; ++round) {
        const std::string top = game.state()["screenStack"].back();
        if (top == "AdStartsShowingPanel") {
            EXPECT_TRUE(PathEndsWith(Focus(game), "AdStartsShowingPanel/card/btnOk")) << Focus(game);
            Enter(game);
        } else if (!game.driver().Matches("ReviewDialog/card/btnNotNow", true).empty()) {
            EXPECT_TRUE(FocusArrives(game, "ReviewDialog/card/btnNotNow"));
            Enter(game);
        } else if (top == "RiddlePopup") {
            game.driver().Wait(2); // the level's own reward lands first
            // The balance is read only after the level's reward has landed; otherwise that reward
            // would be counted into the 10 coins expected from the riddle.
            const int coins = game.state()["coins"];
            const std::string right = RightRiddleOption(game);
            EXPECT_FALSE(right.empty());
            // Giving up here leaves this riddle out of the count, so the caller's total comes out
            // short as well.
            if (!TabTo(game, right)) return riddles;
            Enter(game);
            game.driver().Wait(2); // its coins fly to the balance
            EXPECT_EQ(game.state()["coins"], coins + 10) << "the right answer pays";
            if (!TabTo(game, "RiddlePopup/card/btnClose")) return riddles;
            Enter(game);
            ++riddles;
        } else {
            return riddles;
        }
        game.driver().Wait(0.35);
    }
    return riddles;
}

// The whole first episode from a first launch, with keys alone: the two
// questions, the tutorial, twenty level-complete screens, the notice, the
// riddles of the seventh and fourteenth levels, and back home. Odd levels
// are typed, even ones spelt tile by tile with the focus.
TEST(KeyboardPlay, TheFirstEpisodeFromTheFirstLaunchWithoutATap) {
    Game game({.dataDir = Game::FirstLaunch()});
    game.driver().Wait(1);
    ASSERT_TRUE(Focus(game).empty()) << "no ring before a key: " << Focus(game);
    Enter(game); // the first Enter taps what the ring then shows: Accept
    ASSERT_TRUE(FocusArrives(game, "AgeAskerPanel/AgeSlider"));
    for (int i = 0; i < 29; ++i) Key(game, "right");
    EXPECT_EQ(game.host().scene().Find("Canvas/AgeAskerPanelParent/AgeAskerPanel/AgeSlider")->GetComponent<ff::Slider>()->value(), 30);
    ASSERT_TRUE(TabTo(game, "AgeAskerPanel/StartButton"));
    Enter(game);
    EXPECT_EQ(game.prefs().GetInt(AgeAsker::AgeAskedPrefs), 1);
    game.driver().Wait(0.5); // the language screen is up at once; a settling moment
    ASSERT_EQ(game.state()["screenStack"].back(), "SelectLanguage");
    Key(game, "back");
    ASSERT_TRUE(FocusArrives(game, "HomeScreen/btnPlay"));
    Enter(game);
    ASSERT_TRUE(FocusArrives(game, TilePath(0)));
    game.driver().Wait(1); // the level comes in

    int riddles = 0;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto state = game.state();
        ASSERT_EQ(state["position"]["overall"], level);
        const std::string answer = state["answer"];
        if (level == 1) {
            // The tutorial lets one control at a time be reached: the ring goes with it.
            ASSERT_EQ(state["helpStep"], 1);
            Enter(game);
            ASSERT_EQ(game.state()["helpStep"], 2);
            ASSERT_TRUE(FocusArrives(game, SlotPath(0), 1));
            Enter(game);
            ASSERT_EQ(game.state()["helpStep"], 3);
            game.driver().Type(answer);
        } else if (level % 2 == 0) {
            SpellWithTheFocus(game);
        } else {
            game.driver().Type(answer);
        }
        ASSERT_EQ(game.state()["screenStack"].back(), "LevelComplete") << "slots " << game.state()["slots"];
        // A bonus offered takes the focus first; this player walks past it.
        game.driver().Wait(1.5);
        ASSERT_TRUE(TabTo(game, "LevelComplete/btnContinue"));
        Enter(game);
        game.driver().Wait(0.35);
        riddles += PassWhatComesUp(game);
        ASSERT_EQ(game.state()["screenStack"].back(), "GameScreen");
    }
    EXPECT_EQ(riddles, 2) << "the seventh and the fourteenth level each ask one";
    EXPECT_EQ(game.state()["progress"], (Json{{"episode", 2}, {"level", 1}}));

    ASSERT_TRUE(TabTo(game, "GameScreen/header/btnBack"));
    Enter(game);
    game.driver().Wait(1.5);
    EXPECT_EQ(game.state()["screenStack"], (Json{"HomeScreen"}));
    EXPECT_TRUE(PathEndsWith(Focus(game), "HomeScreen/btnPlay")) << Focus(game);
    EXPECT_EQ(game.text("HomeScreen/progressContent/levelBadge/txtLevel"), "21");
    EXPECT_TRUE(game.host().ui().lastTapPath().empty()) << "no tap reached a button";
}


// A returning player on the given level of the first episode, the tutorial behind them.
Game OnLevel(int level) {
    return Game({.earlierRun = [level](ff::PrefsStore& prefs) {
        prefs.SetInt(GameTest::EpisodeKey(), 1);
        prefs.SetInt(GameTest::LevelKey(), level);
        prefs.SetInt(GamePlay::kHelpShownKey, 1);
    }});
}

// Whether the ring is showing and lies around the control's rect.
bool RingAround(Game& game, const std::string& path) {
    const ff::Object* ring = game.host().scene().Find("FocusRingCanvas/focusRing");
    const auto matches = game.driver().Matches(path, true);
    // The path must match exactly one control, otherwise it would be unclear which rect the ring
    // should surround.
    if (!ring || !ring->activeInHierarchy() || matches.size() != 1) return false;
    const ff::Rect r = ff::ScreenRectOf(*ring), c = ff::ScreenRectOf(*matches.front());
    // All four comparisons are strict, so the ring has to stand out on every side; one drawn
    // exactly on the control's edges does not count.
    return r.x < c.x && r.y < c.y && r.x + r.w > c.x + c.w && r.y + r.h > c.y + c.h;
}

TEST(KeyboardFocus, TabWalksTheHomeScreenInReadingOrderAndShiftTabWalksBack) {
    Game game;
    game.driver().Wait(1);
    EXPECT_TRUE(Focus(game).empty()) << "no ring before a key";
    Key(game, "tab"); // the first key only shows it
    EXPECT_TRUE(PathEndsWith(Focus(game), "HomeScreen/btnPlay")) << "the main action first";
    // The wheel and the gift wait out their cooldowns: not interactable, not in the round.
    const std::vector<std::string> round{"HomeScreen/btnEpisodes", "header/btnSettings", "header/btnShop",
                                         "HomeScreen/btnPlay"};
    for (const auto& next : round) {
        Key(game, "tab");
        EXPECT_TRUE(PathEndsWith(Focus(game), next)) << Focus(game) << " instead of " << next;
    }
    for (auto it = round.rbegin() + 1; it != round.rend(); ++it) {
        Key(game, "shift+tab");
        EXPECT_TRUE(PathEndsWith(Focus(game), *it)) << Focus(game) << " instead of " << *it;
    }
    Key(game, "shift+tab");
    EXPECT_TRUE(PathEndsWith(Focus(game), "HomeScreen/btnPlay")) << Focus(game);
}

// An arrow goes to the nearest control in its direction, and stays where none is.
struct ArrowCase {
    // Serves both as the printed value of a failing case and as the source of the test's name.
    const char* description;
    std::string from, key, to;
};
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.description; }

class KeyboardArrows : public testing::TestWithParam<ArrowCase> {};

TEST_P(KeyboardArrows, OnTheGameScreen) {
    const ArrowCase& c = GetParam();
    Game game = OnLevel(3);
    game.driver().Wait(1);
    ASSERT_TRUE(TabTo(game, "HomeScreen/btnPlay"));
    Enter(game);
    game.driver().Wait(1);
    // Step 0 means that no tutorial is running. During one, the focus would be held to a single
    // control and TabTo could not reach the starting point.
    ASSERT_EQ(game.state()["helpStep"], 0);
    ASSERT_TRUE(TabTo(game, c.from));
    Key(game, c.key);
    EXPECT_TRUE(PathEndsWith(Focus(game), c.to)) << Focus(game) << " instead of " << c.to;
}

// The tiles lie six to a row, so down from tile 2 lands on 2 + 6 = 8, and up from 8 returns to 2.
// Tile 6 begins the second row: left from it stays put and does not jump to tile 5 at the end of
// the row above. Tile 7 is in the lower row, so down leaves the tiles for the hints.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardArrows,
    testing::Values(ArrowCase{"right goes to the next tile of the row", TilePath(2), "right", TilePath(3)},
                    ArrowCase{"left goes to the tile before", TilePath(9), "left", TilePath(8)},
                    ArrowCase{"down goes to the tile below", TilePath(2), "down", TilePath(8)},
                    ArrowCase{"up goes to the tile above", TilePath(8), "up", TilePath(2)},
                    ArrowCase{"left from the first of a row stays", TilePath(6), "left", TilePath(6)},
                    ArrowCase{"down from the tiles reaches the hint under them", TilePath(7), "down",
                              "GameScreen/btnRevealLetter"},
                    ArrowCase{"right from a hint goes to the other", "GameScreen/btnRevealLetter", "right",
                              "GameScreen/btnRemoveLetters"},
                    ArrowCase{"up from a picture reaches the header's back button",
                              "puzzleGrid/pictureCell-0/pictureFrame-0", "up", "GameScreen/header/btnBack"}),
    [](const auto& info) { return ff::CaseName(info.param.description); });

TEST(KeyboardFocus, ACoveredControlIsNeverFocused) {
    {
        SCOPED_TRACE("the settings over the home screen");
        Game game;
        game.driver().Wait(1);
        ASSERT_TRUE(TabTo(game, "header/btnSettings"));
        Enter(game);
        game.driver().Wait(0.5); // Settings is up at once; a settling moment
        ASSERT_EQ(game.state()["screenStack"].back(), "Settings");
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(Focus(game).rfind("Canvas/Settings/", 0), 0u) << Focus(game);
            Key(game, i % 3 == 2 ? "down" : "tab");
        }
    }
    {
        SCOPED_TRACE("the tutorial, which leaves one tile uncovered");
        Game game;
        game.driver().Wait(1);
        Enter(game);
        game.driver().Wait(1);
        ASSERT_EQ(game.state()["helpStep"], 1);
        for (const char* key : {"tab", "shift+tab", "up", "right", "down", "left"}) {
            Key(game, key);
            EXPECT_TRUE(PathEndsWith(Focus(game), TilePath(0))) << key << ": " << Focus(game);
        }
    }
}

TEST(KeyboardFocus, EnterAndASliderKeyDoNothingWhileTheInputGateIsShut) {
    {
        SCOPED_TRACE("a button");
        Game game;
        game.driver().Wait(1);
        Key(game, "tab");
        ASSERT_TRUE(PathEndsWith(Focus(game), "HomeScreen/btnPlay"));
        const Json clicks = game.state()["played"]["btnPress"];
        InputManager::Instance()->DisableTouch(); // as while the game is busy
        Key(game, "enter");
        game.driver().Wait(0.5); // long enough for a press that must not happen
        EXPECT_EQ(game.state()["screenStack"], (Json{"HomeScreen"}));
        EXPECT_EQ(game.state()["played"]["btnPress"], clicks) << "not even the click of a refused tap";
        Key(game, "tab");
        EXPECT_TRUE(PathEndsWith(Focus(game), "HomeScreen/btnEpisodes")) << "the focus itself still moves";
        Key(game, "shift+tab");
        EXPECT_TRUE(game.driver().Tap("HomeScreen/btnPlay").output["hit"].is_null()) << "a tap is refused alike";
        InputManager::Instance()->EnableTouch();
        Enter(game); // the tap hid the ring: this shows it and taps what it shows
        game.driver().Wait(0.5); // the game screen is up at once; a settling moment
        EXPECT_EQ(game.state()["screenStack"], (Json{"GameScreen"}));
    }
    {
        SCOPED_TRACE("the age slider");
        Game game({.dataDir = Game::FirstLaunch()});
        game.driver().Wait(1);
        Enter(game);
        ASSERT_TRUE(FocusArrives(game, "AgeAskerPanel/AgeSlider"));
        const ff::Slider* age =
            game.host().scene().Find("Canvas/AgeAskerPanelParent/AgeAskerPanel/AgeSlider")->GetComponent<ff::Slider>();
        const float before = age->value();
        InputManager::Instance()->DisableTouch();
        Key(game, "right");
        EXPECT_EQ(age->value(), before);
        EXPECT_FALSE(game.driver().Matches("AgeAskerPanel/StartButton", true).size()) << "Start shows once moved";
        InputManager::Instance()->EnableTouch();
        Key(game, "right");
        Key(game, "right");
        Key(game, "left");
        EXPECT_EQ(age->value(), before + 1);
        EXPECT_EQ(game.driver().Matches("AgeAskerPanel/StartButton", true).size(), 1u);
    }
}

TEST(KeyboardFocus, TheRingFollowsAPopupOpeningAndClosingAndATapHidesIt) {
    Game game;
    game.driver().Wait(1);
    EXPECT_FALSE(game.host().scene().Find("FocusRingCanvas/focusRing")->activeSelf()) << "no ring before a key";
    Key(game, "tab");
    EXPECT_TRUE(RingAround(game, "HomeScreen/btnPlay"));
    ASSERT_TRUE(TabTo(game, "header/btnShop"));
    EXPECT_TRUE(RingAround(game, "header/btnShop"));
    Enter(game);
    game.driver().Wait(0.5); // the focus moves at once; a settling moment
    EXPECT_TRUE(PathEndsWith(Focus(game), "Shop/card/btnWatchVideo")) << "the popup's main action: " << Focus(game);
    EXPECT_TRUE(RingAround(game, "Shop/card/btnWatchVideo"));
    Key(game, "back");
    ASSERT_TRUE(WaitForScreen(game, "HomeScreen"));
    EXPECT_EQ(game.state()["screenStack"], (Json{"HomeScreen"}));
    EXPECT_TRUE(PathEndsWith(Focus(game), "HomeScreen/btnPlay")) << "back to the screen's main action";
    EXPECT_TRUE(RingAround(game, "HomeScreen/btnPlay"));

    // A tap (here on the level's badge, which is no button) hides the ring;
    // the next key only shows it again, the one after moves it.
    game.driver().Tap("HomeScreen/progressContent/levelBadge");
    EXPECT_TRUE(game.state()["focus"].is_null());
    EXPECT_FALSE(game.host().scene().Find("FocusRingCanvas/focusRing")->activeSelf());
    Key(game, "down");
    EXPECT_TRUE(RingAround(game, "HomeScreen/btnPlay"));
    Key(game, "down");
    EXPECT_TRUE(PathEndsWith(Focus(game), "HomeScreen/btnEpisodes")) << Focus(game);
    game.driver().Tap("HomeScreen/progressContent/levelBadge");
    game.driver().Wait(0.3); // the gate is open already; a moment after the tap
    Key(game, "enter");
    ASSERT_TRUE(WaitForScreen(game, "EpisodeScreen"));
    EXPECT_EQ(game.state()["screenStack"], (Json{"HomeScreen", "EpisodeScreen"}))
        << "Enter on a hidden ring taps the control it then shows (Episodes), at once";
}

// On the level-complete screen the focus goes to the bonus when one is
// offered (it comes a moment after the screen), else to Continue; the row's
// own way on says what it is.
struct ClaimCase {
    const char* what;
    int level; // solved
    const char* focus;
};
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.what; }

class LevelCompleteFocus : public testing::TestWithParam<ClaimCase> {};

TEST_P(LevelCompleteFocus, GoesToTheClaimWhenOneIsOffered) {
    Game game = OnLevel(GetParam().level);
    game.driver().Wait(1);
    Enter(game); // Play, with the ring hidden until now
    game.driver().Wait(1);
    game.driver().Type(game.state()["answer"].get<std::string>());
    game.driver().Wait(2.5);
    ASSERT_EQ(game.state()["screenStack"].back(), "LevelComplete");
    EXPECT_TRUE(PathEndsWith(Focus(game), GetParam().focus)) << Focus(game);
    EXPECT_EQ(game.text("LevelComplete/rewardProgress/rewardTrack/btnNextLevel/face/label"), "Next level");
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelCompleteFocus,
                         testing::Values(ClaimCase{"a bonus offered", 5, "rewardTrack/ClaimButton"},
                                         ClaimCase{"none", 4, "LevelComplete/btnContinue"}),
                         [](const auto& info) { return ff::CaseName(info.param.what); });

TEST(KeyboardFocus, AListScrolledOutOfViewIsWalkedInItsOrderAndScrolledIn) {
    Game game({.earlierRun = [](ff::PrefsStore& prefs) {
        prefs.SetInt(GameTest::EpisodeKey(), 12);
        prefs.SetInt(GameTest::LevelKey(), 1);
    }});
    game.driver().Wait(1);
    ASSERT_TRUE(TabTo(game, "HomeScreen/btnEpisodes"));
    Enter(game);
    game.driver().Wait(1.5);
    const ff::Object* view = game.host().scene().Find("Canvas/EpisodeScreen/episodeList");
    const auto inView = [&](const std::string& path) {
        const ff::Rect v = ff::ScreenRectOf(*view);
        const ff::Rect c = ff::ScreenRectOf(*game.driver().Matches(path, true).front());
        return c.y >= v.y && c.y + c.h <= v.y + v.h;
    };
    ASSERT_TRUE(PathEndsWith(Focus(game), "EpisodeScreen/header/btnBack")) << Focus(game);
    ASSERT_FALSE(inView("episodeScroll/episode-1")) << "the list opens on the current episode";
    Key(game, "tab");
    EXPECT_TRUE(PathEndsWith(Focus(game), "episodeScroll/episode-1")) << Focus(game);
    game.driver().Frames(1);
    EXPECT_TRUE(inView("episodeScroll/episode-1"));
    Key(game, "shift+tab");
    Key(game, "shift+tab");
    EXPECT_TRUE(PathEndsWith(Focus(game), "episodeScroll/episode-12")) << "round the end: " << Focus(game);
    game.driver().Frames(1);
    EXPECT_TRUE(inView("episodeScroll/episode-12"));
    Key(game, "up");
    EXPECT_TRUE(PathEndsWith(Focus(game), "episodeScroll/episode-11")) << Focus(game);
    Enter(game);
    game.driver().Wait(1.5);
    EXPECT_EQ(game.state()["screenStack"].back(), "LevelScreen");
}

} // namespace
