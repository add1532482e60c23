/*
 * Draws small scenes into offscreen targets and reads the pixels back to check draw order,
 * redrawing, scaled pictures, released pixels, the text cache and best fit. Most targets are 108
 * by 192, a tenth of the reference size, so 10 units make one pixel and the centre is pixel (54,
 * 96). The order cases build a fresh scene, apply one change and look at that pixel. The redraw
 * cases keep one renderer across two drawings and compare its target with a new renderer's.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "platform/content/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/ui/RectMask.h"
#include "platform/runtime/Scene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

using namespace ff;

namespace {

// Written as 0xRRGGBB, the form PixelAt returns, so a drawn pixel can be compared with them
// directly.
constexpr unsigned kRed = 0xE02020, kBlue = 0x2040E0, kGreen = 0x20C040;

Object* MakeCanvas(Scene& s, const char* name = "Canvas", int order = 0) {
    Object* canvas = s.CreateObject(name);
    canvas->AddComponent<Canvas>()->sortingOrder = order;
    canvas->AddComponent<CanvasScaler>();
    return canvas;
}

// The position stays at its default, the parent's centre, so a 600 by 600 panel spans pixels 24 to
// 84 across and 66 to 126 down. Two such siblings overlap fully, and the one drawn last decides
// the centre.
Object* Panel(Scene& s, Object* parent, const char* name, unsigned rgb, Vec2 size = {600, 600}) {
    Object* o = s.CreateObject(name, parent);
    o->rect.sizeDelta = size;
    o->AddComponent<Image>()->color = Color::Rgb(rgb);
    return o;
}

// Two panels over the screen centre: "under" (red, first) and "over" (blue).
struct OrderCase {
    const char* what;
    std::function<void(Scene&, Object* canvas, Object* under, Object* over)> arrange;
    unsigned centre; // the colour drawn at the centre
};
// gtest finds this by argument-dependent lookup, so it has to stay in OrderCase's namespace;
// otherwise failures print the case as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.what;
}

class UiDrawOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(UiDrawOrderTest, DrawsWhatIsOnTop) {
    Scene scene;
    scene.Load([&](Scene& s) {
        Object* canvas = MakeCanvas(s);
        Object* under = Panel(s, canvas, "under", kRed);
        Object* over = Panel(s, canvas, "over", kBlue);
        GetParam().arrange(s, canvas, under, over);
    });
    OffscreenTarget target(108, 192);
    SceneRenderer(target.renderer(), FF_TEST_ASSETS).Draw(scene);
    EXPECT_EQ(target.PixelAt(54, 96), GetParam().centre) << GetParam().what;
}

// Sets overrideSorting as well as the order, because without it a nested canvas keeps its place in
// the tree, whatever its order.
Canvas* OwnCanvas(Object* o, int order) {
    auto* c = o->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = order;
    return c;
}

// Blue is on top when nothing is arranged, so a case expecting red shows that the blue panel was
// hidden, moved or overtaken. CaseName turns each text into a test name, which gtest requires to
// be unique here.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiDrawOrderTest,
    ::testing::Values(
        OrderCase{"the later sibling draws on top", [](Scene&, Object*, Object*, Object*) {}, kBlue},
        OrderCase{"moving a sibling first puts it below",
                  [](Scene&, Object*, Object*, Object* over) { over->SetAsFirstSibling(); }, kRed},
        OrderCase{"an inactive panel is not drawn",
                  [](Scene&, Object*, Object*, Object* over) { over->SetActive(false); }, kRed},
        OrderCase{
            "a disabled image is not drawn",
            [](Scene&, Object*, Object*, Object* over) { over->GetComponent<Image>()->SetEnabled(false); },
            kRed},
        OrderCase{
            "a transparent group hides its subtree",
            [](Scene&, Object*, Object*, Object* over) { over->AddComponent<CanvasGroup>()->alpha = 0; },
            kRed},
        OrderCase{"an animated alpha of zero hides the panel",
                  [](Scene&, Object*, Object*, Object* over) { over->rect.animAlpha = 0; }, kRed},
        OrderCase{"an animated tint multiplies the colour",
                  [](Scene&, Object*, Object*, Object* over) {
                      // White first, because the tint multiplies: 0xFF × 0xC0 / 0xFF keeps 0xC0.
                      // On the panel's own blue, the green channel would drop to about 0x30.
                      over->GetComponent<Image>()->color = Color::Rgb(0xFFFFFF);
                      over->rect.animTint = Color::Rgb(kGreen);
                  },
                  kGreen},
        OrderCase{"a nested canvas with a higher order rises above later siblings",
                  [](Scene&, Object*, Object* under, Object*) { OwnCanvas(under, 5); }, kRed},
        OrderCase{"a nested canvas with a lower order sinks below the whole root canvas",
                  [](Scene& s, Object* canvas, Object*, Object* over) {
                      // Placed first, it lies beneath the red panel. The blue panel at order -1
                      // goes below the root canvas at order 0, which leaves red at the centre.
                      Panel(s, canvas, "background", kGreen, {2000, 3000})->SetAsFirstSibling();
                      OwnCanvas(over, -1);
                  },
                  kRed},
        OrderCase{
            "a nested canvas without override sorting stays in tree order",
            [](Scene&, Object*, Object* under, Object*) { under->AddComponent<Canvas>()->sortingOrder = 5; },
            kBlue},
        OrderCase{"root canvases draw by sorting order",
                  [](Scene& s, Object* canvas, Object*, Object*) {
                      // The orders end up as -1, 1 and 0. "Mid" is created last, so drawing in
                      // order of creation would put green at the centre instead of blue.
                      Panel(s, MakeCanvas(s, "Low", -1), "low", kGreen);
                      canvas->GetComponent<Canvas>()->sortingOrder = 1;
                      Panel(s, MakeCanvas(s, "Mid", 0), "mid", kGreen);
                  },
                  kBlue},
        OrderCase{"a mask clips its children to its rect",
                  [](Scene& s, Object*, Object*, Object* over) {
                      over->AddComponent<RectMask>();
                      over->rect.anchoredPosition = {0, 400}; // its rect ends above the centre
                      // The mask spans 100 to 700 units above the centre. Unclipped, this child
                      // would reach from -600 to 1400 and paint the centre green.
                      Panel(s, over, "child", kGreen, {600, 2000});
                  },
                  kRed}),
    [](const auto& info) { return CaseName(info.param.what); });

// Keeps one target and one renderer through several drawings, so what the renderer remembers of
// the last frame can be tested. The constructor leaves the scene drawn once, and the tests start
// from there.
struct RedrawScene {
    Scene scene;
    Object *panel = nullptr, *label = nullptr;
    OffscreenTarget target{108, 192};
    // Declared after target, since members are built in declaration order and this one takes the
    // target's renderer.
    SceneRenderer renderer{target.renderer(), FF_TEST_ASSETS};

    RedrawScene() {
        scene.Load([this](Scene& s) {
            Object* canvas = MakeCanvas(s);
            panel = Panel(s, canvas, "panel", kBlue);
            panel->AddComponent<Button>();
            label = s.CreateObject("label", panel);
            label->rect.Stretch();
            label->AddComponent<Text>()->text = "one";
        });
        scene.Frame(1.0 / 60);
        renderer.Draw(scene);
    }
};

struct RedrawCase {
    const char* what;
    std::function<void(RedrawScene&)> change;
    bool redraw;
};
void PrintTo(const RedrawCase& c, std::ostream* os) {
    *os << c.what;
}

class UiRedrawTest : public ::testing::TestWithParam<RedrawCase> {};

TEST_P(UiRedrawTest, RedrawsOnlyWhenTheFrameDiffers) {
    RedrawScene s;
    // Fatal, because if a redraw were already due here, the cases expecting one would pass without
    // their change mattering.
    ASSERT_FALSE(s.renderer.NeedsRedraw(s.scene)) << "just drawn";
    GetParam().change(s);
    s.scene.Frame(1.0 / 60);
    EXPECT_EQ(s.renderer.NeedsRedraw(s.scene), GetParam().redraw) << GetParam().what;
    // Runs even when no redraw was due, so the comparison below also covers drawing over an
    // unchanged frame.
    s.renderer.Draw(s.scene);
    EXPECT_FALSE(s.renderer.NeedsRedraw(s.scene)) << "drawn again: " << GetParam().what;
    // Only the changed part was drawn over the last frame; the target must
    // show what a whole drawing shows (a moved or hidden panel leaves nothing behind).
    OffscreenTarget whole(108, 192);
    // A new renderer on a new target has no earlier frame to build on, so its picture serves as
    // the reference.
    SceneRenderer(whole.renderer(), FF_TEST_ASSETS).Draw(s.scene);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 108; ++x)
            ASSERT_EQ(s.target.PixelAt(x, y), whole.PixelAt(x, y)) << GetParam().what << " at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiRedrawTest,
    ::testing::Values(
        RedrawCase{"nothing changes", [](RedrawScene&) {}, false},
        RedrawCase{"a text changes", [](RedrawScene& s) { s.label->GetComponent<Text>()->text = "two"; },
                   true},
        RedrawCase{"a text is set to what it was",
                   [](RedrawScene& s) { s.label->GetComponent<Text>()->text = "one"; }, false},
        RedrawCase{"an animation fades a panel", [](RedrawScene& s) { s.panel->rect.animAlpha = 0.5f; },
                   true},
        RedrawCase{"an animation moves a panel",
                   [](RedrawScene& s) {
                       s.panel->rect.animOffset = {0, 50};
                   },
                   true},
        RedrawCase{"a button is disabled and greys",
                   [](RedrawScene& s) { s.panel->GetComponent<Button>()->interactable = false; }, true},
        RedrawCase{"a panel is hidden", [](RedrawScene& s) { s.panel->SetActive(false); }, true},
        RedrawCase{"a panel grows", [](RedrawScene& s) { s.panel->rect.sizeDelta = {900, 1400}; }, true},
        RedrawCase{"a panel is added",
                   [](RedrawScene& s) {
                       Object* more = s.scene.CreateObject("more", s.panel->parent());
                       more->rect.sizeDelta = {200, 200};
                       // Comes to pixels 74 to 94 across and 156 to 176 down: on screen, but clear
                       // of the blue panel, which ends at 126.
                       more->rect.anchoredPosition = {300, -700};
                       more->AddComponent<Image>()->color = Color::Rgb(kGreen);
                   },
                   true},
        RedrawCase{"an object without graphics moves",
                   [](RedrawScene& s) {
                       // It has neither Image nor Text, so even a new object leaves the drawn
                       // frame the same.
                       s.scene.CreateObject("empty", s.panel)->rect.anchoredPosition = {5, 5};
                   },
                   false}),
    [](const auto& info) { return CaseName(info.param.what); });

// A picture drawn at a steady size other than its own is drawn from a copy
// stretched once to that size; what the screen shows must be what the
// stretch drew every frame, at every size it is given, translucent too.
TEST(UiPictureBake, ShowsWhatTheStretchShowed) {
    std::vector<uint32_t> pixels;
    // The bytes are red, green, blue and alpha from the top. Red grows with x and green with y,
    // while alpha runs from 64 to 64 + 7 × 20 = 204, so each pixel is translucent.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) pixels.push_back((x * 32) << 24 | (y * 32) << 16 | 0x8000 | (0x40 + x * 20));
    auto sprite = Sprite::FromPixels(8, 8, pixels).Value();
    ASSERT_TRUE(sprite);
    Object* picture = nullptr;
    Scene scene;
    scene.Load([&](Scene& s) {
        Object* canvas = MakeCanvas(s);
        Panel(s, canvas, "under", kGreen, {1080, 1920});
        picture = s.CreateObject("picture", canvas);
        auto* image = picture->AddComponent<Image>();
        image->sprite = sprite;
        image->color = Color::Rgb(0xFFE0C0, 0.8f);
    });
    auto frame = [&](SceneRenderer& renderer, OffscreenTarget& target, int draws) {
        for (int i = 0; i < draws; ++i) {
            scene.Frame(1.0 / 60);
            renderer.Draw(scene);
        }
        std::vector<uint32_t> shown;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 108; ++x) shown.push_back(target.PixelAt(x, y));
        return shown;
    };
    OffscreenTarget baked(108, 192);
    SceneRenderer steady(baked.renderer(), FF_TEST_ASSETS);
    // These come to 30 by 30, 53 by 17 and 5 by 5 pixels, so the 8 by 8 sprite is enlarged,
    // stretched unevenly and shrunk. A copy kept from the previous size would show as a
    // difference.
    for (Vec2 size : {Vec2{300, 300}, Vec2{530, 170}, Vec2{50, 50}}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        picture->rect.sizeDelta = size;
        const std::vector<uint32_t> fromBake = frame(steady, baked, 4);
        OffscreenTarget once(108, 192);
        SceneRenderer fresh(once.renderer(), FF_TEST_ASSETS);
        EXPECT_EQ(frame(fresh, once, 1), fromBake);
    }
}

// Once drawn, a picture's pixels live in the renderer's texture alone; a
// renderer that draws it later (a screenshot's own, or after its texture was
// let go) makes them again, and the same picture shows: the full one from its
// file, the small copy averaged again from the full one.
TEST(UiPictureMemory, DrawnPicturesLetTheirPixelsGoAndShowTheSameDrawnAgain) {
    const auto full = Sprite::FromFile(FF_TEST_ASSETS "/Pictures/airport-baggage.png");
    const auto small = Sprite::Reduced(full, 24);
    // If Reduced had handed back the same sprite, the checks on the small copy would only repeat
    // those on the full one.
    ASSERT_NE(small, full);
    Scene scene;
    scene.Load([&](Scene& s) {
        Object* canvas = MakeCanvas(s);
        Panel(s, canvas, "under", kGreen, {1080, 1920});
        Object* big = Panel(s, canvas, "full", 0xFFFFFF, {500, 500});
        big->rect.anchoredPosition = {0, 400};
        big->GetComponent<Image>()->sprite = full;
        Object* thumb = Panel(s, canvas, "small", 0xFFFFFF, {240, 240});
        thumb->rect.anchoredPosition = {0, -400};
        thumb->GetComponent<Image>()->sprite = small;
    });
    // Target and renderer are new on each call, so no texture carries over and the second call
    // needs the sprites' pixels again.
    const auto drawn = [&] {
        OffscreenTarget target(108, 192);
        SceneRenderer(target.renderer(), FF_TEST_ASSETS).Draw(scene);
        std::vector<uint32_t> shown;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 108; ++x) shown.push_back(target.PixelAt(x, y));
        return shown;
    };
    const std::vector<uint32_t> first = drawn();
    EXPECT_FALSE(full->IsDecoded()) << "the full picture's pixels are let go";
    EXPECT_FALSE(small->IsDecoded()) << "so are the small copy's";
    EXPECT_EQ(full->width(), 256) << "its size is kept";
    EXPECT_EQ(drawn(), first);
    // This is pixel (54, 60) in row order. The full picture is centred on row 56 and 50 pixels
    // high; the small one is centred on row 136 and 24 high, so it covers row 132.
    EXPECT_NE(first[std::size_t(54 + 60 * 108)], kGreen) << "the full picture is drawn";
    EXPECT_NE(first[std::size_t(54 + 132 * 108)], kGreen) << "the small copy is drawn";
}

TEST(UiTextCache, ReusesTextsAndReleasesOnesNoLongerShown) {
    RedrawScene s;
    auto* text = s.label->GetComponent<Text>();
    const std::size_t shown = s.renderer.cachedTextCount();
    EXPECT_EQ(shown, 1u);
    for (int i = 0; i < 5; ++i)
        s.renderer.Draw(s.scene);
    EXPECT_EQ(s.renderer.cachedTextCount(), shown) << "drawing the same text again renders nothing new";
    text->color = Color::Rgb(0xFF0000, 0.3f);
    s.renderer.Draw(s.scene);
    EXPECT_EQ(s.renderer.cachedTextCount(), shown + 1) << "a new colour is a new texture";
    text->color.a = 0.8f;
    s.renderer.Draw(s.scene);
    EXPECT_EQ(s.renderer.cachedTextCount(), shown + 1) << "opacity does not need a new texture";
    // The red text is used by each of these drawings and keeps its entry, so the one left at the
    // end is red.
    for (int i = 0; i < 400; ++i)
        s.renderer.Draw(s.scene);
    EXPECT_EQ(s.renderer.cachedTextCount(), 1u)
        << "the white text, unused for hundreds of frames, is released";
}

TEST(UiText, BestFitShrinksTheTextIntoItsBox) {
    Scene scene;
    Object* box = nullptr;
    scene.Load([&](Scene& s) {
        Object* canvas = MakeCanvas(s);
        box = s.CreateObject("box", canvas);
        box->rect.sizeDelta = {600, 120};
        auto* t = box->AddComponent<Text>();
        t->text = "A heading far too long for its box at this size";
        t->fontSize = 200;
        t->color = Color::Rgb(0xFFFFFF);
        t->alignment = TextAnchor::MiddleCenter;
        t->bestFit = true;
        t->minFontSize = 10;
    });
    OffscreenTarget target(540, 960);
    SceneRenderer(target.renderer(), FF_TEST_ASSETS).Draw(scene);
    // In reference units the box spans x 240 to 840 and y 900 to 1020, which halves to pixels 120
    // to 420 and 450 to 510.
    const Rect r = ScreenRectOf(*box); // the screen is the reference size here, halved
    int inside = 0, outside = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            // Compares the packed colour as one number, led by the red byte. It works as a
            // brightness test because the scene draws only white text.
            if (target.PixelAt(x, y) < 0x808080) continue;
            const bool in =
                x >= r.x / 2 - 1 && x <= (r.x + r.w) / 2 + 1 && y >= r.y / 2 - 1 && y <= (r.y + r.h) / 2 + 1;
            (in ? inside : outside)++;
        }
    // Needed beside the next check, which a drawing without any text would pass too.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

} // namespace
