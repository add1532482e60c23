#pragma once

#include "core/LinkGuard.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/content/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/services/LocalDateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/RewardComponents.h"

// The daily reward: on the first start of a calendar day the home screen
// shows a table of six days, today's tile pays 50 coins times its day, and a
// video may double it. The days run 1 to 6 and start over; a missed day
// neither resets nor skips one.
class DailyRewardsManager : public ff::Behaviour {
    FF_COMPONENT(DailyRewardsManager)

    static constexpr int kDays = 6;
    static constexpr int kCoinsPerDay = 50;
    static constexpr double kShowDelay = 1.2;
    static constexpr double kNoVideoCloseDelay = 3;

    static inline ff::Ref<DailyRewardsManager> Instance;
    static DailyRewardsManager* GetInstance();

    ff::Ref<ff::Object> DailyRewardTable;
    ff::Ref<ff::Object> RewardObject; // the tile template, inactive
    std::vector<std::shared_ptr<ff::Sprite>> DailyImages;
    std::vector<std::string> RewardValues;
    std::string TotalDaysTillToday = "totaldaystilltoday";
    std::string LastRewardedTime = "lastOpenedDate";
    ff::Ref<ff::Object> AdNotAvailableText;
    ff::LocalDateTime LastOpenedDate, TodaysDate;
    ff::Ref<ff::Object> WinObject; // carries a WinAnimationController
    ff::Ref<ff::Button> Claimx2Button;
    ff::Ref<ff::Button> PlayButton;
    ff::Ref<ff::Text> PlayText;
    ff::Color ClaimedColor, TodaysColor, LockedColor;

    void CalculateDateTime();
    ff::Routine ShowDailyReward(std::string currenttime);
    void CreateRewardTable();
    void ShowDailyRewardTable() { CreateRewardTable(); }
    void ClaimRewardPressed();
    void ClaimX2Pressed();
    void AdViewForDouble(bool earned);
    ff::Routine SetWinObjectFalse();
    void OnCloseButtonPressed();

    // The day of the table shown in this run, else the day the next table brings.
    int Day() const;
    bool ShownThisRun() const { return _shownDay > 0; }
    int Payout() const { return _numberOfRubiesWon; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    // The doubling video's outcome; it pays the second half and nothing else.
    void OnDoubleVideoFinished(bool completed);
    void HoldPlay(bool held);
    void ShowAmount(int coins);
    int StoredDay() const;

    int _numberOfRubiesWon = 0;
    ff::Ref<RewardComponents> _todaysReward;
    std::vector<ff::Ref<ff::Object>> _tiles;
    int _shownDay = 0;
    bool _holdingPlay = false;
    bool _waitingForVideo = false;
};
