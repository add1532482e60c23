#pragma once

#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Random.h"
#include "platform/ShuffleRng.h"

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
