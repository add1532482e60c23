/*
 * Runs one level on the game screen, from the delayed load to the hand-over once it is solved. A
 * tapped tile gives its letter to an empty slot, a tapped slot sends it back to its tile, and a
 * full row is checked at once against the shared level. The tutorial rides along on the same two
 * tap handlers, which move its step counter forward. Leaving is a timed sequence: exit animations,
 * unloading, a short wait, then the home screen.
 */
#include "puzzle/GamePlay.h"

#include "audio/AudioController.h"
#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationManager.h"
#include "platform/animation/Animator.h"
#include "platform/base/TextCase.h"
#include "platform/services/DeviceLocale.h"
#include "platform/services/PrefsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "puzzle/Help.h"
#include "services/AnalyticsEventsManager.h"
#include "services/GameManagerOrvane.h"
#include "services/InAppReviewManager.h"

namespace {
// Does nothing when the reference is empty or the object has no Animator, so the screen can be
// left without either.
void Trigger(const ff::Ref<ff::Object>& target, const char* trigger) {
    if (target)
        if (auto* animator = target->GetComponent<ff::Animator>()) animator->SetTrigger(trigger);
}
} // namespace

// The load is deferred, so the board is hidden first and stays so until LoadLevel has a level to
// show.
void GamePlay::OnEnable() {
    ShowBoard(false);
    Invoke("LoadLevel", 0.1);
    LocalizationManager::OnLanguageChangedEvent.Add(this, &GamePlay::OnLanguageChanged);
}

void GamePlay::OnDisable() { LocalizationManager::OnLanguageChangedEvent.Remove(this, &GamePlay::OnLanguageChanged); }

void GamePlay::OnLanguageChanged(std::string) {
    // The controller heard the change first (it listens from the start) and
    // moved the position to the new language's progress.
    UIController* ui = UIController::Instance();
    // Turns level and episode, both counted from 1, into one running number: with 20 levels per
    // episode, level 3 of episode 2 gives 3 + 20 * 1 = 23.
    ui->currentPlayingLevel = ui->currentLevel + ui->levelsPerEpisode * (ui->currentEpisode - 1);
    // Unless the screen is still opening: its own load, a moment away, reads
    // the new position anyway.
    if (IsInvoking("LoadLevel")) return;
    LoadLevel();
}

