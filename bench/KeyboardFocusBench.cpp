// What the keyboard focus costs a frame: finding the controls a key can
// reach after each layout, with the ring showing, against the same frame
// once a tap has hidden it (then it is skipped).

#include <benchmark/benchmark.h>

#include "BenchGame.h"

namespace {

void HomeFrame(benchmark::State& state, bool ringShown) {
    BenchGame game(ringShown ? "focus-shown" : "focus-hidden");
    game.driver().Wait(1);
    if (!ringShown) game.driver().Tap("HomeScreen/progressContent/levelBadge");
    for (auto _ : state) game.driver().Frames(1);
}

void BM_HomeFrameFocusShown(benchmark::State& state) { HomeFrame(state, true); }
void BM_HomeFrameFocusHidden(benchmark::State& state) { HomeFrame(state, false); }
BENCHMARK(BM_HomeFrameFocusShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrameFocusHidden)->Unit(benchmark::kMicrosecond);

// The game screen holds the most controls: tiles, slots, pictures, hints.
void GameFrame(benchmark::State& state, bool ringShown) {
    BenchGame game(ringShown ? "focus-game-shown" : "focus-game-hidden",
                   [](ff::PrefsStore& prefs) { prefs.SetInt("HelpShown", 1); });
    game.driver().Wait(1);
    game.driver().Run("key enter");
    game.driver().Wait(1);
    if (!ringShown) game.driver().Tap("GameScreen/header/txtLevel");
    for (auto _ : state) game.driver().Frames(1);
}

void BM_GameScreenFrameFocusShown(benchmark::State& state) { GameFrame(state, true); }
void BM_GameScreenFrameFocusHidden(benchmark::State& state) { GameFrame(state, false); }
BENCHMARK(BM_GameScreenFrameFocusShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameScreenFrameFocusHidden)->Unit(benchmark::kMicrosecond);

} // namespace
