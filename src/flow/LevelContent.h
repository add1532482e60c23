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

    // How see-through a locked item is: enough to read as out of reach,
    // not so much that its name stops reading. Set by the scene for its look.
    static inline float lockedOpacity = 0.6f;

    std::array<ff::Ref<ff::Image>, 4> pictureFrames;
    ff::Ref<ff::Object> imgLock;
    ff::Ref<ff::Object> imgSign; // with a UI image
    int levelNumber = 0;         // the number written on the item
    ff::Ref<ff::Text> txtLevel;

    void SetLevelUI(const Level* thisLevel);
    void InitializeLevel(bool isLocked, bool isLastUnlockedLevel);

    void RemapRefs(const ff::RefRemapper& map) override;
};
