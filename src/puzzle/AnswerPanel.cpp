/*
 * Builds the row of answer slots by copying a template and answers questions about what the slots
 * hold. Preparing by count makes empty slots and records them in answerChars, which the queries
 * and animations then walk in answer order. Preparing from a string makes slots that are already
 * filled and does not record them.
 */
#include "puzzle/AnswerPanel.h"

#include "audio/AudioController.h"
#include "flow/UIExtentions.h"
#include "platform/base/Utf8.h"
#include "platform/runtime/Scene.h"
#include "puzzle/GamePlay.h"

void AnswerPanel::Awake() {
    if (!answerPanel) answerPanel = &object();
}

int AnswerPanel::SlotSizeFor(int letters) {
    // Eight letters get 110 each, 880 in all. Ten get 88, and twelve get 73, as the division drops
    // the remainder.
    return letters <= kFullSizeLetters ? kFullSize : kRowBudget / letters;
}

AnswerChar* AnswerPanel::MakeSlot(int i) {
    ff::Object* copy = scene().Instantiate(*answerButtonTemplate, answerPanel.get());
    copy->name = "btn-char-" + std::to_string(i);
    return copy->GetComponent<AnswerChar>();
}

void AnswerPanel::PrepareAnswerPanel(int answerCharacters) {
    answerChars.clear();
    UIExtentions::ClearAllChild(answerPanel.get());
    if (!answerButtonTemplate || !answerPanel) return;
    const float size = float(SlotSizeFor(answerCharacters));
    // The template is resized before copying, so each copy starts at the right size.
    answerButtonTemplate->rect.sizeDelta = {size, size};
    for (int i = 0; i < answerCharacters; ++i) {
        AnswerChar* slot = MakeSlot(i);
        slot->object().rect.anchoredPosition = {0, 0};
        slot->characterId = i;
        slot->object().SetActive(true);
        answerChars.emplace_back(slot);
    }
}

// Shows a finished answer. These slots do not enter answerChars, so GetEmptyChar and the other
// queries do not see them, and the ids given to them are positions, not tiles.
void AnswerPanel::PrepareAnswerPanel(const std::string& answer) {
    UIExtentions::ClearAllChild(answerPanel.get());
    if (!answerButtonTemplate || !answerPanel) return;
    // Decoded first so that slots are counted in characters, not bytes: an accented letter may
    // take two bytes but gets one slot.
    const std::u32string letters = ff::Utf8::Decode(answer);
    const float size = float(SlotSizeFor(int(letters.size())));
    answerButtonTemplate->rect.sizeDelta = {size, size};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        AnswerChar* slot = MakeSlot(int(i));
        slot->object().SetActive(true);
        slot->SetChacter(letters[i], int(i));
    }
}

AnswerChar* AnswerPanel::GetEmptyChar() const {
    // The first gap in answer order wins, so a letter taken from the middle is replaced before the
    // end is filled.
    for (const auto& slot : answerChars)
        if (slot && slot->isEmpty()) return slot.get();
    return nullptr;
}

// A row without any slots also counts as full.
bool AnswerPanel::isAnswerPanelFull() const { return GetEmptyChar() == nullptr; }

std::vector<AnswerChar*> AnswerPanel::GetAllEmptyChar() const {
    std::vector<AnswerChar*> empty;
    for (const auto& slot : answerChars)
        if (slot && slot->isEmpty()) empty.push_back(slot.get());
    return empty;
}

std::string AnswerPanel::GetAnswerString() const {
    std::string text;
    // Empty slots add nothing, so A, a gap and C read as "AC".
    for (const auto& slot : answerChars)
        if (slot && slot->txtChar) text += slot->txtChar->text;
    return text;
}

std::vector<AnswerChar*> AnswerPanel::GetAllWrongAnswerInputs() const {
    std::vector<AnswerChar*> wrong;
    if (!GamePlay::thisLevel) return wrong;
    const std::u32string answer = ff::Utf8::Decode(GamePlay::thisLevel->answer);
    for (std::size_t i = 0; i < answer.size() && i < answerChars.size(); ++i) {
        AnswerChar* slot = answerChars[i].get();
        if (!slot) continue;
        const auto letter = slot->GetCharacter();
        // An empty slot counts as wrong too.
        if (!letter || *letter != answer[i]) wrong.push_back(slot);
    }
    return wrong;
}

void AnswerPanel::OnWrongAnswerEntered() {
    if (AudioController* audio = AudioController::Instance()) audio->PlayWrongAnswerSound();
    for (const auto& slot : answerChars)
        if (slot) slot->PlayWrongAnswerAnimation();
}

void AnswerPanel::ResetWrongAnswer() {
    for (const auto& slot : answerChars)
        if (slot) slot->ResetWrongAnswerAnimation();
}

// Removes the slot objects only; answerChars keeps its entries until the next preparation by
// count.
void AnswerPanel::Clear() { UIExtentions::ClearAllChild(answerPanel.get()); }

void AnswerPanel::RemapRefs(const ff::RefRemapper& map) {
    map(answerButtonTemplate);
    map(answerChars);
    map(answerPanel);
}
