/*
 * Checks the aspect once, at start, and sets the match weight to 0, meaning width only.
 */
#include "flow/CanvasScaleSetter.h"

#include "flow/UIController.h"
#include "platform/ui/CanvasScaler.h"

void CanvasScaleSetter::Start() {
    if (UIController::Instance()->screenAspect <= kTallAspect) return;
    if (auto* scaler = GetComponent<ff::CanvasScaler>()) scaler->matchWidthOrHeight = 0;
}
