#pragma once

#include "core/LinkGuard.h"

#include <array>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Level;

// One level of the level list: its pictures, its label and its state
// (locked, solved or the current one). The item carries a canvas group for
// its opacity and a button that plays the level.
class LevelContent : public ff::Behaviour {
    FF_COMPONENT(LevelContent)

    static constexpr float kLockedOpacity = 0.5f;

    std::array<ff::Ref<ff::Image>, 4> pictureFrames;
    ff::Ref<ff::Object> imgLock;
    ff::Ref<ff::Object> imgSign; // with a UI image
    int levelNumber = 0;         // the number written on the item
    ff::Ref<ff::Text> txtLevel;

    void SetLevelUI(const Level* thisLevel);
    void InitializeLevel(bool isLocked, bool isLastUnlockedLevel);

    void RemapRefs(const ff::RefRemapper& map) override;
};
