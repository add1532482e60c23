/*
 * Keeps the dealt letter in defaultChar apart from the text on show, so a tile can be emptied and
 * later get its letter back. The text alone decides whether the tile is empty, so each method that
 * changes it ends with ShowFace.
 */
#include "puzzle/InputChar.h"

#include "platform/base/Utf8.h"
#include "platform/ui/Image.h"

void InputChar::SetChacter(char32_t c) {
    defaultChar = c;
    if (txtChar) txtChar->text = ff::Utf8::Encode(c);
    ShowFace();
}

void InputChar::ResetCharacter() {
    // A removed tile takes no letter back: it neither shows one nor acts.
    if (txtChar) txtChar->text = defaultChar && !_removed ? ff::Utf8::Encode(*defaultChar) : std::string();
    ShowFace();
}

bool InputChar::isEmpty() const { return !txtChar || txtChar->text.empty(); }

void InputChar::SetEmpty() {
    if (txtChar) txtChar->text.clear();
    ShowFace();
}

void InputChar::ShowFace() {
    if (auto* face = GetComponent<ff::Image>()) face->SetEnabled(!isEmpty());
}

// Leaves the text alone: ClearExtraLetters calls SetEmpty first, which also hides the face.
void InputChar::Deactivate() {
    _removed = true;
    if (txtChar) txtChar->SetEnabled(false);
    if (highlightParticle) highlightParticle->SetActive(true);
}

void InputChar::Activate() {
    _removed = false;
    if (txtChar) txtChar->SetEnabled(true);
}

void InputChar::RemapRefs(const ff::RefRemapper& map) {
    map(txtChar);
    map(highlightParticle);
}
