/*
 * While enabled, the component is registered with the current UI system as its focus ring. Place
 * turns the target's screen rectangle into this object's own frame and writes it to the ring's
 * rect, reporting whether anything visible changed.
 */
#include "platform/ui/FocusRing.h"

#include <algorithm>

#include "platform/runtime/Application.h"
#include "platform/runtime/Object.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace ff {

void FocusRing::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->SetFocusRing(this);
}

void FocusRing::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->ForgetFocusRing(this);
    if (ring) ring->SetActive(false);
}

bool FocusRing::Place(const Object* target) {
    if (!ring) return false;
    UiPlacement area;
    Affine2D inverse;
    if (!target || !UiLayout::Locate(object(), Application::screenWidth, Application::screenHeight, area) ||
        !area.world.Invert(inverse)) {
        // Hiding counts as a change only if the ring was active until now.
        const bool was = ring->activeSelf();
        ring->SetActive(false);
        return was;
    }
    // The control's bounds on the screen, in this object's frame (y up).
    const Rect pixels = ScreenRectOf(*target);
    const Vec2 a = inverse.Apply({pixels.x, pixels.y});
    const Vec2 b = inverse.Apply({pixels.x + pixels.w, pixels.y + pixels.h});
    // The inverse can swap which corner is lower, as the y axis flips, so the low corner and size
    // are taken afresh.
    const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 size{std::abs(b.x - a.x), std::abs(b.y - a.y)};

    RectTransform placed = ring->rect;
    placed.anchorMin = placed.anchorMax = placed.pivot = {0, 0};
    // With anchors and pivot at the lower left, the position is an offset from the area's own low
    // corner: low.x -100, area.local.x -540 and padding 14 give 426.
    placed.anchoredPosition = {low.x - area.local.x - padding, low.y - area.local.y - padding};
    placed.sizeDelta = {size.x + 2 * padding, size.y + 2 * padding};
    // Must be compared before the ring's rect is overwritten below.
    const bool moved = placed.anchoredPosition != ring->rect.anchoredPosition ||
                       placed.sizeDelta != ring->rect.sizeDelta || placed.anchorMin != ring->rect.anchorMin ||
                       placed.pivot != ring->rect.pivot;
    ring->rect = placed;
    const bool shown = ring->activeSelf();
    ring->SetActive(true);
    return moved || !shown;
}

} // namespace ff
