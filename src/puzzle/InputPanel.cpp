/*
 * Deals letters to the tiles and carries out the two bought hints, revealing a letter and removing
 * the extra ones. A purchase is queued with its price and deal number, and RunBoughtHint later
 * applies it or returns the coins. Applied hints are stored as bits under the level's key, from
 * which RestoreBoughtHints rebuilds them. PrepareInputPanel has to run first, since it sets the
 * answer, the key and the deal number that the rest works from.
 */
#include "puzzle/InputPanel.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationManager.h"
#include "platform/base/Random.h"
#include "platform/base/Utf8.h"
#include "platform/services/PrefsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "puzzle/GamePlay.h"
#include "rewards/CurrencyManager.h"

std::vector<char32_t> InputPanel::Alphabet() {
    std::vector<char32_t> letters;
    for (char32_t c = U'A'; c <= U'Z'; ++c) letters.push_back(c);
    return letters;
}

std::string InputPanel::BoughtHintsKey(const std::string& languageCode, int level) {
    return "hintsBought_" + languageCode + "_" + std::to_string(level);
}

void InputPanel::PrepareInputPanel(const std::string& answer) {
    thisLevelAnswer = answer;
    // Hints still queued carry the old number, so RunBoughtHint sees that they belong to another
    // deal.
    ++_deal;
    {
        UIController* ui = UIController::Instance();
        LocalizationManager* localization = LocalizationManager::Instance();
        // An empty key means there is nowhere to store hints: StoreBought, RestoreBoughtHints and
        // LevelSolved then leave the store alone.
        _boughtKey = ui && localization ? BoughtHintsKey(localization->currentLangCode, ui->currentPlayingLevel)
                                        : std::string();
    }
    std::vector<char32_t> letters;
    UIExtentions::Shuffle(characterSet);
    for (char32_t c : ff::Utf8::Decode(answer)) letters.push_back(c);
    const std::size_t tiles = puzzleCharaterButtons.size();
    // Continues at index p of the pool instead of 0: with a 5-letter answer and 12 tiles it takes
    // entries 5 to 11. The alphabet has each letter once, so extras don't repeat each other,
    // though one can equal a letter of the answer.
    for (std::size_t p = letters.size(); p < tiles && p < characterSet.size(); ++p) letters.push_back(characterSet[p]);
    // Until the tutorial has reached its last step the answer stays in order on the first tiles,
    // which is what ColourAnswerTiles counts on.
    if (ff::PlayerPrefs()->HasKey(GamePlay::kHelpShownKey)) UIExtentions::Shuffle(letters);
    for (std::size_t k = 0; k < tiles && k < letters.size(); ++k) {
        InputChar* tile = puzzleCharaterButtons[k].get();
        if (!tile) continue;
        tile->SetChacter(letters[k]);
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

void InputPanel::RevealLetterAfterDelay(float delay) {
    CurrencyManager* wallet = CurrencyManager::Instance();
    // The price is noted at purchase, so a refund returns that amount even if the price changes
    // before the hint runs.
    Buy(true, wallet ? wallet->revealLetterCoinPrice : 0, delay);
}

void InputPanel::RemoveExtraLettersAfterDelay(float delay) {
    // Bought from this moment on: the button must not sell it again while the hint waits to run.
    _extraLettersRemoved = true;
    if (btnRemoveLetters) btnRemoveLetters->interactable = false;
    CurrencyManager* wallet = CurrencyManager::Instance();
    Buy(false, wallet ? wallet->removeExtraLetterCoinPrice : 0, delay);
}

// Each entry gets one scheduled call, and a call takes the front entry rather than its own. With
// different delays the earlier purchase therefore still runs first.
void InputPanel::Buy(bool reveal, int price, double delay) {
    _bought.push_back({reveal, price, _deal});
    Invoke("RunBoughtHint", delay);
}

void InputPanel::RunBoughtHint() {
    if (_bought.empty()) return;
    // Copied, because the erase below would leave a reference to the front entry dangling.
    const BoughtHint hint = _bought.front();
    _bought.erase(_bought.begin());
    // Bought for a level that has since been solved, left or dealt again:
    // it belongs to that level, so the coins come back.
    bool applied = false;
    if (hint.deal == _deal && object().activeInHierarchy()) {
        if (hint.reveal) {
            applied = RevealOneLetter();
        } else {
            RemoveExtraLetters();
            applied = true;
        }
    }
    if (!applied)
        if (CurrencyManager* wallet = CurrencyManager::Instance()) wallet->AddCoinBalance(hint.price);
}

void InputPanel::StoreBought(int bits) {
    if (_boughtKey.empty()) return;
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    // Adds to the bits already there: with the extra letters gone (1), revealing slot 2 adds 8 and
    // stores 9.
    prefs->SetInt(_boughtKey, prefs->GetInt(_boughtKey, 0) | bits);
}

void InputPanel::LevelSolved() {
    // A hint still queued no longer matches the deal, so RunBoughtHint pays it back instead of
    // touching the solved row.
    ++_deal;
    if (!_boughtKey.empty()) ff::PlayerPrefs()->DeleteKey(_boughtKey);
}

void InputPanel::RestoreBoughtHints() {
    if (_boughtKey.empty()) return;
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    const int bits = prefs->GetInt(_boughtKey, 0);
    AnswerPanel* row = GamePlay::Instance()->answerPanel.get();
    const std::u32string answer = ff::Utf8::Decode(thisLevelAnswer);
    const std::size_t slots = row ? std::min(row->answerChars.size(), answer.size()) : 0;
    // Only what this level could have been sold: a letter for every slot
    // means it was solved, and bits beyond its slots are damage.
    const int letterBits = slots < 30 ? ((1 << slots) - 1) << 1 : 0;
    if (bits <= 0 || (bits & ~(letterBits | 1)) != 0 || (bits & letterBits) == letterBits) {
        if (prefs->HasKey(_boughtKey)) prefs->DeleteKey(_boughtKey);
        return;
    }
    // Done before the letters are placed, so that TileForReveal finds the removed tiles empty and
    // passes over them.
    if (bits & 1) ClearExtraLetters();
    for (std::size_t i = 0; i < slots; ++i) {
        if (!(bits & (2 << i))) continue;
        AnswerChar* slot = row->answerChars[i].get();
        InputChar* tile = slot ? TileForReveal(answer[i], slot) : nullptr;
        if (tile) PlaceRevealedLetter(*slot, *tile, answer[i]);
    }
}

namespace {
// PlaceRevealedLetter turns the slot's button off, and that marks a revealed letter. A slot
// without a button counts as open.
bool Locked(const AnswerChar& slot) {
    auto* button = slot.GetComponent<ff::Button>();
    return button && !button->interactable;
}
} // namespace

InputChar* InputPanel::TileForReveal(char32_t letter, const AnswerChar* target) {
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
                // Only the slot is reset here. The tile stays empty, as its letter goes straight
                // on to the target slot.
                slot->ResetCharacter();
                return tile.get();
            }
    }
    return nullptr;
}

