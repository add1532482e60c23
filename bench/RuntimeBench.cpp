/*
 * Times two per-frame costs of a scene, updating many small behaviours and running short
 * coroutines, with the scene built outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/runtime/Scene.h"

using namespace ff;

namespace {

class Spinner : public Behaviour {
    FF_COMPONENT(Spinner)
    float angle = 0;
    void Update() override { angle += 1.5f; }
};

// One frame of a scene of 500 objects, each with one behaviour.
void BM_FrameOf500Objects(benchmark::State& state) {
    Scene scene;
    Object* root = scene.CreateObject("root");
    for (int i = 0; i < 500; ++i) {
        // Every tenth object hangs from the root and the next nine from that newest child: 0
        // starts a group, 1 to 9 join it, giving 50 groups of ten.
        Object* parent = i % 10 == 0 ? root : root->child(root->childCount() - 1);
        parent->CreateChild("o")->AddComponent<Spinner>();
    }
    // An untimed frame first keeps one-off first-frame work out of the figures.
    scene.Frame(1.0 / 60);
    for (auto _ : state) scene.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FrameOf500Objects);

class Host : public Behaviour {
    FF_COMPONENT(Host)
};

// The reference is used again after the suspension, so the counter must outlive the routine.
Routine TwoSteps(int& counter) {
    ++counter;
    co_await NextFrame();
    ++counter;
}

// Starting 1,000 routines and resuming each once.
void BM_Start1000RoutinesAndResume(benchmark::State& state) {
    Scene scene;
    Host* host = scene.CreateObject("host")->AddComponent<Host>();
    int counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) host->StartRoutine(TwoSteps(counter));
        // Resumes the waiting routines to their end, so they don't pile up across iterations.
        scene.Frame(1.0 / 60);
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Start1000RoutinesAndResume);

} // namespace
