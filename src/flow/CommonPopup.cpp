/*
 * Fills the popup's two texts and closes it through the input gate, so a quick second tap does
 * nothing more.
 */
#include "flow/CommonPopup.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"

void CommonPopup::SetText(const std::string& title, const std::string& message) {
    if (txtTitle) txtTitle->text = title;
    if (txtMessage) txtMessage->text = message;
}

void CommonPopup::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&object());
}
