#pragma once

#include "core/LinkGuard.h"

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/services/StoreReviewService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The store's review on the desktop: a rating dialog of five stars and "not
// now", in the game's own look. A request is granted in the next frame; a
// launch shows the dialog and completes when the player rates or declines.
// Like the store's, it keeps nothing: the rating itself goes nowhere.
class RatingDialog : public ff::Behaviour, public ff::StoreReviewService {
    FF_COMPONENT(RatingDialog)

    static constexpr int kAlreadyShowing = 1; // a launch while the dialog is up
    static constexpr int kDialogGone = 2;     // the dialog went before the player answered
    static constexpr double kCloseAfterRatingSeconds = 0.5;

    ff::Ref<ff::Object> dialog;
    std::vector<ff::Ref<ff::Button>> starButtons;
    std::vector<ff::Ref<ff::Text>> starGlyphs;
    ff::Ref<ff::Button> btnNotNow;
    ff::Color litStar;
    ff::Color unlitStar;
    // A lit star is filled and an unlit one an outline, so the rating reads
    // without its colours too.
    std::string litStarGlyph = "★";
    std::string unlitStarGlyph = "☆";

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ff::ReviewInfo& info, LaunchDone done) override;

    // Star `index` (0 for one star) was tapped.
    void OnStarPressed(int index);
    void OnNotNowPressed();
    void CloseDialog();
    // Launched and on screen (a launch over another popup waits for it).
    bool isShowing() const { return static_cast<bool>(_launchDone) && !_waitingToShow; }
    // The dialog lies above every screen, so while it asks, the back key is
    // its "not now".
    static bool DialogShowing();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const ff::CallTable* Callables() const override;
    void RemapRefs(const ff::RefRemapper& map) override {
        map(dialog);
        map(starButtons);
        map(starGlyphs);
        map(btnNotNow);
    }

private:
    void ShowStars(int lit);
    void SetStarsInteractable(bool interactable);
    void ShowWhenFree();

    static inline RatingDialog* _live = nullptr;
    std::vector<RequestDone> _requests;
    LaunchDone _launchDone;
    bool _waitingToShow = false;
};
