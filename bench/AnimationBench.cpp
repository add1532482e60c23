#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/Scene.h"
#include "platform/animation/StandardAnimations.h"
#include "platform/runtime/Time.h"

using namespace ff;

namespace {

// N animators on N objects, as a busy screen has them: every one running a
// looping clip (the worst case) or every one holding its end pose.
void RunPresent(benchmark::State& state, bool looping) {
    Scene scene;
    AnimationSystem animation;
    scene.AddSystem(&animation);
    const int n = static_cast<int>(state.range(0));
    Object* root = scene.CreateObject("root");
    for (int i = 0; i < n; ++i) {
        Animator* a = AddShakeAnimator(*root->CreateChild("tile-" + std::to_string(i)));
        if (looping) a->SetTrigger("WrongAnswer");
    }
    Time::deltaTime = 1.0 / 60;
    for (auto _ : state) {
        animation.Present(scene);
        benchmark::DoNotOptimize(root->child(0)->rect.animOffset);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_AnimationPresentLooping(benchmark::State& state) { RunPresent(state, true); }
void BM_AnimationPresentHolding(benchmark::State& state) { RunPresent(state, false); }

BENCHMARK(BM_AnimationPresentLooping)->Arg(16)->Arg(256);
BENCHMARK(BM_AnimationPresentHolding)->Arg(16)->Arg(256);

// A popup that pops in: the cost of entering a state (enable) and running it out.
void BM_PopupOpen(benchmark::State& state) {
    Scene scene;
    AnimationSystem animation;
    scene.AddSystem(&animation);
    Object* popup = scene.CreateObject("popup");
    AddPopupAnimator(*popup);
    for (auto _ : state) {
        popup->SetActive(false);
        popup->SetActive(true);
        for (int i = 0; i < 15; ++i) scene.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_PopupOpen);

} // namespace
