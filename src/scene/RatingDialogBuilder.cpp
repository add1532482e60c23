/*
 * Builds the five-star rating card and the RatingDialog component that runs it. The card sits on a
 * nested canvas with its own sorting order and starts closed, while the component lives on a
 * separate scene object and holds references to the panel, stars and button. Taps go from each
 * star to OnStarPressed with the star's index. A theme change refreshes the component's two star
 * colours first and then the glyphs already on screen.
 */
#include <string>

#include "platform/animation/StandardAnimations.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHitTester.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"
#include "services/RatingDialog.h"

using ff::Object;
using namespace UiKit;

namespace {

// The store's dialog is drawn by the system over everything the game shows,
// the update prompt included.
constexpr int kSortingOrder = 21;
constexpr float kCardHeight = 760;
constexpr int kStars = 5;
constexpr float kStarSize = 140;
constexpr float kStarStep = 156;

} // namespace

// The desktop's store review: a card of five stars and "not now" over a
// dimmed game. The dialog is the review service itself, so it lives on an
// object that stays active while the card is closed.
void SceneParts::BuildRatingDialog(Object& canvas) {
    Object* panel = Stretch(Node(&canvas, "ReviewDialog"));
    auto* layer = panel->AddComponent<ff::Canvas>();
    // Without the override the nested canvas would not use its own sorting order.
    layer->overrideSorting = true;
    layer->sortingOrder = kSortingOrder;
    panel->AddComponent<ff::UiHitTester>();
    FadeInWhenShown(panel);
    Stretch(Panel(panel, "dim", Style::kDim));
    Object* card = Card(panel, "card", {0.5f, 0.5f}, {0, 0}, {Style::kPopupWidth, kCardHeight});
    ff::Text* title = LocalizedLabel(card, "txtTitle", "txtRateTitle", Style::kHeadingSize, Style::kInk);
    Place(&title->object(), {0.5f, 1}, {0.5f, 1}, {0, -56}, {Style::kPopupWidth - 120, 110});
    ff::Text* message = LocalizedLabel(card, "txtMessage", "txtRateMessage", Style::kBodySize,
                                       Style::kInkSoft, ff::FontStyle::Regular);
    message->wrap = true;
    Place(&message->object(), {0.5f, 1}, {0.5f, 1}, {0, -190}, {Style::kPopupWidth - 140, 130});

    // Created before the stars, because the loop below reads its unlit glyph and fills its lists.
    auto* rating = canvas.scene().CreateObject("StoreReview")->AddComponent<RatingDialog>();
    rating->dialog = panel;
    // The dialog holds plain colours, not palette roles, so they have to be copied again whenever
    // the theme changes.
    const auto paintStars = [](RatingDialog& r) {
        r.litStar = Style::Colour(Style::kCoin);
        r.unlitStar = Style::Colour(Style::kLocked);
    };
    paintStars(*rating);
    // The callback may outlive the dialog, so it keeps a Ref and gives up when that is empty.
    SceneParts::OnRepaint([ref = ff::Ref<RatingDialog>(rating), paintStars](Style::Theme from, Style::Theme to) {
        RatingDialog* r = ref.get();
        if (!r) return;
        paintStars(*r);
        // A glyph shows either the lit or the unlit colour: the lit one is tried first, and the
        // unlit one only if that did not match.
        for (const auto& glyph : r->starGlyphs)
            if (!SceneParts::RepaintIfShowing(glyph.get(), Style::kCoin, from, to))
                SceneParts::RepaintIfShowing(glyph.get(), Style::kLocked, from, to);
    });
    Object* row =
        Place(Node(card, "stars"), {0.5f, 1}, {0.5f, 1}, {0, -370}, {kStarStep * kStars, kStarSize});
    // Offsets are counted from the middle star: with five stars and a step of 156 they are -312,
    // -156, 0, 156 and 312, which leaves 16 between stars 140 wide.
    for (int i = 0; i < kStars; ++i) {
        Object* star = Place(Node(row, "star-" + std::to_string(i)), {0.5f, 0.5f}, {0.5f, 0.5f},
                             {(i - (kStars - 1) / 2.0f) * kStarStep, 0}, {kStarSize, kStarSize});
        Fill(star, Style::kCardSoft, kStarSize / 2);
        ff::Text* glyph = Label(star, "icon", rating->unlitStarGlyph, 96, Style::kLocked, ff::FontStyle::Bold);
        Unthemed(glyph); // lit by the dialog
        Stretch(&glyph->object());
        auto* button = AddButton(star);
        ff::AddPressAnimator(*star);
        // Both lists are filled in the same pass, so position i in each belongs to the star that
        // reports i, from 0 at the left to 4.
        rating->starButtons.emplace_back(button);
        rating->starGlyphs.emplace_back(glyph);
        button->onClick.AddListener([ref = ff::Ref<RatingDialog>(rating), i] {
            if (RatingDialog* dialog = ref.get()) dialog->OnStarPressed(i);
        });
    }
    ff::Button* notNow =
        ActionButton(card, "btnNotNow", "txtNotNow", ButtonKind::Secondary, {0.5f, 0}, {0, 110}, {640, 150});
    rating->btnNotNow = notNow;
    OnTap(notNow, rating, &RatingDialog::OnNotNowPressed);
    ff::AddPopupAnimator(*panel);
    // Closed last, once everything is in place; the component stays active on its own object.
    panel->SetActive(false);
}
