#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// The level-complete screen. For now it only leads on: its continue button
// loads the next level on the game screen underneath and closes it. The
// solved word, the progress circle and the coin reward come with it later.
class LevelComplete : public ff::Behaviour {
    FF_COMPONENT(LevelComplete)

    void OnContinueButtonPressed();
};
