#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "platform/base/Utf8.h"

// What a player who knows the answers does on the game screen, through the
// driver: taps tiles and slots, and moves on from the level-complete screen.
namespace LevelPlayer {

inline std::string TilePath(int k) { return "inputPanel/tileCell-" + std::to_string(k) + "/tile-" + std::to_string(k); }
inline std::string SlotPath(int i) { return "answerPanel/btn-char-" + std::to_string(i); }

using GameTest::Tap;

// The tile that shows each letter of `word`, in order, each tile used once;
// -1 where no tile is left for a letter.
inline std::vector<int> TilesSpelling(const nlohmann::json& tiles, const std::string& word) {
    std::vector<bool> used(tiles.size());
    std::vector<int> picks;
    for (char32_t letter : ff::Utf8::Decode(word)) {
        int pick = -1;
        for (std::size_t k = 0; k < tiles.size() && pick < 0; ++k)
            if (!used[k] && tiles[k].get<std::string>() == ff::Utf8::Encode(letter)) pick = int(k);
        if (pick >= 0) used[std::size_t(pick)] = true;
        picks.push_back(pick);
    }
    return picks;
}

// Taps the answer's letters in order; false when a tile was missing or a tap reached nothing.
inline bool SpellAnswer(Game& game) {
    const auto state = game.state();
    const std::string answer = state["answer"].is_string() ? state["answer"].get<std::string>() : "";
    if (answer.empty()) return false;
    for (int k : TilesSpelling(state["tiles"], answer))
        if (k < 0 || !Tap(game, TilePath(k))) return false;
    return true;
}

// The tutorial's road: the first tile, the slot it went to, then the answer.
inline bool PlayTutorial(Game& game) {
    return Tap(game, TilePath(0)) && Tap(game, SlotPath(0)) && SpellAnswer(game);
}

// From the level-complete screen to the next level, ready for taps; the
// one-time notice that the sixth level brings is closed on the way, so is
// the store's rating dialog when a level count asks for a review, and a
// riddle that comes up is left unanswered with the back key.
inline bool Continue(Game& game) {
    using namespace GameTest;
    if (!WaitForTappable(game, "LevelComplete/btnContinue")) return false;
    const bool hit = Tap(game, "LevelComplete/btnContinue");
    // The screen's closing animation still covers the tiles, and the notice,
    // the rating dialog or the riddle the next level brings is up by its end.
    game.driver().Wait(0.35);
    if (game.state()["screenStack"].back() == "AdStartsShowingPanel") {
        if (!Tap(game, "AdStartsShowingPanel/card/btnClose") || !WaitForClosed(game, "AdStartsShowingPanel"))
            return false;
    }
    if (!game.driver().Matches("ReviewDialog/card/btnNotNow", true).empty()) {
        if (!Tap(game, "ReviewDialog/card/btnNotNow") || !WaitForClosed(game, "ReviewDialog")) return false;
    }
    if (game.state()["screenStack"].back() == "RiddlePopup") {
        game.driver().KeyBack();
        if (!WaitForClosed(game, "RiddlePopup")) return false;
    }
    return hit;
}

} // namespace LevelPlayer
