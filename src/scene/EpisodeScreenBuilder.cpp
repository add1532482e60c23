/*
 * Builds the episode list screen: a header, a scrolling column for the rows, a loading text and
 * the template of one row. BuildEpisodeScreen hands these parts to the EpisodeScreen component and
 * the finished screen to the UIController. The column starts hidden and the loading text visible,
 * so the screen opens in its loading state. BuildItemTemplate lays out one inactive row and stores
 * its changing parts in an EpisodeContent.
 */
#include <string>

#include "flow/EpisodeContent.h"
#include "flow/EpisodeScreen.h"
#include "flow/UIController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scene/SceneParts.h"
#include "scene/SignSprites.h"
#include "scene/UiKit.h"

using ff::Object;
using ff::Vec2;
using namespace UiKit;

namespace {

constexpr float kItemWidth = 960, kItemHeight = 196, kItemGap = 24; // a row is kItemHeight + kItemGap = 220
// The first level's pictures as a small two-by-two grid, like the game's own.
constexpr float kThumb = 80, kThumbGap = 8, kThumbsLeft = 24;

Object* BuildItemTemplate(Object* screen) {
    Object* item = Card(screen, "episodeContentTemplate", {0.5f, 1}, {0, 0}, {kItemWidth, kItemHeight});
    item->AddComponent<ff::CanvasGroup>();
    auto* button = AddButton(item);
    // The button tints the card's face, which is looked up by name, so Card must keep making a
    // child called "cardFace".
    button->targetGraphic = item->Find("cardFace")->GetComponent<ff::Image>();
    button->disabledColor = {1, 1, 1, 1}; // a locked item shows it by its opacity and its lock
    auto* content = item->AddComponent<EpisodeContent>();

    const float gridSize = 2 * kThumb + kThumbGap;
    for (int i = 0; i < 4; ++i) {
        // Frames 0 and 1 form the top row, 2 and 3 the bottom one. The centres are at x = 24 + 40
        // = 64 and 64 + 88 = 152, and at y = 44 and -44 from the row's middle.
        const float x = kThumbsLeft + kThumb / 2 + (i % 2) * (kThumb + kThumbGap);
        const float y = (kThumb + kThumbGap) / 2 * (i < 2 ? 1 : -1);
        content->pictureFrames[std::size_t(i)] =
            PictureFrame(item, "pictureFrame-" + std::to_string(i), {0, 0.5f}, {x, y}, kThumb);
    }
    // The grid is 2 * 80 + 8 = 168 wide, so the name starts at 24 + 168 + 40 = 232. Its width of
    // 960 - 232 - 190 = 538 ends it at 770, 30 short of the sign's left edge at 800.
    const float textLeft = kThumbsLeft + gridSize + 40;
    ff::Text* name =
        Label(item, "txtEpisodeName", "", Style::kHeadingSize, Style::kInk, ff::FontStyle::Bold, ff::TextAnchor::MiddleLeft);
    name->bestFit = true;
    name->minFontSize = 40;
    Place(&name->object(), {0, 0.5f}, {0, 0.5f}, {textLeft, 0}, {kItemWidth - textLeft - 190, 100});
    content->txtEpisodeName = name;
    Object* sign = Place(Node(item, "imgSign"), {1, 0.5f}, {1, 0.5f}, {-36, 0}, {124, 124});
    ff::Image* signImage = Fill(sign, Style::kOnColor);
    signImage->sprite = SignSprites::RightArrow();
    signImage->raycastTarget = false;
    content->imgSign = sign;
    // The lock takes the sign's exact place, so the two are alternatives and the lock starts
    // hidden. A radius of 62, half of 124, makes its disc round.
    Object* lock = Place(Node(item, "imgLock"), {1, 0.5f}, {1, 0.5f}, {-36, 0}, {124, 124});
    Fill(lock, Style::kInkSoft, 62)->raycastTarget = false;
    Stretch(&Label(lock, "icon", "🔒", 64, Style::kPicture)->object());
    lock->SetActive(false);
    content->imgLock = lock;
    item->SetActive(false);
    return item;
}

} // namespace

void SceneParts::BuildEpisodeScreen(Object& canvas, UIController& ui) {
    ScreenParts parts = Screen(&canvas, "EpisodeScreen", "txtEpisodes");
    Object* screen = parts.screen;
    auto* episodes = screen->AddComponent<EpisodeScreen>();
    OnTap(parts.header.back, episodes, &EpisodeScreen::OnCloseButtonPressed);
    episodes->imgCheckMark = SignSprites::CheckMark();
    episodes->imgRightArrow = SignSprites::RightArrow();

    const float top = Style::kHeaderHeight + 10, bottom = 30;
    Object* viewport = Place(Node(screen, "episodeList"), {0.5f, 1}, {0.5f, 1}, {0, -top}, {1080, 1920 - top - bottom});
    Fill(viewport, Style::kClear); // catches drags between the items
    auto* scroll = viewport->AddComponent<ff::ScrollRect>();
    Object* list = Place(Node(viewport, "episodeScroll"), {0, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    // Must come after Place, which pins the list to the left corner. Anchored to both top corners,
    // a width of 0 means the viewport's full width, and the top pivot makes the list grow
    // downwards.
    list->rect.anchorMax = {1, 1};
    auto* layout = list->AddComponent<ff::VerticalLayoutGroup>();
    layout->padding = {0, 0, 30, 30};
    layout->spacing = kItemGap;
    layout->childAlignment = ff::TextAnchor::UpperCenter;
    // Rows keep their own size of 960 x 196 and are not stretched over spare room.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    // The list's height starts at 0 and is left to the fitter. Ten rows need 30 + 10 * 196 + 9 *
    // 24 + 30 = 2236.
    list->AddComponent<ff::ContentSizeFitter>();
    list->SetActive(false);
    scroll->content = list;
    episodes->episodeScroll = list;

    ff::Text* loading = LocalizedLabel(screen, "txtLoading", "txtLoading", Style::kHeadingSize, Style::kOnColor);
    Place(&loading->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 120});
    episodes->txtLoading = &loading->object();
    // The template is a child of the screen, not of the list, so it takes no part in the list's
    // layout.
    episodes->episodeContentTemplate = BuildItemTemplate(screen);
    ui.episodeScreen = screen;
}
