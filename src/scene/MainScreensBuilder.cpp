#include <string>

#include "flow/PlaceholderScreen.h"
#include "flow/UIController.h"
#include "puzzle/GamePlay.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

// A full screen with a title bar and a back button, and a card saying its
// content is coming. Returns the screen; `back` is the back button.
Object* ScreenShell(Object& canvas, const std::string& name, const std::string& titleTag, ff::Button** back) {
    Object* screen = Stretch(Node(&canvas, name));
    Stretch(Panel(screen, "background", Style::kSky)); // covers the screen below
    Object* bar = Place(Node(screen, "header"), {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, Style::kHeaderHeight});
    Fill(bar, Style::kHeader)->raycastTarget = false;
    *back = IconButton(bar, "btnBack", "◀", Style::kSkyDeep, {0, 0.5f}, {110, 0});
    ff::Text* title = LocalizedLabel(bar, "txtTitle", titleTag, Style::kTitleSize * 0.8f, Style::kOnColor);
    Place(&title->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 120});
    Object* card = Card(screen, "card", {0.5f, 0.5f}, {0, 0}, {860, 520});
    ff::Text* soon = LocalizedLabel(card, "txtComingSoon", "txtComingSoon", Style::kHeadingSize, Style::kInkSoft);
    Stretch(&soon->object(), 40);
    screen->SetActive(false);
    return screen;
}

Object* Placeholder(Object& canvas, const std::string& name, const std::string& titleTag) {
    ff::Button* back = nullptr;
    Object* screen = ScreenShell(canvas, name, titleTag, &back);
    SceneParts::OnTap(back, screen->AddComponent<PlaceholderScreen>(), &PlaceholderScreen::OnCloseButtonPressed);
    return screen;
}

} // namespace

void SceneParts::BuildMainScreens(Object& canvas, UIController& ui) {
    ff::Button* back = nullptr;
    Object* game = ScreenShell(canvas, "GameScreen", "txtGuess", &back);
    back->onClick.AddListener([play = ff::Ref<GamePlay>(game->AddComponent<GamePlay>())] {
        if (play) play->OnBackButtonPressed();
    });
    ui.gameScreen = game;
    ui.episodeScreen = Placeholder(canvas, "EpisodeScreen", "txtEpisodes");
    ui.levelScreen = Placeholder(canvas, "LevelScreen", "txtLevels");
}
