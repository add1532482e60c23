/*
 * Checks UI geometry and drawing helpers against numbers worked out by hand. The placement and
 * scaler tests locate a single object for a given screen size, while the layout group and fitter
 * tests run a UiLayout pass over the scene first and then read screen rects. Another test steps
 * whole frames through UiSystem and compares the layout it offers with a newly built one. The last
 * ones call RadialFillFan and ParseRichText directly, without a scene. Expected screen rects are
 * in pixels with y growing downwards from the top, whereas anchors, pivots and offsets have y
 * growing upwards.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/render/RadialFill.h"
#include "platform/render/RichText.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Time.h"

using namespace ff;

namespace {

// Locates one object without a layout pass, so layout groups play no part. The result is the
// upright box around the object's quad, which is why a rotated object can be compared as a plain
// Rect. If Locate fails the result is an empty Rect, which then shows up as a mismatch in
// ExpectNear.
Rect RectAt(const Object& o, int w, int h) {
    UiPlacement p;
    return UiLayout::Locate(o, w, h, p) ? UiLayout::BoundsOf(UiLayout::QuadOf(p)) : Rect{};
}

// Compares to a hundredth of a pixel, since scaling and rotation leave rounding errors in the
// floats.
void ExpectNear(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

// A match of 0 scales by the screen's width and 1 by its height; values between blend the two.
Object* MakeCanvas(Scene& s, float match = 0) {
    Object* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
    return canvas;
}

// One placement: place edits the rect of a newly created target, whose defaults are a 100×100 box
// centred in its parent.
struct PlaceCase {
    const char* what;
    std::function<void(RectTransform&)> place;
    Rect at1080; // expected on a 1080×1920 screen; half of it on 540×960
    // Builds an object between canvas and target and returns it; when null, the target sits
    // directly on the canvas.
    std::function<Object*(Scene&, Object*)> parent = nullptr;
};
// GoogleTest finds this overload by the argument's type and uses it to describe the parameter in
// failure messages.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.what;
}

class UiPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// Places the target once and measures it on two screens. 540×960 halves both the width and the
// height of 1080×1920, so the canvas scale is 0.5 and all four numbers of the expected rect must
// halve.
TEST_P(UiPlaceTest, ScreenRectFollowsAnchorsPivotAndPose) {
    Scene scene;
    Object* target = nullptr;
    scene.Load([&](Scene& s) {
        Object* parent = MakeCanvas(s);
        if (GetParam().parent) parent = GetParam().parent(s, parent);
        target = s.CreateObject("target", parent);
        GetParam().place(target->rect);
    });
    const Rect want = GetParam().at1080;
    ExpectNear(RectAt(*target, 1080, 1920), want, "1080x1920");
    ExpectNear(RectAt(*target, 540, 960), {want.x / 2, want.y / 2, want.w / 2, want.h / 2}, "540x960");
}

// A 400×400 square in the screen's centre, covering x 340 to 740 and y 760 to 1160. Positive
// rotation runs anticlockwise, so the panel's own top-left corner ends up at the bottom left of
// the screen square.
Object* RotatedPanel(Scene& s, Object* canvas) {
    Object* p = s.CreateObject("panel", canvas);
    p->rect.sizeDelta = {400, 400};
    p->rect.localRotation = 90;
    return p;
}

// Pivot and anchors are at the bottom left, so the doubled panel grows up and to the right from
// (100, 100). It covers 400×400 pixels: x 100 to 500 and, measured from the top, y 1420 to 1820.
Object* ScaledPanel(Scene& s, Object* canvas) {
    Object* p = s.CreateObject("panel", canvas);
    p->rect.anchorMin = p->rect.anchorMax = p->rect.pivot = {0, 0};
    p->rect.anchoredPosition = {100, 100};
    p->rect.sizeDelta = {200, 200};
    p->rect.localScale = {2, 2};
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiPlaceTest,
    ::testing::Values(PlaceCase{"centred by default", [](RectTransform&) {}, {490, 910, 100, 100}},
                      PlaceCase{"stretched with a margin",
                                [](RectTransform& r) {
                                    r.Stretch();
                                    // With stretched anchors sizeDelta is added to the parent's
                                    // size: 1080 - 40 = 1040 wide, which leaves 20 on either side.
                                    r.sizeDelta = {-40, -40};
                                },
                                {20, 20, 1040, 1880}},
                      PlaceCase{"top-left corner, pivot top-left",
                                [](RectTransform& r) {
                                    r.anchorMin = r.anchorMax = r.pivot = {0, 1};
                                    // Offsets count upwards, so -20 puts the box 20 pixels below
                                    // the top edge.
                                    r.anchoredPosition = {10, -20};
                                    r.sizeDelta = {200, 50};
                                },
                                {10, 20, 200, 50}},
                      PlaceCase{"bottom-right corner, pivot bottom-right",
                                [](RectTransform& r) {
                                    r.anchorMin = r.anchorMax = r.pivot = {1, 0};
                                    // The pivot is the box's bottom-right corner, so its right
                                    // edge is at 1080 - 10 = 1070 and its left at 970; the bottom
                                    // is at 1920 - 10 = 1910 and the top at 1850.
                                    r.anchoredPosition = {-10, 10};
                                    r.sizeDelta = {100, 60};
                                },
                                {970, 1850, 100, 60}},
                      PlaceCase{"a top bar stretched across",
                                [](RectTransform& r) {
                                    r.anchorMin = {0, 1};
                                    r.anchorMax = {1, 1};
                                    r.pivot = {0.5f, 1};
                                    r.anchoredPosition = {0, -100};
                                    // The two axes read differently: the anchors span the width,
                                    // giving 1080 - 100 = 980, but meet vertically, so 300 is the
                                    // height itself.
                                    r.sizeDelta = {-100, 300};
                                },
                                {50, 100, 980, 300}},
                      PlaceCase{"scaled about a centred pivot",
                                [](RectTransform& r) {
                                    r.localScale = {2, 2};
                                },
                                {440, 860, 200, 200}},
                      PlaceCase{"scaled about a bottom-left pivot",
                                [](RectTransform& r) {
                                    // The pivot point stays at the screen's centre (540, 960) and
                                    // the doubled box extends right and up from it, so its top is
                                    // at 960 - 200 = 760.
                                    r.pivot = {0, 0};
                                    r.localScale = {2, 2};
                                },
                                {540, 760, 200, 200}},
                      PlaceCase{"rotated a quarter turn",
                                [](RectTransform& r) {
                                    r.sizeDelta = {200, 100};
                                    r.localRotation = 90;
                                },
                                {490, 860, 100, 200}},
                      PlaceCase{"animated offset, scale and rotation on top of the layout",
                                [](RectTransform& r) {
                                    r.sizeDelta = {200, 100};
                                    // The offset moves the centre from (540, 960) to (550, 940),
                                    // as y counts upwards. Half scale makes the box 100×50 and the
                                    // quarter turn makes that 50×100, so its corner is at (525,
                                    // 890).
                                    r.animOffset = {10, 20};
                                    r.animScale = {0.5f, 0.5f};
                                    r.animRotation = 90;
                                },
                                {525, 890, 50, 100}},
                      PlaceCase{"top-left of a parent turned a quarter turn lands bottom-left",
                                [](RectTransform& r) {
                                    r.anchorMin = r.anchorMax = r.pivot = {0, 1};
                                    // Width and height swap with the parent's turn: the 100×50 box
                                    // covers 50×100 pixels, ending at the panel's bottom edge,
                                    // 1060 + 100 = 1160.
                                    r.sizeDelta = {100, 50};
                                },
                                {340, 1060, 50, 100},
                                RotatedPanel},
                      PlaceCase{"a parent's scale scales its children's anchors and sizes",
                                [](RectTransform& r) {
                                    // The anchors take the right half and the lower half of the
                                    // panel's own 200×200, and the parent's scale doubles the
                                    // resulting 100×100 to 200×200.
                                    r.anchorMin = {0.5f, 0};
                                    r.anchorMax = {1, 0.5f};
                                    r.sizeDelta = {0, 0};
                                },
                                {300, 1620, 200, 200},
                                ScaledPanel}),
    [](const auto& info) { return CaseName(info.param.what); });

// One screen size and match value, with the rect a default box must get there.
struct ScalerCase {
    const char* name;
    int w, h;
    float match;
    Rect centred100; // a 100×100 rect at the canvas centre
};
void PrintTo(const ScalerCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << " match " << c.match;
}

class UiScalerTest : public ::testing::TestWithParam<ScalerCase> {};

// The box stays at the screen's centre, so its size gives the canvas scale and its position shows
// that the centring survives the scaling.
TEST_P(UiScalerTest, ScalesWithTheScreenBetweenWidthAndHeight) {
    Scene scene;
    Object* box = nullptr;
    scene.Load([&](Scene& s) { box = s.CreateObject("box", MakeCanvas(s, GetParam().match)); });
    ExpectNear(RectAt(*box, GetParam().w, GetParam().h), GetParam().centred100, "");
}

// DoubleScreen has the same ratio of 2 on both axes, so its match value makes no difference. In
// TallerHalfWay the scale is about 1.118034, so the box is 111.8034 wide and starts half of that,
// 55.9017, before the centre.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiScalerTest,
    ::testing::Values(
        ScalerCase{"ReferenceScreen", 1080, 1920, 0, {490, 910, 100, 100}},
        ScalerCase{"DoubleScreen", 2160, 3840, 1, {980, 1820, 200, 200}},
        // A taller phone: matching width keeps the scale.
        ScalerCase{"TallerMatchingWidth", 1080, 2400, 0, {490, 1150, 100, 100}},
        // Matching height: 2400 / 1920 = 1.25.
        ScalerCase{"TallerMatchingHeight", 1080, 2400, 1, {477.5f, 1137.5f, 125, 125}},
        // Half way in log space: sqrt(1 * 1.25).
        ScalerCase{
            "TallerHalfWay", 1080, 2400, 0.5f, {540 - 55.9017f, 1200 - 55.9017f, 111.8034f, 111.8034f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiLayout, ScreenRectIsEmptyOutsideACanvas) {
    Scene scene;
    // Neither object has a Canvas above it, so there is no screen to map to and the result is the
    // default Rect.
    Object* loose = scene.CreateObject("loose");
    Object* child = scene.CreateObject("child", loose);
    EXPECT_EQ(ScreenRectOf(*child), Rect{});
}

// --- layout groups -----------------------------------------------------

struct GroupCase {
    // One layout group set-up: configure adds the group component, and childSizes and expected
    // have one entry per child in the same order.
    const char* what;
    std::function<void(Object& group)> configure;
    std::vector<Vec2> childSizes;
    std::vector<Rect> expected; // on 1080×1920; the group is 600×400 with its top-left at (100, 200)
};
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.what;
}

class UiGroupTest : public ::testing::TestWithParam<GroupCase> {};

// The group's rect is fixed here, so the cases differ just in the component and the children.
// Group positions come from a layout pass, so Build must run before the rects are read.
TEST_P(UiGroupTest, ArrangesChildren) {
    Scene scene;
    Object* group = nullptr;
    std::vector<Object*> children;
    scene.Load([&](Scene& s) {
        group = s.CreateObject("group", MakeCanvas(s));
        group->rect.anchorMin = group->rect.anchorMax = group->rect.pivot = {0, 1};
        // Anchors and pivot are at the top left, so this puts the group's corner at x 100 and 200
        // pixels below the top.
        group->rect.anchoredPosition = {100, -200};
        group->rect.sizeDelta = {600, 400};
        GetParam().configure(*group);
        for (std::size_t i = 0; i < GetParam().childSizes.size(); ++i) {
            Object* c = s.CreateObject("item-" + std::to_string(i), group);
            c->rect.sizeDelta = GetParam().childSizes[i];
            children.push_back(c);
        }
        // An inactive child must take up no slot. If it counted, the row that shares its width
        // would split it four ways, (600 - 20 - 60) / 4 = 130, instead of three ways at 180.
        Object* hidden = s.CreateObject("hidden", group);
        hidden->SetActive(false);
    });
    UiLayout layout;
    layout.Build(scene, 1080, 1920);
    // Stops the test on a mismatched case, since the loop below indexes expected by child.
    ASSERT_EQ(children.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        ExpectNear(ScreenRectOf(*children[i]), GetParam().expected[i], children[i]->name);
}

// Sets up a vertical or horizontal group, with one control flag and one expand flag applied to
// both width and height. With both false the children keep their own sizes.
template <class T>
T* Linear(Object& o, float spacing, Padding pad, TextAnchor align, bool control, bool expand) {
    auto* g = o.AddComponent<T>();
    g->spacing = spacing;
    g->padding = pad;
    g->childAlignment = align;
    g->childControlWidth = g->childControlHeight = control;
    g->childForceExpandWidth = g->childForceExpandHeight = expand;
    return g;
}

// The cases without a formula of their own work out as follows. Centred stack: the children take
// 200 of 400, so it starts at 200 + 100 = 300. Expanded slots: each is 300 wide, so a child 100
// wide starts 100 into it, at 200 and 500. Right-aligned row: 100 + 10 + 150 = 260, so it starts
// at 700 - 260 = 440, and both children end at the group's bottom, 600.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiGroupTest,
    ::testing::Values(
        GroupCase{
            "vertical stack from the top with padding and spacing",
            [](Object& o) {
                // The third padding value is the top one: the first child is at 200 + 30 = 230 and
                // the second at 230 + 50 + 10 = 290.
                Linear<VerticalLayoutGroup>(o, 10, {20, 20, 30, 0}, TextAnchor::UpperLeft, false, false);
            },
            {{100, 50}, {200, 80}},
            {{120, 230, 100, 50}, {120, 290, 200, 80}}},
        GroupCase{
            "vertical stack centred",
            [](Object& o) { Linear<VerticalLayoutGroup>(o, 0, {}, TextAnchor::MiddleCenter, false, false); },
            {{100, 100}, {200, 100}},
            {{350, 300, 100, 100}, {300, 400, 200, 100}}},
        GroupCase{
            "horizontal row sharing the width, filling the height",
            [](Object& o) {
                // Padding takes 20 and the two gaps 40 of the 600, leaving 540 / 3 = 180 per
                // child; the height is 400 - 20 = 380. The children's own 100×50 is overridden.
                Linear<HorizontalLayoutGroup>(o, 20, {10, 10, 10, 10}, TextAnchor::UpperLeft, true, true);
            },
            {{100, 50}, {100, 50}, {100, 50}},
            {{110, 210, 180, 380}, {310, 210, 180, 380}, {510, 210, 180, 380}}},
        GroupCase{
            "horizontal row, expanded slots, children keep their size, centred in their slots",
            [](Object& o) { Linear<HorizontalLayoutGroup>(o, 0, {}, TextAnchor::MiddleCenter, false, true); },
            {{100, 50}, {100, 50}},
            {{200, 375, 100, 50}, {500, 375, 100, 50}}},
        GroupCase{
            "horizontal row right-aligned at the bottom",
            [](Object& o) { Linear<HorizontalLayoutGroup>(o, 10, {}, TextAnchor::LowerRight, false, false); },
            {{100, 50}, {150, 80}},
            {{440, 550, 100, 50}, {550, 520, 150, 80}}},
        GroupCase{"grid of three columns from the upper left",
                  [](Object& o) {
                      auto* g = o.AddComponent<GridLayoutGroup>();
                      // The cell size replaces the children's 1×1. Columns are 100 + 10 apart, and
                      // the fourth child wraps to a second row at 200 + 80 + 5 = 285.
                      g->cellSize = {100, 80};
                      g->spacing = {10, 5};
                      g->constraint = GridConstraint::FixedColumnCount;
                      g->constraintCount = 3;
                  },
                  {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
                  {{100, 200, 100, 80}, {210, 200, 100, 80}, {320, 200, 100, 80}, {100, 285, 100, 80}}},
        GroupCase{"flexible grid fits as many columns as the width holds, block centred",
                  [](Object& o) {
                      auto* g = o.AddComponent<GridLayoutGroup>();
                      // Two cells of 250 fit into 600 and a third does not. The block of 500 is
                      // centred, starting at 100 + 50 = 150, and the lone cell of the second row
                      // keeps to the block's left edge instead of being centred by itself.
                      g->cellSize = {250, 100};
                      g->childAlignment = TextAnchor::UpperCenter;
                  },
                  {{1, 1}, {1, 1}, {1, 1}},
                  {{150, 200, 250, 100}, {400, 200, 250, 100}, {150, 300, 250, 100}}}),
    [](const auto& info) { return CaseName(info.param.what); });

// A list anchored to the top edge must take its height from its rows while its width stays that of
// the canvas.
TEST(UiLayout, ContentSizeFitterGrowsWithItsList) {
    Scene scene;
    Object* list = nullptr;
    scene.Load([&](Scene& s) {
        list = s.CreateObject("list", MakeCanvas(s));
        list->rect.anchorMin = {0, 1};
        list->rect.anchorMax = {1, 1};
        list->rect.pivot = {0.5f, 1};
        // The height starts at zero, so whatever the list measures afterwards comes from the
        // fitter. The zero width adds nothing to the stretched anchors.
        list->rect.sizeDelta = {0, 0};
        Linear<VerticalLayoutGroup>(*list, 10, {0, 0, 20, 20}, TextAnchor::UpperLeft, true, true);
        list->AddComponent<ContentSizeFitter>();
        for (int i = 0; i < 5; ++i)
            s.CreateObject("row-" + std::to_string(i), list)->rect.sizeDelta = {0, 100};
    });
    UiLayout layout;
    layout.Build(scene, 1080, 1920);
    // Five rows, four gaps and the padding at both ends add up to 580. A row starts 110 below the
    // previous one, so the last is at 20 + 440 = 460, and it fills the width although its own
    // width was set to zero.
    ExpectNear(ScreenRectOf(*list), {0, 0, 1080, 20 + 5 * 100 + 4 * 10 + 20}, "list");
    ExpectNear(ScreenRectOf(*list->child(4)), {0, 20 + 4 * 110, 1080, 100}, "last row fills the width");
}

// A list sized by its rows inside a list sized by its lists: a row added to
// the inner one reaches the outer one's size only at the next pass, since
// the outer fitter reads its lists' sizes before their own fitters update
// them. The UI offers its frame's layout to the renderer only when laying
// out again would place everything alike; whenever it does, a fresh pass
// agrees with it, and once the lists have settled it is offered again.
TEST(UiLayout, TheSettledLayoutIsOnlyOfferedWhenAnotherPassAgrees) {
    // Set before any frame runs, to the same size that SettledLayout is asked for below.
    Application::screenWidth = 1080;
    Application::screenHeight = 1920;
    Scene scene;
    UiSystem ui(scene);
    Object* inner = nullptr;
    scene.Load([&](Scene& s) {
        Object* outer = s.CreateObject("outer", MakeCanvas(s));
        outer->rect.anchorMin = {0, 1};
        outer->rect.anchorMax = {1, 1};
        outer->rect.pivot = {0.5f, 1};
        Linear<VerticalLayoutGroup>(*outer, 0, {}, TextAnchor::UpperLeft, false, false);
        outer->AddComponent<ContentSizeFitter>();
        inner = s.CreateObject("inner", outer);
        inner->rect.sizeDelta = {1080, 0};
        Linear<VerticalLayoutGroup>(*inner, 0, {}, TextAnchor::UpperLeft, false, false);
        inner->AddComponent<ContentSizeFitter>();
        s.CreateObject("row-0", inner)->rect.sizeDelta = {1080, 100};
    });
    // offers counts frames with a layout on offer, held those where SettledLayout returned null.
    int offers = 0, held = 0;
    // Runs n frames and checks any offered layout against one built from the same scene. A null
    // result is no failure here; the callers decide through the counters how many are acceptable.
    // The failing ASSERT_TRUE leaves this lambda, not the whole test.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            scene.Frame(1.0 / 60);
            const UiLayout* settled = ui.SettledLayout(1080, 1920);
            if (!settled) {
                ++held;
                continue;
            }
            ++offers;
            UiLayout fresh;
            fresh.Build(scene, 1080, 1920);
            ASSERT_TRUE(fresh.SamePlacements(*settled)) << "offered at frame " << Time::frameCount;
        }
    };
    frames(4);
    ASSERT_GE(offers, 1) << "settled";
    // Restarted so that the checks below count just the frames after the row was added.
    offers = held = 0;
    // The inner list grows from 100 to 200, and the outer list follows a pass later, so at least
    // one of the next frames must hold its layout back.
    scene.CreateObject("row-1", inner)->rect.sizeDelta = {1080, 100};
    frames(4);
    EXPECT_GE(held, 1) << "a row was added";
    EXPECT_GE(offers, 1) << "settled again";
    // A settled layout is valid for the size it was made for; a width differing by a single pixel
    // must not get it.
    EXPECT_EQ(ui.SettledLayout(1081, 1920), nullptr) << "another size";
}

// --- pieces of drawing ---------------------------------------------------

struct FanCase {
    const char* name;
    float fill;
    bool clockwise;
    // The fan in a unit square with y upwards: the centre first, then the points along the border
    // from the top middle.
    std::vector<Vec2> points;
};
void PrintTo(const FanCase& c, std::ostream* os) {
    *os << "fill " << c.fill << (c.clockwise ? " cw" : " ccw");
}

class UiFanTest : public ::testing::TestWithParam<FanCase> {};

// The function returns how many points it wrote, and entries past that count are not looked at.
TEST_P(UiFanTest, SweepsFromTheTop) {
    // Seven is the most a fan needs: the centre, the starting point, four corners and the end
    // point.
    std::array<Vec2, 7> out;
    const int n = RadialFillFan(GetParam().fill, GetParam().clockwise, out);
    ASSERT_EQ(std::size_t(n), GetParam().points.size());
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(out[std::size_t(i)].x, GetParam().points[std::size_t(i)].x, 1e-4f) << i;
        EXPECT_NEAR(out[std::size_t(i)].y, GetParam().points[std::size_t(i)].y, 1e-4f) << i;
    }
}

// The square's corners lie at 45, 135, 225 and 315 degrees from the top. A fill of 0.125 ends
// exactly on the first corner, which must appear once and not twice. A fill of 0.6 is 216 degrees,
// 36 past the bottom middle, so it ends on the bottom edge at 0.5 - 0.5 * tan(36°) = 0.136729. A
// full turn repeats the top point to close the fan.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiFanTest,
    ::testing::Values(
        FanCase{"Empty", 0, true, {}},
        FanCase{"EighthClockwise", 0.125f, true, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}}},
        FanCase{"QuarterClockwise", 0.25f, true, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        FanCase{"QuarterAnticlockwise", 0.25f, false, {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
        FanCase{"SixTenthsClockwise", 0.6f, true, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.136729f, 0}}},
        FanCase{"Full", 1, true, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RichCase {
    const char* name;
    const char* text;
    // A span holds its text, whether it has a colour of its own, and that colour.
    std::vector<TextSpan> spans;
};
void PrintTo(const RichCase& c, std::ostream* os) {
    *os << c.text;
}

class UiRichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(UiRichTextTest, SplitsColourRuns) {
    EXPECT_EQ(ParseRichText(GetParam().text), GetParam().spans);
}

const Color kRed = Color::Rgb(0xFF0000);
// A closing tag returns to the enclosing colour, as the second r in Nested shows. An opening tag
// that is not understood stays as text, and so do closing tags with nothing to close. The alpha
// digits 80 are 128 of 255, about 0.5.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiRichTextTest,
    ::testing::Values(RichCase{"Empty", "", {}}, RichCase{"Plain", "plain", {{"plain", false, {}}}},
                      RichCase{"ColouredWord",
                               "a <color=#FF0000>red</color> word",
                               {{"a ", false, {}}, {"red", true, kRed}, {" word", false, {}}}},
                      RichCase{"WithAlpha",
                               "<color=#FF000080>half</color>",
                               {{"half", true, Color::Rgb(0xFF0000, 128 / 255.0f)}}},
                      RichCase{"Nested",
                               "<color=#FF0000>r<color=#0000FF>b</color>r</color>",
                               {{"r", true, kRed}, {"b", true, Color::Rgb(0x0000FF)}, {"r", true, kRed}}},
                      RichCase{"OtherTagsStayText", "<b>bold</b> 1 < 2", {{"<b>bold</b> 1 < 2", false, {}}}},
                      RichCase{"ColourByNameStaysText",
                               "<color=red>x</color> y</color>",
                               {{"<color=red>x</color> y</color>", false, {}}}},
                      RichCase{"UnclosedRunsToTheEnd", "<color=#FF0000>open", {{"open", true, kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

// "accent" names the text's own second colour; a text without one draws
// that stretch in its own colour, still marked as the accent.
TEST(UiRichTextAccent, TakesTheTextsAccentColour) {
    // The second argument turns the accent tag on and the third supplies its colour; the fourth
    // field of a span marks it as accent.
    EXPECT_EQ(ParseRichText("for <color=accent>50 coins</color>?", true, kRed),
              (std::vector<TextSpan>{{"for ", false, {}}, {"50 coins", true, kRed, true}, {"?", false, {}}}));
    // No accent colour is given, so the span has no colour of its own but still carries the accent
    // mark.
    EXPECT_EQ(ParseRichText("for <color=accent>50</color>", true),
              (std::vector<TextSpan>{{"for ", false, {}}, {"50", false, {}, true}}));
    // With the accent tag turned off, both tags stay in the text even though a colour is passed.
    EXPECT_EQ(ParseRichText("<color=accent>50</color>", false, kRed),
              (std::vector<TextSpan>{{"<color=accent>50</color>", false, {}}}));
}

} // namespace
