/*
 * Counts the wait for the gift down in Update and bridges the time away through three stored
 * values. SaveExitTime writes the seconds passed, a mark that the game has been left, and the
 * moment of leaving; CalculateLastPlayedTime reads them back and sets the remaining time or the
 * ready flag. The flags are static, so they are shared by all instances and outlive any one of
 * them.
 */
#include "rewards/ThreeHoursGiftManager.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WallClock.h"

ThreeHoursGiftManager* ThreeHoursGiftManager::GetInstance() {
    if (ThreeHoursGiftManager* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<ThreeHoursGiftManager>(true) : nullptr;
    return Instance.get();
}

void ThreeHoursGiftManager::Awake() {
    // A second instance removes itself and returns before the shared flags are reset, so the first
    // one's state survives.
    if (Instance && Instance.get() != this) {
        scene().Destroy(&object());
        return;
    }
    Instance = this;
    // A new scene starts from the store, not from the flags of an older one.
    Is3HoursGiftReady = false;
    TimeCalculated = false;
}

void ThreeHoursGiftManager::Start() {
    scene().DontDestroyOnLoad(&object());
    CalculateLastPlayedTime();
}

void ThreeHoursGiftManager::Update() {
    if (Is3HoursGiftReady) return;
    RemainingTimeInSecs -= ff::Time::deltaTime;
    if (RemainingTimeInSecs <= 0) Is3HoursGiftReady = true;
}

void ThreeHoursGiftManager::OnApplicationPause(bool paused) {
    if (paused)
        SaveExitTime();
    else
        CalculateLastPlayedTime();
}

void ThreeHoursGiftManager::OnApplicationQuit() {
    SaveExitTime();
}

double ThreeHoursGiftManager::SecondsAway() {
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    if (prefs->GetInt(_isVeryFirstGame, 0) == 0) return 0;
    const int64_t now = ff::WallClock::NowUtcTicks();
    const std::string nowText = ff::DateTimeCode::ToText(ff::DateTimeCode::EncodeUtcTicks(now));
    std::optional<int64_t> left;
    // A missing key falls back on the present moment, which parses and gives no time away; only
    // text that cannot be read leaves `left` empty.
    if (auto code = ff::DateTimeCode::FromText(prefs->GetString(LastRewardedTime, nowText)))
        left = ff::DateTimeCode::UtcTicksOf(*code);
    if (!left) {
        // Damaged: read as never stored, which writes the present moment.
        prefs->SetString(LastRewardedTime, nowText);
        return 0;
    }
    if (!prefs->HasKey(LastRewardedTime)) prefs->SetString(LastRewardedTime, nowText);
    // Negative when the clock now stands before the stored moment; CalculateLastPlayedTime deals
    // with that.
    return ff::DateTimeCode::SecondsBetweenTicks(*left, now);
}

int ThreeHoursGiftManager::SecondsPassedBeforeLeaving() {
    const int passed = ff::PlayerPrefs()->GetInt(_timeSpendAfterGiftClaimed, 0);
    // 3600 is taken as stored, while -5 or 20000 reads as 0.
    return passed >= 0 && passed <= _requiredSeconds ? passed : 0;
}

// Replaces the running count with one made from the store, so a wait still counting has to be
// saved first. With 3600 seconds passed and 1800 away, 5400 remain; with the clock set back by
// 600, the total is 3000 and 7800 remain.
void ThreeHoursGiftManager::CalculateLastPlayedTime() {
    const double away = SecondsAway();
    // A clock set back may take time off what had passed, but never more
    // than all of it: the wait is at most the full three hours.
    double total = away + SecondsPassedBeforeLeaving();
    if (total < 0) total = 0;
    Is3HoursGiftReady = total >= _requiredSeconds;
    if (!Is3HoursGiftReady) RemainingTimeInSecs = _requiredSeconds - total;
    TimeCalculated = true;
}

void ThreeHoursGiftManager::SaveExitTime() {
    TimeCalculated = false;
    if (Is3HoursGiftReady) return;
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    // Cut to whole seconds, so each save can lose a fraction of a second of the wait already
    // passed.
    prefs->SetInt(_timeSpendAfterGiftClaimed, int(_requiredSeconds - RemainingTimeInSecs));
    prefs->SetInt(_isVeryFirstGame, 1);
    prefs->SetString(LastRewardedTime, ff::DateTimeCode::ToText(ff::WallClock::NowCode()));
}

void ThreeHoursGiftManager::ThreeHoursRewardClaimed() {
    RemainingTimeInSecs = _requiredSeconds;
    Is3HoursGiftReady = false;
}
