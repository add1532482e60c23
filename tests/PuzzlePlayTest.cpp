/*
 * Plays levels in a running game and checks what the player would meet: the tutorial, the answer
 * row, the dealt tiles, level loading and the picture zoom. Expected words come from the level
 * content through AnswerOf and Letters, and are compared with the slots and tiles that
 * game.state() reports. Each state kept in a local is a copy, so the tests read it again after
 * they act. GamePlay, UIController and LevelReader are reached through static access and belong to
 * the running game, so a Game is made first. Passing TutorialDone as the earlier run skips the
 * tutorial and its ordered deal.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/TextCase.h"
#include "platform/base/Utf8.h"
#include "platform/runtime/Scene.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelInfo.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;
using namespace GameTest;

// The level's word in a language, as the content has it.
std::string AnswerOf(int episode, int level, const std::string& code = "EN") {
    // An episode that fails to load, an unknown level and a missing answer all end in an empty
    // string, so a caller may probe numbers that do not exist. `info` has to live until the
    // return, because `found` and `answer` point into what it holds.
    const auto info = LevelInfo::Load(episode).ValueOr(nullptr);
    const Level* found = info ? info->FindLevel(level) : nullptr;
    const LocalizedAnswer* answer = found ? found->AnswerFor(code) : nullptr;
    return answer ? answer->answer : std::string();
}

// Splits by code point, not by byte: with É as one code point, "ÉTÉ" gives three entries, where a
// byte split would give five. Tiles and slots hold one such letter each.
std::vector<std::string> Letters(const std::string& word) {
    std::vector<std::string> out;
    for (char32_t c : ff::Utf8::Decode(word)) out.push_back(ff::Utf8::Encode(c));
    return out;
}

// An entry that is not a string makes the conversion throw, so a state of the wrong shape ends the
// test there instead of comparing as empty.
std::vector<std::string> Strings(const Json& list) { return list.get<std::vector<std::string>>(); }

// Several matches give null just as no match does, so an ambiguous path cannot quietly pick one of
// them.
ff::Object* Find(Game& game, const std::string& path) {
    auto matches = game.driver().Matches(path, true);
    return matches.size() == 1 ? matches.front() : nullptr;
}

// A missing object or animator reads as "(none)", which none of the expected states is called, so
// a wrong path shows up as a readable mismatch and not as a crash.
std::string AnimatorState(Game& game, const std::string& path) {
    ff::Object* o = Find(game, path);
    auto* animator = o ? o->GetComponent<ff::Animator>() : nullptr;
    return animator ? animator->currentStateName() : "(none)";
}

// An object without a colour string gives "", which equals neither kInk nor kGlow, so a comparison
// with either fails.
std::string Colour(Game& game, const std::string& path) {
    auto dump = game.driver().Dump(path);
    return dump.output["color"].is_string() ? dump.output["color"].get<std::string>() : "";
}

// Counts over the log as it stands. A test that wants just its own sounds has to clear the log
// first, as the wrong-row test does.
int PlaysOf(const std::string& clip) {
    const auto& log = ff::AudioMixer::Current().playLog();
    return int(std::count_if(log.begin(), log.end(), [&](const ff::AudioPlayRecord& r) { return r.clip == clip; }));
}

// The plain letter colour: tiles outside the answer keep it during the tutorial, and the answer's
// tiles have it again once the level is solved.
constexpr const char* kInk = "#23284AFF";
// The tutorial marks the answer's tiles in the accent ink that reads on a white tile.
constexpr const char* kGlow = "#A85000FF";

// Follows helpStep through 1 (tap the first tile), 2 (tap the first slot) and 3 (spell the answer)
// to 0, when the overlay is gone, and then plays on into ordinary levels.
TEST(Tutorial, FirstLevelTeachesTileSlotThenTheAnswerAndMovesTheProgressOn) {
    Game game;
    ASSERT_TRUE(OpenGame(game));
    const std::string answer = AnswerOf(1, 1);
    const auto letters = Letters(answer);
    const std::size_t n = letters.size();
    auto state = game.state();
    EXPECT_EQ(state["answer"], answer);
    EXPECT_EQ(state["helpStep"], 1);
    EXPECT_EQ(Strings(state["slots"]), std::vector<std::string>(n, ""));
    auto tiles = Strings(state["tiles"]);
    // An assertion that stops the test, since the next check builds a range of n tiles from the
    // front and would run past the end of a shorter list.
    ASSERT_EQ(tiles.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(tiles.begin(), tiles.begin() + long(n)), letters)
        << "the tutorial deal reads the answer from the first tile on";

    EXPECT_FALSE(Tap(game, TilePath(1))) << "only the first tile can be tapped through the overlay";
    EXPECT_TRUE(Tap(game, TilePath(0)));
    state = game.state();
    EXPECT_EQ(state["helpStep"], 2);
    EXPECT_EQ(state["slots"][0], letters[0]);
    EXPECT_EQ(state["tiles"][0], "");
    // Looked at between the steps: a key written too early, at the first or second step, would go
    // unnoticed if it were read just at the end.
    EXPECT_FALSE(game.prefs().HasKey(GamePlay::kHelpShownKey));

    EXPECT_TRUE(Tap(game, SlotPath(0)));
    state = game.state();
    EXPECT_EQ(state["helpStep"], 3);
    EXPECT_EQ(state["slots"][0], "");
    EXPECT_EQ(state["tiles"][0], letters[0]) << "the letter went back to its tile";
    EXPECT_EQ(game.prefs().GetInt(GamePlay::kHelpShownKey), 1) << "written at the last step";
    // With a three-letter answer tiles 0 to 2 glow and 3 to 11 keep the plain ink. This works by
    // position because the tutorial deal puts the answer first.
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(Colour(game, TilePath(int(k)) + "/txtChar"), k < n ? kGlow : kInk) << "tile " << k;

    ASSERT_TRUE(SpellAnswer(game));
    state = game.state();
    EXPECT_EQ(state["screenStack"].back(), "LevelComplete");
    // Progress names level 2 while LevelComplete is still showing, before Continue is tapped, and
    // the prefs hold it too. Leaving the game here therefore does not lose the solved level.
    EXPECT_EQ(state["progress"], (Json{{"episode", 1}, {"level", 2}}));
    EXPECT_EQ(game.prefs().GetInt(EpisodeKey()), 1);
    EXPECT_EQ(game.prefs().GetInt(LevelKey()), 2);
    for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(Colour(game, TilePath(int(k)) + "/txtChar"), kInk);
    for (ff::Object* root : game.host().scene().RootObjects())
        EXPECT_NE(root->name, "Controller") << "a look-up created an instance the scene should carry";

    ASSERT_TRUE(Continue(game));
    EXPECT_EQ(game.state()["answer"], AnswerOf(1, 2));
    game.driver().Wait(3);
    EXPECT_EQ(game.state()["helpStep"], 0) << "the overlay leaves three seconds after its last step";

    // From now on deals are shuffled: over a few levels, not every deal spells the answer in order.
    int inOrder = 0;
    for (int level = 2; level <= 5; ++level) {
        state = game.state();
        const auto word = Letters(state["answer"]);
        tiles = Strings(state["tiles"]);
        // Adds 1 when the tiles begin with the word. std::equal reads as many tiles as the word
        // has letters, so the tile list must not be the shorter one.
        inOrder += std::equal(word.begin(), word.end(), tiles.begin());
        ASSERT_TRUE(SpellAnswer(game)) << "level " << level;
        ASSERT_TRUE(Continue(game));
    }
    // A lucky deal must not fail the test. Three letters that each sit on a single tile come first
    // in order once in 12 × 11 × 10 = 1320 fair shuffles, so just four ordered deals out of four
    // count as unshuffled.
    EXPECT_LT(inOrder, 4);
}

TEST(Tutorial, AdvancesPastItsFirstStepEvenWhenNoLetterWasPlaced) {
    Game game;
    ASSERT_TRUE(OpenGame(game));
    // Works on the panel by direct calls, because at this step the overlay refuses a tap on the
    // second tile.
    GamePlay* play = GamePlay::Instance();
    // The first tile already empty: a tap places nothing, yet the tutorial moves on.
    play->inputPanel->puzzleCharaterButtons[0]->SetEmpty();
    play->AddCharacterToAnswer(play->inputPanel->puzzleCharaterButtons[1].get());
    EXPECT_EQ(game.state()["helpStep"], 2);
}

TEST(AnswerRow, AWrongFullRowShakesEverySlotUntilALetterIsTakenBack) {
    Game game({.earlierRun = TutorialDone});
    ASSERT_TRUE(OpenGame(game));
    auto state = game.state();
    const auto word = Letters(state["answer"]);
    const std::size_t n = word.size();
    auto picks = TilesSpelling(state["tiles"], state["answer"]);
    // The first slot gets a tile of another letter, the rest any unused tiles.
    const auto tiles = Strings(state["tiles"]);
    // Holds tile indexes in tap order. Because slot 0 gets a letter other than the word's first,
    // the row is wrong whatever follows. For CAT with tiles T, C, A, … the first loop takes 0 and
    // the second adds 1 and 2, which makes the row TCA.
    std::vector<int> wrong;
    for (int k = 0; k < 12 && wrong.empty(); ++k)
        if (tiles[std::size_t(k)] != word[0]) wrong.push_back(k);
    // An index is taken once at most: a tile that has been used is empty, and a second tap on it
    // would leave the row short.
    for (int k = 0; k < 12 && wrong.size() < n; ++k)
        if (std::find(wrong.begin(), wrong.end(), k) == wrong.end()) wrong.push_back(k);
    // Cleared after the game is open, so the sound counts below start at zero with the first tile
    // tap.
    ff::AudioMixer::Current().ClearPlayLog();
    for (int k : wrong) ASSERT_TRUE(Tap(game, TilePath(k)));
    game.driver().Frames(1);

    state = game.state();
    EXPECT_EQ(state["screenStack"].back(), "GameScreen") << "a wrong row solves nothing";
    EXPECT_EQ(state["progress"], (Json{{"episode", 1}, {"level", 1}}));
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(AnimatorState(game, SlotPath(int(i))), "Shake") << "slot " << i;
    // One sound for the row, although each slot in it shakes.
    EXPECT_EQ(PlaysOf("Sounds/wrong"), 1);

    // A tile tapped on a full row places nothing; an empty tile does nothing either.
    const auto full = Strings(state["slots"]);
    // The first tile that is still unused: with tiles 0, 1 and 2 in the row it is tile 3. An
    // answer of twelve letters would leave none, and the -1 then stops the test before it is used
    // as an index.
    const int spare = [&] {
        for (int k = 0; k < 12; ++k)
            if (std::find(wrong.begin(), wrong.end(), k) == wrong.end()) return k;
        return -1;
    }();
    ASSERT_GE(spare, 0);
    Tap(game, TilePath(spare));
    Tap(game, TilePath(wrong[0]));
    EXPECT_EQ(Strings(game.state()["slots"]), full);
    EXPECT_EQ(game.state()["tiles"][spare], tiles[std::size_t(spare)]);

    // Slot i was filled from tile wrong[i], so emptying the last slot must refill tile wrong[n -
    // 1]. The other slots are still full, yet they have to stop shaking as well.
    const std::size_t back = n - 1;
    ASSERT_TRUE(Tap(game, SlotPath(int(back))));
    game.driver().Frames(1);
    state = game.state();
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(AnimatorState(game, SlotPath(int(i))), "Idle") << "slot " << i;
    EXPECT_EQ(state["slots"][back], "");
    EXPECT_EQ(state["tiles"][wrong[back]], tiles[std::size_t(wrong[back])]) << "the letter is back on its tile";
    EXPECT_EQ(PlaysOf("Sounds/wrong"), 1);
    EXPECT_EQ(PlaysOf("Sounds/inputRevert"), 1);
    // Exactly n: the two taps that placed nothing made no input sound, and taking a letter back
    // plays inputRevert instead.
    EXPECT_EQ(PlaysOf("Sounds/input"), int(n));
}

TEST(AnswerRow, TheCheckIgnoresLetterCase) {
    Game game({.earlierRun = TutorialDone});
    ASSERT_TRUE(OpenGame(game));
    const auto state = game.state();
    // The tiles are picked from the word as it was dealt. After the next line the level's answer
    // is in lower case, while the tiles keep the letters they have.
    const auto picks = TilesSpelling(state["tiles"], state["answer"]);
    GamePlay::thisLevel->answer = ff::TextCase::ToLower(GamePlay::thisLevel->answer, "en");
    for (int k : picks) ASSERT_TRUE(Tap(game, TilePath(k)));
    EXPECT_EQ(game.state()["screenStack"].back(), "LevelComplete");
}

// An answer of n letters gets n slots named by position; past eight letters
// the slots share the row's 880 units.
TEST(AnswerRow, SlotsFollowTheAnswersLength) {
    Game game({.earlierRun = TutorialDone});
    ASSERT_TRUE(OpenGame(game));
    struct Case {
        // `size` is a slot's side. Eight slots of 110 fill the 880 units exactly, nine get 880 / 9
        // = 97 after the fraction is dropped, and ten get 88.
        int letters, size;
    };
    int checked = 0;
    for (const Case c : {Case{3, 110}, Case{5, 110}, Case{8, 110}, Case{9, 97}, Case{10, 88}}) {
        // The first level of the content with an English answer of that length.
        std::optional<std::pair<int, int>> where;
        // Both loops also test `where`, so the first match ends the whole scan. A level without an
        // English answer has length 0 and matches none of the cases.
        for (int e = 1; e <= 12 && !where; ++e)
            for (int l = 1; l <= 20 && !where; ++l)
                if (ff::Utf8::Length(AnswerOf(e, l)) == std::size_t(c.letters)) where = {e, l};
        // A length the content does not offer is passed over. The count after the loop makes sure
        // that at least three of the five were really tried.
        if (!where) continue;
        ++checked;
        SCOPED_TRACE(std::to_string(c.letters) + " letters");
        UIController::Instance()->LoadSelectedLevel(where->first, where->second);
        game.driver().Frames(1);
        const auto& slots = GamePlay::Instance()->answerPanel->answerPanel->children();
        ASSERT_EQ(slots.size(), std::size_t(c.letters));
        for (int i = 0; i < c.letters; ++i) {
            EXPECT_EQ(slots[std::size_t(i)]->name, "btn-char-" + std::to_string(i));
            EXPECT_EQ(slots[std::size_t(i)]->rect.sizeDelta, (ff::Vec2{float(c.size), float(c.size)}));
        }
    }
    EXPECT_GE(checked, 3);
}

// The deal: the answer's letters, then extra letters from the alphabet,
// one tile each; in order until the tutorial is done.
TEST(LetterTiles, DealTheAnswerAndExtraLetters) {
    struct Case {
        const char* what;
        const char* answer;
        bool tutorialDone;
    };
    // BANANA needs three A tiles and two N tiles, É lies outside the alphabet of the extra
    // letters, and twelve letters leave no room for extras at all.
    for (const Case c : {Case{"short, in order", "CAT", false}, Case{"repeated letters", "BANANA", true},
                         Case{"accented letters", "ÉTÉ", true}, Case{"as many letters as tiles", "ABCDEFGHIJKL", true},
                         Case{"as many letters as tiles, in order", "ABCDEFGHIJKL", false}}) {
        SCOPED_TRACE(c.what);
        Game game({.earlierRun = c.tutorialDone ? TutorialDone : nullptr});
        game.driver().Wait(1);
        InputPanel* panel = GamePlay::Instance()->inputPanel.get();
        // The panel is handed the word directly, so the deal can be tried with words that need not
        // be in the level content.
        panel->PrepareInputPanel(c.answer);
        std::vector<std::string> tiles;
        for (const auto& tile : panel->puzzleCharaterButtons) tiles.push_back(tile->txtChar->text);
        const auto answer = Letters(c.answer);
        ASSERT_EQ(tiles.size(), 12u);
        if (!c.tutorialDone) {
            EXPECT_EQ(std::vector<std::string>(tiles.begin(), tiles.begin() + long(answer.size())), answer);
        }
        // Every answer letter has its own tile; the rest are distinct capitals A to Z.
        auto rest = tiles;
        // Each letter removes one tile, so a repeated letter has to find a tile of its own: BANANA
        // takes six away and leaves 12 - 6 = 6 extras.
        for (const auto& letter : answer) {
            auto it = std::find(rest.begin(), rest.end(), letter);
            ASSERT_NE(it, rest.end()) << letter;
            rest.erase(it);
        }
        EXPECT_EQ(rest.size(), 12 - answer.size());
        // Sorting brings equal letters together, so adjacent_find reaching the end means no extra
        // appears twice. An extra may still equal a letter of the answer, since those tiles are
        // already out of `rest`.
        std::sort(rest.begin(), rest.end());
        EXPECT_EQ(std::adjacent_find(rest.begin(), rest.end()), rest.end()) << "extra letters come from one alphabet";
        for (const auto& extra : rest) EXPECT_TRUE(extra.size() == 1 && extra[0] >= 'A' && extra[0] <= 'Z') << extra;
    }
}

// A level that cannot be read leaves the level being played as it was.
TEST(LevelLoading, AFailedReadKeepsTheBoardAndTheLevel) {
    struct Case {
        const char* what;
        int episode, level;
    };
    // Both are just past the twelve episodes of twenty levels that the slot test scans.
    for (const Case c : {Case{"no such level in the episode", 1, 21}, Case{"no such episode", 13, 1}}) {
        SCOPED_TRACE(c.what);
        Game game({.earlierRun = TutorialDone});
        ASSERT_TRUE(OpenGame(game));
        const auto before = game.state();
        const std::string title = game.text("GameScreen/header/txtLevel");
        UIController::Instance()->LoadSelectedLevel(c.episode, c.level);
        game.driver().Frames(1);
        const auto after = game.state();
        for (const char* field : {"answer", "slots", "tiles"}) EXPECT_EQ(after[field], before[field]) << field;
        EXPECT_EQ(game.text("GameScreen/header/txtLevel"), title);
        // A failed load must leave the old level object in place. Dereferencing a cleared one on
        // the next line would crash.
        ASSERT_TRUE(GamePlay::thisLevel);
        EXPECT_EQ(GamePlay::thisLevel->answer, before["answer"]);
    }
}

TEST(LevelLoading, KeepsOneEpisodeAndReadsTheCurrentLanguagesWord) {
    Game game({.earlierRun = TutorialDone});
    ASSERT_TRUE(OpenGame(game));
    UIController* ui = UIController::Instance();
    LevelReader* reader = LevelReader::Instance();
    // Comparing addresses tells a kept episode from one loaded afresh with equal content. The
    // pointer does not keep the episode alive, so it is not used again once episode 2 has been
    // loaded.
    const LevelInfo* first = reader->currentEpisodeInfo.get();
    ui->LoadSelectedLevel(1, 2);
    EXPECT_EQ(reader->currentEpisodeInfo.get(), first) << "the next level of the episode reads no file";
    ui->LoadSelectedLevel(2, 1);
    ASSERT_TRUE(reader->currentEpisodeInfo);
    EXPECT_EQ(reader->currentEpisodeInfo->episodeNumber, 2);
    EXPECT_EQ(game.state()["answer"], AnswerOf(2, 1));

    // The level is loaded again after each change of language, and the expected word is the one
    // that load reads.
    LocalizationManager::Instance()->SetLanguage("FR");
    ui->LoadSelectedLevel(2, 1);
    game.driver().Frames(1);
    const std::string french = AnswerOf(2, 1, "FR");
    EXPECT_EQ(game.state()["answer"], french);
    EXPECT_EQ(game.state()["slots"].size(), ff::Utf8::Length(french)) << "the slots follow the word";

    // A language without answers of its own reads the English word.
    LocalizationManager::Instance()->SetLanguage("PT");
    ui->LoadSelectedLevel(2, 1);
    EXPECT_EQ(game.state()["answer"], AnswerOf(2, 1));
}

TEST(PictureZoom, ATapZoomsInAndTheNextZoomsOutThroughTheGate) {
    Game game({.earlierRun = TutorialDone});
    ASSERT_TRUE(OpenGame(game));
    const std::string frame = "puzzleGrid/pictureCell-1/pictureFrame-1";
    ASSERT_TRUE(Tap(game, frame));
    EXPECT_EQ(AnimatorState(game, frame), "ZoomIn");
    // The zoom moves the cell among its siblings, not the frame inside it, so the order is checked
    // on the cell.
    ff::Object* cell = Find(game, "puzzleGrid/pictureCell-1");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->siblingIndex(), int(cell->parent()->childCount()) - 1) << "the zoomed picture is on top";
    EXPECT_FALSE(Tap(game, frame)) << "a second tap within 0.25 s";
    EXPECT_EQ(AnimatorState(game, frame), "ZoomIn");
    // The gate has to open first: a tap sent at once would be refused like the one before it.
    ASSERT_TRUE(WaitForTappable(game, frame));
    ASSERT_TRUE(Tap(game, frame));
    EXPECT_EQ(AnimatorState(game, frame), "ZoomOut");
}

} // namespace
