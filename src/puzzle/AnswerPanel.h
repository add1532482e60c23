#pragma once

#include "core/LinkGuard.h"

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "puzzle/AnswerChar.h"

// The answer row: one slot per letter of the answer, made from a template
// for every level and arranged by the row's layout.
class AnswerPanel : public ff::Behaviour {
    FF_COMPONENT(AnswerPanel)

    // Slot size for answers of up to this many letters; longer ones share
    // kRowBudget between their slots.
    static constexpr int kFullSizeLetters = 8;
    static constexpr int kFullSize = 110;
    static constexpr int kRowBudget = 880;

    ff::Ref<ff::Object> answerButtonTemplate; // an inactive slot kept outside the row
    std::vector<ff::Ref<AnswerChar>> answerChars;
    ff::Ref<ff::Object> answerPanel; // the row itself, where slots are made

    static int SlotSizeFor(int letters);

    void PrepareAnswerPanel(int answerCharacters);
    void PrepareAnswerPanel(const std::string& answer);
    AnswerChar* GetEmptyChar() const;
    bool isAnswerPanelFull() const;
    std::vector<AnswerChar*> GetAllEmptyChar() const;
    std::string GetAnswerString() const;
    std::vector<AnswerChar*> GetAllWrongAnswerInputs() const;
    void OnWrongAnswerEntered();
    void ResetWrongAnswer();
    void Clear();

    void Awake() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    // A fresh slot under the row, sized and named for position i.
    AnswerChar* MakeSlot(int i);
};
