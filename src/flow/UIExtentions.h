#pragma once

#include "core/LinkGuard.h"

#include <utility>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/base/Random.h"
#include "platform/base/ShuffleRng.h"

// Opening and closing screens and popups while keeping the screen
// controller's stack of open screens, the game's one shuffle, and clearing
// an object's children.
class UIExtentions {
public:
    static void Activate(ff::Object* target);
    static void Deactivate(ff::Object* target);
    // Waits for the closing animation, then closes the screen for good.
    static ff::Routine DisableWindow(ff::Ref<ff::Object> target);

    // Fisher-Yates from the back, with a fresh generator on every call.
    template <class List>
    static void Shuffle(List& list) {
        ff::ShuffleRng rng = ff::Random::NewShuffleGenerator();
        auto n = static_cast<int>(list.size());
        if (n < 2) return;
        while (n >= 2) {
            const int k = rng.NextInt(n);
            using std::swap;
            swap(list[k], list[n - 1]);
            --n;
        }
    }

    static void ClearAllChild(ff::Object* obj);
};
