/*
 * Keeps a slot's letter in its text component, so empty text is what makes the slot empty, while
 * inputCharacterId separately records the tile it came from.
 */
#include "puzzle/AnswerChar.h"

#include "platform/base/Utf8.h"
#include "platform/ui/Button.h"

void AnswerChar::Awake() {
    auto* button = GetComponent<ff::Button>();
    // onTap has to be set before the slot wakes, or no listener is added.
    if (!button || !onTap) return;
    // The listener holds a Ref, so a tap after the slot is gone does nothing.
    button->onClick.AddListener([self = ff::Ref<AnswerChar>(this)] {
        if (AnswerChar* slot = self.get())
            if (slot->onTap) slot->onTap(slot);
    });
}

void AnswerChar::SetChacter(char32_t c, int _inputCharacterId) {
    if (txtChar) txtChar->text = ff::Utf8::Encode(c);
    inputCharacterId = _inputCharacterId;
    if (letterHighlight) letterHighlight->SetActive(true);
}

std::optional<char32_t> AnswerChar::GetCharacter() const {
    if (isEmpty()) return std::nullopt;
    // isEmpty has ruled out a missing or empty text, so there is a first character to take.
    return ff::Utf8::Decode(txtChar->text).front();
}

void AnswerChar::ResetCharacter() {
    SetEmpty();
    inputCharacterId = -1;
}

bool AnswerChar::isEmpty() const { return !txtChar || txtChar->text.empty(); }

// Leaves inputCharacterId alone; ResetCharacter clears both.
void AnswerChar::SetEmpty() {
    if (txtChar) txtChar->text.clear();
}

void AnswerChar::PlayWrongAnswerAnimation() {
    if (animator) animator->SetTrigger("WrongAnswer");
    if (wrongMark) wrongMark->SetActive(true);
}

void AnswerChar::ResetWrongAnswerAnimation() {
    if (animator) animator->SetTrigger("Reset");
    if (wrongMark) wrongMark->SetActive(false);
}

void AnswerChar::SetInteractable(bool status) {
    if (auto* button = GetComponent<ff::Button>()) button->interactable = status;
}

void AnswerChar::RemapRefs(const ff::RefRemapper& map) {
    map(animator);
    map(letterHighlight);
    map(wrongMark);
    map(txtChar);
}
