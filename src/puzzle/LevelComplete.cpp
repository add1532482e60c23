#include "puzzle/LevelComplete.h"

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "puzzle/GamePlay.h"

void LevelComplete::OnContinueButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (ff::Object* game = UIController::Instance()->gameScreen.get())
        if (auto* play = game->GetComponent<GamePlay>()) play->LoadLevel();
    UIExtentions::Deactivate(&object());
}
