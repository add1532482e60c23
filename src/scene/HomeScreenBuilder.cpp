/*
 * Builds the home screen: a header with settings, shop and coins, the tiled logo, the card of the
 * current level, and the buttons for play and episodes. The HomeScreen component goes on the root
 * first, because the level card writes its text and picture frames straight into it. Play is
 * handled by that component, while settings, shop and episodes each carry a component of their own
 * on the button. The whole tree is assembled before the root is switched off and handed to the
 * UIController.
 */
#include <string>

#include "flow/EpisodeButton.h"
#include "flow/HomeScreen.h"
#include "flow/SettingsButton.h"
#include "flow/ShopButton.h"
#include "flow/UIController.h"
#include "platform/content/ResourceLoader.h"
#include "platform/animation/StandardAnimations.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using ff::Vec2;
using namespace UiKit;
using SceneParts::OnTap;

namespace {

// The logo: the game's name spelled in letter tiles, like the puzzle's own.
Object* BuildLogo(Object* screen) {
    Object* logo = Place(Node(screen, "titleImage"), {0.5f, 1}, {0.5f, 1}, {0, -200}, {1000, 400});
    // The loops below run over two rows of four, so each word needs four letters; a shorter one
    // would read its terminator or beyond it.
    const char* rows[] = {"FOUR", "FOLD"};
    const float tile = 150, gap = 18;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            // Tile centres step by 168 around the middle: x runs -252, -84, 84, 252, and y is -85
            // for the first row and -253 for the second.
            const float x = (i - 1.5f) * (tile + gap);
            const float y = -tile / 2 - row * (tile + gap) - 10;
            Object* cell = Place(Node(logo, "tile-" + std::to_string(row * 4 + i)), {0.5f, 1}, {0.5f, 0.5f},
                                 {x, y}, {tile, tile});
            // The lip lies 10 lower than the face, so a strip of shadow shows under the tile.
            Object* lip = Stretch(Panel(cell, "lip", Style::kShadow, 30));
            lip->rect.anchoredPosition = {0, -10};
            // The extra row in the index shifts the second row's colours by one: 0 1 2 3 above 1 2
            // 3 0, so no tile repeats the colour above it.
            Fill(Stretch(Node(cell, "face")), Style::kTileColors[(row * 4 + i + row) % 4], 30)->raycastTarget = false;
            lip->GetComponent<ff::Image>()->raycastTarget = false;
            ff::Text* letter = Label(cell, "letter", std::string(1, rows[row][i]), Style::kLogoSize, Style::kOnAccent,
                                     ff::FontStyle::Bold);
            letter->growsWithTextSize = false; // the logo, not words to read
            Stretch(&letter->object());
        }
    ff::Text* tagline = LocalizedLabel(logo, "txtTagline", "txtTagline", Style::kBodySize, Style::kOnColor);
    Place(&tagline->object(), {0.5f, 0}, {0.5f, 0.5f}, {0, 20}, {960, 70});
    ff::AddEnterExitAnimator(*logo);
    return logo;
}

Object* BuildHeader(Object* screen) {
    Object* header = Place(Node(screen, "header"), {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, Style::kHeaderHeight});
    Fill(header, Style::kHeader);
    header->GetComponent<ff::Image>()->raycastTarget = false;
    ff::Button* settings = IconButton(header, "btnSettings", "⚙️", Style::kCard, {0, 0.5f}, {110, 0});
    // The handler lives on the button's own object, so the header needs no reference to the
    // HomeScreen.
    OnTap(settings, settings->object().AddComponent<SettingsButton>(), &SettingsButton::OnSettingsButttonPressed);
    ff::Button* shop = IconButton(header, "btnShop", "🛒", Style::kCard, {1, 0.5f}, {-110, 0});
    OnTap(shop, shop->object().AddComponent<ShopButton>(), &ShopButton::OnShopButtonPressed);
    SceneParts::BuildCoinBalance(header, {1, 0.5f}, {-200, 0});
    ff::AddEnterExitAnimator(*header);
    return header;
}

