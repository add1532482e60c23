#include "puzzle/GamePlay.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "flow/UIController.h"

void GamePlay::LoadLevel() {}

void GamePlay::OnBackButtonPressed(Gate gate) {
    if (gate == Gate::Ask && !InputManager::Instance()->canInput(0.25f, true)) return;
    UIController* ui = UIController::Instance();
    UIExtentions::Deactivate(ui->gameScreen.get());
    UIExtentions::Activate(ui->homeScreen.get());
}
