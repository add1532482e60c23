/*
 * Shows the slider's value as text and, on confirmation, stores the answer before the screens
 * change. The first slider movement starts the per-frame refresh and reveals the confirm button.
 * The press then writes the child flag, informs the ad layer and marks the question as answered.
 */
#include "services/AgeAsker.h"

#include <cmath>

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "platform/runtime/Object.h"
#include "platform/services/PrefsStore.h"
#include "services/AdRequestHandler.h"

namespace {

// The ad layer's entry point for the answer: it tells the ad service whether
// the player is a child, and sets the service up once it knows.
void TellAdLayerTheAge(bool child) {
    if (AdRequestHandler* ads = AdRequestHandler::GetInstance()) ads->Initialise(child);
}

} // namespace

std::string AgeAsker::AgeText(float value, float maxValue) {
    const std::string number = std::to_string(std::lround(value));
    // The comparison is exact: with a maximum of 60, a value of 60 reads "60+", while 59.7 rounds
    // to plain "60".
    return value == maxValue ? number + "+" : number;
}

void AgeAsker::Update() {
    // Until the slider first moves, the display keeps the text it already had.
    if (!_runUpdate || !AgeSlider || !AgeDisplay) return;
    AgeDisplay->text = AgeText(AgeSlider->value(), AgeSlider->maxValue);
}

void AgeAsker::SliderMoved() {
    _runUpdate = true;
    if (StartButton) StartButton->SetActive(true);
}

void AgeAsker::StartButtonPressed() {
    if (!AgeSlider || !InputManager::Instance()->canInput(0.25f, true)) return;
    ff::PrefsStore* prefs = ff::PlayerPrefs();
    const bool child = AgeSlider->value() <= kOldestChild;
    prefs->SetInt(IsThirteenBelowUser, child ? 1 : 0);
    TellAdLayerTheAge(child);
    // PrivacyPolicyManager reads this key at start and shows the age panel again while it is 0.
    prefs->SetInt(AgeAskedPrefs, 1);
    if (HomePanel) HomePanel->SetActive(true);
    UIExtentions::Activate(UIController::Instance()->selectLanguageScreen.get());
    if (AgeAskerPanelParent) AgeAskerPanelParent->SetActive(false);
}

void AgeAsker::RemapRefs(const ff::RefRemapper& map) {
    map(AgeSlider);
    map(AgeDisplay);
    map(HomePanel);
    map(AgeAskerPanelParent);
    map(StartButton);
}
