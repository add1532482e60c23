/*
 * Deals the answer's letters and some extra ones to the tiles, and carries out the two letter
 * hints. PrepareInputPanel sets up a deal and stores its answer, which both hints read later. A
 * hint's button only opens a popup; the matching delayed call then schedules the hint by name. A
 * filled slot remembers the characterId of the tile its letter came from, and that id is how a
 * letter finds its way back.
 */
#include "puzzle/InputPanel.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "platform/base/Random.h"
#include "platform/base/Utf8.h"
#include "platform/services/PrefsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "puzzle/GamePlay.h"

std::vector<char32_t> InputPanel::Alphabet() {
    std::vector<char32_t> letters;
    for (char32_t c = U'A'; c <= U'Z'; ++c) letters.push_back(c);
    return letters;
}

void InputPanel::PrepareInputPanel(const std::string& answer) {
    thisLevelAnswer = answer;
    std::vector<char32_t> letters;
    UIExtentions::Shuffle(characterSet);
    for (char32_t c : ff::Utf8::Decode(answer)) letters.push_back(c);
    const std::size_t tiles = puzzleCharaterButtons.size();
    // Because p starts at the answer's length, 12 tiles and a 5-letter answer take pool entries 5
    // to 11. With the default alphabet the extras differ from one another, but one may repeat a
    // letter of the answer.
    for (std::size_t p = letters.size(); p < tiles && p < characterSet.size(); ++p) letters.push_back(characterSet[p]);
    if (ff::PlayerPrefs()->HasKey(GamePlay::kHelpShownKey)) UIExtentions::Shuffle(letters);
    for (std::size_t k = 0; k < tiles && k < letters.size(); ++k) {
        InputChar* tile = puzzleCharaterButtons[k].get();
        if (!tile) continue;
        tile->SetChacter(letters[k]);
        // Turns the text back on for tiles that RemoveExtraLetters switched off in an earlier
        // deal.
        tile->Activate();
    }
    _extraLettersRemoved = false;
    if (btnRemoveLetters) {
        btnRemoveLetters->interactable = true;
        if (auto* group = btnRemoveLetters->GetComponent<ff::CanvasGroup>()) group->alpha = 1;
    }
}

void InputPanel::ResetInputChar(int characterId) {
    for (const auto& tile : puzzleCharaterButtons)
        if (tile && tile->characterId == characterId) {
            tile->ResetCharacter();
            return;
        }
}

// Goes by tile position, not by letter, so it matches the answer only while the deal is
// unshuffled.
void InputPanel::ColourAnswerTiles(ff::Color color) {
    if (!GamePlay::thisLevel) return;
    const std::size_t letters = ff::Utf8::Length(GamePlay::thisLevel->answer);
    for (std::size_t i = 0; i < letters && i < puzzleCharaterButtons.size(); ++i)
        if (InputChar* tile = puzzleCharaterButtons[i].get(); tile && tile->txtChar) tile->txtChar->color = color;
}

void InputPanel::HightlightForHelp() { ColourAnswerTiles(textHighlightColor); }

void InputPanel::ResetHelp() { ColourAnswerTiles(textDefaultColor); }

void InputPanel::OnRevealLetterButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Activate(UIController::Instance()->revealLetterPopup.get());
}

void InputPanel::OnRemoveExtraLetterButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Activate(UIController::Instance()->removeLettersPopup.get());
}

void InputPanel::RevealLetterAfterDelay(float delay) { Invoke("RevealLetter", delay); }

void InputPanel::RemoveExtraLettersAfterDelay(float delay) {
    // Bought from this moment on: the button must not sell it again while the hint waits to run.
    _extraLettersRemoved = true;
    if (btnRemoveLetters) btnRemoveLetters->interactable = false;
    Invoke("RemoveExtraLetters", delay);
}

namespace {
// RevealLetter makes its slot non-interactable, which marks the letter as fixed; a slot without a
// button counts as open.
bool Locked(const AnswerChar& slot) {
    auto* button = slot.GetComponent<ff::Button>();
    return button && !button->interactable;
}
} // namespace

