/*
 * Taps through levels from a fresh start and compares the state the game reports with the loaded
 * content and the stored preferences. PlayEpisodes carries both tests: one takes every episode in
 * English, the other the first episode in each of five more languages. It walks the levels in
 * order, because a level is reached by continuing from the one solved before it.
 */
#include <string>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "GameTestHelpers.h"
#include "LevelPlayer.h"
#include "flow/UIController.h"
#include "platform/runtime/Scene.h"
#include "puzzle/LevelInfo.h"

namespace {

using Json = nlohmann::json;
using namespace LevelPlayer;

// Plays from a fresh start through `episodes` episodes by tapping tiles, the
// first level through the tutorial, checking every level against the
// content and the progress after every solve.
void PlayEpisodes(Game& game, const std::string& code, int episodes) {
    // A failed ASSERT leaves only this helper, so the checks in the calling test still run after
    // it.
    ASSERT_TRUE(GameTest::OpenGame(game));
    const UIController* ui = UIController::Instance();
    const int perEpisode = ui->levelsPerEpisode, last = ui->totalEpisodes * perEpisode;
    for (int episode = 1; episode <= episodes; ++episode) {
        const auto content = LevelInfo::Load(episode).ValueOr(nullptr);
        ASSERT_TRUE(content);
        for (int level = 1; level <= perEpisode; ++level) {
            const int overall = level + perEpisode * (episode - 1);
            SCOPED_TRACE(code + " level " + std::to_string(overall));
            auto state = game.state();
            ASSERT_EQ(state["position"], (Json{{"episode", episode}, {"level", level}, {"overall", overall}}));
            ASSERT_EQ(state["answer"], content->FindLevel(level)->AnswerFor(code)->answer);
            EXPECT_EQ(game.text("GameScreen/header/txtLevel"), std::to_string(overall));
            ASSERT_TRUE(overall == 1 ? PlayTutorial(game) : SpellAnswer(game));
            state = game.state();
            ASSERT_EQ(state["screenStack"].back(), "LevelComplete");
            // Progress already points at the level after the solved one, capped at the last. With
            // 20 levels per episode, solving 20 gives next 21, so episode 20 / 20 + 1 = 2 and
            // level 20 % 20 + 1 = 1; solving 240 keeps next at 240, which is episode 12, level 20.
            const int next = std::min(overall + 1, last);
            const Json progress{{"episode", (next - 1) / perEpisode + 1}, {"level", (next - 1) % perEpisode + 1}};
            ASSERT_EQ(state["progress"], progress);
            // After the very last level nothing is tapped, which leaves the level complete screen
            // up for the caller to continue from.
            if (overall < last) {
                ASSERT_TRUE(Continue(game));
            }
        }
    }
}

TEST(PlayThrough, EveryLevelInEnglishByTappingItsTiles) {
    Game game;
    const int episodes = UIController::Instance()->totalEpisodes;
    PlayEpisodes(game, "EN", episodes);
    const auto state = game.state();
    EXPECT_EQ(state["progress"], (Json{{"episode", 12}, {"level", 20}}));
    EXPECT_EQ(state["position"], (Json{{"episode", 12}, {"level", 20}, {"overall", 240}}))
        << "solving the last level stays on it";
    EXPECT_EQ(game.prefs().GetInt(GameTest::EpisodeKey()), 12);
    EXPECT_EQ(game.prefs().GetInt(GameTest::LevelKey()), 20);
    for (ff::Object* root : game.host().scene().RootObjects()) EXPECT_NE(root->name, "Controller");

    // The last level again, as the continue button loads it.
    ASSERT_TRUE(Continue(game));
    EXPECT_EQ(game.state()["position"]["overall"], 240);
    EXPECT_EQ(game.state()["screenStack"], (Json{"GameScreen"}));
}

struct Language {
    const char* name; // the device's language
    const char* code;
};
// googletest picks this up by argument lookup and prints the name in failures instead of the raw
// bytes.
void PrintTo(const Language& l, std::ostream* os) { *os << l.name; }

class PlayThroughIn : public testing::TestWithParam<Language> {};

TEST_P(PlayThroughIn, TheFirstEpisodeByTappingItsTiles) {
    Game game({.language = GetParam().name});
    ASSERT_EQ(game.state()["language"], GetParam().code);
    PlayEpisodes(game, GetParam().code, 1);
    EXPECT_EQ(game.state()["progress"], (Json{{"episode", 2}, {"level", 1}}));
    EXPECT_EQ(game.prefs().GetInt(std::string("currentEpisode_") + GetParam().code), 2);
    // Progress is kept per language: the key that the English run fills must stay absent here.
    EXPECT_FALSE(game.prefs().HasKey(GameTest::EpisodeKey()));
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayThroughIn,
                         testing::Values(Language{"French", "FR"}, Language{"German", "DE"}, Language{"Italian", "IT"},
                                         Language{"Spanish", "ES"}, Language{"Swedish", "SV"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
