/*
 * Lays out the shop popup and hands its moving parts to a ShopScreen placed on the popup itself.
 * The card holds the offer band, the coin balance and the video button from top to bottom. Taps on
 * the video and close buttons go to the screen's own handlers.
 */
#include "flow/ShopScreen.h"
#include "localization/LocalizedText.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"

using ff::Object;
using namespace UiKit;

// The shop's one offer: a video for coins, its button counting down the
// minute after the last video.
Object* SceneParts::BuildShop(Object& canvas) {
    auto [popup, card, close] = Popup(&canvas, "Shop", "txtShop", 900);
    auto* shop = popup->AddComponent<ShopScreen>();

    Object* offer =
        Place(Node(card, "videoOffer"), {0.5f, 1}, {0.5f, 1}, {0, -190}, {Style::kPopupWidth - 120, 230});
    Fill(offer, Style::kCardSoft, Style::kButtonRadius)->raycastTarget = false;
    ff::Text* icon = Label(offer, "icon", "🎬", 110, Style::kInk);
    Place(&icon->object(), {0, 0.5f}, {0, 0.5f}, {30, 0}, {170, 170});
    ff::Text* info = LocalizedLabel(offer, "txtInfo", "txtGetMoreCoinsInfo", Style::kBodySize,
                                    Style::kInkSoft, ff::FontStyle::Regular, ff::TextAnchor::MiddleLeft);
    info->wrap = true;
    // The icon covers 30 to 200 of the band; the text starts at 220 and stops 30 short of the
    // right edge.
    Place(&info->object(), {0, 0.5f}, {0, 0.5f}, {220, 0}, {Style::kPopupWidth - 120 - 250, 200});

    SceneParts::BuildYourCoins(card, -460);

    ff::Button* video =
        ActionButton(card, "btnWatchVideo", "", ButtonKind::Secondary, {0.5f, 0}, {0, 130}, {760, 150});
    // The label follows the video's cooldown, not the string table.
    Object* label = video->object().Find("face/label");
    // Relies on ActionButton having put the text at face/label with a LocalizedText beside it.
    label->GetComponent<LocalizedText>()->txtTag.clear();
    shop->RewardedAdTimingText = label->GetComponent<ff::Text>();
    shop->rewardedAdButton = video;
    SceneParts::OnTap(video, shop, &ShopScreen::OnWatchVideoButtonPressed);
    SceneParts::OnTap(close, shop, &ShopScreen::OnCloseButtonPressed);
    return popup;
}
