#pragma once

#include "core/LinkGuard.h"

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

class GamePlay;

// Lets a player with a keyboard type the answer: a typed letter taps the
// first tile that shows it (whatever its case; accents must match) and
// Backspace taps the last filled slot. Only while the game screen is on top
// and the input gate is open, and only where a tap would land, so the
// tutorial and the gate hold for keys as they do for taps.
class TypingInput : public ff::Behaviour {
    FF_COMPONENT(TypingInput)

    ff::Ref<GamePlay> gamePlay;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void RemapRefs(const ff::RefRemapper& map) override { map(gamePlay); }

private:
    void TypeLetter(const std::string& letter);
    void EraseLetter();
};
