// A frame of the real game when nothing on screen changes: what a window
// spends sixty times a second on the home screen and in the settings with no
// one touching it (the scene's frame and the renderer's look at whether
// anything changed, and a redraw when it says so). `redraws_per_s` counts
// how often such a frame still draws the whole screen. As the window does,
// the renderer draws from the UI's layout of the frame when it is settled;
// the OwnLayout runs lay the scene out a second time in each frame instead,
// as the window did before, for comparison.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SceneRenderer.h"

namespace {

void MeasureIdle(benchmark::State& state, BenchGame& game, bool ownLayout) {
    ff::OffscreenTarget target(1080, 1920);
    ff::SceneRenderer renderer(target.renderer(), FF_TEST_ASSETS);
    renderer.Draw(game.scene());
    int64_t redraws = 0;
    for (auto _ : state) {
        game.host().Frame(1.0 / 60);
        const ff::UiLayout* laidOut = ownLayout ? nullptr : game.host().SettledLayout(1080, 1920);
        if (renderer.NeedsRedraw(game.scene(), laidOut)) {
            renderer.Draw(game.scene(), laidOut);
            ++redraws;
        }
    }
    state.counters["redraws_per_s"] = double(redraws) * 60 / double(state.iterations());
}

void IdleFrameHome(benchmark::State& state, bool ownLayout) {
    BenchGame game("idle-home");
    game.driver().Wait(1);
    MeasureIdle(state, game, ownLayout);
}

void IdleFrameSettings(benchmark::State& state, bool ownLayout) {
    BenchGame game("idle-settings");
    game.driver().Wait(1);
    game.driver().Tap("HomeScreen/btnSettings");
    game.driver().Wait(1);
    MeasureIdle(state, game, ownLayout);
}

} // namespace

// Whole seconds of game time, so that every countdown ticks as often as it does in play.
BENCHMARK_CAPTURE(IdleFrameHome, UiLayout, false)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(IdleFrameHome, OwnLayout, true)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(IdleFrameSettings, UiLayout, false)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_CAPTURE(IdleFrameSettings, OwnLayout, true)->Unit(benchmark::kMicrosecond)->Iterations(600);
