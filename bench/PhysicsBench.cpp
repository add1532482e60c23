#include <cmath>
#include <numbers>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Scene.h"

using namespace ff;

namespace {

// Counts the pointer's trigger exits so the work is not optimised away.
struct ExitCounter : Behaviour {
    FF_COMPONENT(ExitCounter)
    int exits = 0;
    void OnTriggerExit2D(Object&) override { ++exits; }
};

// The prize wheel: a pinned disc of 8 segment colliders spinning past a
// pointer trigger. One iteration is one fixed step.
void BM_WheelFixedStep(benchmark::State& state) {
    Physics2D physics;
    Scene scene;
    scene.AddSystem(&physics);
    Object* wheel = scene.CreateObject("wheel");
    auto* body = wheel->AddComponent<Rigidbody2D>();
    body->SetPinned(true);
    for (int k = 0; k < 8; ++k) {
        Object* segment = wheel->CreateChild("seg-" + std::to_string(k));
        const float a = k * 45.0f * std::numbers::pi_v<float> / 180.0f;
        segment->rect.anchoredPosition = {300 * std::cos(a), 300 * std::sin(a)};
        segment->AddComponent<CircleCollider2D>()->radius = 40;
    }
    Object* pointer = scene.CreateObject("pointer");
    pointer->rect.anchoredPosition = {0, 300};
    auto* counter = pointer->AddComponent<ExitCounter>();
    auto* trigger = pointer->AddComponent<BoxCollider2D>();
    trigger->size = {20, 20};
    trigger->isTrigger = true;
    body->SetAngularVelocity(720);
    for (auto _ : state) {
        physics.FixedStep(scene);
        // Keep it spinning however long the benchmark runs.
        if (body->angularVelocity() < 360) body->SetAngularVelocity(720);
    }
    state.counters["exits"] = counter->exits;
}
BENCHMARK(BM_WheelFixedStep);

} // namespace
