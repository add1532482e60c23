#include "core/InputManager.h"
#include "flow/ScreenFadeAndLoadScene.h"
#include "puzzle/GamePlay.h"
#include "rewards/CoinFlyController.h"
#include "rewards/PointerSoundPlay.h"
#include "rewards/ThreeHoursGiftManager.h"
#include "scene/SceneParts.h"
#include "services/AdRequestHandler.h"
#include "services/AnalyticsEventsManager.h"
#include "services/GameManagerOrvane.h"
#include "services/InAppReviewManager.h"
#include "services/PushNotificationManager.h"
#include "services/RemoteConfigValues.h"

// The game's values that live in the process but belong to one run of it,
// all set back here to what a new process holds, so a test that starts the
// game again in the same process sees none of an earlier run's flags. A new
// static of the game is reset here, or the test that reads the sources for
// them (LaunchStaticsTest) says why it may live on.

// Each new run (each new scene runner), before anything is built: the values
// of the objects kept across scene loads, which a later load of the game
// scene finds as that run left them.
void SceneParts::ResetForNewRun() {
    // Games played is read from the store when the game starts; the gift and
    // the coin flight start from the store as well; the video cooldown lives
    // in memory only.
    GameManagerOrvane::TotalGamesPlayed = 0;
    ThreeHoursGiftManager::Is3HoursGiftReady = false;
    ThreeHoursGiftManager::TimeCalculated = false;
    CoinFlyController::IsRubyFlying = false;
    AdRequestHandler::LastRewardedAdViewedTime = AdRequestHandler::kCooldownSeconds + 1;
    // No wheel turning; no fade asked of the next scene.
    PointerSoundPlay::TestTrigger = false;
    ScreenFadeAndLoadScene::ToFadeScreen = false;
}

// Each build of the game scene, first of all.
void SceneParts::ResetForNewScene() {
    // The input gate open and no level, as a new game has.
    InputManager::isTouchAvailable = true;
    GamePlay::thisLevel.reset();
    // Built in the light theme, painted in the chosen one when it wakes.
    ResetThemeForNewLaunch();
    // Nothing fetched, counted, asked or reported yet; the return count
    // looked at afresh.
    RemoteConfigValues::ResetForNewLaunch();
    InAppReviewManager::ResetForNewLaunch();
    PushNotificationManager::ResetForNewLaunch();
    AnalyticsEventsManager::ResetForNewLaunch();
}
