/*
 * Drives fades between scenes in a running game and checks, step by step in game time, what covers
 * the view, which scene is loaded and whether taps get through. The fixture holds a Game and
 * registers a small second scene as the target. A test lets the game start, asks the fader for a
 * scene by name, then steps time and reads the image, the scene name and ToFadeScreen. That flag
 * is static and so outlives a scene: it is set as the old scene is left, and the new scene's fader
 * reads and clears it.
 */
#include <string>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "flow/ScreenFadeAndLoadScene.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiInputDispatcher.h"
#include "scene/SceneParts.h"

namespace {

using Json = nlohmann::json;

// A second scene to fade to: one button on a canvas, and the game's fader.
constexpr const char* kOtherScene = "FaderCheck";

// Runs when the scene is loaded by name, so it has to create what a tap needs, from canvas and hit
// tester to input dispatcher. The fader belongs to it too: it uncovers the scene on arrival and is
// what a test calls to fade back to the game.
void BuildOtherScene(ff::Scene& scene) {
    ff::Object* canvas = scene.CreateObject("Canvas");
    canvas->rect.Stretch();
    canvas->AddComponent<ff::Canvas>();
    canvas->AddComponent<ff::CanvasScaler>()->referenceResolution = {1080, 1920};
    canvas->AddComponent<ff::UiHitTester>();
    scene.CreateObject("EventSystem")->AddComponent<ff::UiInputDispatcher>();
    ff::Object* button = scene.CreateObject("btnOther", canvas);
    button->rect.sizeDelta = {400, 160};
    button->AddComponent<ff::Image>();
    button->AddComponent<ff::Button>();
    SceneParts::BuildScreenFader(scene);
}

class ScreenFader : public testing::Test {
protected:
    // The game member is already constructed when this body runs, so the flag is cleared and the
    // builder registered after that, but before a test steps its first frame or asks for the
    // scene.
    ScreenFader() {
        // Whatever an earlier test left behind, this run starts as a fresh launch does.
        ScreenFadeAndLoadScene::ToFadeScreen = false;
        ff::Scene::RegisterBuilder(kOtherScene, BuildOtherScene);
    }
    ~ScreenFader() override { ScreenFadeAndLoadScene::ToFadeScreen = false; }

    // Looked up anew on each call, because a load replaces the scene and its fader; a pointer kept
    // across a load would be stale.
    ScreenFadeAndLoadScene* Fader() { return ScreenFadeAndLoadScene::GetInstance(); }
    Json Image() { return game.driver().Dump("ScreenFader/FaderImage").output; }
    // Gives the full path of what was hit, such as Canvas/btnOther, or a JSON null when the
    // fader's image is in the way.
    Json Tap(const std::string& path) { return game.driver().Tap(path).output["hit"]; }
    std::string SceneName() { return game.host().scene().sceneName(); }

