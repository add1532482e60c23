/*
 * Keeps track of which screens are open, where the player stands in the game and what the back key
 * does. UIExtentions opens and closes screens and calls Push and Pop here, while Update hands a
 * back key press to the screen drawn on top. Progress is loaded from the preferences per language,
 * moved on when a level is completed and written back at once. Overall level numbers run across
 * episodes as level + levelsPerEpisode * (episode - 1), so level 5 of episode 3 is 5 + 20 * 2 =
 * 45.
 */
#include "flow/UIController.h"

#include <algorithm>
#include <tuple>

#include "audio/AudioController.h"
#include "flow/BackKeyAction.h"
#include "core/InputManager.h"
#include "flow/UIExtentions.h"
#include "flow/CommonPopup.h"
#include "localization/LocalizationExtention.h"
#include "localization/LocalizationManager.h"
#include "platform/services/Device.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/PrefabLibrary.h"
#include "platform/services/PrefsStore.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Application.h"
#include "puzzle/GamePlay.h"
#include "services/RatingDialog.h"
#include "services/RewardedVideoOverlay.h"
#include "services/UpdateAppManager.h"

namespace {
// The language code that ends the preference keys. Without a localization manager it is "EN", so
// progress is then read and stored under that code.
std::string CurrentCode() {
    LocalizationManager* loc = LocalizationManager::Instance();
    return loc ? loc->currentLangCode : std::string("EN");
}
} // namespace

// A name is held once: opening a screen that is already listed leaves it at its old place, so the
// end of the stack need not be the screen drawn on top.
void UIController::Push(const std::string& screenName) {
    if (std::find(screenStack.begin(), screenStack.end(), screenName) == screenStack.end())
        screenStack.push_back(screenName);
}

// Takes the name out wherever it stands, because screens need not close in the order they opened.
// An unknown name changes nothing.
void UIController::Pop(const std::string& screenName) {
    auto it = std::find(screenStack.begin(), screenStack.end(), screenName);
    if (it != screenStack.end()) screenStack.erase(it);
}

std::string UIController::Peek() const { return screenStack.empty() ? std::string() : screenStack.back(); }

std::pair<int, int> UIController::StoredProgress(const std::string& code) const {
    ff::PrefsStore* prefs = ff::PrefsStore::Current();
    // A stored position outside the game's episodes or levels cannot be
    // played (and overflows the overall number): it reads as never stored.
    const auto read = [&](const std::string& key, int last) {
        // Episode and level are checked apart: with 12 episodes of 20 levels, a stored episode 13
        // and level 7 read as episode 1, level 7. Without a store both are 1.
        const int value = prefs ? prefs->GetInt(key, 1) : 1;
        return value >= 1 && value <= last ? value : 1;
    };
    return {read("currentEpisode_" + code, totalEpisodes), read("currentLevel_" + code, levelsPerEpisode)};
}

void UIController::ReadProgress(const std::string& code) {
    std::tie(currentProgressEpisode, currentProgressLevel) = StoredProgress(code);
}

// The current language is answered from memory and another one from the store, so asking about a
// language leaves the progress in play untouched.
int UIController::ProgressLevelIn(const std::string& code) const {
    const auto [episode, level] =
        code == CurrentCode() ? std::pair{currentProgressEpisode, currentProgressLevel} : StoredProgress(code);
    return level + levelsPerEpisode * (episode - 1);
}

void UIController::Start() {
    ReadProgress(CurrentCode());
    // The position starts at the furthest level reached, and both overall numbers start equal to
    // it.
    currentEpisode = currentProgressEpisode;
    currentLevel = currentProgressLevel;
    currentPlayingLevel = totalPlayedLevel = currentProgressLevel + levelsPerEpisode * (currentProgressEpisode - 1);
    ff::Application::targetFrameRate = 60;
    UIExtentions::Activate(homeScreen.get());
}

void UIController::OnEnable() {
    // The casts keep the fraction when the sizes are whole numbers: 1920 / 1080 gives about 1.78
    // instead of 1.
    screenAspect = static_cast<float>(ff::Application::screenHeight) / static_cast<float>(ff::Application::screenWidth);
    if (OnScreenAsectDetected.HasSubscribers()) OnScreenAsectDetected.Invoke(screenAspect);
    LocalizationManager::OnLanguageChangedEvent.Add(this, &UIController::OnLanguageChanged);
}

// Must mirror OnEnable, so that a disabled controller hears no language change and enabling it
// again does not subscribe it twice.
void UIController::OnDisable() { LocalizationManager::OnLanguageChangedEvent.Remove(this, &UIController::OnLanguageChanged); }

