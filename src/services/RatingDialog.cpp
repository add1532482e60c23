/*
 * Stands in as the current review service and answers its two-step flow: requests queue up until
 * the next update, and a launch is held until the dialog closes. The pending launch callback
 * doubles as the state: while it is set, a flow is running and another launch is refused. A launch
 * that cannot show yet is retried at each update. Destruction answers whatever is still pending,
 * so callers are not left waiting.
 */
#include "services/RatingDialog.h"

#include <memory>
#include <utility>

#include "core/InputManager.h"
#include "flow/UIController.h"
#include "platform/runtime/Input.h"
#include "services/RewardedVideoOverlay.h"

const ff::CallTable* RatingDialog::Callables() const {
    // This name must match the one given to Invoke and IsInvoking, which refer to the method by
    // text.
    static const auto table = ff::CallTable::Of<RatingDialog>({{"CloseDialog", &RatingDialog::CloseDialog}});
    return &table;
}

void RatingDialog::Awake() {
    ff::StoreReviewService::SetCurrent(this);
    _live = this;
}

bool RatingDialog::DialogShowing() {
    return _live && _live->isShowing();
}

void RatingDialog::OnDestroy() {
    if (_live == this) _live = nullptr;
    // Steps down only if it is still the registered service; another one may have taken its place
    // since.
    if (&ff::StoreReviewService::Current() == this) ff::StoreReviewService::SetCurrent(nullptr);
    // The list is emptied before the callbacks run, so a request made from inside one goes into a
    // fresh list instead of changing the one being walked.
    for (auto& done : std::exchange(_requests, {}))
        if (done) done({kDialogGone, nullptr});
    if (auto done = std::exchange(_launchDone, nullptr)) done(kDialogGone);
}

void RatingDialog::RequestReviewFlow(RequestDone done) {
    _requests.push_back(std::move(done));
}

void RatingDialog::Update() {
    ShowWhenFree();
    if (isShowing() && ff::Input::GetKeyDown(ff::Key::Back) && !RewardedVideoOverlay::VideoOnScreen())
        OnNotNowPressed();
    // Granted a frame later, as a store answers after a while.
    for (auto& done : std::exchange(_requests, {}))
        if (done) done({0, std::make_shared<ff::ReviewInfo>(ff::ReviewInfo{"local"})});
}

void RatingDialog::LaunchReviewFlow(const ff::ReviewInfo&, LaunchDone done) {
    if (_launchDone || !dialog) {
        if (done) done(dialog ? kAlreadyShowing : kDialogGone);
        return;
    }
    _launchDone = std::move(done);
    // One popup asks at a time: over another one the dialog waits for it.
    _waitingToShow = true;
    ShowWhenFree();
}

void RatingDialog::ShowWhenFree() {
    if (!_waitingToShow || !dialog) return;
    UIController* ui = UIController::Instance();
    if (RewardedVideoOverlay::VideoOnScreen() || (ui && ui->PopupOpenBesides(dialog.get()))) return;
    _waitingToShow = false;
    // The last rating left its stars lit and the buttons disabled, so both are reset before the
    // dialog appears.
    ShowStars(0);
    SetStarsInteractable(true);
    dialog->SetActive(true);
}

void RatingDialog::OnStarPressed(int index) {
    // During the half second after a rating the launch callback is still set; the pending close is
    // what stops a second answer.
    if (!_launchDone || IsInvoking("CloseDialog")) return;
    if (!InputManager::Instance()->canInput()) return;
    // Indexes start at 0, so pressing index 2 lights three stars.
    ShowStars(index + 1);
    SetStarsInteractable(false);
    // The player sees the stars light before the dialog goes.
    Invoke("CloseDialog", kCloseAfterRatingSeconds);
}

void RatingDialog::OnNotNowPressed() {
    if (!_launchDone || IsInvoking("CloseDialog")) return;
    if (!InputManager::Instance()->canInput()) return;
    CloseDialog();
}

void RatingDialog::CloseDialog() {
    _waitingToShow = false;
    // The dialog is hidden and the callback cleared before it is called, so a new launch from
    // inside it is not refused as already showing.
    if (dialog) dialog->SetActive(false);
    // Rated or declined, the flow ran: a store does not tell which.
    if (auto done = std::exchange(_launchDone, nullptr)) done(0);
}

void RatingDialog::ShowStars(int lit) {
    for (std::size_t i = 0; i < starGlyphs.size(); ++i)
        if (starGlyphs[i]) {
            starGlyphs[i]->color = int(i) < lit ? litStar : unlitStar;
            starGlyphs[i]->text = int(i) < lit ? litStarGlyph : unlitStarGlyph;
        }
}

void RatingDialog::SetStarsInteractable(bool interactable) {
    for (auto& star : starButtons)
        if (star) star->interactable = interactable;
    if (btnNotNow) btnNotNow->interactable = interactable;
}
