#include <string>

#include "platform/animation/StandardAnimations.h"
#include "platform/runtime/Scene.h"
#include "scene/SceneParts.h"
#include "scene/UiKit.h"
#include "services/RatingDialog.h"

using ff::Object;
using namespace UiKit;

namespace {

constexpr float kCardHeight = 760;
constexpr int kStars = 5;
constexpr float kStarSize = 140;
constexpr float kStarStep = 156;

} // namespace

// The desktop's store review: a card of five stars and "not now" over a
// dimmed game. The dialog is the review service itself, so it lives on an
// object that stays active while the card is closed.
void SceneParts::BuildRatingDialog(Object& canvas) {
    auto [panel, card, close] = Popup(&canvas, "ReviewDialog", "txtRateTitle", kCardHeight,
                                      {.closeButton = false, .sortingOrder = SceneParts::kRatingDialogSortingOrder});
    PopupMessage(card, "txtRateMessage", -190, 130);

    auto* rating = canvas.scene().CreateObject("StoreReview")->AddComponent<RatingDialog>();
    rating->dialog = panel;
    const auto paintStars = [](RatingDialog& r) {
        r.litStar = Style::Colour(Style::kCoin);
        r.unlitStar = Style::Colour(Style::kLocked);
    };
    paintStars(*rating);
    SceneParts::OnRepaint([ref = ff::Ref<RatingDialog>(rating), paintStars](Style::Theme from, Style::Theme to) {
        RatingDialog* r = ref.get();
        if (!r) return;
        paintStars(*r);
        for (const auto& glyph : r->starGlyphs)
            if (!SceneParts::RepaintIfShowing(glyph.get(), Style::kCoin, from, to))
                SceneParts::RepaintIfShowing(glyph.get(), Style::kLocked, from, to);
    });
    Object* row =
        Place(Node(card, "stars"), {0.5f, 1}, {0.5f, 1}, {0, -370}, {kStarStep * kStars, kStarSize});
    for (int i = 0; i < kStars; ++i) {
        Object* star = Place(Node(row, "star-" + std::to_string(i)), {0.5f, 0.5f}, {0.5f, 0.5f},
                             {(i - (kStars - 1) / 2.0f) * kStarStep, 0}, {kStarSize, kStarSize});
        Fill(star, Style::kCardSoft, kStarSize / 2);
        ff::Text* glyph = Label(star, "icon", rating->unlitStarGlyph, 96, Style::kLocked, ff::FontStyle::Bold);
        Unthemed(glyph); // lit by the dialog
        Stretch(&glyph->object());
        auto* button = AddButton(star);
        ff::AddPressAnimator(*star);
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
}
