// A frame of the real game when nothing on screen changes: what a window
// spends sixty times a second on the home screen and in the settings with no
// one touching it (the scene's frame and the renderer's look at whether
// anything changed, and a redraw when it says so). `redraws_per_s` counts
// how often such a frame still draws the whole screen.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SceneRenderer.h"

namespace {

void MeasureIdle(benchmark::State& state, BenchGame& game) {
    ff::OffscreenTarget target(1080, 1920);
    ff::SceneRenderer renderer(target.renderer(), FF_TEST_ASSETS);
    renderer.Draw(game.scene());
    int64_t redraws = 0;
    for (auto _ : state) {
        game.host().Frame(1.0 / 60);
        if (renderer.NeedsRedraw(game.scene())) {
            renderer.Draw(game.scene());
            ++redraws;
        }
    }
    state.counters["redraws_per_s"] = double(redraws) * 60 / double(state.iterations());
}

void IdleFrameHome(benchmark::State& state) {
    BenchGame game("idle-home");
    game.driver().Wait(1);
    MeasureIdle(state, game);
}

void IdleFrameSettings(benchmark::State& state) {
    BenchGame game("idle-settings");
    game.driver().Wait(1);
    game.driver().Tap("HomeScreen/btnSettings");
    game.driver().Wait(1);
    MeasureIdle(state, game);
}

} // namespace

// Whole seconds of game time, so that every countdown ticks as often as it does in play.
BENCHMARK(IdleFrameHome)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(IdleFrameSettings)->Unit(benchmark::kMicrosecond)->Iterations(600);