void InputPanel::RevealLetter() { RevealOneLetter(); }

bool InputPanel::RevealOneLetter() {
    GamePlay* play = GamePlay::Instance();
    AnswerPanel* row = play->answerPanel.get();
    if (!row) return false;
    // A full row has no empty slot to offer, so a wrong one is replaced. With no candidate the
    // result is false, and RunBoughtHint refunds the price.
    const std::vector<AnswerChar*> candidates = row->isAnswerPanelFull() ? row->GetAllWrongAnswerInputs() : row->GetAllEmptyChar();
    if (candidates.empty()) return false;
    AnswerChar* slot = candidates[std::size_t(ff::Random::Range(0, int(candidates.size())))];
    const std::u32string answer = ff::Utf8::Decode(thisLevelAnswer);
    // The slot's characterId doubles as its index into the answer, so it must lie within the word.
    if (slot->characterId < 0 || std::size_t(slot->characterId) >= answer.size()) return false;
    const char32_t letter = answer[std::size_t(slot->characterId)];
    // A wrong letter makes way: it goes back to its tile, so the player
    // never has to buy it again.
    if (!slot->isEmpty()) {
        row->ResetWrongAnswer();
        // Has to come before the slot is reset, while the slot still names the tile its letter
        // came from.
        ResetInputChar(slot->inputCharacterId);
        slot->ResetCharacter();
    }
    InputChar* tile = TileForReveal(letter, slot);
    if (!tile) return false;
    PlaceRevealedLetter(*slot, *tile, letter);
    // Kept before the row is checked: solving the level forgets it again.
    if (slot->characterId < 30) StoreBought(2 << slot->characterId);
    if (AudioController* audio = AudioController::Instance()) audio->PlayReveaLetterSound();
    if (row->isAnswerPanelFull()) play->VerifyAnswer();
    return true;
}

void InputPanel::PlaceRevealedLetter(AnswerChar& slot, InputChar& tile, char32_t letter) {
    tile.SetEmpty();
    // The slot keeps the tile's id, by which ResetInputChar and TileForReveal match a slot to its
    // tile.
    slot.SetChacter(letter, tile.characterId);
    slot.SetInteractable(false);
    if (ff::Object* ring = slot.object().Find("ring-reveal")) ring->SetActive(true);
}

void InputPanel::RemoveExtraLetters() {
    // Kept separate from the storing and the sound, so that RestoreBoughtHints can clear the tiles
    // silently.
    ClearExtraLetters();
    StoreBought(1);
    if (AudioController* audio = AudioController::Instance()) audio->PlayRemoveLetterSound();
}

void InputPanel::ClearExtraLetters() {
    // Each letter of the answer claims one tile not claimed before. For "ALL" on tiles A, L, L, L,
    // X, the A and the first two L tiles stay, and the third L and the X go. Matching uses the
    // dealt letter, so a tile whose letter already sits in a slot can be claimed too.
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
    // Set here as well, because a restored hint does not pass through
    // RemoveExtraLettersAfterDelay.
    _extraLettersRemoved = true;
    if (btnRemoveLetters) {
        btnRemoveLetters->interactable = false;
        if (auto* group = btnRemoveLetters->GetComponent<ff::CanvasGroup>()) group->alpha = 0.7f;
    }
}

const ff::CallTable* InputPanel::Callables() const {
    // Buy schedules RunBoughtHint by its name as a string, so the spelling there and here must
    // stay the same.
    static const ff::CallTable table = ff::CallTable::Of<InputPanel>({
        {"RevealLetter", &InputPanel::RevealLetter},
        {"RemoveExtraLetters", &InputPanel::RemoveExtraLetters},
        {"RunBoughtHint", &InputPanel::RunBoughtHint},
    });
    return &table;
}

void InputPanel::RemapRefs(const ff::RefRemapper& map) {
    map(puzzleCharaterButtons);
    map(btnRemoveLetters);
}
