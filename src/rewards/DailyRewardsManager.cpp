/*
 * Compares today's date with the stored one at start and, when they differ, builds a table of day
 * tiles and pays for today's. The check starts a routine that locks Play, waits, stores the date
 * and calls CreateRewardTable, which sets the payout and the one claimable tile. Claiming sends
 * that payout to the coin flight, and a watched video sends the same amount once more. The stored
 * day number moves on when a table is built, not when its tile is claimed.
 */
#include "rewards/DailyRewardsManager.h"

#include <climits>
#include <optional>

#include "flow/UIController.h"
#include "localization/LocalizationExtention.h"
#include "platform/runtime/Scene.h"
#include "platform/services/DateTimeCode.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WallClock.h"
#include "rewards/CoinFlyController.h"
#include "rewards/RewardedVideoOffer.h"
#include "rewards/WinAnimationController.h"

namespace {

// A stored moment that is not a date-time code reads as never stored.
std::optional<ff::LocalDateTime> ReadMoment(const std::string& text) {
    const auto code = ff::DateTimeCode::FromText(text);
    return code ? ff::DateTimeCode::Decode(*code) : std::nullopt;
}

// Compares the calendar date alone: 23:59 and 00:01 two minutes later differ, while 00:01 and
// 23:59 of one date match.
bool SameDate(const ff::LocalDateTime& a, const ff::LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace

DailyRewardsManager* DailyRewardsManager::GetInstance() {
    if (DailyRewardsManager* live = Instance.get()) return live;
    ff::Scene* scene = ff::Scene::Current();
    Instance = scene ? scene->FindObjectOfType<DailyRewardsManager>(true) : nullptr;
    return Instance.get();
}

void DailyRewardsManager::Awake() {
    if (!Instance) Instance = this;
}

void DailyRewardsManager::Start() {
    if (DailyRewardTable) DailyRewardTable->SetActive(false);
    CalculateDateTime();
}

void DailyRewardsManager::OnDisable() {
    // Leaving the home screen stops the wait for the table; Play must not
    // stay dead for the rest of the run.
    if (_holdingPlay) HoldPlay(false);
}

void DailyRewardsManager::CalculateDateTime() {
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    // One reading of the clock serves both the decoded date and the stored text, so the two cannot
    // fall on either side of midnight.
    const int64_t nowTicks = ff::WallClock::NowUtcTicks();
    const ff::LocalDateTime now = ff::DateTimeCode::FromUtcTicks(nowTicks);
    const std::string currentTime = ff::DateTimeCode::ToText(ff::DateTimeCode::EncodeUtcTicks(nowTicks));
    // The current time is the default, so getting it back means nothing was stored; the dates then
    // match and no table opens on the very first day.
    const std::string read = prefs->GetString(LastRewardedTime, currentTime);
    const std::optional<ff::LocalDateTime> stored = ReadMoment(read);
    // The very first day counts from now, and so does a date that cannot be read.
    if (!stored || read == currentTime) prefs->SetString(LastRewardedTime, currentTime);
    LastOpenedDate = stored.value_or(now);
    TodaysDate = now;
    // Another date, not only a later one: a clock set back shows the table too.
    if (!SameDate(LastOpenedDate, TodaysDate)) StartRoutine(ShowDailyReward(currentTime), "ShowDailyReward");
}

// The date is stored only after the delay and any open popup, so a run ended before that leaves
// the old date for the next start to compare. The text stored is the start's own, even if midnight
// passes during the wait.
ff::Routine DailyRewardsManager::ShowDailyReward(std::string currenttime) {
    HoldPlay(true);
    co_await ff::WaitForSeconds(kShowDelay);
    // One popup asks at a time: the table waits for one open before it.
    for (UIController* ui = UIController::Instance(); ui && ui->PopupOpenBesides(DailyRewardTable.get());)
        co_await ff::NextFrame();
    // From here the day counts as used, claimed or not.
    ff::PlayerPrefs()->SetString(LastRewardedTime, currenttime);
    CreateRewardTable();
    HoldPlay(false);
}

void DailyRewardsManager::HoldPlay(bool held) {
    _holdingPlay = held;
    if (PlayButton) PlayButton->interactable = !held;
    LocalizationExtention::SetTag(PlayText.get(), held ? "txtLoading" : "txtPlay");
}

int DailyRewardsManager::StoredDay() const {
    const int day = ff::PlayerPrefs()->GetInt(TotalDaysTillToday, 1);
    // Below 1 is not a day the table ever stored; past the sixth starts over.
    return day < 1 || day > kDays ? 1 : day;
}

// Building a table moves the stored day on, so the shown day goes first: with day 3 on screen the
// store already holds 4.
int DailyRewardsManager::Day() const {
    return _shownDay > 0 ? _shownDay : StoredDay();
}

void DailyRewardsManager::CreateRewardTable() {
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    int day = prefs->GetInt(TotalDaysTillToday, 1);
    if (day < 1) day = 1;
    // After day 6 the store holds 7: the table starts over at day 1 and stores 2, the day that
    // follows it.
    if (day >= kDays + 1) {
        prefs->SetInt(TotalDaysTillToday, 2);
        day = 1;
    } else {
        prefs->SetInt(TotalDaysTillToday, day + 1);
    }
    // Day 3 pays 50 * 3 = 150; the claim and the doubling both use this amount.
    _numberOfRubiesWon = kCoinsPerDay * day;
    _shownDay = day;

    // A table built again replaces the tiles of the one before: a second
    // tile for today would pay a second time.
    for (auto& old : _tiles)
        if (ff::Object* tile = old.get()) scene().Destroy(tile);
    _tiles.clear();
    // Until a tile for today is built there is nothing to claim, and ClaimRewardPressed returns at
    // once.
    _todaysReward = nullptr;
    if (RewardObject) {
        for (int i = 1; i <= kDays; ++i) {
            ff::Object* tile = scene().Instantiate(*RewardObject, RewardObject->parent());
            tile->name = "day-" + std::to_string(i);
            tile->SetActive(true);
            _tiles.emplace_back(tile);
            auto* reward = tile->GetComponent<RewardComponents>();
            if (!reward) continue;
            const bool today = i == day;
            LocalizationExtention::SetLocalizedTextForTag(reward->DayNumber.get(), "txtDay",
                                                          {{"#DAY#", std::to_string(i)}});
            // Days count from 1 and the list from 0; a list too short for this day leaves the
            // template's own image.
            if (reward->RewardImage && std::size_t(i - 1) < DailyImages.size())
                reward->RewardImage->sprite = DailyImages[std::size_t(i - 1)];
            auto* button = tile->GetComponent<ff::Button>();
            if (button) button->interactable = false;
            if (reward->GlowRotate) reward->GlowRotate->SetEnabled(today);
            if (reward->ShakeAnimator) reward->ShakeAnimator->SetEnabled(today);
            // With day 3 today, tiles 1 and 2 are coloured as claimed, 3 as today's and 4 to 6 as
            // locked.
            if (reward->RewardBGImage)
                reward->RewardBGImage->color = i < day ? ClaimedColor : today ? TodaysColor : LockedColor;
            if (i > day && reward->ButtomBG) reward->ButtomBG->color = LockedColor;
            if (reward->ClaimedMark) reward->ClaimedMark->SetActive(i < day);
            if (reward->LockedMark) reward->LockedMark->SetActive(i > day);
            if (reward->TodaysRewardGlowBorder) reward->TodaysRewardGlowBorder->SetEnabled(today);
            if (today) {
                _todaysReward = reward;
                if (button) button->interactable = true;
            }
            if (reward->RewardText && std::size_t(i - 1) < RewardValues.size())
                reward->RewardText->text = RewardValues[std::size_t(i - 1)];
        }
    }
    if (DailyRewardTable) {
        // Over the home screen, which moved to the top when it opened.
        DailyRewardTable->SetAsLastSibling();
        DailyRewardTable->SetActive(true);
    }
}

void DailyRewardsManager::ShowAmount(int coins) {
    auto* win = WinObject ? WinObject->GetComponent<WinAnimationController>() : nullptr;
    if (win)
        LocalizationExtention::SetLocalizedTextForTag(win->AmountText.get(), "txtCoinsWon",
                                                      {{"#COINS#", std::to_string(coins)}});
}

void DailyRewardsManager::ClaimRewardPressed() {
    RewardComponents* today = _todaysReward.get();
    if (!today) return;
    // Closed before anything else: a second tap on the tile pays nothing.
    if (auto* button = today->GetComponent<ff::Button>()) {
        if (!button->interactable) return;
        button->interactable = false;
    }
    auto* win = WinObject ? WinObject->GetComponent<WinAnimationController>() : nullptr;
    // The flight does the paying; the win popup only gives it the point the coins leave from.
    if (CoinFlyController* flight = CoinFlyController::GetInstance())
        flight->FlyRubies(win && win->ItemImage ? &win->ItemImage->object() : nullptr, _numberOfRubiesWon,
                          0.5f);
    ShowAmount(_numberOfRubiesWon);
    if (win && today->RewardImage) win->SetImageSprite(today->RewardImage->sprite);
    if (WinObject) WinObject->SetActive(true);
}

void DailyRewardsManager::ClaimX2Pressed() {
    if (Claimx2Button) {
        if (!Claimx2Button->interactable) return;
        Claimx2Button->interactable = false;
    }
    if (RewardedVideoOffer::IsReady()) {
        // Set before Play, since an outcome arriving during that call would otherwise be dropped
        // by OnDoubleVideoFinished.
        _waitingForVideo = true;
        // The callback holds a reference rather than a bare this, and does nothing if the manager
        // is gone when the video ends.
        RewardedVideoOffer::Play([self = ff::Ref<DailyRewardsManager>(this)](bool earned) {
            if (DailyRewardsManager* live = self.get()) live->OnDoubleVideoFinished(earned);
        });
        return;
    }
    if (AdNotAvailableText) AdNotAvailableText->SetActive(true);
    StartRoutine(SetWinObjectFalse(), "SetWinObjectFalse");
}

void DailyRewardsManager::OnDoubleVideoFinished(bool completed) {
    // The flag falls before anything is paid, so a repeated outcome for the same request adds no
    // coins.
    if (!_waitingForVideo) return;
    _waitingForVideo = false;
    AdViewForDouble(completed);
}

void DailyRewardsManager::AdViewForDouble(bool earned) {
    const int n = _numberOfRubiesWon;
    if (earned) {
        // The label shows the total while the flight adds only the second half: for day 3 it reads
        // 300, with 150 sent by the claim and 150 now.
        ShowAmount(2 * n);
        auto* win = WinObject ? WinObject->GetComponent<WinAnimationController>() : nullptr;
        if (CoinFlyController* flight = CoinFlyController::GetInstance())
            flight->FlyRubies(win && win->ItemImage ? &win->ItemImage->object() : nullptr, n, 0.5f);
        return;
    }
    // The claim already paid N; a video closed early doubles nothing.
    ShowAmount(n);
    if (WinObject) WinObject->SetActive(true);
}

ff::Routine DailyRewardsManager::SetWinObjectFalse() {
    co_await ff::WaitForSeconds(kNoVideoCloseDelay);
    if (WinObject) WinObject->SetActive(false);
    if (DailyRewardTable) DailyRewardTable->SetActive(false);
}

// Closing neither pays nor takes back: coins already handed to the flight are credited there, and
// an unclaimed day stays used.
void DailyRewardsManager::OnCloseButtonPressed() {
    if (WinObject) WinObject->SetActive(false);
    if (DailyRewardTable) DailyRewardTable->SetActive(false);
}

void DailyRewardsManager::RemapRefs(const ff::RefRemapper& map) {
    map(DailyRewardTable);
    map(RewardObject);
    map(AdNotAvailableText);
    map(WinObject);
    map(Claimx2Button);
    map(PlayButton);
    map(PlayText);
    map(_todaysReward);
    for (auto& tile : _tiles)
        map(tile);
}
