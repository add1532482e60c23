#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// The quit confirmation. Yes sends the game to the background half a second
// later (it keeps its state); No and Close just close the popup.
class QuitGame : public ff::Behaviour {
    FF_COMPONENT(QuitGame)

    void OnYesButtonPressed();
    void OnNoButtonPressed();
    void OnCloseButtonPressed() { OnNoButtonPressed(); }
};
