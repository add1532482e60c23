#pragma once

#include "core/LinkGuard.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/AnswerPanel.h"

// The level-complete screen. Each time it opens it runs a timed sequence —
// header, the solved word, the completion sound, the episode's progress
// circle and the 10-coin reward — and its continue button loads the next
// level on the game screen underneath. Once more than five levels have been
// started it shows a one-time notice, and after that a riddle whenever the
// new level is a seventh one of its episode.
class LevelComplete : public ff::Behaviour {
    FF_COMPONENT(LevelComplete)

    static constexpr const char* _AdRequestPanelShownPrefs = "adsreqpanelshown";
    static constexpr int kLevelReward = 10;
    // Fixed per level: a 20-level episode fills the circle exactly.
    static constexpr int kPercentPerLevel = 5;
    static constexpr float kFillPerLevel = 0.05f;
    static constexpr float kFillStep = 0.003f;
    static constexpr int kRiddleEvery = 7;

    ff::Ref<ff::Object> header; // enters with the "Enter" trigger
    ff::Ref<ff::Object> levelcompleteContent;
    ff::Ref<AnswerPanel> answerPanel; // this screen's own row, showing the solved word
    ff::Ref<ff::Image> imgProgressCircle;
    ff::Ref<ff::Text> txtLevelProgress;
    ff::Ref<ff::Text> txtProgressCaption; // under the circle; says when the level was a replay

    void LevelCompleteAnimation();
    void ActivateLevelCompleteContent();
    void ShowLevelProgressAnimation();
    ff::Routine AnimateProgressCircle();
    void AddCoinReward();
    void CleanCache();
    void OnContinueButtonPressed();
    // The overall number of the level just solved.
    static int SolvedLevel();
    // The levels of the episode done, by the position moved on past the solved one.
    static int DoneInEpisode();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    void ShowProgress(bool shown);
};
