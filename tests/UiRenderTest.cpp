/*
 * Renders one scene holding many kinds of widget to a PNG, loads it again and checks chosen pixels
 * and pixel counts. ShotScene builds the scene and keeps pointers to the objects to be measured;
 * the function At turns each into a screen rect, and Picture reads the colours inside it. The
 * picture is 720 by 1280, two thirds of the reference size, so 300 units become 200 pixels. The
 * resource root must point at the test assets before any of this, which RootGuard sees to.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Scene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/content/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiLayout.h"

using namespace ff;

namespace {

// Places a child by its centre, in reference units from the canvas centre (y up).
Object* Box(Scene& s, Object* parent, const char* name, Vec2 centre, Vec2 size) {
    Object* o = s.CreateObject(name, parent);
    o->rect.anchoredPosition = centre;
    o->rect.sizeDelta = size;
    return o;
}

Image* Paint(Object* o, unsigned rgb, float radius = 0) {
    auto* image = o->AddComponent<Image>();
    image->color = Color::Rgb(rgb);
    image->cornerRadius = radius;
    return image;
}

Text* Label(Object* o, std::string text, float size, unsigned rgb,
            TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = Color::Rgb(rgb);
    t->alignment = align;
    return t;
}

struct ShotScene {
    Scene scene;
    Object *canvas = nullptr, *button = nullptr, *paragraph = nullptr, *rich = nullptr, *emoji = nullptr,
           *fill = nullptr, *rotated = nullptr, *picture = nullptr;

    ShotScene() {
        scene.Load([this](Scene& s) {
            canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<CanvasScaler>();
            Object* bg = s.CreateObject("background", canvas);
            bg->rect.Stretch();
            Paint(bg, 0x203040);

            Object* card = Box(s, canvas, "card", {0, 760}, {960, 260});
            Paint(card, 0xF4E9D8, 48);
            Object* title = Box(s, card, "title", {0, 0}, {900, 200});
            Label(title, "fourfold", 110, 0x3A2E5C)->fontStyle = FontStyle::Bold;

            paragraph = Box(s, canvas, "paragraph", {0, 450}, {900, 260});
            Label(paragraph, "Four pictures share one word. Tap the letters below to spell it and win coins.",
                  52, 0xFFFFFF, TextAnchor::UpperLeft);

            rich = Box(s, canvas, "rich", {0, 240}, {1000, 90});
            Label(rich, "Find the <color=#FF3030>red</color> word", 64, 0xFFFFFF);

            emoji = Box(s, canvas, "emoji", {0, 110}, {600, 130});
            // The space also ends the last hex escape; without it, the "c" and "a" of "cat" would
            // be read as further hex digits.
            Label(emoji, "\xF0\x9F\x90\xB1 cat", 96, 0xFFFFFF);

            fill = Box(s, canvas, "fill", {-270, -200}, {320, 320});
            Image* radial = Paint(fill, 0xFF9A1F);
            radial->type = ImageType::Filled;
            radial->fillAmount = 0.6f;

            rotated = Box(s, canvas, "rotated", {270, -200}, {240, 240});
            Paint(rotated, 0x3C8CFF, 36);
            rotated->rect.localRotation = 30;

            // Squares of 8 by 8 pixels in 0xRRGGBBAA form. The sum of column and row is even for
            // the top left square, which makes it brown.
            std::vector<uint32_t> checks(64 * 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x)
                    checks[std::size_t(y * 64 + x)] = ((x / 8 + y / 8) % 2) ? 0xFFD700FF : 0x8B4513FF;
            picture = Box(s, canvas, "picture", {0, -520}, {300, 300});
            Image* pic = Paint(picture, 0xFFFFFF);
            pic->sprite = Sprite::FromPixels(64, 32, std::move(checks)).Value();
            pic->preserveAspect = true;

            button = Box(s, canvas, "btnPlay", {0, -760}, {560, 170});
            Paint(button, 0x2FAE5A, 40);
            button->AddComponent<Button>();
            Object* label = s.CreateObject("label", button);
            label->rect.Stretch();
            Label(label, "PLAY", 72, 0xFFFFFF)->fontStyle = FontStyle::Bold;
        });
    }
};

// Pixels of a PNG, read back through the game's own sprite loader.
struct Picture {
    std::shared_ptr<Sprite> sprite;
    explicit Picture(const std::filesystem::path& file) : sprite(Sprite::FromFile(file)) {}
    int w() const { return sprite->width(); }
    int h() const { return sprite->height(); }
    // Cuts the coordinates down to whole pixels and drops the alpha byte, which leaves 0xRRGGBB.
    // The point has to lie inside the picture.
    uint32_t At(float x, float y) const {
        return sprite->Pixels()[std::size_t(int(y)) * std::size_t(w()) + std::size_t(int(x))] >> 8;
    }
    // Counts pixels in a screen rect for which the test holds.
    int Count(const Rect& r, const std::function<bool(int, int, int)>& test) const {
        // The right and bottom ends are excluded, so rects that touch do not count a pixel twice,
        // and an empty rect gives 0.
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.h); ++y)
            for (int x = int(r.x); x < int(r.x + r.w); ++x) {
                const uint32_t p = At(float(x), float(y));
                if (test(int(p >> 16), int((p >> 8) & 0xFF), int(p & 0xFF))) ++n;
            }
        return n;
    }
};

// The screen rect of an object when the screen is `scale` times the reference.
Rect At(const Object& o, int w, int h) {
    // Gives the upright bounds of the object's quad, so a rotated object gets a rect larger than
    // itself. If Locate fails, the rect is empty.
    UiPlacement p;
    return UiLayout::Locate(o, w, h, p) ? UiLayout::BoundsOf(UiLayout::QuadOf(p)) : Rect{};
}

// The root belongs to a shared instance, so the old one is put back on destruction, even when a
// failed ASSERT leaves the test early.
class RootGuard {
public:
    RootGuard() : _old(ResourceLoader::Instance().Root()) {
        ResourceLoader::Instance().SetRoot(FF_TEST_ASSETS);
    }
    ~RootGuard() { ResourceLoader::Instance().SetRoot(_old); }

private:
    std::filesystem::path _old;
};

} // namespace

TEST(UiRender, ScreenshotShowsEveryKindOfWidget) {
    RootGuard root;
    ShotScene shot;
    TempDir dir("ui-render");
    const auto file = dir.path() / "scene.png";
    const int W = 720, H = 1280;
    ASSERT_FALSE(RenderSceneToPng(shot.scene, W, H, file.string()).IsError());
    // Without overwrite_existing, copy_file would throw on the second run, when the target already
    // exists.
    std::filesystem::copy_file(file, "/tmp/ui-test-scene.png",
                               std::filesystem::copy_options::overwrite_existing);
    Picture png(file);
    ASSERT_EQ(png.w(), W);
    ASSERT_EQ(png.h(), H);

    EXPECT_EQ(png.At(3, 3), 0x203040u) << "background";
    const Rect button = At(*shot.button, W, H);
    EXPECT_EQ(png.At(button.x + 30, button.Center().y), 0x2FAE5Au) << "button face, left of its label";
    // The radius of 40 units is about 27 pixels here, so a point one pixel in from both edges lies
    // well outside the arc.
    EXPECT_EQ(png.At(button.x + 1, button.y + 1), 0x203040u) << "the rounded corner leaves the background";
    EXPECT_GT(png.Count(button, [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; }), 200)
        << "label";

    const Rect fill = At(*shot.fill, W, H);
    // Angles run clockwise from the top, and 0.6 of a turn is 216 degrees. With y pointing down,
    // 0.1 left and 0.4 down of the centre is 180 + 14 = 194 degrees, inside the sweep; 0.4 left
    // and 0.25 down is 238, outside it.
    const auto c = fill.Center();
    EXPECT_EQ(png.At(c.x + fill.w * 0.3f, c.y - fill.h * 0.3f), 0xFF9A1Fu) << "first quarter of the sweep";
    EXPECT_EQ(png.At(c.x - fill.w * 0.1f, c.y + fill.h * 0.4f), 0xFF9A1Fu) << "194 degrees round";
    EXPECT_EQ(png.At(c.x - fill.w * 0.4f, c.y + fill.h * 0.25f), 0x203040u)
        << "238 degrees: past 0.6 of the turn";
    EXPECT_EQ(png.At(c.x - fill.w * 0.3f, c.y - fill.h * 0.3f), 0x203040u) << "last quarter";

    const Rect rotated = At(*shot.rotated, W, H);
    EXPECT_EQ(png.At(rotated.Center().x, rotated.Center().y), 0x3C8CFFu);
    EXPECT_EQ(png.At(rotated.x + 2, rotated.y + 2), 0x203040u)
        << "a rotated square leaves its bounds' corners";

    const auto reddish = [](int r, int g, int b) { return r > 200 && g < 90 && b < 90; };
    EXPECT_GT(png.Count(At(*shot.rich, W, H), reddish), 100) << "the colour run";
    const Rect emoji = At(*shot.emoji, W, H);
    // The background's channels differ by 32 at most and white's by 0, so neither they nor blends
    // of the two pass 60.
    const auto coloured = [](int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}) > 60; };
    EXPECT_GT(png.Count(emoji, coloured), 300) << "the emoji is drawn in colour";

    // Wrapped: white ink in the paragraph's first and third line bands.
    const Rect para = At(*shot.paragraph, W, H);
    const auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    // Comes to 52 × 2/3 × 1.17, about 40.6 pixels. The third band starts near 81, where text left
    // on a single line would put no ink.
    const float line = 52 * (W / 1080.0f) * 1.17f;
    EXPECT_GT(png.Count({para.x, para.y, para.w, line}, white), 100);
    EXPECT_GT(png.Count({para.x, para.y + 2 * line, para.w, line}, white), 100);
    EXPECT_EQ(png.Count({para.x + para.w, para.y, W - para.x - para.w, para.h}, white), 0)
        << "no line runs past the width";

    // The 2:1 picture fits its square box at its own aspect: brown and gold
    // in the middle band, background above and below it.
    const Rect pic = At(*shot.picture, W, H);
    EXPECT_EQ(png.At(pic.Center().x, pic.y + 3), 0x203040u);
    // The picture is 200 by 100 pixels, so its top is w / 4 = 50 above the centre. Each square is
    // 25 pixels wide, and 6 pixels in from the corner is still the first, brown one.
    EXPECT_EQ(png.At(pic.x + 6, pic.Center().y - pic.w / 4 + 6), 0x8B4513u);
}
