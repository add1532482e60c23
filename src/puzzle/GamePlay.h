#pragma once

#include "core/LinkGuard.h"

#include "core/Singleton.h"

// The game screen's controller. For now it only answers the back key by
// returning to the home screen; loading and playing levels come with the
// puzzle itself.
class GamePlay : public Singleton<GamePlay> {
    FF_COMPONENT(GamePlay)

    // The back key has already passed the input gate when it gets here;
    // asking again in the same frame would always be refused.
    enum class Gate { Ask, AlreadyPassed };

    void LoadLevel();
    void OnBackButtonPressed(Gate gate = Gate::Ask);
};
