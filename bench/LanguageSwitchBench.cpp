// The language and settings screens through the real scene, headless:
// switching the language with the game screen open (every text of the scene
// refreshed and the level read again in the new language, within the one
// frame of the switch), and opening the settings and the language screen for
// the first time in a run (the language screen builds its buttons then).
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AutomationDriver.h"
#include "localization/LocalizationManager.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/services/PrefsStore.h"
#include "scene/GameScene.h"

namespace {

namespace fs = std::filesystem;

// The home screen of a player past the tutorial.
class HomeGame : public BenchGame {
public:
    HomeGame() : BenchGame("language", [](ff::PrefsStore& prefs) { prefs.SetInt("HelpShown", 1); }) {
        driver().Wait(1);
    }
};

void BM_SwitchLanguageOnTheGameScreen(benchmark::State& state) {
    HomeGame game;
    game.driver().Tap("HomeScreen/btnPlay");
    game.driver().Wait(1);
    const char* codes[] = {"DE", "EN"};
    int i = 0;
    for (auto _ : state) {
        LocalizationManager::Instance()->SetLanguage(codes[i++ % 2]);
        game.driver().Frames(1);
    }
    if (game.driver().State()["screenStack"].back() != "GameScreen")
        state.SkipWithError("left the game screen");
}
BENCHMARK(BM_SwitchLanguageOnTheGameScreen)->Unit(benchmark::kMillisecond);

// From the tap to the screen standing complete: the tap's two frames and the
// frame after, in which the language screen's buttons are made.
void OpenFirstTime(benchmark::State& state, bool languageScreen) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<HomeGame>();
        if (languageScreen) {
            game->driver().Tap("HomeScreen/header/btnSettings");
            game->driver().Wait(0.5);
        }
        state.ResumeTiming();
        game->driver().Tap(languageScreen ? "Settings/card/btnSelectLanguage"
                                          : "HomeScreen/header/btnSettings");
        game->driver().Frames(1);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
void BM_OpenSettingsFirstTime(benchmark::State& state) {
    OpenFirstTime(state, false);
}
void BM_OpenLanguageScreenFirstTime(benchmark::State& state) {
    OpenFirstTime(state, true);
}
BENCHMARK(BM_OpenSettingsFirstTime)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenLanguageScreenFirstTime)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
