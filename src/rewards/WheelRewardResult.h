#pragma once

#include "core/LinkGuard.h"

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/WheelSpinnerReward.h"

// Reads the segment under the pointer when the wheel comes to rest, shows
// it on the result panel and pays its coins. Holds the segments' rewards.
class WheelRewardResult : public ff::Behaviour {
    FF_COMPONENT(WheelRewardResult)

    static inline ff::Ref<WheelRewardResult> Instance;
    static WheelRewardResult* GetInstance();

    // The segment for a resting angle in degrees: segment k covers
    // ((n - k - 1)·d, (n - k)·d], and an angle of exactly 0 (a full turn)
    // belongs to the last segment, whose range it closes.
    static int SegmentAt(float restingAngle, int numberOfItems);

    int _numberOfItems = 0;
    float _divisionDifference = 0;
    ff::Ref<ff::Object> WheelTransform;
    std::vector<WheelSpinnerReward> AllRewards;
    // The result panel with the won segment's picture and amount.
    ff::Ref<ff::Object> WinPanel;
    ff::Ref<ff::Image> WinItemImage;
    ff::Ref<ff::Text> WinAmountText;

    // Called once when a spin comes to rest.
    void SpinStopped();

    void Awake() override;
    void Start() override;
    void RemapRefs(const ff::RefRemapper& map) override;
};
