#pragma once

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "core/InputManager.h"
#include "puzzle/GamePlay.h"
#include "puzzle/InputPanel.h"
#include "rewards/CurrencyManager.h"
#include "services/GameManagerOrvane.h"

// What the game's tests do again and again: an earlier run's preferences
// under the game's own keys, the road to the game screen, and waiting for a
// state of the scene instead of for a guess at how long it takes.
namespace GameTest {

// Where a player stands in a language, under the keys the screens read.
// The game spells these only where it builds them, so they are spelt once here.
inline std::string EpisodeKey(const std::string& code = "EN") { return "currentEpisode_" + code; }
inline std::string LevelKey(const std::string& code = "EN") { return "currentLevel_" + code; }

// An earlier run in which the player went through the tutorial.
inline void TutorialDone(ff::PrefsStore& prefs) { prefs.SetInt(GamePlay::kHelpShownKey, 1); }

// What an earlier run left behind besides the tutorial done; what is not
// given stays as a new player has it.
struct Progress {
    std::optional<int> episode = std::nullopt;
    std::optional<int> level = std::nullopt;
    std::optional<int> coins = std::nullopt;
    int levelsStarted = 0; // the count of levels begun, stored when above 0
};

// A returning English player past the tutorial, where `progress` says.
inline std::function<void(ff::PrefsStore&)> Returning(Progress progress) {
    return [=](ff::PrefsStore& prefs) {
        TutorialDone(prefs);
        if (progress.episode) prefs.SetInt(EpisodeKey(), *progress.episode);
        if (progress.level) prefs.SetInt(LevelKey(), *progress.level);
        if (progress.coins) prefs.SetInt(CurrencyManager::kBalanceKey, *progress.coins);
        if (progress.levelsStarted > 0) prefs.SetInt(GameManagerOrvane::_totalGamePlayPrefs, progress.levelsStarted);
    };
}

// A tap through the driver; false when it failed or reached nothing.
inline bool Tap(Game& game, const std::string& path) {
    auto tap = game.driver().Tap(path);
    EXPECT_TRUE(tap.ok()) << tap.error;
    return tap.ok() && !tap.output["hit"].is_null();
}

inline bool Active(Game& game, const std::string& path) { return !game.driver().Matches(path, true).empty(); }

inline nlohmann::json Stack(Game& game) { return game.state()["screenStack"]; }

// Runs the game a frame at a time until `reached` holds; when `bound`
// seconds of game time pass first, the test fails with what it waited for.
// False then, so a caller can stop (ASSERT_TRUE) or go on.
inline bool WaitUntil(Game& game, const std::string& what, const std::function<bool()>& reached,
                      double bound = 5) {
    for (double waited = 0; !reached(); waited += 1.0 / 60) {
        if (waited >= bound) {
            ADD_FAILURE() << "waited " << bound << " s for " << what;
            return false;
        }
        game.driver().Frames(1);
    }
    return true;
}

// The input gate is open: every button and the back key shut it for a
// moment after each press, so a tap before it opens does nothing.
inline bool InputOpen() {
    return InputManager::isTouchAvailable;
}

// Until the input gate opens again after a press.
inline bool WaitForInput(Game& game, double bound = 5) {
    return WaitUntil(game, "the input gate to open", InputOpen, bound);
}

// Until what is at `path` shows and a tap on it would count.
inline bool WaitForTappable(Game& game, const std::string& path, double bound = 5) {
    return WaitUntil(
        game, path + " shown and taking taps", [&] { return Active(game, path) && InputOpen(); }, bound);
}

// Until `screen` is the top of the screen stack and taps count again.
inline bool WaitForScreen(Game& game, const std::string& screen, double bound = 5) {
    return WaitUntil(
        game, screen + " on top and taking taps",
        [&] {
            const nlohmann::json stack = Stack(game);
            return stack.is_array() && !stack.empty() && stack.back() == screen && InputOpen();
        },
        bound);
}

// Until the screen stack is just `stack` (a closing popup leaves it when its
// animation is over) and taps count again.
inline bool WaitForStack(Game& game, const nlohmann::json& stack, double bound = 5) {
    return WaitUntil(
        game, "the screens " + stack.dump(), [&] { return Stack(game) == stack && InputOpen(); }, bound);
}

// Until nothing at `path` shows (a popup closed, its closing animation
// over) and the next tap would count.
inline bool WaitForClosed(Game& game, const std::string& path, double bound = 5) {
    return WaitUntil(
        game, path + " closed", [&] { return !Active(game, path) && InputOpen(); }, bound);
}

// A hint paid for and not yet run: the tiles' only delayed call is the
// bought hint, which runs half a second after its popup's yes.
inline bool HintOnItsWay() {
    GamePlay* play = GamePlay::Existing();
    return play && play->inputPanel && play->inputPanel->IsInvoking();
}

// Until every hint bought has run (or been paid back).
inline bool WaitForHints(Game& game, double bound = 5) {
    return WaitUntil(game, "the bought hints to run", [] { return !HintOnItsWay(); }, bound);
}

// From the start to a level on the game screen, the way a player gets
// there; false when the play button took no tap (`ASSERT_TRUE(OpenGame(game))`).
[[nodiscard]] inline bool OpenGame(Game& game) {
    game.driver().Wait(1);
    return Tap(game, "HomeScreen/btnPlay") && WaitForScreen(game, "GameScreen");
}

} // namespace GameTest
