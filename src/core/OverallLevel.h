#pragma once

#include "core/LinkGuard.h"

// The game numbers a level two ways: by its episode and its place in it (the
// episode and level screens), and by one overall number across every episode
// (the home card, the hints bought for a level, the progress a move keeps).
inline constexpr int kLevelsPerEpisode = 20;

// The overall number of a level within an episode, both counted from 1.
constexpr int OverallLevel(int episode, int level, int levelsPerEpisode = kLevelsPerEpisode) {
    return level + levelsPerEpisode * (episode - 1);
}
