/*
 * Builds the level list of an episode: a header with a back button over a scrolling column of
 * twenty cards. BuildLevelScreen makes the screen and its LevelScreen component first, since
 * BuildItem ties each card's tap to that component. Each card carries a LevelContent that holds
 * its number, picture frames, label, sign and lock. The finished cards go into allLevels, and the
 * screen itself into ui.levelScreen.
 */
#include <string>

#include "flow/LevelContent.h"
#include "flow/LevelScreen.h"
#include "flow/UIController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr int kLevels = 20; // one item per level of an episode
constexpr float kItemWidth = 960, kItemHeight = 155, kItemGap = 20; // a row is 175
constexpr float kPadding = 20;
constexpr float kThumb = 112, kThumbGap = 10;

LevelContent* BuildItem(Object* list, int number, LevelScreen& screen) {
    Object* item = Card(list, "Level-" + std::to_string(number), {0.5f, 1}, {0, 0}, {kItemWidth, kItemHeight});
    item->AddComponent<ff::CanvasGroup>();
    auto* button = AddButton(item);
    button->targetGraphic = item->Find("cardFace")->GetComponent<ff::Image>();
    button->disabledColor = {1, 1, 1, 1}; // a locked item shows it by its opacity and its lock
    // Both references are tested on each tap, so a tap does nothing once the screen or the card is
    // gone.
    button->onClick.AddListener([ref = ff::Ref<LevelScreen>(&screen), self = ff::Ref<Object>(item)] {
        if (ref && self) ref->OnLevelSelected(self.get());
    });
    auto* content = item->AddComponent<LevelContent>();
    content->levelNumber = number;
    for (int i = 0; i < 4; ++i) {
        // Frames are placed by their middle: 22 + 56 = 78 for the first, then 122 further each
        // time, so 200, 322 and 444.
        const float x = 22 + kThumb / 2 + i * (kThumb + kThumbGap);
        content->pictureFrames[std::size_t(i)] =
            PictureFrame(item, "pictureFrame-" + std::to_string(i), {0, 0.5f}, {x, 0}, kThumb);
    }
    // The label starts 30 past the last frame: 22 + 448 + 30 + 30 = 530. Its width, 960 - 530 -
    // 160 = 270, ends it 160 short of the right edge, clear of the sign and the lock, which reach
    // 134 in.
    const float textLeft = 22 + 4 * kThumb + 3 * kThumbGap + 30;
    ff::Text* label = Label(item, "txtLevel", "", 56, Style::kInk, ff::FontStyle::Bold, ff::TextAnchor::MiddleLeft);
    label->bestFit = true;
    label->minFontSize = 34;
    Place(&label->object(), {0, 0.5f}, {0, 0.5f}, {textLeft, 0}, {kItemWidth - textLeft - 160, 90});
    content->txtLevel = label;
    Object* sign = Place(Node(item, "imgSign"), {1, 0.5f}, {1, 0.5f}, {-26, 0}, {108, 108});
    Fill(sign, Style::kOnColor)->raycastTarget = false;
    content->imgSign = sign;
    // Lies exactly on the sign's spot, so it starts hidden.
    Object* lock = Place(Node(item, "imgLock"), {1, 0.5f}, {1, 0.5f}, {-26, 0}, {108, 108});
    Fill(lock, Style::kInkSoft, 54)->raycastTarget = false;
    Stretch(&Label(lock, "icon", "🔒", 56, Style::kPicture)->object());
    lock->SetActive(false);
    content->imgLock = lock;
    return content;
}

} // namespace

void SceneParts::BuildLevelScreen(Object& canvas, UIController& ui) {
    ScreenParts parts = Screen(&canvas, "LevelScreen", "txtLevels");
    Object* screen = parts.screen;
    auto* levels = screen->AddComponent<LevelScreen>();
    OnTap(parts.header.back, levels, &LevelScreen::OnCloseButtonPressed);

    const float top = Style::kHeaderHeight + 10, bottom = 30;
    Object* root = Place(Node(screen, "levelContentRoot"), {0.5f, 1}, {0.5f, 1}, {0, -top}, {1080, 1920 - top - bottom});
    Fill(root, Style::kClear); // catches drags between the items
    auto* scroll = root->AddComponent<ff::ScrollRect>();
    // The items are fixed, so the list's height is known from the start.
    Object* list = Place(Node(root, "levelContentScroll"), {0, 1}, {0.5f, 1}, {0, 0},
                         {0, 2 * kPadding + kLevels * kItemHeight + (kLevels - 1) * kItemGap});
    // Anchored to both sides of the root, the list takes the root's width, which is why its own
    // width above is 0.
    list->rect.anchorMax = {1, 1};
    auto* layout = list->AddComponent<ff::VerticalLayoutGroup>();
    // The layout has to use the same constants the list's height was summed from, 40 + 3100 + 380
    // = 3520, or the last card and the list would end at different places.
    layout->padding = {0, 0, kPadding, kPadding};
    layout->spacing = kItemGap;
    layout->childAlignment = ff::TextAnchor::UpperCenter;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    scroll->content = list;
    for (int k = 1; k <= kLevels; ++k) levels->allLevels.emplace_back(BuildItem(list, k, *levels));
    root->SetActive(false);
    levels->levelContentRoot = root;
    levels->levelContentScroll = list;
    ui.levelScreen = screen;
}
