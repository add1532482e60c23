/*
 * Turns keyboard input into the same calls on GamePlay that add or remove a letter. Each frame the
 * typed text is split into characters and each looks for a tile, then Backspace looks for a slot.
 * Both go through TapWouldReach, so a covered or disabled button ignores keys. Text input is on
 * only while the component is enabled.
 */
#include "puzzle/TypingInput.h"

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "platform/base/TextCase.h"
#include "platform/base/Utf8.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/TextInput.h"
#include "platform/services/DeviceLocale.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "puzzle/GamePlay.h"

namespace {

// Whether a tap at the middle of the widget would press its own button.
bool TapWouldReach(const ff::Object& widget) {
    auto* button = widget.GetComponent<ff::Button>();
    ff::UiSystem* ui = ff::UiSystem::Current();
    if (!button || !button->IsInteractable() || !ui) return false;
    // Something else lying over the middle of the widget makes the hit test return another button
    // or none.
    return ui->ButtonUnder(ff::ScreenRectOf(widget).Center()) == button;
}

} // namespace

void TypingInput::OnEnable() { ff::TextInput::Start(); }

void TypingInput::OnDisable() { ff::TextInput::Stop(); }

void TypingInput::Update() {
    if (!gamePlay || !InputManager::isTouchAvailable) return;
    if (UIController::Instance()->Peek() != gamePlay->object().name) return;
    for (char32_t c : ff::Utf8::Decode(ff::Input::textInput())) TypeLetter(ff::Utf8::Encode(c));
    if (ff::Input::GetKeyDown(ff::Key::Backspace)) EraseLetter();
}

void TypingInput::TypeLetter(const std::string& letter) {
    if (!gamePlay->inputPanel) return;
    // The tiles were dealt from the answer upper-cased with this same locale, so the typed letter
    // has to be converted the same way to match.
    const std::string wanted = ff::TextCase::ToUpper(letter, ff::DeviceLocale::Current());
    for (const auto& tile : gamePlay->inputPanel->puzzleCharaterButtons) {
        if (!tile || tile->isEmpty() || tile->txtChar->text != wanted) continue;
        if (TapWouldReach(tile->object())) gamePlay->AddCharacterToAnswer(tile.get());
        // Ends at the first match even when it cannot be tapped; the key does not move on to a
        // later tile with the same letter.
        return;
    }
}

void TypingInput::EraseLetter() {
    if (!gamePlay->answerPanel) return;
    const auto& slots = gamePlay->answerPanel->answerChars;
    // Searched from the back, so the last filled slot is emptied first, whatever gaps lie before
    // it.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
        if (!*it || (*it)->isEmpty()) continue;
        if (TapWouldReach((*it)->object())) gamePlay->RemoveCharacterFromAnswer(it->get());
        return;
    }
}
