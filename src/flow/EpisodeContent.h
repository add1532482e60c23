#pragma once

#include "core/LinkGuard.h"

#include <array>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Level;

// One episode of the episode list: its first level's pictures, its title,
// and its state, applied each time the list is shown (locked beyond the
// player's progress, a check mark once completed). The item carries a
// canvas group for its opacity and a button that opens its levels.
class EpisodeContent : public ff::Behaviour {
    FF_COMPONENT(EpisodeContent)

    // How see-through a locked item is: enough to read as out of reach,
    // not so much that its name stops reading. Set by the scene for its look.
    static inline float lockedOpacity = 0.6f;

    std::array<ff::Ref<ff::Image>, 4> pictureFrames;
    ff::Ref<ff::Text> txtEpisodeName;
    ff::Ref<ff::Object> imgLock;
    ff::Ref<ff::Object> imgSign; // with a UI image
    bool isInitialized = false;
    int episodeNumber = -1;

    void SetEpisodeUI(int episodeNumber, const std::string& episodeName, const Level* thisLevel);
    void OnOpenEpisodeButtoPressed();

    // Items are copies of one template, and a copy keeps its template's
    // listeners as they are: each item binds its own button when it wakes.
    void Awake() override;
    void OnEnable() override;
    void RemapRefs(const ff::RefRemapper& map) override;
};