// The card with the current level: its number and its four pictures.
Object* BuildLevelCard(Object* screen, HomeScreen& home) {
    Object* card = Card(screen, "progressContent", {0.5f, 0.5f}, {0, -100}, {860, 770});
    ff::Text* caption = LocalizedLabel(card, "txtCurrentLevel", "txtCurrentLevel", Style::kBodySize, Style::kInkSoft);
    // Shifted 70 to the left and aligned left, the caption starts 80 in from the card's edge and
    // leaves the right corner to the level badge.
    Place(&caption->object(), {0.5f, 1}, {0.5f, 1}, {-70, -36}, {560, 80});
    caption->alignment = ff::TextAnchor::MiddleLeft;
    Object* badge = Place(Node(card, "levelBadge"), {1, 1}, {1, 1}, {-40, -22}, {200, 110});
    // A radius of 55 is half the badge's height, which rounds its ends fully.
    Fill(badge, Style::kPrimary, 55)->raycastTarget = false;
    ff::Text* number = Label(badge, "txtLevel", "1", Style::kHeadingSize, Style::TextOn(Style::kPrimary), ff::FontStyle::Bold);
    Stretch(&number->object());
    home.txtLevel = number;
    const char* defaults[] = {"Pictures/cat", "Pictures/sun", "Pictures/house", "Pictures/tree"};
    const float cell = 280, gap = 24;
    for (int i = 0; i < 4; ++i) {
        // Even indexes go left and odd ones right, at -152 and 152; i / 2 is a whole-number
        // division that picks the row, at -290 or -594. Frames 0 to 3 thus read left to right, top
        // to bottom, and the last row ends 36 above the card's lower edge.
        const float x = (i % 2 == 0 ? -1 : 1) * (cell + gap) / 2;
        const float y = -150 - cell / 2 - (i / 2) * (cell + gap);
        Object* frame = Place(Node(card, "pictureFrame-" + std::to_string(i)), {0.5f, 1}, {0.5f, 0.5f}, {x, y},
                              {cell, cell});
        ff::Image* picture = Fill(frame, Style::kPicture, 0);
        // A missing picture leaves the frame painted plain, below.
        picture->sprite = ff::ResourceLoader::Instance().LoadSprite(defaults[i]).ValueOr(nullptr);
        if (!picture->sprite) Paint(picture, Style::kCardSoft);
        picture->preserveAspect = true;
        picture->raycastTarget = false;
        // The index is the picture's place in the grid, so the frames must keep this order.
        home.pictureFrames[i] = picture;
    }
    ff::AddEnterExitAnimator(*card);
    FadeInWhenShown(card);
    card->SetActive(false); // shown once the level is filled in
    return card;
}

} // namespace

void SceneParts::BuildHomeScreen(Object& canvas, UIController& ui) {
    Object* screen = Stretch(Node(&canvas, "HomeScreen"));
    FadeInWhenShown(screen);
    auto* home = screen->AddComponent<HomeScreen>();
    home->header = BuildHeader(screen);
    home->titleImage = BuildLogo(screen);
    home->progressContent = BuildLevelCard(screen, *home);
    ff::Button* play =
        ActionButton(screen, "btnPlay", "txtPlay", ButtonKind::Primary, {0.5f, 0}, {0, 330}, {660, 180}, false);
    ff::AddEnterExitAnimator(play->object());
    home->btnPlay = &play->object();
    OnTap(play, home, &HomeScreen::OnPlayButtonPressed);
    ff::Button* episodes =
        ActionButton(screen, "btnEpisodes", "txtEpisodes", ButtonKind::Secondary, {0.5f, 0}, {0, 140}, {520, 130});
    OnTap(episodes, episodes->object().AddComponent<EpisodeButton>(), &EpisodeButton::OnEpisodeButtonPressed);
    // The gift's button hangs under this screen, but its timer and countdown sit on a separate
    // scene object, which switching the screen off below does not touch.
    SceneParts::BuildPrizeWheel(*screen);
    SceneParts::BuildGift(*screen);
    screen->SetActive(false);
    ui.homeScreen = screen;
}
