#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Counts the levels the player has started since installation; the review
// prompt and the level-complete screen read the count. Carried by the scene
// from the start, so nothing that asks for it creates one.
class GameManagerOrvane : public ff::Behaviour {
    FF_COMPONENT(GameManagerOrvane)

    static constexpr const char* _totalGamePlayPrefs = "totalGamesPlayedPrefs";
    static inline int TotalGamesPlayed = 0;

    // Called by the game screen each time it loads a level.
    static void NewLevelStarted();

    void Start() override;
};
