/*
 * Shows the levels of the episode that EpisodeScreen passes in and starts the one the player
 * picks. PrepareLevelScreen fills the fixed items, shows the list and sets the scroll position a
 * moment later. OnLevelSelected reads the level number from the tapped object's name, stores the
 * choice in UIController and then either reloads the running game or opens the game screen.
 */
#include "flow/LevelScreen.h"

#include <charconv>
#include <string>

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "flow/UIExtentions.h"
#include "platform/ui/UiLayout.h"
#include "puzzle/GamePlay.h"

namespace {

// The number in an item's name once every "Level-" is taken out; 0 when the
// rest is not a number.
int LevelNumberOf(std::string name) {
    const std::string prefix = "Level-";
    // The search restarts from the front after each removal, so a prefix formed by joining the
    // remains goes too: "LevLevel-el-7" ends as "7".
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) name.erase(at, prefix.size());
    int value = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole rest must be digits: "Level-12" gives 12, while "Level-12b" and a bare "Level-"
    // give 0.
    return ec == std::errc() && end == name.data() + name.size() ? value : 0;
}

} // namespace

void LevelScreen::Start() {
    // Measured once, as the items are fixed in the scene; until then the maximum is 0.
    if (levelContentScroll && levelContentRoot)
        maxAllowedScroll = int(ff::RectSizeOf(*levelContentScroll).y) - int(ff::RectSizeOf(*levelContentRoot).y);
}

void LevelScreen::OnDisable() {
    // Hidden on leaving, so the next opening does not show the previous episode's items before
    // PrepareLevelScreen has filled them again.
    if (levelContentRoot) levelContentRoot->SetActive(false);
}

void LevelScreen::PrepareLevelScreen(int _episodeNumber, const std::shared_ptr<LevelInfo>& episodeInfo) {
    episodeNumber = _episodeNumber;
    UIController* ui = UIController::Instance();
    int n = 1;
    for (const auto& item : allLevels) {
        if (item) {
            item->SetLevelUI(episodeInfo ? episodeInfo->FindLevel(n) : nullptr);
            // With progress at episode 3, level 5, all of episode 2 is marked solved; in episode 3
            // levels 1 to 4 are solved, 5 has the arrow and 6 onwards are locked.
            if (episodeNumber < ui->currentProgressEpisode)
                item->InitializeLevel(false, false);
            else if (ui->currentProgressLevel < n)
                item->InitializeLevel(true, false);
            else
                item->InitializeLevel(false, n == ui->currentProgressLevel);
        }
        // Counted for an empty entry too, so that item k still shows level k.
        ++n;
    }
    if (levelContentRoot) levelContentRoot->SetActive(true);
    Invoke(&LevelScreen::SetScrollPosition, 0.1);
}

void LevelScreen::SetScrollPosition() {
    if (!levelContentScroll) return;
    UIController* ui = UIController::Instance();
    // A finished episode opens at the end of its list. The current one goes to the player's level:
    // level 5 gives 175 * 4 + 20 = 720, within the bounds below.
    int y = maxAllowedScroll;
    if (episodeNumber >= ui->currentProgressEpisode) {
        y = rowHeight * (ui->currentProgressLevel - 1) + 20;
        // One bound after the other: with a list shorter than its view the
        // maximum is negative, and it wins.
        if (y < 0) y = 0;
        if (y > maxAllowedScroll) y = maxAllowedScroll;
    }
    levelContentScroll->rect.anchoredPosition = {0, float(y)};
}

void LevelScreen::OnLevelSelected(ff::Object* levelContent) {
    if (!levelContent || !InputManager::Instance()->canInput(0.25f, true)) return;
    UIController* ui = UIController::Instance();
    UIExtentions::Deactivate(ui->episodeScreen.get());
    const int level = LevelNumberOf(levelContent->name);
    // The choice is stored before the game loads, because LoadLevel is given no level of its own.
    ui->currentEpisode = episodeNumber;
    ui->currentLevel = level;
    ui->currentPlayingLevel = ui->OverallLevel(episodeNumber, level);
    ff::Object* game = ui->gameScreen.get();
    if (game && game->activeInHierarchy()) {
        GamePlay::Instance()->LoadLevel();
    } else {
        // Chosen from the home screen: the game screen opens on the level,
        // loading it as it does whenever it opens.
        UIExtentions::Deactivate(ui->homeScreen.get());
        UIExtentions::Activate(game);
    }
    UIExtentions::Deactivate(&object());
}

void LevelScreen::OnCloseButtonPressed() {
    if (!InputManager::Instance()->canInput(0.25f, true)) return;
    UIExtentions::Deactivate(&object());
}

const ff::CallTable* LevelScreen::Callables() const {
    static const ff::CallTable table =
        ff::CallTable::Of<LevelScreen>({{"SetScrollPosition", &LevelScreen::SetScrollPosition}});
    return &table;
}

void LevelScreen::RemapRefs(const ff::RefRemapper& map) {
    map(allLevels);
    map(levelContentRoot);
    map(levelContentScroll);
}
