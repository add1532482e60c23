/*
 * Builds the episode list in a routine, one copy of the template per episode, and scrolls it to
 * the player's current episode. The same routine fills allEpisodeInfo, from which OpenLevelScreen
 * later hands the chosen episode to LevelScreen. The list stays inactive until the build ends, and
 * its scroll limit is measured shortly after it is shown. Later openings skip the build and only
 * set the scroll position again.
 */
#include "flow/EpisodeScreen.h"

#include "core/InputManager.h"
#include "flow/EpisodeContent.h"
#include "flow/LevelScreen.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "localization/LocalizationManager.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/UiLayout.h"

void EpisodeScreen::OnEnable() {
    // Leaving before the list was built stops the build with the screen; it
    // starts again, from nothing, the next time the screen opens.
    if (!isInitialized) {
        if (!_build.IsRunning()) RestartBuild();
        return;
    }
    SetScrollPosition();
}

// Items and allEpisodeInfo are emptied together. If a build stopped after three episodes and the
// vector were kept, the new build would put episode 1 at index 3 instead of 0.
void EpisodeScreen::RestartBuild() {
    UIExtentions::ClearAllChild(episodeScroll.get());
    allEpisodeInfo.clear();
    if (txtLoading) txtLoading->SetActive(true);
    if (episodeScroll) episodeScroll->SetActive(false);
    _build = StartRoutine(InitializeEpisodeScreen(), "InitializeEpisodeScreen");
}

ff::Routine EpisodeScreen::InitializeEpisodeScreen() {
    co_await ff::WaitForSeconds(kBuildDelaySeconds);
    UIController* ui = UIController::Instance();
    for (int i = 1; i <= ui->totalEpisodes; ++i) {
        if (episodeContentTemplate && episodeScroll) {
            ff::Object* item = scene().Instantiate(*episodeContentTemplate, episodeScroll.get());
            item->rect.anchoredPosition = {0, 0};
            item->SetActive(true);
            item->name = "episode-" + std::to_string(i);
            const std::string word = LocalizationManager::Instance()->GetLocalizedTextForTag("txtEpisode").value_or("");
            // An episode that cannot be read stopped the start (the content
            // check); its button then shows no first level.
            auto info = LevelInfo::Load(i).ValueOr(nullptr);
            const Level* first = info ? info->FindLevel(1) : nullptr;
            // A null info is stored as well, so that the episodes after an unreadable one keep
            // their index of episode − 1.
            allEpisodeInfo.push_back(info);
            if (auto* content = item->GetComponent<EpisodeContent>())
                content->SetEpisodeUI(i, word + " " + std::to_string(i), first);
        }
        co_await ff::NextFixedStep();
    }
    if (txtLoading) txtLoading->SetActive(false);
    if (episodeScroll) episodeScroll->SetActive(true);
    // Set only once every episode has been gone through: a build stopped earlier leaves it false,
    // and OnEnable then starts afresh.
    isInitialized = true;
    Invoke(&EpisodeScreen::SetScrollPositionOnStartup, 0.1);
}

void EpisodeScreen::SetScrollPositionOnStartup() {
    if (!episodeScroll) return;
    const ff::Object* viewport = episodeScroll->parent();
    // The furthest the list may move: content 2200 high in a viewport of 800 gives 1400. OnEnable
    // relies on this stored value at later openings.
    maxAllowedScroll = int(ff::RectSizeOf(*episodeScroll).y) - (viewport ? int(ff::RectSizeOf(*viewport).y) : 0);
    SetScrollPosition();
}

void EpisodeScreen::SetScrollPosition() {
    if (!episodeScroll) return;
    // Progress at episode 3 gives 220 * 2 + 30 = 470, cut to the maximum if that is smaller.
    int y = rowHeight * (UIController::Instance()->currentProgressEpisode - 1) + 30;
    // One bound after the other: a list shorter than its view has a negative
    // maximum, and the maximum wins.
    if (y < 0) y = 0;
    if (y > maxAllowedScroll) y = maxAllowedScroll;
    episodeScroll->rect.anchoredPosition = {0, float(y)};
}

void EpisodeScreen::OpenLevelScreen(int episodeNumber) {
    ff::Object* screen = UIController::Instance()->levelScreen.get();
    UIExtentions::Activate(screen);
    // An episode number of 0 wraps round to a huge index, fails the size check below and gives
    // LevelScreen a null episode.
    const std::size_t index = std::size_t(episodeNumber - 1);
    if (auto* levels = screen ? screen->GetComponent<LevelScreen>() : nullptr)
        levels->PrepareLevelScreen(episodeNumber, index < allEpisodeInfo.size() ? allEpisodeInfo[index] : nullptr);
}

void EpisodeScreen::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&object());
}

const ff::CallTable* EpisodeScreen::Callables() const {
    static const ff::CallTable table =
        ff::CallTable::Of<EpisodeScreen>({{"SetScrollPositionOnStartup", &EpisodeScreen::SetScrollPositionOnStartup}});
    return &table;
}

void EpisodeScreen::RemapRefs(const ff::RefRemapper& map) {
    map(episodeContentTemplate);
    map(episodeScroll);
    map(txtLoading);
}
