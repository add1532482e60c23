/*
 * Passes the input gate, then opens the episode screen that UIController holds.
 */
#include "flow/EpisodeButton.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "flow/UIController.h"

void EpisodeButton::OnEpisodeButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Activate(UIController::Instance()->episodeScreen.get());
}
