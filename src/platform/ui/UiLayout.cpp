/*
 * Turns the scene's object trees into a flat list of placed nodes, then answers hit tests from it.
 * Build starts a batch for each visible root canvas and Visit walks down from it, adjusting rects,
 * recording nodes and handing opacity, clip and input state to the children. The batches are then
 * sorted into the draw order, which HitTest walks backwards. The static geometry helpers also
 * serve Locate and the screen queries at the end, which work from the objects' current rects
 * without a Build.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/ScrollRect.h"
#include "platform/runtime/Application.h"

namespace ff {

namespace {

// Looks at the object's own flag only; hidden ancestors are covered because the walk never
// descends into them.
bool Visible(const Object& o) {
    return o.activeSelf() && !o.destroyPending();
}

// The root canvas's frame: reference units from its bottom-left corner.
UiPlacement RootPlacement(const Object& root, int widthPx, int heightPx) {
    const auto* scaler = root.GetComponent<CanvasScaler>();
    const float s = scaler && scaler->enabled() ? scaler->ScaleFor(float(widthPx), float(heightPx)) : 1.0f;
    UiPlacement p;
    // Flips y, since local frames go up and pixels go down: at scale 2 on a 1000 pixel high
    // screen, local y 0 maps to 1000 and 500 maps to 0.
    p.world = {s, 0, 0, -s, 0, float(heightPx)};
    p.local = {0, 0, float(widthPx) / s, float(heightPx) / s};
    p.layoutScale = s;
    return p;
}

bool IsRootCanvas(const Object& o) {
    const auto* canvas = o.GetComponent<Canvas>();
    return canvas && canvas->enabled() && o.parent() == nullptr;
}

} // namespace

Rect UiLayout::ChildRectInParent(const Rect& parent, const RectTransform& r) {
    const Vec2 lo{parent.x + r.anchorMin.x * parent.w, parent.y + r.anchorMin.y * parent.h};
    const Vec2 hi{parent.x + r.anchorMax.x * parent.w, parent.y + r.anchorMax.y * parent.h};
    // sizeDelta adds to the span between the anchors: in a 200 wide parent, anchors 0 to 1 with
    // sizeDelta -20 give a width of 180.
    const Vec2 size = hi - lo + r.sizeDelta;
    const Vec2 pivotAt = lo + (hi - lo) * r.pivot + r.anchoredPosition;
    return {pivotAt.x - size.x * r.pivot.x, pivotAt.y - size.y * r.pivot.y, size.x, size.y};
}

UiPlacement UiLayout::PlaceChild(const UiPlacement& parent, const RectTransform& r) {
    const Rect inParent = ChildRectInParent(parent.local, r);
    const Vec2 pivotAt{inParent.x + inParent.w * r.pivot.x, inParent.y + inParent.h * r.pivot.y};
    UiPlacement p;
    // The pivot becomes the local origin, so rotation and scale act around it. Animated offset,
    // rotation and scale enter only this matrix, leaving the rect that children are laid out in
    // unchanged.
    p.world = parent.world * Affine2D::Translate(pivotAt + r.animOffset) *
              Affine2D::Rotate(r.localRotation + r.animRotation) *
              Affine2D::Scale(r.localScale * r.animScale);
    p.local = {-inParent.w * r.pivot.x, -inParent.h * r.pivot.y, inParent.w, inParent.h};
    p.layoutScale = parent.layoutScale * std::fabs(r.localScale.x);
    return p;
}

Quad UiLayout::QuadOf(const UiPlacement& p) {
    const Rect& l = p.local;
    return {p.world.Apply({l.x, l.y + l.h}), p.world.Apply({l.x + l.w, l.y + l.h}),
            p.world.Apply({l.x + l.w, l.y}), p.world.Apply({l.x, l.y})};
}

Rect UiLayout::BoundsOf(const Quad& q) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vec2& v : q) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool UiLayout::Locate(const Object& object, int widthPx, int heightPx, UiPlacement& out) {
    std::vector<const Object*> chain;
    for (const Object* o = &object; o; o = o->parent())
        chain.push_back(o);
    // The chain runs from the object up to its top ancestor, which must be an enabled canvas;
    // otherwise out is left untouched. Active flags are not checked, so a hidden object can be
    // located too.
    if (!IsRootCanvas(*chain.back())) return false;
    out = RootPlacement(*chain.back(), widthPx, heightPx);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
        out = PlaceChild(out, (*it)->rect);
    return true;
}

uint32_t UiLayout::NewBatch(int order) {
    // Batches are reused from one Build to the next so their node lists keep their capacity;
    // _batchCount, not the vector's size, says how many are in use.
    if (_batchCount == _batches.size()) _batches.emplace_back();
    Batch& b = _batches[_batchCount];
    b.order = order;
    b.sequence = uint32_t(_batchCount);
    b.nodes.clear();
    return uint32_t(_batchCount++);
}

uint16_t UiLayout::AddClip(uint16_t parentClip, const UiPlacement& placement) {
    // Clips are upright rectangles, so a rotated mask clips to its bounds. The parent's clip is
    // copied because the push below may move the vector.
    const Rect a = _clips[parentClip], b = BoundsOf(QuadOf(placement));
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (_clips.size() >= 0xFFFF) return parentClip;
    // Areas that don't overlap give a clip of zero size, not a negative one.
    _clips.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    return uint16_t(_clips.size() - 1);
}

void UiLayout::Build(Scene& scene, int widthPx, int heightPx) {
    _nodes.clear();
    _drawOrder.clear();
    _clips.clear();
    // Must come first: a default Context has clip 0, which stands for the whole screen.
    _clips.push_back({0, 0, float(widthPx), float(heightPx)});
    _batchCount = 0;
    for (Object* root : scene.RootObjects()) {
        if (!Visible(*root) || !IsRootCanvas(*root)) continue;
        Context context;
        context.batch = NewBatch(root->GetComponent<Canvas>()->sortingOrder);
        const UiPlacement frame = RootPlacement(*root, widthPx, heightPx);
        Visit(*root, frame, context, &frame);
    }
    _batchOrder.clear();
    for (uint32_t i = 0; i < _batchCount; ++i)
        _batchOrder.push_back(i);
    // Insertion sort: stable, and there are only a handful of canvases.
    for (std::size_t i = 1; i < _batchOrder.size(); ++i)
        for (std::size_t j = i; j > 0 && _batches[_batchOrder[j - 1]].order > _batches[_batchOrder[j]].order;
             --j)
            std::swap(_batchOrder[j - 1], _batchOrder[j]);
    // Joins whole batches in sorted order: canvases with orders 5, 0, 5 are drawn second, first,
    // third.
    for (uint32_t b : _batchOrder)
        _drawOrder.insert(_drawOrder.end(), _batches[b].nodes.begin(), _batches[b].nodes.end());
}

// The order of steps matters: fit the size, clamp scrolled content, record the placement, arrange
// the children, then visit them. The context is passed by value, so changes to it reach
// descendants but not siblings.
void UiLayout::Visit(Object& o, const UiPlacement& parent, Context ctx, const UiPlacement* fixed) {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    ScrollRect* scroll = nullptr;
    // True when an ancestor's scroll view named this object as its viewport.
    bool mask = &o == ctx.scrollViewport, hitTester = false;
    for (const auto& c : o.components()) {
        auto* ui = dynamic_cast<UiBehaviour*>(c.get());
        if (!ui || !ui->enabled()) continue;
        switch (ui->uiRole()) {
        case UiRole::Graphic:
            if (!graphic) graphic = static_cast<Graphic*>(ui);
            break;
        case UiRole::Canvas:
            canvas = static_cast<Canvas*>(ui);
            break;
        case UiRole::CanvasGroup:
            group = static_cast<CanvasGroup*>(ui);
            break;
        case UiRole::LayoutGroup:
            layout = static_cast<LayoutGroup*>(ui);
            break;
        case UiRole::SizeFitter:
            fitter = static_cast<ContentSizeFitter*>(ui);
            break;
        case UiRole::ScrollRect:
            scroll = static_cast<ScrollRect*>(ui);
            break;
        case UiRole::RectMask:
            mask = true;
            break;
        case UiRole::HitTester:
            hitTester = true;
            break;
        default:
            break;
        }
    }

    RectTransform& r = o.rect;
    if (fitter && layout && !fixed) {
        const Rect current = ChildRectInParent(parent.local, r);
        const Vec2 preferred = layout->PreferredSize(o, {current.w, current.h});
        // Undoes the anchor span that ChildRectInParent adds: a preferred width of 150 in a 200
        // wide parent with anchors 0 to 1 needs sizeDelta -50.
        if (fitter->horizontalFit == FitMode::PreferredSize)
            r.sizeDelta.x = preferred.x - parent.local.w * (r.anchorMax.x - r.anchorMin.x);
        if (fitter->verticalFit == FitMode::PreferredSize)
            r.sizeDelta.y = preferred.y - parent.local.h * (r.anchorMax.y - r.anchorMin.y);
    }
    // Runs after fitting, so the clamp sees the final size. Content must be the viewport's direct
    // child because both rects are taken in the viewport's frame.
    if (&o == ctx.scrollContent && o.parent() == ctx.scrollViewport)
        ctx.scroll->ClampContent(parent.local, ChildRectInParent(parent.local, r));

    if (canvas) {
        // An overriding nested canvas leaves its parent's batch and is sorted among all canvases.
        if (canvas->overrideSorting && !fixed) ctx.batch = NewBatch(canvas->sortingOrder);
        // Replaced, not combined: a nested canvas needs its own hit tester even when the outer one
        // has one.
        ctx.hitTester = hitTester;
    }
    if (group) {
        ctx.alpha *= group->alpha;
        // Nested groups can only switch taps and interaction off, never back on.
        ctx.blocks = ctx.blocks && group->blocksRaycasts;
        ctx.interactable = ctx.interactable && group->interactable;
    }
    ctx.alpha *= r.animAlpha;

    const uint32_t index = uint32_t(_nodes.size());
    UiNode& node = _nodes.emplace_back();
    node.object = &o;
    node.graphic = graphic;
    node.placement = fixed ? *fixed : PlaceChild(parent, r);
    node.alpha = ctx.alpha;
    // Taken before this object's own mask is added, so a mask clips its descendants but not its
    // own graphic.
    node.clip = ctx.clip;
    node.hitTestable = ctx.hitTester && ctx.blocks;
    node.interactable = ctx.interactable;
    _batches[ctx.batch].nodes.push_back(index);
    const UiPlacement placement = node.placement; // _nodes grows below

    if (scroll && scroll->content) {
        ctx.scroll = scroll;
        ctx.scrollContent = scroll->content.get();
        ctx.scrollViewport = scroll->viewportObject();
        // The check at the top ran before this scroll view was in the context, so a scroll view
        // that is its own viewport is caught here.
        if (ctx.scrollViewport == &o) mask = true;
    }
    if (mask) ctx.clip = AddClip(ctx.clip, placement);
    // Writes the children's rects, which the visits below read to place them.
    if (layout) layout->Arrange(o, {placement.local.w, placement.local.h});
    for (const auto& child : o.children())
        if (Visible(*child)) Visit(*child, placement, ctx);
}

// Linear search; null for an object the last Build did not reach. The pointer is into _nodes, so
// it lasts only until the next Build.
const UiNode* UiLayout::Find(const Object& object) const {
    for (const UiNode& n : _nodes)
        if (n.object == &object) return &n;
    return nullptr;
}

Object* UiLayout::HitTest(Vec2 pixel) const {
    // Last drawn is topmost, so batches and their nodes are both walked in reverse and the first
    // match wins.
    for (auto b = _batchOrder.rbegin(); b != _batchOrder.rend(); ++b) {
        const auto& list = _batches[*b].nodes;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const UiNode& n = _nodes[*it];
            if (!n.graphic || !n.graphic->raycastTarget || !n.hitTestable) continue;
            if (!_clips[n.clip].Contains(pixel)) continue;
            Affine2D inverse;
            // An object scaled to zero has no inverse and covers no pixels.
            if (!n.placement.world.Invert(inverse)) continue;
            // Testing in the local frame makes rotated and scaled rects exact, where their screen
            // bounds would take in the corners around them.
            const Vec2 p = inverse.Apply(pixel);
            const Rect& l = n.placement.local;
            if (p.x >= l.x && p.x < l.x + l.w && p.y >= l.y && p.y < l.y + l.h) return n.object;
        }
    }
    return nullptr;
}

namespace {
// Recomputed from the parent chain on every call, so it picks up rects changed since the last
// Build, but runs no layout groups or fitters.
bool LocateOnScreen(const Object& object, UiPlacement& out) {
    return UiLayout::Locate(object, Application::screenWidth, Application::screenHeight, out);
}
} // namespace

Rect ScreenRectOf(const Object& object) {
    UiPlacement p;
    return LocateOnScreen(object, p) ? UiLayout::BoundsOf(UiLayout::QuadOf(p)) : Rect{};
}

Quad ScreenQuadOf(const Object& object) {
    UiPlacement p;
    return LocateOnScreen(object, p) ? UiLayout::QuadOf(p) : Quad{};
}

Vec2 RectSizeOf(const Object& object) {
    UiPlacement p;
    return LocateOnScreen(object, p) ? Vec2{p.local.w, p.local.h} : Vec2{};
}

} // namespace ff
