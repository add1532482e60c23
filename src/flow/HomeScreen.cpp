#include "flow/HomeScreen.h"

#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "flow/UIController.h"
#include "localization/LocalizationManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/FadeIn.h"
#include "puzzle/LevelInfo.h"

void HomeScreen::OnEnable() {
    Invoke(&HomeScreen::SetCurrentLevelUIOnHomeScreen, 0.5);
    LocalizationManager::OnLanguageChangedEvent.Add(this, &HomeScreen::OnLanguageChanged);
}

void HomeScreen::OnDisable() {
    // Hidden on leaving, so the next opening does not show the old card in the half second before
    // the refresh.
    if (progressContent) progressContent->SetActive(false);
    LocalizationManager::OnLanguageChangedEvent.Remove(this, &HomeScreen::OnLanguageChanged);
}

void HomeScreen::OnLanguageChanged(std::string) { Invoke(&HomeScreen::SetCurrentLevelUIOnHomeScreen, 1.0); }

void HomeScreen::SetCurrentLevelUIOnHomeScreen() {
    UIController* ui = UIController::Instance();
    const int overall = ui->OverallLevel(ui->currentProgressEpisode, ui->currentProgressLevel);
    if (txtLevel) txtLevel->text = std::to_string(overall);
    // A level that is not there keeps the pictures the card had.
    if (const auto episode = LevelInfo::Load(ui->currentProgressEpisode).ValueOr(nullptr))
        if (const Level* level = episode->FindLevel(ui->currentProgressLevel))
            for (std::size_t i = 0; i < pictureFrames.size() && i < level->allPictures.size(); ++i)
                if (pictureFrames[i]) pictureFrames[i]->sprite = level->allPictures[i];
    if (progressContent) progressContent->SetActive(true);
    ui->currentPlayingLevel = overall;
    ui->currentLevel = ui->currentProgressLevel;
    ui->currentEpisode = ui->currentProgressEpisode;
}

void HomeScreen::OnPlayButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    DisableHomeScreen();
}

void HomeScreen::DisableHomeScreen() {
    // Nothing answers taps or the back key while the screen leaves: a quit
    // question opened now would end up under the game screen.
    InputManager::Instance()->DisableTouchForDelay(float(kExitSeconds) + 0.1f);
    for (auto* part : {&titleImage, &progressContent, &btnPlay, &header})
        if (*part)
            if (auto* animator = (*part)->GetComponent<ff::Animator>()) animator->SetTrigger("Exit");
    // The parts that do not slide away (Episodes, the wheel, the gift) fade
    // with the whole screen, so none is left standing on an empty sky.
    if (auto* fade = GetComponent<ff::FadeIn>()) fade->FadeOut(float(kExitSeconds));
    Invoke(&HomeScreen::ActivateGamePlay, kExitSeconds);
}

void HomeScreen::ActivateGamePlay() {
    UIExtentions::Deactivate(&object());
    UIExtentions::Activate(UIController::Instance()->gameScreen.get());
}

const ff::CallTable* HomeScreen::Callables() const {
    // Each method that Invoke is given by name needs its entry here, spelled the same way.
    static const ff::CallTable table = ff::CallTable::Of<HomeScreen>({
        {"SetCurrentLevelUIOnHomeScreen", &HomeScreen::SetCurrentLevelUIOnHomeScreen},
        {"ActivateGamePlay", &HomeScreen::ActivateGamePlay},
    });
    return &table;
}

void HomeScreen::RemapRefs(const ff::RefRemapper& map) {
    map(titleImage);
    map(progressContent);
    map(btnPlay);
    map(header);
    map(txtLevel);
    for (auto& frame : pictureFrames) map(frame);
}