void UIController::Update() {
    TellOfUnopenedAddress();
    if (!ff::Input::GetKeyDown(ff::Key::Back)) return;
    // A rewarded video on screen takes the back key itself.
    if (RewardedVideoOverlay::VideoOnScreen()) return;
    // So do the update prompt and the rating dialog, which lie above every
    // screen: a back key must not open or close something hidden beneath.
    if (UpdateAppManager::PromptShowing() || RatingDialog::DialogShowing()) return;
    // Asked last, so a key that an overlay takes does not reach the gate. Without an input manager
    // the key is dropped.
    InputManager* gate = InputManager::Instance();
    if (!gate || !gate->canInput(0.25f, true)) return;
    // The back key speaks to what the player sees on top, whether or not
    // it keeps a place in the stack (the daily table and the wheel do not).
    if (ff::Object* top = TopmostOpen()) {
        // A screen's own BackKeyAction comes before the handling by name, and one with an empty
        // action still uses up the key.
        if (auto* back = top->GetComponent<BackKeyAction>()) {
            if (back->action) back->action();
            return;
        }
        ProcessBackButton(top->name);
        return;
    }
    // Reached only when there is no canvas or none of its children is active.
    if (!screenStack.empty()) ProcessBackButton(Peek());
}

// Later children are drawn over earlier ones and Activate moves a screen to the end, so the first
// active child found from the back is the one on top.
ff::Object* UIController::TopmostOpen() const {
    if (!UICanvas) return nullptr;
    const auto& children = UICanvas->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (ff::Object* child = it->get(); child && child->activeSelf()) return child;
    return nullptr;
}

bool UIController::PopupOpenBesides(const ff::Object* asker) const {
    if (!UICanvas) return false;
    // The screens a popup opens over; everything else on the canvas asks
    // something of the player while it is open.
    const ff::Object* screens[] = {homeScreen.get(), gameScreen.get(), episodeScreen.get(), levelScreen.get()};
    for (const auto& child : UICanvas->children()) {
        const ff::Object* c = child.get();
        // The asker is passed over so that a prompt already open does not count itself, and the
        // background because it stays behind the screens.
        if (!c || c == asker || !c->activeSelf() || c->name == kBackgroundName) continue;
        if (std::find(std::begin(screens), std::end(screens), c) != std::end(screens)) continue;
        return true;
    }
    return false;
}

void UIController::ProcessBackButton(const std::string& currentScreen) {
    if (currentScreen.empty()) return;
    // Pairs an object name with the member that refers to the screen. The names must match the
    // objects' names exactly; one that is neither here nor handled below is ignored.
    const struct {
        const char* name;
        ff::Ref<ff::Object> UIController::*screen;
    } closes[] = {
        {"QuitGame", &UIController::quitGameScreen},
        {"EpisodeScreen", &UIController::episodeScreen},
        {"LevelScreen", &UIController::levelScreen},
        {"Shop", &UIController::shopScreen},
        {"Settings", &UIController::settingScreen},
        {"SelectLanguage", &UIController::selectLanguageScreen},
        {"CommonPopup", &UIController::commonPopup},
        {"RevealCharacterPopup", &UIController::revealLetterPopup},
        {"RemoveLettersPopup", &UIController::removeLettersPopup},
        {"GetMoreCoins", &UIController::getMoreCoinsPopup},
        {"RiddlePopup", &UIController::riddlePopup},
        {"MoveProgress", &UIController::moveProgressPopup},
    };
    // Home is not closed by the key: the quit prompt opens over it instead.
    if (currentScreen == "HomeScreen") {
        UIExtentions::Activate(quitGameScreen.get());
        return;
    }
    if (currentScreen == "GameScreen") {
        // The game screen decides for itself what going back means. Update has already asked the
        // input gate about this key press, and the argument tells GamePlay so.
        if (gameScreen)
            if (auto* play = gameScreen->GetComponent<GamePlay>()) play->OnBackButtonPressed(GamePlay::Gate::AlreadyPassed);
        return;
    }
    for (auto& entry : closes)
        if (currentScreen == entry.name) {
            UIExtentions::Deactivate((this->*entry.screen).get());
            return;
        }
}

