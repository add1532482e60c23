// One frame of the home screen while ten coins fly to the balance, drawn
// into an off-screen 1080×1920 surface as a window would show it, against
// the same frame with no coins in the air.
#include <benchmark/benchmark.h>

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

class HomeScreenGame {
public:
    HomeScreenGame()
        : _data(fs::temp_directory_path() / ("fourfold-bench-flight-" + std::to_string(getpid()))) {
        fs::remove_all(_data);
        fs::create_directories(_data);
        ff::HostOptions options;
        options.dataDir = _data;
        options.assetsDir = FF_TEST_ASSETS;
        options.languageName = "English";
        options.seed = 7;
        RegisterGameScene();
        _backend = std::make_unique<ff::HeadlessBackend>(options);
        if (_backend->host().LoadScene("Game")) std::abort();
        _driver = std::make_unique<ff::AutomationDriver>(*_backend);
        _driver->Wait(2);
        _source = _driver->Matches("HomeScreen/progressContent", true).front();
    }
    ~HomeScreenGame() {
        _driver->Quit();
        _driver.reset();
        _backend.reset();
        fs::remove_all(_data);
    }

    ff::Scene& scene() { return _backend->host().scene(); }
    void Fly() { CoinFlyController::GetInstance()->FlyRubies(_source, 10, 0); }
    int CoinsInTheAir() { return int(_driver->Matches("CoinFlyController/flyingCoin", true).size()); }

private:
    fs::path _data;
    std::unique_ptr<ff::HeadlessBackend> _backend;
    std::unique_ptr<ff::AutomationDriver> _driver;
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
