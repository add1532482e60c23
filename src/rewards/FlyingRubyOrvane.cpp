/*
 * Moves a coin along a straight line in its parent's coordinates, one step per frame, while its
 * scale swells and shrinks. Enabling starts the routine, which reads the destination once at its
 * beginning, so the launcher must set DestScreenPos before that.
 */
#include "rewards/FlyingRubyOrvane.h"

#include <cmath>

#include "platform/runtime/Object.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiLayout.h"
#include "rewards/CoinFlyController.h"

ff::Vec2 FlyingRubyOrvane::LerpDuration(ff::Vec2 FinalPosition, ff::Vec2 StartPosition, float invDuration,
                                        float passedTime) {
    const float a = invDuration * passedTime;
    return StartPosition * (1 - a) + FinalPosition * a;
}

ff::Vec2 FlyingRubyOrvane::ScaleUp(ff::Vec2 initScale, float halfTime, float passedTime, float maxScale) {
    // Rises from 0 to 1 at halfTime and falls back: with halfTime 0.9, passedTime 0.45 and
    // maxScale 1.6 it is 0.5, giving 1.3 times the initial scale.
    const float rise = 1 - (1 / halfTime) * std::fabs(halfTime - passedTime);
    return initScale + initScale * ((maxScale - 1) * rise);
}

ff::Vec2 FlyingRubyOrvane::ScreenToLocal(const ff::Object& parent, ff::Vec2 screenPixel) {
    const ff::Rect r = ff::ScreenRectOf(parent);
    const ff::Vec2 size = ff::RectSizeOf(parent);
    // A parent without area on screen would divide by zero below.
    if (r.w <= 0 || r.h <= 0) return {};
    // Screen pixels run downwards, the canvas upwards.
    return {(screenPixel.x - r.x) / r.w * size.x, (1 - (screenPixel.y - r.y) / r.h) * size.y};
}

ff::Vec2 FlyingRubyOrvane::ScreenCentre(const ff::Object& object) {
    const ff::Rect r = ff::ScreenRectOf(object);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

void FlyingRubyOrvane::OnEnable() {
    StartRoutine(Fly(), "Fly");
}

ff::Routine FlyingRubyOrvane::Fly() {
    float t = 0;
    ff::Object& self = object();
    const ff::Vec2 target = self.parent() ? ScreenToLocal(*self.parent(), DestScreenPos) : DestScreenPos;
    const ff::Vec2 start = self.rect.anchoredPosition;
    const ff::Vec2 initialScale = self.rect.localScale;
    const float h = TotalTime * 0.5f;
    while (true) {
        if (t >= TotalTime) {
            if (CoinFlyController* controller = CoinFlyController::GetInstance())
                controller->PlayFinishSound();
            // Nothing may touch the coin after this, so the routine ends at once.
            scene().Destroy(&self);
            co_return;
        }
        const float dt = float(ff::Time::deltaTime);
        t += dt;
        self.rect.anchoredPosition = LerpDuration(target, start, 1 / TotalTime, t);
        self.rect.localScale = ScaleUp(initialScale, h, t, MaxScale);
        // The second step in the same frame makes the counter gain 2 * dt: at 0.1 s frames the
        // positions are taken at 0.1, 0.3, 0.5.
        t += dt;
        co_await ff::NextFrame();
    }
}