    Game game;
};

TEST_F(ScreenFader, AFreshLaunchKeepsTheImageHiddenAndRunsNoFade) {
    game.driver().Wait(1);
    EXPECT_EQ(Image()["active"], false);
    ASSERT_NE(Fader(), nullptr);
    EXPECT_FALSE(Fader()->isFading());
    EXPECT_FALSE(Tap("HomeScreen/btnPlay").is_null()) << "nothing covers the home screen";
}

TEST_F(ScreenFader, FadesOutLoadsTheSceneThenFadesInAndHides) {
    game.driver().Wait(1);
    Fader()->FadeScreenAndLoadScene(kOtherScene);
    EXPECT_EQ(Image()["active"], true);

    game.driver().Wait(0.25);
    // A quarter of a second into a half-second fade gives 0.25 / 0.5 = 0.5; the tolerance of 0.1
    // is worth three frames at 60 a second.
    const double halfway = Image()["alpha"];
    EXPECT_NEAR(halfway, 0.5, 0.1);
    EXPECT_EQ(Image()["color"].get<std::string>().substr(0, 7), "#0B1020") << "only the opacity changes";
    EXPECT_TRUE(Tap("HomeScreen/btnPlay").is_null()) << "the image takes the tap while it fades";
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_FALSE(ScreenFadeAndLoadScene::ToFadeScreen) << "set only once the view is covered";

    // Covered at 0.5 s; the other scene replaces this one at the end of a frame.
    game.driver().Wait(0.2);
    EXPECT_EQ(SceneName(), "Game");
    int frames = 0;
    // 0.25 + 0.2 = 0.45 s have passed, which leaves about three frames until the view is covered.
    // The cap of 10 ends the loop if the scene never changes.
    while (SceneName() == "Game" && frames < 10) {
        game.driver().Frames(1);
        ++frames;
    }
    ASSERT_EQ(SceneName(), kOtherScene);
    EXPECT_LE(frames, 4) << "loaded about half a second after the call";
    EXPECT_TRUE(ScreenFadeAndLoadScene::ToFadeScreen) << "the new scene's fader starts in the next frame";

    game.driver().Frames(1);
    EXPECT_FALSE(ScreenFadeAndLoadScene::ToFadeScreen) << "read and cleared by the new scene's fader";
    EXPECT_EQ(Image()["active"], true);
    // One frame at 60 a second takes about 0.033 off the alpha in a half-second fade, which leaves
    // about 0.967.
    EXPECT_GT(Image()["alpha"].get<double>(), 0.95) << "the new scene starts covered";
    EXPECT_TRUE(Tap("btnOther").is_null());

    game.driver().Wait(0.5);
    EXPECT_EQ(Image()["active"], false) << "hidden once it has faded away";
    EXPECT_EQ(Image()["alpha"], 0.0);
    EXPECT_FALSE(Fader()->isFading());
    EXPECT_EQ(Tap("btnOther"), "Canvas/btnOther");
}

// Back into the real game scene: it is rebuilt, covered, and playable once the image is gone.
TEST_F(ScreenFader, TheGameSceneReachedThroughAFadeFadesInAndPlays) {
    game.driver().Wait(1);
    Fader()->FadeScreenAndLoadScene(kOtherScene);
    // Long enough for half a second out and half a second in, so the next fade begins with the
    // fader idle.
    game.driver().Wait(1.5);
    ASSERT_EQ(SceneName(), kOtherScene);

    Fader()->FadeScreenAndLoadScene("Game");
    // This ends about 0.05 s after the view was covered, so the fade in may already have taken off
    // about 0.1; hence a bound of 0.8.
    game.driver().Wait(0.55);
    ASSERT_EQ(SceneName(), "Game");
    EXPECT_EQ(Image()["active"], true);
    EXPECT_GT(Image()["alpha"].get<double>(), 0.8);
    EXPECT_TRUE(Tap("HomeScreen/btnPlay").is_null());

    game.driver().Wait(1);
    EXPECT_EQ(Image()["active"], false);
    EXPECT_EQ(Tap("HomeScreen/btnPlay"), "Canvas/HomeScreen/btnPlay");
    game.driver().Wait(1);
    EXPECT_EQ(game.state()["screenStack"], Json::array({"GameScreen"}));
}

// The first fade would load at 0.5 s. Restarted at 0.3 s, the load moves to 0.8 s: at 0.6 s the
// game scene is still there, at 0.85 s it is gone.
TEST_F(ScreenFader, ASecondFadeStartsAgainFromClearAndLoadsHalfASecondAfterIt) {
    game.driver().Wait(1);
    Fader()->FadeScreenAndLoadScene(kOtherScene);
    game.driver().Wait(0.3);
    Fader()->FadeScreenAndLoadScene(kOtherScene);
    EXPECT_LT(Image()["alpha"].get<double>(), 0.1);
    game.driver().Wait(0.3);
    EXPECT_EQ(SceneName(), "Game") << "the first fade would have loaded by now";
    game.driver().Wait(0.25);
    EXPECT_EQ(SceneName(), kOtherScene);
}

// A name the game has no scene for: the fade completes, nothing is loaded,
// and the player gets the scene back instead of a covered screen for good.
TEST_F(ScreenFader, ASceneThatDoesNotExistUncoversTheCurrentOneAgain) {
    game.driver().Wait(1);
    Fader()->FadeScreenAndLoadScene("NoSuchScene");
    // Just past the half second at which a load would happen, so the image has hardly begun to
    // clear. The flag must stay false, as no new scene comes to read it.
    game.driver().Wait(0.52);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_GT(Image()["alpha"].get<double>(), 0.9);
    EXPECT_FALSE(ScreenFadeAndLoadScene::ToFadeScreen);
    game.driver().Wait(0.5);
    EXPECT_EQ(Image()["active"], false);
    EXPECT_EQ(Tap("HomeScreen/btnPlay"), "Canvas/HomeScreen/btnPlay");
}

} // namespace
