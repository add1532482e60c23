// The prize wheel and the three-hour gift in the real scene, headless: one
// physics step of the wheel with its pegs and pointer, and a home screen
// frame while both countdowns run.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AutomationDriver.h"
#include "platform/host/GameHost.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/physics/Physics2D.h"
#include "rewards/WheelSpinnerManager.h"
#include "scene/GameScene.h"

namespace {

namespace fs = std::filesystem;

// The home screen, a second after the start.
class HomeGame : public BenchGame {
public:
    HomeGame() : BenchGame("rewards") { driver().Wait(1); }
};

// The wheel's body with its eight pegs turning past the pointer's trigger,
// kept spinning however long the benchmark runs.
void BM_WheelPhysicsStepInTheScene(benchmark::State& state) {
    HomeGame game;
    WheelSpinnerManager* wheel = WheelSpinnerManager::GetInstance();
    wheel->ShowSpinner();
    game.driver().Frames(2);
    ff::Rigidbody2D* body = wheel->WheelRigidBody.get();
    body->SetAngularVelocity(720);
    ff::Physics2D* physics = ff::Physics2D::Current();
    for (auto _ : state) {
        physics->FixedStep(game.scene());
        if (body->angularVelocity() < 360) body->SetAngularVelocity(720);
    }
    state.counters["bodies"] = physics->bodyCount();
}
BENCHMARK(BM_WheelPhysicsStepInTheScene);

// One 1/60 s frame of the home screen: the wheel's cooldown label and the
// gift's countdown both count, with everything else the screen does.
void BM_HomeFrameWithCountdowns(benchmark::State& state) {
    HomeGame game;
    for (auto _ : state)
        game.driver().Frames(1);
}
BENCHMARK(BM_HomeFrameWithCountdowns)->Unit(benchmark::kMicrosecond);

} // namespace
