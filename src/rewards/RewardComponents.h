#pragma once

#include "core/LinkGuard.h"

#include "platform/animation/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/CRotate.h"

// One day's tile of the daily reward table; the tile's own button claims it.
class RewardComponents : public ff::Behaviour {
    FF_COMPONENT(RewardComponents)

    ff::Ref<ff::Text> DayNumber;
    ff::Ref<ff::Image> RewardImage;
    ff::Ref<ff::Text> RewardText;
    ff::Ref<ff::Image> RewardBGImage;
    ff::Ref<ff::Image> TodaysRewardGlowBorder;
    ff::Ref<ff::Image> ButtomBG;
    ff::Ref<CRotate> GlowRotate;
    ff::Ref<ff::Animator> ShakeAnimator;
    // Shown on a day already claimed and on a day still to come, so the
    // three kinds of tile differ by more than their colour (today's has its
    // glow). Optional.
    ff::Ref<ff::Object> ClaimedMark;
    ff::Ref<ff::Object> LockedMark;

    void RemapRefs(const ff::RefRemapper& map) override {
        map(DayNumber);
        map(RewardImage);
        map(RewardText);
        map(RewardBGImage);
        map(TodaysRewardGlowBorder);
        map(ButtomBG);
        map(GlowRotate);
        map(ShakeAnimator);
        map(ClaimedMark);
        map(LockedMark);
    }
};
