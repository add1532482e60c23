#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <vector>

#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"

// The game screen's four picture frames.
class PuzzleGrid : public ff::Behaviour {
    FF_COMPONENT(PuzzleGrid)

    // The first four show the level's pictures, in order.
    std::vector<ff::Ref<ff::Image>> pictureFrames;

    void PreparePuzzleGrid(const std::vector<std::shared_ptr<ff::Sprite>>& allPictures);

    void RemapRefs(const ff::RefRemapper& map) override { map(pictureFrames); }
};
