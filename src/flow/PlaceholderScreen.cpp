/*
 * Deactivates the screen's own object once the input gate accepts the press.
 */
#include "flow/PlaceholderScreen.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"

void PlaceholderScreen::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&object());
}
