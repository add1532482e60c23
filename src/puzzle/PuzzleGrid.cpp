#include "puzzle/PuzzleGrid.h"

#include <algorithm>

#include "platform/runtime/Object.h"

void PuzzleGrid::PreparePuzzleGrid(const std::vector<std::shared_ptr<ff::Sprite>>& allPictures) {
    const std::size_t shown = std::min<std::size_t>({4, pictureFrames.size(), allPictures.size()});
    for (std::size_t i = 0; i < shown; ++i)
        if (pictureFrames[i]) pictureFrames[i]->sprite = allPictures[i];
    // Whatever scaled the grid for the last level, the next one starts at its own size.
    object().rect.localScale = {1, 1};
}
