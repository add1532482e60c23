#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "platform/content/Sprite.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "puzzle/LevelInfo.h"

// The scrolling list of episodes, each shown by the pictures of its first
// level: locked beyond the player's progress, marked when completed. The
// list is built the first time the screen opens, one item per physics step,
// while a loading label shows.
class EpisodeScreen : public Singleton<EpisodeScreen> {
    FF_COMPONENT(EpisodeScreen)

    static constexpr double kBuildDelaySeconds = 0.4;
    // The longer side, in pixels, of the pictures the episode and level lists
    // show: their frames are 80 units, so this stays sharp up to a window
    // 1.6 times the reference width, and a list holds no full pictures.
    static constexpr int kThumbnailSide = 128;

    ff::Ref<ff::Object> episodeContentTemplate; // one item, with its EpisodeContent; kept outside the list
    ff::Ref<ff::Object> episodeScroll;          // the list's content, inside its viewport
    ff::Ref<ff::Object> txtLoading;
    std::shared_ptr<ff::Sprite> imgCheckMark, imgRightArrow; // read by the items of both lists
    std::vector<std::shared_ptr<LevelInfo>> allEpisodeInfo;  // index = episode − 1
    bool isInitialized = false;
    int maxAllowedScroll = 0;
    int rowHeight = 220;

    void OnCloseButtonPressed();
    void OpenLevelScreen(int episodeNumber);
    ff::Routine InitializeEpisodeScreen();
    void SetScrollPositionOnStartup();
    void SetScrollPosition();

    void OnEnable() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    // Clears what a build stopped part-way left behind and builds afresh.
    void RestartBuild();
    ff::RoutineHandle _build;
};
