#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <string>

#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A reward's win panel: the won item's picture, what it is worth, and the
// coins flying out of the picture.
class WinAnimationController : public ff::Behaviour {
    FF_COMPONENT(WinAnimationController)

    ff::Ref<ff::Image> ItemImage;
    ff::Ref<ff::Text> AmountText;

    void SetImageSprite(std::shared_ptr<ff::Sprite> thissprite);
    void SetAmountText(const std::string& s);
    void ShowRubyFly(int count);

    void RemapRefs(const ff::RefRemapper& map) override {
        map(ItemImage);
        map(AmountText);
    }
};
