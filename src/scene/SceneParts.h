#pragma once

#include "scene/LinkGuard.h"

#include <functional>

#include "platform/base/Math.h"
#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/runtime/Object.h"
#include "scene/Style.h"

class ScreenFadeAndLoadScene;
class UIController;
class LevelComplete;
namespace ff {
class Scene;
}

// The pieces of the game scene, each built under the root canvas. They fill
// in the controller's references to what they build.
namespace SceneParts {

// The game's values kept outside the scene, set back to what a new process
// has (scene/LaunchStatics.cpp): for each run, those of the objects kept
// across scene loads; for each load of the game scene, the others.
void ResetForNewRun();
void ResetForNewScene();

void BuildHomeScreen(ff::Object& canvas, UIController& ui);
// The game, episode and level screens.
void BuildMainScreens(ff::Object& canvas, UIController& ui);
void BuildGameScreen(ff::Object& canvas, UIController& ui);
void BuildEpisodeScreen(ff::Object& canvas, UIController& ui);
void BuildLevelScreen(ff::Object& canvas, UIController& ui);
void BuildPopups(ff::Object& canvas, UIController& ui);
ff::Object* BuildLevelComplete(ff::Object& canvas);
// The riddle bar and the five-step bonus bar of the level-complete screen,
// above its continue button.
void BuildRewardProgress(ff::Object& popup, ff::Object& continueButton, LevelComplete& screen);
// The two hints' confirmations and the get-more-coins popup.
void BuildHintPopups(ff::Object& canvas, UIController& ui);
// The play clock's notice; shown by the clock, not through the screen stack.
ff::Object* BuildTimerAdPanel(ff::Object& canvas);
// The ring a slot shows once its letter was revealed; hidden until then.
void AddRevealRing(ff::Object* slot);
// The coin pill of a header: the balance, counting up on a gain.
ff::Object* BuildCoinBalance(ff::Object* parent, ff::Vec2 anchor, ff::Vec2 pos);
// "Your coins" and the balance, on a soft band across a popup's card at `top`.
ff::Object* BuildYourCoins(ff::Object* card, float top);
// The settings screen: the three switches, the language, the links, the version.
ff::Object* BuildSettings(ff::Object& canvas);
// "Move progress": export and import of the progress, from the settings.
ff::Object* BuildMoveProgress(ff::Object& canvas);
// The coin shop with its video offer.
ff::Object* BuildShop(ff::Object& canvas);
// The language screen; its buttons are made the first time it opens.
ff::Object* BuildSelectLanguage(ff::Object& canvas);
// The daily reward table over the home screen, and its manager on it.
void BuildDailyRewards(ff::Object& canvas, UIController& ui);
// "daily": the day of today's table (or of the next one) and whether it showed.
void FillDailyState(nlohmann::json& out);
// The coin flight: its controller, the coin template and a canvas above
// every screen for the coins in the air.
inline constexpr int kCoinFlightSortingOrder = 20;
void BuildCoinFly(ff::Scene& scene);
// The riddle popup and the controller that asks its riddles.
void BuildRiddlePopup(ff::Object& canvas, UIController& ui);
// Where the riddle rotation stands and whether the popup shows, for the automation state.
void FillRiddleState(nlohmann::json& out);
// The switches, the sound effects and the background music.
void BuildAudio(ff::Scene& scene);
// The switches and how often each effect was heard, for the automation state.
void FillAudioState(nlohmann::json& out);
// The consent and age panels over the home screen; shown by their manager.
void BuildPrivacyConsent(ff::Object& canvas, UIController& ui);
// Analytics start-up, sessions and the return count report.
void BuildUsageTracking(ff::Scene& scene);
// This run's session numbers, for the automation state.
void FillSessionState(nlohmann::json& out);
// The remote values, the update prompt, the store review's dialog and the
// reminders, each with its component.
void BuildRemoteAndReminders(ff::Object& canvas);
// What the back key does over the popups the screen stack does not hold.
void WireBackKey(ff::Object& canvas);
// The update prompt and the store review's dialog, each on a canvas of its
// own above every screen and popup, however late they open: a compulsory
// prompt must stay over the whole game, and the store's dialog is drawn by
// the system over everything the game shows, the update prompt included.
inline constexpr int kUpdatePromptSortingOrder = 20;
inline constexpr int kRatingDialogSortingOrder = 21;
void BuildUpdatePrompt(ff::Object& canvas);
void BuildRatingDialog(ff::Object& canvas);
// The remote values in force and the reminders' fire times, for the automation state.
void FillRemoteAndRemindersState(nlohmann::json& out);
// The ring around the keyboard focus, on its own canvas above everything,
// and the main action each screen's focus starts on. Built last, over the
// whole scene.
void BuildFocusRing(ff::Scene& scene);
// "focus": the full path of the focused control while the ring shows, else null.
void FillFocusState(nlohmann::json& out);
// The rewarded-video layer and the desktop video's own top canvas.
void BuildRewardedVideo(ff::Scene& scene);
// What the ad layer told the video service and whether a video can be shown.
void FillAdsState(nlohmann::json& out);

// The full-screen fader on a root canvas above all others, its image hidden.
inline constexpr int kScreenFaderSorting = 1000;
ScreenFadeAndLoadScene* BuildScreenFader(ff::Scene& scene);
// The prize wheel: its popup, and its entry button with the cooldown label
// at the bottom left of the home screen.
void BuildPrizeWheel(ff::Object& homeScreen);
// The three-hour gift's button with its countdown, at the bottom right of
// the home screen.
void BuildGift(ff::Object& homeScreen);
// The wheel's cooldown, spin and angle, and the gift's time left, for the
// automation state.
void FillWheelState(nlohmann::json& out);
void FillGiftState(nlohmann::json& out);
inline void FillWheelAndGiftState(nlohmann::json& out) {
    FillWheelState(out);
    FillGiftState(out);
}

// The theme setting, built first: the scene is painted in the chosen theme
// as it wakes, and again at each change.
void BuildTheme(ff::Scene& scene);
// The light theme, and no repaint work left from an earlier scene.
void ResetThemeForNewLaunch();
// The theme's name, for the automation state.
void FillThemeState(nlohmann::json& out);
// Work a change of theme needs beyond the graphics' own roles: a component
// that keeps colours as fields takes the new ones here. Holds for the scene
// being built.
using Repainter = std::function<void(Style::Theme from, Style::Theme to)>;
void OnRepaint(Repainter repaint);
// A graphic the game colours as it plays: when it shows the role's colour
// of the old theme, it takes the new theme's. Whether it did.
bool RepaintIfShowing(ff::Graphic* graphic, Style::Paint role, Style::Theme from, Style::Theme to);

// Calls a method of a component when the button is tapped, while the
// component still exists.
template <class T>
void OnTap(ff::Button* button, T* target, void (T::*method)()) {
    if (!button || !target) return;
    button->onClick.AddListener([ref = ff::Ref<T>(target), method] {
        if (T* t = ref.get()) (t->*method)();
    });
}

} // namespace SceneParts
