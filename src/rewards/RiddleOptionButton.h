#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The parts of a riddle's answer button that turn green or red with the
// outcome: its ring, its answer and its letter.
class RiddleOptionButton : public ff::Component {
    FF_COMPONENT(RiddleOptionButton)

    ff::Ref<ff::Image> Border;
    ff::Ref<ff::Text> OptionText;
    ff::Ref<ff::Text> NumberingText;
    // Shown beside the right answer and the wrong one picked, so the outcome
    // reads without its colours. Optional.
    ff::Ref<ff::Object> CorrectMark;
    ff::Ref<ff::Object> WrongMark;

    void RemapRefs(const ff::RefRemapper& map) override {
        map(Border);
        map(OptionText);
        map(NumberingText);
        map(CorrectMark);
        map(WrongMark);
    }
};
