#pragma once

#include "core/LinkGuard.h"

#include <memory>

#include "core/Singleton.h"
#include "platform/runtime/Routine.h"
#include "puzzle/Level.h"
#include "puzzle/LevelInfo.h"
#include "puzzle/PuzzleGrid.h"

// Loads the screen controller's current level: the episode's asset (one
// episode kept, so consecutive levels of an episode cost only a search), the
// level in it with the current language's answer, and has the pictures, the
// tiles and the slots prepared.
class LevelReader : public Singleton<LevelReader> {
    FF_COMPONENT(LevelReader)

    ff::Ref<PuzzleGrid> puzzleGrid;
    std::shared_ptr<LevelInfo> currentEpisodeInfo;

    // The level as a handle that keeps its episode alive, so a level still
    // being played survives the reader moving on to another episode. Null
    // when the level is not there; nothing is prepared then.
    std::shared_ptr<Level> ReadLevel();
    std::shared_ptr<Level> LoadLevel() { return ReadLevel(); }
    void LoadLevelInfoData();
    ff::Routine UnloadLevel();

    void RemapRefs(const ff::RefRemapper& map) override { map(puzzleGrid); }
};
