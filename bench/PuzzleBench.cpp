// The game itself, headless, through the real scene: loading a level within
// the episode the reader keeps and across episodes, one frame on the game
// screen, the content checks at start, and the whole game played through at
// a player's pace.
#include <benchmark/benchmark.h>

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

// A fresh game in a scratch data directory, on the game screen.
class HeadlessGame {
public:
    explicit HeadlessGame(bool tutorialDone = true)
        : _data(fs::temp_directory_path() / ("fourfold-bench-puzzle-" + std::to_string(getpid()))) {
        fs::remove_all(_data);
        fs::create_directories(_data);
        ff::HostOptions options;
        options.dataDir = _data;
        options.assetsDir = FF_TEST_ASSETS;
        options.languageName = "English";
        options.seed = 7;
        RegisterGameScene();
        _backend = std::make_unique<ff::HeadlessBackend>(options);
        if (tutorialDone) _backend->host().prefs().SetInt("HelpShown", 1);
        if (_backend->host().LoadScene("Game")) std::abort();
        _driver = std::make_unique<ff::AutomationDriver>(*_backend);
        _driver->Wait(1);
        _driver->Tap("HomeScreen/btnPlay");
        _driver->Wait(0.7);
    }
    ~HeadlessGame() {
        _driver->Quit();
        _driver.reset();
        _backend.reset();
        fs::remove_all(_data);
    }

    ff::AutomationDriver& driver() { return *_driver; }

    // Taps the tiles that spell the answer; false when one is missing.
    bool SpellAnswer() {
        const auto state = _driver->State();
        const auto& tiles = state["tiles"];
        std::vector<bool> used(tiles.size());
        for (char32_t letter : ff::Utf8::Decode(state["answer"].get<std::string>())) {
            int pick = -1;
            for (std::size_t k = 0; k < tiles.size() && pick < 0; ++k)
                if (!used[k] && tiles[k].get<std::string>() == ff::Utf8::Encode(letter)) pick = int(k);
            if (pick < 0) return false;
            used[std::size_t(pick)] = true;
            const std::string k = std::to_string(pick);
            _driver->Tap("inputPanel/tileCell-" + k + "/tile-" + k);
        }
        return true;
    }

private:
    fs::path _data;
    std::unique_ptr<ff::HeadlessBackend> _backend;
    std::unique_ptr<ff::AutomationDriver> _driver;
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
