/*
 * Both buttons ignore a tap that canInput refuses; Yes schedules the delayed quit on UIController,
 * not on the popup it then closes.
 */
#include "flow/QuitGame.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "flow/UIController.h"

void QuitGame::OnYesButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIController::Instance()->Invoke(&UIController::QuitGameAfterDelay, 0.5);
    UIExtentions::Deactivate(&object());
}

void QuitGame::OnNoButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&object());
}
