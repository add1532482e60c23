// The game itself, headless, through the real scene: loading a level within
// the episode the reader keeps and across episodes, one frame on the game
// screen, the content checks at start, and the whole game played through at
// a player's pace.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "flow/UIController.h"
#include "platform/base/Utf8.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/runtime/Time.h"
#include "platform/services/PrefsStore.h"
#include "puzzle/GamePlay.h"
#include "puzzle/LevelContentCheck.h"
#include "rewards/RiddleList.h"
#include "scene/GameScene.h"

namespace {

namespace fs = std::filesystem;

// The game screen with the current level, the tutorial seen unless asked.
class HeadlessGame : public BenchGame {
public:
    explicit HeadlessGame(bool tutorialDone = true)
        : BenchGame("puzzle", [tutorialDone](ff::PrefsStore& prefs) {
              if (tutorialDone) prefs.SetInt("HelpShown", 1);
          }) {
        driver().Wait(1);
        driver().Tap("HomeScreen/btnPlay");
        driver().Wait(0.7);
    }

    // Taps the tiles that spell the answer; false when one is missing.
    bool SpellAnswer() {
        const auto state = driver().State();
        const auto& tiles = state["tiles"];
        std::vector<bool> used(tiles.size());
        for (char32_t letter : ff::Utf8::Decode(state["answer"].get<std::string>())) {
            int pick = -1;
            for (std::size_t k = 0; k < tiles.size() && pick < 0; ++k)
                if (!used[k] && tiles[k].get<std::string>() == ff::Utf8::Encode(letter)) pick = int(k);
            if (pick < 0) return false;
            used[std::size_t(pick)] = true;
            const std::string k = std::to_string(pick);
            driver().Tap("inputPanel/tileCell-" + k + "/tile-" + k);
        }
        return true;
    }
};

// The next level of the same episode: the asset is kept, so a search, a deal
// and a new row of slots.
void BM_LoadLevelInTheSameEpisode(benchmark::State& state) {
    HeadlessGame game;
    UIController* ui = UIController::Instance();
    int level = 0;
    for (auto _ : state) {
        ui->LoadSelectedLevel(3, level % 20 + 1);
        ++level;
        // The last level's slots go at the end of the frame, as in play.
        state.PauseTiming();
        game.driver().Frames(1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadLevelInTheSameEpisode)->Unit(benchmark::kMicrosecond);

// Every load reads another episode's file and looks up its eighty pictures.
void BM_LoadLevelAcrossEpisodes(benchmark::State& state) {
    HeadlessGame game;
    UIController* ui = UIController::Instance();
    int episode = 0;
    for (auto _ : state) {
        ui->LoadSelectedLevel(episode % 12 + 1, 5);
        ++episode;
        state.PauseTiming();
        game.driver().Frames(1);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadLevelAcrossEpisodes)->Unit(benchmark::kMicrosecond);

// One frame of the game screen at rest, headless: the frame's update, layout
// and animation, no drawing.
void BM_GameScreenFrame(benchmark::State& state) {
    HeadlessGame game;
    for (auto _ : state) game.driver().Frames(1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond);

// The check at start: every episode file read and the head of every picture.
void BM_ContentCheckAtStart(benchmark::State& state) {
    HeadlessGame game; // the asset root and the language list, as at start
    LevelContentCheck::Rules rules;
    rules.languageCodes = {"EN", "FR", "DE", "IT", "ES", "SV"};
    for (auto _ : state) benchmark::DoNotOptimize(LevelContentCheck::FirstFault(rules));
}
BENCHMARK(BM_ContentCheckAtStart)->Unit(benchmark::kMillisecond);

// The riddle check at start, on the main thread: every language's riddle file read.
void BM_RiddleCheckAtStart(benchmark::State& state) {
    HeadlessGame game;
    const std::vector<std::string> codes = {"EN", "FR", "DE", "IT", "ES", "SV"};
    for (auto _ : state) benchmark::DoNotOptimize(RiddleList::FirstFault(codes));
}
BENCHMARK(BM_RiddleCheckAtStart)->Unit(benchmark::kMicrosecond);

// All 240 levels, as a player who knows the answers plays them: a look at
// the pictures, the letters, a moment on the level-complete screen. About
// three seconds of game time a level, twelve minutes in all.
void BM_PlayThroughEveryLevel(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        HeadlessGame game;
        const double start = ff::Time::time;
        for (int overall = 1; overall <= 240; ++overall) {
            game.driver().Wait(1.5);
            if (!game.SpellAnswer()) state.SkipWithError("a level could not be spelt");
            game.driver().Wait(0.8);
            if (overall < 240) game.driver().Tap("LevelComplete/btnContinue");
            game.driver().Wait(0.4);
            if (overall == 5) { // the one-time notice comes with the sixth level
                game.driver().Tap("AdStartsShowingPanel/card/btnClose");
                game.driver().Wait(0.4);
            }
        }
        gameSeconds += ff::Time::time - start;
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds / double(state.iterations()));
}
BENCHMARK(BM_PlayThroughEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
