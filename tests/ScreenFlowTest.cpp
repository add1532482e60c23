#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using Stack = std::vector<std::string>;
using namespace LevelPlayer;
using namespace GameTest;

// The screens and popups that are open, in the order they are drawn.
Stack OpenOnScreen(Game& game) {
    Stack open;
    ff::Object* canvas = game.host().scene().Find("Canvas");
    for (const auto& child : canvas->children())
        if (child->activeSelf() && child->name != "Background") open.push_back(child->name);
    return open;
}

// Runs the seconds frame by frame; false at the first frame where the
// stack and what is drawn disagree.
::testing::AssertionResult StackMatchesScreenFor(Game& game, double seconds) {
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        game.driver().Frames(1);
        const Stack stack = game.state()["screenStack"].get<Stack>();
        if (stack != OpenOnScreen(game))
            return ::testing::AssertionFailure()
                   << "frame " << frame << ": stack " << nlohmann::json(stack) << ", drawn " << nlohmann::json(OpenOnScreen(game));
    }
    return ::testing::AssertionSuccess();
}

// The state's `input` is what a program driving the game (the browser
// tests) waits for before its next press: at every frame from a press on
// Settings until a tap gets through, it says whether a tap now is taken.
TEST(ScreenFlow, TheStateSaysWhetherATapNowIsTaken) {
    Game game({.earlierRun = TutorialDone});
    game.driver().Wait(1);
    EXPECT_TRUE(game.state()["input"].get<bool>()) << "the home screen at rest takes taps";
    ASSERT_TRUE(Tap(game, "HomeScreen/header/btnSettings"));
    EXPECT_FALSE(game.state()["input"].get<bool>()) << "the press shuts the gate";
    bool sawClosed = false, taken = false;
    for (int frame = 0; frame < 120 && !taken; ++frame) {
        const bool open = game.state()["input"].get<bool>();
        sawClosed = sawClosed || !open;
        taken = open;
        // The settings' own close button answers a tap only while open.
        auto tap = game.driver().Tap("Settings/card/btnClose");
        ASSERT_TRUE(tap.ok()) << tap.error;
        EXPECT_EQ(!tap.output["hit"].is_null(), open) << "frame " << frame;
        if (!open) game.driver().Frames(1);
    }
    EXPECT_TRUE(sawClosed);
    EXPECT_TRUE(taken) << "the gate never opened again";
}

TEST(ScreenFlow, TheBackKeyDuringTheWayToTheGameDoesNothing) {
    Game game({.earlierRun = TutorialDone});
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(0.3); // past the tap's own 0.25 s, before the game screen opens
    game.driver().KeyBack();
    EXPECT_TRUE(StackMatchesScreenFor(game, 1));
    EXPECT_EQ(game.state()["screenStack"], Stack{"GameScreen"});
    EXPECT_FALSE(game.driver().Dump("QuitGame").output["active"].get<bool>());

    game.driver().KeyBack();
    EXPECT_TRUE(StackMatchesScreenFor(game, 1));
    EXPECT_EQ(game.state()["screenStack"], Stack{"HomeScreen"});
}

TEST(ScreenFlow, LeavingTheGameTakesOneBackPressHoweverMany) {
    Game game({.earlierRun = TutorialDone});
    game.driver().Wait(1);
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    game.driver().Wait(1);
    EXPECT_TRUE(Tap(game, "GameScreen/header/btnBack"));
    EXPECT_FALSE(Tap(game, "GameScreen/header/btnBack")) << "within 0.25 s";
    // Until the home screen is up, and a moment after, the back key waits.
    for (double at : {0.1, 0.1}) {
        game.driver().Wait(at);
        game.driver().KeyBack();
    }
    EXPECT_TRUE(StackMatchesScreenFor(game, 1));
    EXPECT_EQ(game.state()["screenStack"], Stack{"HomeScreen"});
}

// Every label and picture drawn (visibly) on the screen that has nothing in
// it: letters that have moved out of a tile or slot are empty on purpose.
std::vector<std::string> BlanksDrawn(Game& game, const std::string& screen) {
    std::vector<std::string> blanks;
    const std::string prefix = "Canvas/" + screen + "/";
    for (const ff::UiNode& node : game.host().ui().layout().nodes()) {
        if (!node.graphic || node.alpha * node.graphic->color.a < 0.01f) continue;
        const std::string path = node.object->path();
        if (path.rfind(prefix, 0) != 0 || node.object->name == "txtChar") continue;
        if (auto* text = dynamic_cast<ff::Text*>(node.graphic); text && text->text.empty()) blanks.push_back(path);
        if (auto* image = dynamic_cast<ff::Image*>(node.graphic);
            image && !image->sprite && node.object->name.rfind("pictureFrame-", 0) == 0)
            blanks.push_back(path);
    }
    return blanks;
}

::testing::AssertionResult NoBlanksFor(Game& game, const std::string& screen, double seconds) {
    for (int frame = 0; frame <= int(seconds * 60); ++frame) {
        if (frame > 0) game.driver().Frames(1);
        if (auto blanks = BlanksDrawn(game, screen); !blanks.empty())
            return ::testing::AssertionFailure() << screen << " frame " << frame << " draws " << nlohmann::json(blanks);
    }
    return ::testing::AssertionSuccess();
}

TEST(ScreenFlow, NothingIsDrawnBeforeItHasItsContent) {
    Game game;
    EXPECT_TRUE(NoBlanksFor(game, "HomeScreen", 1));
    ASSERT_TRUE(Tap(game, "HomeScreen/btnPlay"));
    EXPECT_TRUE(NoBlanksFor(game, "GameScreen", 1.5)) << "the first visit to the game screen";
    game.driver().KeyBack();
    EXPECT_TRUE(NoBlanksFor(game, "HomeScreen", 1));
    ASSERT_TRUE(Tap(game, "HomeScreen/btnEpisodes"));
    EXPECT_TRUE(NoBlanksFor(game, "EpisodeScreen", 1.5));
    ASSERT_TRUE(Tap(game, "episode-1"));
    EXPECT_TRUE(NoBlanksFor(game, "LevelScreen", 1));
    ASSERT_TRUE(Tap(game, "Level-1"));
    EXPECT_TRUE(NoBlanksFor(game, "GameScreen", 1)) << "opened from the level list";
    // Every single-instance component asked for on the way was in the scene already.
    for (ff::Object* root : game.host().scene().RootObjects()) EXPECT_NE(root->name, "Controller");
}

} // namespace
