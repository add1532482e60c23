/*
 * Turns the wheel's resting angle into a segment, shows that segment's prize and sends its coins
 * flying. Start takes the segment count from WheelCharacteristics, and it has to run before
 * SpinStopped, which does nothing while the count is zero. The segment's index then selects both
 * the picture in the wheel's ItemsImages and the entry in AllRewards, so the two lists must keep
 * the same order.
 */
#include "rewards/WheelRewardResult.h"

#include <cmath>
#include <string>

#include "localization/LocalizationExtention.h"
#include "platform/physics/Physics2D.h"
#include "platform/runtime/Scene.h"
#include "rewards/CoinFlyController.h"
#include "rewards/WheelCharacteristics.h"

WheelRewardResult* WheelRewardResult::GetInstance() {
    if (WheelRewardResult* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<WheelRewardResult>(true) : nullptr;
    return Instance.get();
}

// Indices run against the angle. With 8 segments d is 45, so 100 degrees gives 8 - 2.22 = 5.78,
// segment 5; -30 first becomes 330 and gives 0.67, segment 0.
int WheelRewardResult::SegmentAt(float restingAngle, int numberOfItems) {
    if (numberOfItems <= 0) return 0;
    float z = std::fmod(restingAngle, 360.0f);
    if (z < 0) z += 360.0f;
    const float d = 360.0f / float(numberOfItems);
    const int index = int(float(numberOfItems) - z / d);
    // An angle of 0 gives exactly n, one past the end, and is brought back to the last segment.
    if (index >= numberOfItems) return numberOfItems - 1;
    return index < 0 ? 0 : index;
}

void WheelRewardResult::Awake() {
    // Known before the wheel is first shown: the rewards are read to draw it.
    if (!Instance) Instance = this;
}

void WheelRewardResult::Start() {
    // Unlike Awake, this replaces an instance already set, so the last one started is the one
    // returned.
    Instance = this;
    if (const WheelCharacteristics* wheel = WheelCharacteristics::GetInstance())
        _numberOfItems = wheel->NumberOfItems;
    _divisionDifference = _numberOfItems > 0 ? 360.0f / float(_numberOfItems) : 0;
}

void WheelRewardResult::SpinStopped() {
    if (!WheelTransform || _numberOfItems <= 0) return;
    const float z = ff::Physics2D::WorldPose(*WheelTransform).angle;
    const int index = SegmentAt(z, _numberOfItems);
    const WheelCharacteristics* wheel = WheelCharacteristics::GetInstance();
    if (WinItemImage && wheel && index < int(wheel->ItemsImages.size()))
        WinItemImage->sprite = wheel->ItemsImages[std::size_t(index)];
    // A segment without a reward entry opens no panel and pays nothing.
    if (index >= int(AllRewards.size())) return;
    const WheelSpinnerReward& reward = AllRewards[std::size_t(index)];
    if (reward.TypeOfReward == Rewards::Ruby)
        LocalizationExtention::SetLocalizedTextForTag(WinAmountText.get(), "txtCoinsWon",
                                                      {{"#COINS#", std::to_string(reward.NumberOfRubies)}});
    else
        LocalizationExtention::SetLocalizedTextForTag(WinAmountText.get(), "txtTryAgain");
    if (WinPanel) WinPanel->SetActive(true);
    // The coins start from the won picture, or from the panel when there is no picture. The amount
    // is passed for either reward type.
    if (CoinFlyController* flight = CoinFlyController::GetInstance())
        flight->FlyRubies(WinItemImage ? &WinItemImage->object() : WinPanel.get(), reward.NumberOfRubies, 0.5f);
}

void WheelRewardResult::RemapRefs(const ff::RefRemapper& map) {
    map(WheelTransform);
    map(WinPanel);
    map(WinItemImage);
    map(WinAmountText);
}