InputChar* InputPanel::TileForReveal(char32_t letter, const AnswerChar* target) {
    // defaultChar outlives SetEmpty, so isEmpty is what tells whether the tile still has its
    // letter to give.
    for (const auto& tile : puzzleCharaterButtons)
        if (tile && tile->defaultChar == letter && !tile->isEmpty()) return tile.get();
    // Every such tile has given its letter to a slot: take one back from an
    // open slot rather than let two slots share one tile.
    const AnswerPanel* row = GamePlay::Instance()->answerPanel.get();
    if (!row) return nullptr;
    for (const auto& tile : puzzleCharaterButtons) {
        if (!tile || tile->defaultChar != letter) continue;
        for (const auto& slot : row->answerChars)
            if (slot && slot.get() != target && !Locked(*slot) && slot->inputCharacterId == tile->characterId) {
                // The tile is handed back without being emptied here; RevealLetter does that for
                // both ways of finding one.
                slot->ResetCharacter();
                return tile.get();
            }
    }
    return nullptr;
}

void InputPanel::RevealLetter() {
    GamePlay* play = GamePlay::Instance();
    AnswerPanel* row = play->answerPanel.get();
    if (!row) return;
    // A full row has no gap to fill, so a wrong letter is replaced instead. While there are gaps,
    // wrong letters stay where they are.
    const std::vector<AnswerChar*> candidates = row->isAnswerPanelFull() ? row->GetAllWrongAnswerInputs() : row->GetAllEmptyChar();
    if (candidates.empty()) return;
    AnswerChar* slot = candidates[std::size_t(ff::Random::Range(0, int(candidates.size())))];
    const std::u32string answer = ff::Utf8::Decode(thisLevelAnswer);
    // The slot's characterId is used as an index into the answer, so slot 2 of "BALL" gets the
    // first L. An id outside the answer reveals nothing.
    if (slot->characterId < 0 || std::size_t(slot->characterId) >= answer.size()) return;
    const char32_t letter = answer[std::size_t(slot->characterId)];
    // A wrong letter makes way: it goes back to its tile, so the player
    // never has to buy it again.
    if (!slot->isEmpty()) {
        row->ResetWrongAnswer();
        // Uses the slot's inputCharacterId, so it has to run before the slot is reset.
        ResetInputChar(slot->inputCharacterId);
        slot->ResetCharacter();
    }
    InputChar* tile = TileForReveal(letter, slot);
    if (!tile) return;
    tile->SetEmpty();
    slot->SetChacter(letter, tile->characterId);
    slot->SetInteractable(false);
    if (ff::Object* ring = slot->object().Find("ring-reveal")) ring->SetActive(true);
    if (AudioController* audio = AudioController::Instance()) audio->PlayReveaLetterSound();
    // The reveal may have filled the last gap, so a complete row is verified at once.
    if (row->isAnswerPanelFull()) play->VerifyAnswer();
}

void InputPanel::RemoveExtraLetters() {
    // Holds one separate tile for each letter of the answer. For "BALL" the second L passes over
    // the tile already kept and takes another L, so a repeated letter does not lose its second
    // tile.
    std::vector<const InputChar*> keep;
    for (char32_t c : ff::Utf8::Decode(thisLevelAnswer))
        for (const auto& tile : puzzleCharaterButtons)
            if (tile && tile->defaultChar == c && std::find(keep.begin(), keep.end(), tile.get()) == keep.end()) {
                keep.push_back(tile.get());
                break;
            }
    for (const auto& tile : puzzleCharaterButtons) {
        if (!tile || std::find(keep.begin(), keep.end(), tile.get()) != keep.end()) continue;
        tile->SetEmpty();
        tile->Deactivate();
    }
    // Repeats what RemoveExtraLettersAfterDelay set, so a direct call ends in the same state.
    _extraLettersRemoved = true;
    if (btnRemoveLetters) {
        btnRemoveLetters->interactable = false;
        if (auto* group = btnRemoveLetters->GetComponent<ff::CanvasGroup>()) group->alpha = 0.7f;
    }
    if (AudioController* audio = AudioController::Instance()) audio->PlayRemoveLetterSound();
}

const ff::CallTable* InputPanel::Callables() const {
    // These strings must match the names passed to Invoke.
    static const ff::CallTable table = ff::CallTable::Of<InputPanel>({
        {"RevealLetter", &InputPanel::RevealLetter},
        {"RemoveExtraLetters", &InputPanel::RemoveExtraLetters},
    });
    return &table;
}

void InputPanel::RemapRefs(const ff::RefRemapper& map) {
    map(puzzleCharaterButtons);
    map(btnRemoveLetters);
}
