#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

// Reports the player's return count to analytics once per launch, five
// seconds (real time) after start-up. The game only reads the count: nothing
// in it writes "playerstotalreturns", so unless something outside the game
// keeps that count, no return is ever reported.
class PlayersTotalReturns : public ff::Behaviour {
    FF_COMPONENT(PlayersTotalReturns)

    static constexpr const char* kReturnsKey = "playerstotalreturns";
    static constexpr double kDelaySeconds = 5;

    void Start() override;

private:
    ff::Routine ReportAfterDelay();
};
