#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Draws the prize wheel from its templates when it first starts: one radial
// fill per segment (later ones over earlier, so each colour shows as one
// band), the dividers, the outer ring, a peg at every divider and a label per
// segment with its picture and its coins. The templates stay inactive. The
// coins are written in the current language, again at every showing and at
// every language change while it shows.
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
    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    ff::Object* CloneUnder(const ff::Object& original, ff::Object* parent, float rotation);
    void ShowAmounts();
    void OnLanguageChanged(std::string langCode);

    std::vector<ff::Ref<ff::Text>> _amountLabels; // segment k's label at k
};
