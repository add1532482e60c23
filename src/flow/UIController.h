#pragma once

#include "core/LinkGuard.h"

#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "platform/runtime/Event.h"

// The spine of the game: keeps the stack of open screens and answers the back
// key from it, holds the position (the level being played) and the progress
// (the furthest level unlocked, per language), and references every screen.
class UIController : public Singleton<UIController> {
    FF_COMPONENT(UIController)

    // The canvas's first child, behind every screen.
    static constexpr const char* kBackgroundName = "Background";

    std::vector<std::string> screenStack;
    ff::Ref<ff::Object> UICanvas;
    ff::Ref<ff::Object> homeScreen, episodeScreen, levelScreen, gameScreen, shopScreen, settingScreen,
        levelCompleteScreen, quitGameScreen, selectLanguageScreen, commonPopup, revealLetterPopup,
        removeLettersPopup, getMoreCoinsPopup, AdStartsShowingPanel, riddlePopup;
    // Export and import of the progress, opened from the settings.
    ff::Ref<ff::Object> moveProgressPopup;
    float screenAspect = 1.775f;
    static inline ff::Event<float> OnScreenAsectDetected;
    int currentProgressLevel = 1;
    int currentProgressEpisode = 1;
    int currentEpisode = 1;
    int currentLevel = 1;
    int levelsPerEpisode = 20;
    int totalEpisodes = 12;
    int currentPlayingLevel = 1;
    int totalPlayedLevel = 1;
    // The level solved last was one played again, below the furthest reached.
    bool replayedLevel = false;

    void Push(const std::string& screenName);
    void Pop(const std::string& screenName);
    std::string Peek() const;
    void ProcessBackButton(const std::string& currentScreen);
    // The screen or popup drawn on top of the canvas, open now.
    ff::Object* TopmostOpen() const;
    // Whether a popup other than `asker` is open on the canvas: a prompt
    // waits for it to close, so that one popup at a time asks something.
    bool PopupOpenBesides(const ff::Object* asker) const;
    ff::Object* SpawnUIScreen(const std::string& name);
    void OnLevelCompleted();
    void LoadSelectedLevel(int episodeNumber, int levelNumber);
    void OnLanguageChanged(std::string languageCode);
    void ShowMessage(const std::string& title, const std::string& message);
    // The level the player has reached in a language (1 for one never
    // played), counted over all episodes: each language keeps its own.
    int ProgressLevelIn(const std::string& languageCode) const;
    void QuitGame();
    void QuitGameAfterDelay();
    void ClearCache();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override;

private:
    void ReadProgress(const std::string& languageCode);
    // The stored episode and level of a language, each 1 when unreadable.
    std::pair<int, int> StoredProgress(const std::string& languageCode) const;
    void TellOfUnopenedAddress();
};