// Moves the position to the next level and the progress with it if that is further. With the
// furthest at 40, solving 40 (episode 2, level 20) leads to episode 3, level 1, which is 41 and
// becomes the new progress; solving 7 again leads to 8 and the progress stays. After the last
// level of the last episode the position does not move. replayedLevel has to be worked out first,
// while currentPlayingLevel is still the level just solved.
void UIController::OnLevelCompleted() {
    // Below the furthest level reached: played again, the progress stays.
    replayedLevel = currentPlayingLevel < currentProgressLevel + levelsPerEpisode * (currentProgressEpisode - 1);
    if (currentLevel < levelsPerEpisode) {
        currentLevel += 1;
    } else if (currentEpisode < totalEpisodes) {
        currentEpisode += 1;
        currentLevel = 1;
    }
    currentPlayingLevel = currentLevel + levelsPerEpisode * (currentEpisode - 1);
    // Taken before the progress moves, so it is the furthest level as it was before this win.
    totalPlayedLevel = currentProgressLevel + levelsPerEpisode * (currentProgressEpisode - 1);
    if (currentPlayingLevel > totalPlayedLevel) {
        currentProgressLevel = currentLevel;
        currentProgressEpisode = currentEpisode;
    }
    const std::string code = CurrentCode();
    // The progress and the reward the opening screen promises, in one commit.
    ff::PrefsStore::Batch together(ff::PrefsStore::Current());
    if (ff::PrefsStore* prefs = ff::PrefsStore::Current()) {
        prefs->SetInt("currentEpisode_" + code, currentProgressEpisode);
        prefs->SetInt("currentLevel_" + code, currentProgressLevel);
    }
    // The batch is still open here, so what the screen stores while it is being activated joins
    // the same commit.
    UIExtentions::Activate(levelCompleteScreen.get());
    if (AudioController* audio = AudioController::Instance()) audio->PlayLevelUpSound();
}

// Both numbers count from 1. The position is set before LoadLevel is called, and the progress is
// left alone, so an earlier level can be played again.
void UIController::LoadSelectedLevel(int episodeNumber, int levelNumber) {
    currentEpisode = episodeNumber;
    currentLevel = levelNumber;
    currentPlayingLevel = levelNumber + levelsPerEpisode * (episodeNumber - 1);
    if (GamePlay* play = GamePlay::Instance()) play->LoadLevel();
}

// Uses the code the event brings, and moves the position to the furthest level of that language.
void UIController::OnLanguageChanged(std::string languageCode) {
    ReadProgress(languageCode);
    currentEpisode = currentProgressEpisode;
    currentLevel = currentProgressLevel;
}

ff::Object* UIController::SpawnUIScreen(const std::string& name) {
    if (!UICanvas) return nullptr;
    ff::Object* screen = ff::PrefabLibrary::Instantiate("Prefabs/UIScreens/" + name, *UICanvas);
    if (!screen) return nullptr;
    // Named before Activate, which pushes this name on the stack; the back key looks the screen up
    // by the same name.
    screen->name = name;
    screen->SetParent(UICanvas.get());
    screen->rect.anchoredPosition = {0, 0};
    screen->rect.localScale = {1, 1};
    screen->rect.sizeDelta = {0, 0};
    UIExtentions::Activate(screen);
    return screen;
}

// If the popup is open already, it comes to the front and its text is replaced.
void UIController::ShowMessage(const std::string& title, const std::string& message) {
    UIExtentions::Activate(commonPopup.get());
    if (commonPopup)
        if (auto* popup = commonPopup->GetComponent<CommonPopup>()) popup->SetText(title, message);
}

// An address the player asked for that no browser could be opened for: the
// player reads it in the game instead (and may type it in elsewhere).
void UIController::TellOfUnopenedAddress() {
    const std::optional<std::string> url = ff::Device::Current().TakeUnopenedUrl();
    if (!url) return;
    ShowMessage(LocalizationExtention::TextForTag("txtNoBrowserTitle"),
                LocalizationExtention::TextForTag("txtNoBrowserMessage", {{"#URL#", *url}}));
}

// The method is called by name, so the string must match its entry in Callables.
void UIController::QuitGame() { Invoke("QuitGameAfterDelay", 0.5); }

// A phone keeps the game in the background; a desktop closes it. Either way
// nothing is lost: every value was stored when it changed.
void UIController::QuitGameAfterDelay() { ff::Device::Current().LeaveGame(); }

void UIController::ClearCache() { ff::ResourceLoader::Instance().ReclaimMemory(); }

// The table is built on the first call and shared afterwards. A method started by name with Invoke
// needs an entry here.
const ff::CallTable* UIController::Callables() const {
    static const ff::CallTable table = ff::CallTable::Of<UIController>({{"QuitGameAfterDelay", &UIController::QuitGameAfterDelay}});
    return &table;
}

// Hands each object reference of the class to the mapper. A reference added to the header has to
// be added here too, or the mapper never sees it.
void UIController::RemapRefs(const ff::RefRemapper& map) {
    for (auto* r : {&UICanvas, &homeScreen, &episodeScreen, &levelScreen, &gameScreen, &shopScreen, &settingScreen,
                    &levelCompleteScreen, &quitGameScreen, &selectLanguageScreen, &commonPopup, &revealLetterPopup,
                    &removeLettersPopup, &getMoreCoinsPopup, &AdStartsShowingPanel, &riddlePopup, &moveProgressPopup})
        map(*r);
}
