#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

// What the player sees of the last frame drawn, read from the frame's own
// layout: which graphics show where, in the order they are drawn.
namespace DrawnOnTop {

inline const ff::UiLayout& Layout(Game& game) { return game.host().ui().layout(); }

// Whether a node draws anything: a graphic not faded out, a text with words.
inline bool Shows(const ff::UiNode& n, float leastOpacity = 0.05f) {
    if (!n.graphic || n.alpha * n.graphic->color.a < leastOpacity) return false;
    if (auto* text = dynamic_cast<const ff::Text*>(n.graphic)) return !text->text.empty();
    return true;
}

inline bool Covers(const ff::UiLayout& layout, const ff::UiNode& n, ff::Vec2 pixel) {
    if (!layout.clips()[n.clip].Contains(pixel)) return false;
    ff::Affine2D inverse;
    if (!n.placement.world.Invert(inverse)) return false;
    const ff::Vec2 p = inverse.Apply(pixel);
    const ff::Rect& l = n.placement.local;
    return p.x >= l.x && p.x < l.x + l.w && p.y >= l.y && p.y < l.y + l.h;
}

// The object whose graphic is drawn last at a pixel, among those at least
// `leastOpacity` opaque (1: only what hides everything under it); null
// where nothing is drawn. A picture counts as opaque only without a sprite,
// whose own pixels may be clear.
inline const ff::Object* TopAt(Game& game, ff::Vec2 pixel, float leastOpacity = 0.05f) {
    const ff::UiLayout& layout = Layout(game);
    const ff::Object* top = nullptr;
    for (uint32_t i : layout.drawOrder()) {
        const ff::UiNode& n = layout.nodes()[i];
        if (!Shows(n, leastOpacity * 0.999f) || !Covers(layout, n, pixel)) continue;
        if (leastOpacity >= 1) {
            auto* image = dynamic_cast<const ff::Image*>(n.graphic);
            if (!image || image->sprite) continue;
        }
        top = n.object;
    }
    return top;
}

inline bool Within(const ff::Object* o, const ff::Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Points spread over an object's rect as drawn in the last frame (a grid of
// columns × rows, inside its edges); none when it was not drawn.
inline std::vector<ff::Vec2> PointsOver(Game& game, const ff::Object& object, int columns = 5, int rows = 3) {
    std::vector<ff::Vec2> points;
    const ff::UiNode* n = Layout(game).Find(object);
    if (!n) return points;
    const ff::Rect& l = n->placement.local;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            points.push_back(n->placement.world.Apply(
                {l.x + l.w * (c + 0.5f) / float(columns), l.y + l.h * (r + 0.5f) / float(rows)}));
    return points;
}

inline ff::Vec2 CentreOf(Game& game, const ff::Object& object) {
    const auto points = PointsOver(game, object, 1, 1);
    return points.empty() ? ff::Vec2{-1, -1} : points.front();
}

inline std::string PathOf(const ff::Object* o) { return o ? o->path() : "nothing"; }

} // namespace DrawnOnTop
