#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <vector>

#include "flow/LevelContent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "puzzle/LevelInfo.h"

// The levels of one episode, with their pictures and states; tapping an
// unlocked level plays it. The items are fixed in the scene, one per level,
// and are filled again for the episode each time the screen opens.
class LevelScreen : public ff::Behaviour {
    FF_COMPONENT(LevelScreen)

    std::vector<ff::Ref<LevelContent>> allLevels; // item k (from 1) shows level k
    ff::Ref<ff::Object> levelContentRoot;         // the list's visible area; shown once prepared
    ff::Ref<ff::Object> levelContentScroll;       // the list's content
    int episodeNumber = 0;
    int maxAllowedScroll = 0;
    int rowHeight = 175;

    void PrepareLevelScreen(int episodeNumber, const std::shared_ptr<LevelInfo>& episodeInfo);
    void OnLevelSelected(ff::Object* levelContent);
    void OnCloseButtonPressed();
    void SetScrollPosition();

    void Start() override;
    void OnDisable() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;
};
