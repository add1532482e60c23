#include "puzzle/InputPanel.h"

#include "flow/UIExtentions.h"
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
    for (std::size_t p = letters.size(); p < tiles && p < characterSet.size(); ++p) letters.push_back(characterSet[p]);
    if (ff::PlayerPrefs()->HasKey(GamePlay::kHelpShownKey)) UIExtentions::Shuffle(letters);
    for (std::size_t k = 0; k < tiles && k < letters.size(); ++k) {
        InputChar* tile = puzzleCharaterButtons[k].get();
        if (!tile) continue;
        tile->SetChacter(letters[k]);
        tile->Activate();
    }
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

void InputPanel::ColourAnswerTiles(ff::Color color) {
    if (!GamePlay::thisLevel) return;
    const std::size_t letters = ff::Utf8::Length(GamePlay::thisLevel->answer);
    for (std::size_t i = 0; i < letters && i < puzzleCharaterButtons.size(); ++i)
        if (InputChar* tile = puzzleCharaterButtons[i].get(); tile && tile->txtChar) tile->txtChar->color = color;
}

void InputPanel::HightlightForHelp() { ColourAnswerTiles(textHighlightColor); }

void InputPanel::ResetHelp() { ColourAnswerTiles(textDefaultColor); }

void InputPanel::RemapRefs(const ff::RefRemapper& map) {
    map(puzzleCharaterButtons);
    map(btnRemoveLetters);
}
