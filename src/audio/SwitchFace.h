#pragma once

#include "core/LinkGuard.h"

#include <memory>

#include "platform/content/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// What the three switch buttons show for a state: the on or off picture and
// only the matching label. Missing widgets are skipped.
inline void ShowSwitchFace(bool on, ff::Image* image, const std::shared_ptr<ff::Sprite>& onSprite,
                           const std::shared_ptr<ff::Sprite>& offSprite, ff::Text* txtOnText, ff::Text* txtOffText) {
    if (image) image->sprite = on ? onSprite : offSprite;
    if (txtOnText) txtOnText->object().SetActive(on);
    if (txtOffText) txtOffText->object().SetActive(!on);
}
