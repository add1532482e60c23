#include "puzzle/LevelComplete.h"

#include <algorithm>
#include <string>

#include "audio/AudioController.h"
#include "audio/BGMusic.h"
#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationExtention.h"
#include "platform/animation/Animator.h"
#include "platform/services/PrefsStore.h"
#include "puzzle/GamePlay.h"
#include "rewards/CoinFlyController.h"
#include "rewards/RiddleAndSpinnerProgress.h"
#include "rewards/RiddleController.h"
#include "services/GameManagerOrvane.h"

void LevelComplete::OnEnable() {
    // Promised as the screen opens, in the commit that stores the level's
    // progress: the sequence pays it a second later, and a close meanwhile
    // must not keep the level and lose its coins.
    CoinFlyController::Promise(kLevelReward);
    if (levelcompleteContent) levelcompleteContent->SetActive(false);
    ShowProgress(false);
    Invoke("LevelCompleteAnimation", 0.1);
}

void LevelComplete::Start() {
    // The first animation of a run covers only the level just solved, as if
    // the circle had carried over from the one before (an episode's last
    // level too: from 95%).
    if (imgProgressCircle) imgProgressCircle->fillAmount = float(std::max(0, DoneInEpisode() - 1)) * kFillPerLevel;
}

int LevelComplete::DoneInEpisode() {
    const UIController* ui = UIController::Instance();
    const int c = ui->currentLevel;
    return c == 1 ? ui->levelsPerEpisode : std::max(1, c - 1); // 1: an episode was just finished
}

void LevelComplete::OnDisable() {
    ShowProgress(false);
    // Undoes the pause made in LevelCompleteAnimation.
    if (BGMusic* music = BGMusic::Instance()) music->ResumeBgMusic();
}

void LevelComplete::ShowProgress(bool shown) {
    if (imgProgressCircle) imgProgressCircle->object().SetActive(shown);
    if (txtLevelProgress) txtLevelProgress->object().SetActive(shown);
}

void LevelComplete::LevelCompleteAnimation() {
    if (BGMusic* music = BGMusic::Instance()) music->PauseBgMusic();
    if (header)
        if (auto* animator = header->GetComponent<ff::Animator>()) animator->SetTrigger("Enter");
    if (answerPanel && GamePlay::thisLevel) answerPanel->PrepareAnswerPanel(GamePlay::thisLevel->answer);
    if (RiddleAndSpinnerProgress* bar = RiddleAndSpinnerProgress::GetInstance()) bar->ShowSliderValue(SolvedLevel());
    // A replay says so: its lower percentage is no step back.
    LocalizationExtention::SetTag(txtProgressCaption.get(),
                                  UIController::Instance()->replayedLevel ? "txtReplayedProgress" : "txtEpisodeProgress");
    Invoke("ActivateLevelCompleteContent", 0.2);
}

int LevelComplete::SolvedLevel() {
    const UIController* ui = UIController::Instance();
    // The position has moved on to the next level, except past the very last one.
    const bool stayed = GamePlay::thisLevel && GamePlay::thisLevel->levelNumber == std::to_string(ui->currentLevel);
    // After the last level of a 20-level episode, currentPlayingLevel is 21 and the result is 20.
    return stayed ? ui->currentPlayingLevel : std::max(1, ui->currentPlayingLevel - 1);
}

void LevelComplete::ActivateLevelCompleteContent() {
    if (levelcompleteContent) levelcompleteContent->SetActive(true);
    if (AudioController* audio = AudioController::Instance()) audio->PlayLevelCompleteSound();
    // Both delays count from here, so the circle starts 0.3 seconds before the coins are added.
    Invoke("ShowLevelProgressAnimation", 0.7);
    Invoke("AddCoinReward", 1);
}

void LevelComplete::ShowLevelProgressAnimation() { StartRoutine(AnimateProgressCircle(), "AnimateProgressCircle"); }

ff::Routine LevelComplete::AnimateProgressCircle() {
    const int done = DoneInEpisode();
    const float target = float(done) * kFillPerLevel;
    // The ring and the number show one value: a circle fuller than that (a
    // replay of a lower level, a new episode) fills again over the last level.
    if (imgProgressCircle && imgProgressCircle->fillAmount > target)
        imgProgressCircle->fillAmount = float(done - 1) * kFillPerLevel;
    ShowProgress(true);
    if (txtLevelProgress) txtLevelProgress->text = std::to_string(done * kPercentPerLevel) + "%";
    while (imgProgressCircle && target > imgProgressCircle->fillAmount) {
        imgProgressCircle->fillAmount += kFillStep;
        co_await ff::NextFixedStep();
    }
}

void LevelComplete::AddCoinReward() {
    CoinFlyController::PayPromised(kLevelReward);
    Invoke("CleanCache", 0.3);
}

void LevelComplete::CleanCache() { UIController::Instance()->ClearCache(); }

void LevelComplete::OnContinueButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    if (answerPanel) answerPanel->Clear();
    UIController* ui = UIController::Instance();
    if (ff::Object* game = ui->gameScreen.get())
        if (auto* play = game->GetComponent<GamePlay>()) play->LoadLevel();
    if (GameManagerOrvane::TotalGamesPlayed > 5) {
        ff::PrefsStore* prefs = ff::PlayerPrefs();
        // The notice and the riddle exclude each other on one press: the press that shows the
        // notice skips the riddle, even when currentLevel is 7 or 14.
        if (prefs->GetInt(_AdRequestPanelShownPrefs, 0) == 0) {
            prefs->SetInt(_AdRequestPanelShownPrefs, 1);
            UIExtentions::Activate(ui->AdStartsShowingPanel.get());
        } else if (ui->currentLevel % kRiddleEvery == 0) {
            if (RiddleController* riddles = RiddleController::GetInstance()) riddles->ShowRiddle();
        }
    }
    UIExtentions::Deactivate(&object());
}

const ff::CallTable* LevelComplete::Callables() const {
    static const ff::CallTable table = ff::CallTable::Of<LevelComplete>({
        {"LevelCompleteAnimation", &LevelComplete::LevelCompleteAnimation},
        {"ActivateLevelCompleteContent", &LevelComplete::ActivateLevelCompleteContent},
        {"ShowLevelProgressAnimation", &LevelComplete::ShowLevelProgressAnimation},
        {"AddCoinReward", &LevelComplete::AddCoinReward},
        {"CleanCache", &LevelComplete::CleanCache},
    });
    return &table;
}

void LevelComplete::RemapRefs(const ff::RefRemapper& map) {
    map(header);
    map(levelcompleteContent);
    map(answerPanel);
    map(imgProgressCircle);
    map(txtLevelProgress);
    map(txtProgressCaption);
}
