#pragma once

#include "platform/ui/LinkGuard.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/Affine2D.h"
#include "platform/base/Math.h"

namespace ff {

class Graphic;
class Object;
class Scene;
struct RectTransform;

// Screen corners of a laid-out rect: top-left, top-right, bottom-right,
// bottom-left, in drawable pixels.
using Quad = std::array<Vec2, 4>;

// Where an object's rect is: its local frame (reference units, y up, origin
// at its pivot) mapped to the screen. In local frames a Rect's x, y is its
// bottom-left corner.
struct UiPlacement {
    Affine2D world;
    Rect local;
    float layoutScale = 1; // pixels per local unit, leaving out animated scale

    bool operator==(const UiPlacement&) const = default;
};

// One object as laid out in a pass.
struct UiNode {
    Object* object = nullptr;
    Graphic* graphic = nullptr; // the object's first enabled graphic
    UiPlacement placement;
    float alpha = 1;          // canvas groups' and animated opacity, down the tree
    uint16_t clip = 0;        // index into clips(); 0 is the whole screen
    bool hitTestable = false; // its canvas has a hit tester and no group lets taps through
    bool interactable = true; // no canvas group above switches interaction off

    bool operator==(const UiNode&) const = default;
};

// The layout pass: one walk over every active root canvas (a top-level
// object with a Canvas) that applies layout groups, size fitters and scroll
// limits and records each object's placement, opacity and clip, in draw
// order (canvases by sorting order, then tree order). Object pointers are
// valid until the scene next changes; build again each frame.
class UiLayout {
public:
    void Build(Scene& scene, int widthPx, int heightPx);

    const std::vector<UiNode>& nodes() const { return _nodes; }
    // Node indices, first drawn first.
    const std::vector<uint32_t>& drawOrder() const { return _drawOrder; }
    const std::vector<Rect>& clips() const { return _clips; }
    // Whether both passes placed, clipped and ordered the same objects alike.
    bool SamePlacements(const UiLayout& other) const {
        return _nodes == other._nodes && _drawOrder == other._drawOrder && _clips == other._clips;
    }
    const UiNode* Find(const Object& object) const;
    // The object whose raycast-target graphic is topmost under the pixel.
    Object* HitTest(Vec2 pixel) const;

    // The placement of a child rect inside its parent's.
    static UiPlacement PlaceChild(const UiPlacement& parent, const RectTransform& rect);
    // The child's rect in its parent's local frame, before its own scale and rotation.
    static Rect ChildRectInParent(const Rect& parentLocal, const RectTransform& rect);
    // The placement of any object under a root canvas, from its rects as they
    // are now; false when it is not under one.
    static bool Locate(const Object& object, int widthPx, int heightPx, UiPlacement& out);
    static Quad QuadOf(const UiPlacement& placement);
    static Rect BoundsOf(const Quad& quad);

private:
    struct Context {
        uint32_t batch = 0;
        uint16_t clip = 0;
        float alpha = 1;
        bool hitTester = false;
        bool blocks = true;
        bool interactable = true;
        const Object* scrollContent = nullptr;
        const Object* scrollViewport = nullptr;
        const class ScrollRect* scroll = nullptr;
    };
    struct Batch {
        int order = 0;
        uint32_t sequence = 0;
        std::vector<uint32_t> nodes;
    };
    uint32_t NewBatch(int order);
    // `fixed`: the placement of a root canvas, which fills the screen
    // whatever its own rect says.
    void Visit(Object& object, const UiPlacement& parent, Context context,
               const UiPlacement* fixed = nullptr);
    uint16_t AddClip(uint16_t parentClip, const UiPlacement& placement);

    std::vector<UiNode> _nodes;
    std::vector<Batch> _batches;
    std::size_t _batchCount = 0;
    std::vector<uint32_t> _batchOrder;
    std::vector<uint32_t> _drawOrder;
    std::vector<Rect> _clips;
};

// Axis-aligned bounds of an object's rect in drawable pixels, laid out for
// the current screen (Application::screenWidth × screenHeight); empty when
// the object is not under a root canvas.
Rect ScreenRectOf(const Object& object);
// The exact corners of the same rect (rotation included).
Quad ScreenQuadOf(const Object& object);
// The object's rect size in reference units as laid out now (its own scale
// left out); zero when the object is not under a root canvas.
Vec2 RectSizeOf(const Object& object);

} // namespace ff
