#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "GameFixture.h"
#include "LevelPlayer.h"
#include "core/InputManager.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;

// Whether a full path ends with `path` at a "/" boundary, as the driver matches.
bool PathEndsWith(const std::string& full, const std::string& path) {
    return full == path ||
           (full.size() > path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
            full[full.size() - path.size() - 1] == '/');
}

std::string Focus(Game& game) {
    const Json focus = game.state()["focus"];
    return focus.is_string() ? focus.get<std::string>() : std::string();
}

void Key(Game& game, const std::string& name) {
    const auto r = game.driver().Run("key " + name);
    ASSERT_TRUE(r.ok()) << r.error;
}

// Tabs until the focus is on `path`; false when a whole round never gets there.
bool TabTo(Game& game, const std::string& path) {
    for (int i = 0; i < 60; ++i) {
        if (PathEndsWith(Focus(game), path)) return true;
        Key(game, "tab");
    }
    ADD_FAILURE() << "Tab never reaches " << path << "; the focus is on " << Focus(game);
    return false;
}

// Enter on what has the focus, then the input gate's quarter of a second.
void Enter(Game& game) {
    Key(game, "enter");
    game.driver().Wait(0.3);
}

// Waits until the focus lands on `path` (a screen coming up), at most `seconds`.
bool FocusArrives(Game& game, const std::string& path, double seconds = 5) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (PathEndsWith(Focus(game), path)) return true;
        game.driver().Wait(0.1);
    }
    ADD_FAILURE() << "the focus never comes to " << path << "; it is on \"" << Focus(game) << "\"";
    return false;
}

// The riddle option that shows the right answer (the first of the riddle's answers in the file).
std::string RightRiddleOption(Game& game) {
    std::ifstream in(std::filesystem::path(FF_TEST_ASSETS) / "Riddles/riddles-en.json");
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
    for (int k : TilesSpelling(state["tiles"], state["answer"].get<std::string>())) {
        ASSERT_GE(k, 0);
        ASSERT_TRUE(TabTo(game, TilePath(k)));
        Key(game, "enter");
    }
}

// What comes up between the level-complete screen and the next level: the
// one-time notice, the store's rating dialog and a riddle, each answered
// with the keys. Returns how many riddles were answered.
int PassWhatComesUp(Game& game) {
    int riddles = 0;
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
            const int coins = game.state()["coins"];
            const std::string right = RightRiddleOption(game);
            EXPECT_FALSE(right.empty());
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
    Game game("English", nullptr, Game::FirstLaunch());
    game.driver().Wait(1);
    ASSERT_TRUE(PathEndsWith(Focus(game), "PrivacyPolicyPanel/btnAccept")) << Focus(game);
    Enter(game);
    ASSERT_TRUE(FocusArrives(game, "AgeAskerPanel/AgeSlider"));
    for (int i = 0; i < 29; ++i) Key(game, "right");
    EXPECT_EQ(game.host().scene().Find("Canvas/AgeAskerPanelParent/AgeAskerPanel/AgeSlider")->GetComponent<ff::Slider>()->value(), 30);
    ASSERT_TRUE(TabTo(game, "AgeAskerPanel/StartButton"));
    Enter(game);
    EXPECT_EQ(game.prefs().GetInt("ageaskedwithusers"), 1);
    game.driver().Wait(0.5);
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
        ASSERT_TRUE(FocusArrives(game, "LevelComplete/btnContinue"));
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

} // namespace
