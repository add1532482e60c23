#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <vector>

#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Image.h"

// Draws the prize wheel from its templates when it first starts: one radial
// fill per segment (later ones over earlier, so each colour shows as one
// band), the dividers, the outer ring, a peg at every divider and a label per
// segment with its picture and its coins. The templates stay inactive.
class WheelCharacteristics : public ff::Behaviour {
    FF_COMPONENT(WheelCharacteristics)

    static inline ff::Ref<WheelCharacteristics> Insance;
    static WheelCharacteristics* GetInstance();

    int NumberOfItems = 8;
    ff::Ref<ff::Image> FillImage;
    std::vector<ff::Color> Colors;
    ff::Ref<ff::Object> PartitionObject;
    ff::Ref<ff::Object> OuterRing;
    ff::Ref<ff::Object> SmallDots;
    ff::Ref<ff::Object> RewardItem;
    std::vector<std::shared_ptr<ff::Sprite>> ItemsImages;

    void Start() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    ff::Object* CloneUnder(const ff::Object& original, ff::Object* parent, float rotation);
};
