/*
 * Types letters and backspaces into a running game through its test driver and checks the answer
 * slots, the tutorial step and the screen stack in what game.state() reports. The tests open the
 * game first, then take the expected letters from the state or from the level content, and read
 * the state again after the input. Answers are decoded to code points, so an index into the word
 * is also the index of its slot.
 */
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/base/TextCase.h"
#include "platform/base/Utf8.h"
#include "puzzle/LevelInfo.h"

namespace {

using namespace LevelPlayer;
using namespace GameTest;

// Keys go in as lower case while the checks compare with the answer's own letters, so a pass also
// needs matching that ignores case.
std::string Lower(const std::string& text) { return ff::TextCase::ToLower(text, "en"); }

TEST(Typing, LettersTapTheirTilesAndBackspaceTakesTheLastOneBack) {
    Game game({.earlierRun = TutorialDone});
    ASSERT_TRUE(OpenGame(game));
    const std::string answer = game.state()["answer"];
    const auto letters = ff::Utf8::Decode(answer);
    // Two letters are typed before the backspace, and at least one more must be left so that the
    // word is still incomplete at that point.
    ASSERT_GE(letters.size(), 3u);

    game.driver().Type(Lower(ff::Utf8::Encode(letters.substr(0, 2))));
    auto state = game.state();
    EXPECT_EQ(state["slots"][0], ff::Utf8::Encode(letters[0]));
    EXPECT_EQ(state["slots"][1], ff::Utf8::Encode(letters[1]));

    game.driver().KeyBackspace();
    state = game.state();
    EXPECT_EQ(state["slots"][1], "");
    EXPECT_EQ(state["slots"][0], ff::Utf8::Encode(letters[0]));

    game.driver().Type("#"); // on no tile
    EXPECT_EQ(game.state()["slots"], state["slots"]);

    // Slot 0 still holds its letter after the single backspace, so typing resumes at index 1 and
    // completes the word.
    game.driver().Type(Lower(ff::Utf8::Encode(letters.substr(1))));
    EXPECT_EQ(game.state()["screenStack"].back(), "LevelComplete");

    // With the level-complete screen on top, keys reach nothing on the game screen.
    const auto slots = game.state()["slots"];
    game.driver().KeyBackspace();
    game.driver().Type("a");
    EXPECT_EQ(game.state()["slots"], slots);
}

TEST(Typing, AccentsMustMatch) {
    Game game({.language = "French", .earlierRun = TutorialDone});
    // The first French answer of the content with an accented letter that has a plain twin.
    const std::map<std::string, std::string> plainOf = {{"É", "e"}, {"È", "e"}, {"Ê", "e"}, {"Ë", "e"}, {"À", "a"},
                                                        {"Â", "a"}, {"Î", "i"}, {"Ï", "i"}, {"Ô", "o"}, {"Ù", "u"},
                                                        {"Û", "u"}, {"Ü", "u"}, {"Ç", "c"}};
    // Doubles as the stop flag of all three loops: once it is set, word and accented keep the
    // values of the matching level.
    std::optional<std::pair<int, int>> where;
    std::u32string word;
    std::size_t accented = 0;
    for (int e = 1; e <= 12 && !where; ++e)
        if (const auto info = LevelInfo::Load(e).ValueOr(nullptr))
            for (int l = 1; l <= 20 && !where; ++l)
                if (const auto* fr = info->FindLevel(l) ? info->FindLevel(l)->AnswerFor("FR") : nullptr) {
                    word = ff::Utf8::Decode(fr->answer);
                    for (std::size_t i = 0; i < word.size() && !where; ++i)
                        if (plainOf.count(ff::Utf8::Encode(word[i]))) {
                            where = {e, l};
                            accented = i;
                        }
                }
    ASSERT_TRUE(where) << "the content has accented French answers";
    ASSERT_TRUE(OpenGame(game));
    UIController::Instance()->LoadSelectedLevel(where->first, where->second);
    // Lets a frame run on the newly loaded level before keys are sent to it.
    game.driver().Frames(1);

    // Up to the accented letter, then its plain twin: that is not the same key.
    game.driver().Type(Lower(ff::Utf8::Encode(word.substr(0, accented))));
    const std::string accent = ff::Utf8::Encode(word[accented]);
    game.driver().Type(plainOf.at(accent));
    // Two results are allowed here: an empty slot, or the plain letter if some tile carries it.
    EXPECT_NE(game.state()["slots"][accented], accent);
    if (game.state()["slots"][accented] != "") game.driver().KeyBackspace(); // a tile showed the plain letter
    game.driver().Type(Lower(accent));
    EXPECT_EQ(game.state()["slots"][accented], accent);
}

TEST(Typing, FollowsTheTutorial) {
    // Started without TutorialDone, unlike the other tests, so the tutorial is running.
    Game game;
    ASSERT_TRUE(OpenGame(game));
    const auto letters = ff::Utf8::Decode(game.state()["answer"].get<std::string>());
    // The second letter goes first: the tutorial leaves only the first letter's tile reachable, so
    // slot 0 must stay empty.
    game.driver().Type(Lower(ff::Utf8::Encode(letters[1])));
    EXPECT_EQ(game.state()["slots"][0], "") << "that tile lies under the tutorial's overlay";
    game.driver().Type(Lower(ff::Utf8::Encode(letters[0])));
    EXPECT_EQ(game.state()["helpStep"], 2);
    // Backspace both clears the slot and moves the tutorial from step 2 to step 3.
    game.driver().KeyBackspace();
    EXPECT_EQ(game.state()["helpStep"], 3);
    EXPECT_EQ(game.state()["slots"][0], "");
}

TEST(Typing, WaitsForTheInputGate) {
    Game game({.earlierRun = TutorialDone});
    ASSERT_TRUE(OpenGame(game));
    const std::string first = ff::Utf8::Encode(ff::Utf8::Decode(game.state()["answer"].get<std::string>())[0]);
    ASSERT_TRUE(Tap(game, "puzzleGrid/pictureCell-0/pictureFrame-0")); // closes the gate for 0.25 s
    game.driver().Type(Lower(first));
    EXPECT_EQ(game.state()["slots"][0], "");
    // The same key is sent again once input is accepted, which shows that the gate and not the
    // letter held it back.
    WaitForInput(game);
    game.driver().Type(Lower(first));
    EXPECT_EQ(game.state()["slots"][0], first);
}

} // namespace