void GamePlay::ShowBoard(bool shown) {
    // Hiding goes through the group and not the object's active state, so the pending load and the
    // language listener stay in place while nothing shows.
    if (auto* group = GetComponent<ff::CanvasGroup>()) {
        group->alpha = shown ? 1.0f : 0.0f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
}

void GamePlay::LoadLevel() {
    UIController* ui = UIController::Instance();
    // A level that cannot be read leaves the board, and the level it shows, as they were.
    if (auto level = levelReader ? levelReader->ReadLevel() : nullptr) {
        thisLevel = std::move(level);
        if (inputPanel) inputPanel->RestoreBoughtHints();
        if (txtLevel) txtLevel->text = std::to_string(ui->currentPlayingLevel);
        ShowBoard(true);
    }
    CheckForHelp();
    if (InAppReviewManager* review = InAppReviewManager::GetInstance()) review->CheckForRateUs();
    GameManagerOrvane::NewLevelStarted();
    AnalyticsEventsManager::LevelCompleted(ui->currentPlayingLevel);
}

// While the key is absent, each load starts the tutorial over at step 1. isHelpLevel is kept apart
// from the step so that VerifyAnswer can tell whether there is help to clear up.
void GamePlay::CheckForHelp() {
    if (ff::PlayerPrefs()->HasKey(kHelpShownKey)) return;
    currentHelpStep = 1;
    isHelpActive = true;
    if (helpPanel) helpPanel->SetActive(true);
    isHelpLevel = true;
}

void GamePlay::AddCharacterToAnswer(InputChar* inputChar) {
    AudioController* audio = AudioController::Instance();
    // One sound a tap: the letter's when it moves, else the plain click.
    if (!inputChar || inputChar->isEmpty()) {
        if (audio) audio->PlayButtonClickSound();
        return;
    }
    AnswerChar* slot = answerPanel ? answerPanel->GetEmptyChar() : nullptr;
    if (slot && slot->isEmpty() && inputChar->defaultChar) {
        // The slot keeps the tile's id along with the letter; RemoveCharacterFromAnswer needs it
        // to find the tile again.
        slot->SetChacter(*inputChar->defaultChar, inputChar->characterId);
        inputChar->SetEmpty();
        if (audio) audio->PlayInputSound();
        // Checked after the letter has landed, so the tap that fills the last slot is also the one
        // that submits the answer.
        if (answerPanel->isAnswerPanelFull()) VerifyAnswer();
    } else if (audio) {
        audio->PlayButtonClickSound();
    }
    // The tutorial moves on from its first step even when the row was full.
    if (isHelpActive && currentHelpStep == 1) {
        currentHelpStep = 2;
        if (helpPanel)
            if (auto* help = helpPanel->GetComponent<Help>()) help->ShowHelp(2);
    }
}

void GamePlay::RemoveCharacterFromAnswer(AnswerChar* answerChar) {
    // Has to come before the slot is emptied, because afterwards the row no longer counts as full
    // and the wrong-answer state would stay.
    if (answerPanel && answerPanel->isAnswerPanelFull()) answerPanel->ResetWrongAnswer();
    if (!answerChar || answerChar->isEmpty()) return;
    // Reads the tile's id before it is set to -1 below; the other way round the tile would not get
    // its letter back.
    if (inputPanel) inputPanel->ResetInputChar(answerChar->inputCharacterId);
    answerChar->SetEmpty();
    answerChar->inputCharacterId = -1;
    if (AudioController* audio = AudioController::Instance()) audio->PlayInputRevertSound();
    if (isHelpActive && currentHelpStep == 2) {
        currentHelpStep = 3;
        if (helpPanel)
            if (auto* help = helpPanel->GetComponent<Help>()) help->ShowHelp(3);
        if (inputPanel) inputPanel->HightlightForHelp();
    }
}

void GamePlay::VerifyAnswer() {
    if (!thisLevel || !answerPanel) return;
    const std::string locale = ff::DeviceLocale::Current();
    // Both sides are upper-cased under the same locale, so case does not matter: "cat" matches
    // "CAT".
    if (ff::TextCase::ToUpper(answerPanel->GetAnswerString(), locale) != ff::TextCase::ToUpper(thisLevel->answer, locale)) {
        answerPanel->OnWrongAnswerEntered();
        return;
    }
    if (inputPanel) inputPanel->LevelSolved();
    UIController* ui = UIController::Instance();
    // Clearing isHelpLevel makes the tutorial's clean-up run once, before the controller takes
    // over the solved level.
    if (ui->currentLevel == 1 && isHelpLevel) {
        if (inputPanel) inputPanel->ResetHelp();
        isHelpLevel = false;
    }
    ui->OnLevelCompleted();
}

void GamePlay::OnBackButtonPressed(Gate gate) {
    if (gate == Gate::Ask && !InputManager::Instance()->canInput(0.25f, true)) return;
    StartRoutine(DisableGamePlayScreen(), "DisableGamePlayScreen");
}

ff::Routine GamePlay::DisableGamePlayScreen() {
    // Nothing answers taps or the back key until the home screen is up, so
    // a second press cannot leave again, or open something under it.
    InputManager::Instance()->DisableTouchForDelay(float(kUnloadToHomeSeconds) + 0.15f);
    Trigger(btnBack, "Exit");
    Trigger(header, "Exit");
    if (levelReader) {
        // The unload runs as the reader's own routine and this one waits for its end, so the
        // countdown to the home screen starts after it. Without a reader the countdown starts
        // right away.
        const ff::RoutineHandle unload = levelReader->StartRoutine(levelReader->UnloadLevel());
        co_await ff::WaitFor(unload);
    }
    Invoke("ActivateHomeScreen", kUnloadToHomeSeconds);
}

void GamePlay::ActivateHomeScreen() {
    UIExtentions::Deactivate(&object());
    UIExtentions::Activate(UIController::Instance()->homeScreen.get());
}

void GamePlay::OnLevelComplete() { UIExtentions::Activate(UIController::Instance()->levelCompleteScreen.get()); }

// These names must match the strings given to Invoke and IsInvoking in this class; a method to be
// called later by name needs an entry here.
const ff::CallTable* GamePlay::Callables() const {
    static const ff::CallTable table = ff::CallTable::Of<GamePlay>({
        {"LoadLevel", &GamePlay::LoadLevel},
        {"ActivateHomeScreen", &GamePlay::ActivateHomeScreen},
    });
    return &table;
}

// A new Ref member needs its own line here; thisLevel is static and not a Ref, so it stays out.
void GamePlay::RemapRefs(const ff::RefRemapper& map) {
    map(btnBack);
    map(header);
    map(levelReader);
    map(answerPanel);
    map(inputPanel);
    map(helpPanel);
    map(txtLevel);
}
