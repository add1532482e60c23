#pragma once

#include "core/LinkGuard.h"

#include <functional>
#include <optional>

#include "platform/animation/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Text.h"

// One answer slot: empty, or holding the letter of one tile. Slots are made
// afresh for every level from a template.
class AnswerChar : public ff::Behaviour {
    FF_COMPONENT(AnswerChar)

    int characterId = 0;       // position in the answer, from 0
    int inputCharacterId = -1; // the tile whose letter fills the slot; -1 when none
    ff::Ref<ff::Animator> animator; // triggers "WrongAnswer" and "Reset"
    ff::Ref<ff::Object> letterHighlight;
    // Shown with the wrong-answer animation, so a wrong row reads without its
    // red tint. Optional.
    ff::Ref<ff::Object> wrongMark;
    ff::Ref<ff::Text> txtChar;
    // What a tap on the slot does, set on the template. A copied button keeps
    // its template's listeners as they are, so each slot binds its own button
    // to this, with itself, when it wakes.
    std::function<void(AnswerChar*)> onTap;

    void SetChacter(char32_t c, int _inputCharacterId);
    std::optional<char32_t> GetCharacter() const;
    void ResetCharacter();
    bool isEmpty() const;
    void SetEmpty();
    void PlayWrongAnswerAnimation();
    void ResetWrongAnswerAnimation();
    void SetInteractable(bool status);

    void Awake() override;
    void RemapRefs(const ff::RefRemapper& map) override;
};
