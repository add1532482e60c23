#pragma once

#include "core/LinkGuard.h"

enum class Rewards { TryAgain = 0, Ruby = 1 };

// What one segment of the prize wheel pays. A "Try Again" segment still pays
// its NumberOfRubies, so a wheel may soften a miss with a few coins.
struct WheelSpinnerReward {
    Rewards TypeOfReward = Rewards::Ruby;
    int NumberOfRubies = 0;
};
