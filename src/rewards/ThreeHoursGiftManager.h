#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"

// Keeps the three hours until the next gift. They count in the game and away
// from it: a pause or quit stores how much had passed and when the player
// left, a start or resume adds the time away. Until the game has once been
// left with the gift counting, the time away is not known, so the very first
// gift comes three hours after the first start.
class ThreeHoursGiftManager : public ff::Behaviour {
    FF_COMPONENT(ThreeHoursGiftManager)

    static inline ff::Ref<ThreeHoursGiftManager> Instance;
    static ThreeHoursGiftManager* GetInstance();

    static constexpr const char* LastRewardedTime = "last3hoursgiftclaimedtime";
    static constexpr const char* _timeSpendAfterGiftClaimed = "timeafter3hoursgiftclaimed";
    static constexpr const char* _isVeryFirstGame = "veryfirstgametrackgift";

    // Double, not float: three hours of 1/60 s steps taken off a float drift
    // by seconds.
    double _requiredSeconds = 10800;
    double RemainingTimeInSecs = 10800;
    static inline bool Is3HoursGiftReady = false;
    static inline bool TimeCalculated = false;

    void CalculateLastPlayedTime();
    void SaveExitTime();
    void ThreeHoursRewardClaimed();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Seconds since the stored moment of leaving; 0 on the first ever start
    // or when the stored moment cannot be read (then it is written anew).
    double SecondsAway();
    // The stored seconds already passed; what cannot have been written reads as 0.
    int SecondsPassedBeforeLeaving();
};
