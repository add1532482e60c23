// One frame of the home screen while ten coins fly to the balance, drawn
// into an off-screen 1080×1920 surface as a window would show it, against
// the same frame with no coins in the air.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AutomationDriver.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Scene.h"
#include "rewards/CoinFlyController.h"
#include "scene/GameScene.h"

namespace {

namespace fs = std::filesystem;

// The home screen, its level card the flight's starting point.
class HomeScreenGame : public BenchGame {
public:
    HomeScreenGame() : BenchGame("flight") {
        driver().Wait(2);
        _source = driver().Matches("HomeScreen/progressContent", true).front();
    }

    void Fly() { CoinFlyController::GetInstance()->FlyRubies(_source, 10, 0); }
    int CoinsInTheAir() { return int(driver().Matches("CoinFlyController/flyingCoin", true).size()); }

private:
    ff::Object* _source = nullptr;
};

void DrawnFrames(benchmark::State& state, bool flying) {
    HomeScreenGame game;
    ff::OffscreenTarget target(ff::Application::screenWidth, ff::Application::screenHeight);
    ff::SceneRenderer renderer(target.renderer(), FF_TEST_ASSETS);
    int frame = 0, coins = 0;
    for (auto _ : state) {
        // A new flight every 45 frames keeps about ten coins in the air.
        if (flying && frame % 45 == 0) game.Fly();
        game.scene().Frame(1.0 / 60);
        renderer.Draw(game.scene());
        ++frame;
        if (flying) {
            state.PauseTiming();
            coins += game.CoinsInTheAir();
            state.ResumeTiming();
        }
    }
    state.counters["coinsInTheAir"] = frame > 0 ? double(coins) / frame : 0;
}

void BM_HomeFrameDuringACoinFlight(benchmark::State& state) {
    DrawnFrames(state, true);
}
BENCHMARK(BM_HomeFrameDuringACoinFlight)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_HomeFrameWithoutCoins(benchmark::State& state) {
    DrawnFrames(state, false);
}
BENCHMARK(BM_HomeFrameWithoutCoins)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
