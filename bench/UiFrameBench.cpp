// One frame of a busy screen (200 widgets, 60 of them texts) drawn into an
// off-screen 1080×1920 surface: the game's UI layer (frame, layout, draw
// list, render) against a bare SDL program drawing the same rects and texts
// with its own text texture cache.

#include <SDL.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/runtime/Scene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Text.h"
#include "platform/runtime/Application.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

using namespace ff;

namespace {

// Both frame benchmarks draw the screen that BuildBusyScreen makes, so their times can be set side
// by side. BM_UiFrame keeps the scene and runs it through the UI layer on each pass, while
// BM_BareSdlFrame flattens the same scene into BareItems before its timing starts and then issues
// plain SDL calls for them. BM_UiLayoutAndHitTest leaves the drawing out. A change to the screen
// moves all three, and the bare side copes only with what the screen uses now: images of a single
// colour and texts that share one colour.
constexpr int kW = 1080, kH = 1920;

Object* Widget(Scene& s, Object* parent, std::string name, Vec2 at, Vec2 size) {
    Object* o = s.CreateObject(std::move(name), parent);
    // Both anchors and the pivot sit at the parent's top left corner, so sizeDelta is the widget's
    // size itself. Anchored y grows upwards, hence the minus below: a widget given y 460 lies 460
    // under the top.
    o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 1};
    o->rect.anchoredPosition = {at.x, -at.y};
    o->rect.sizeDelta = size;
    return o;
}

void Paint(Object* o, unsigned rgb, float alpha = 1) {
    o->AddComponent<Image>()->color = Color::Rgb(rgb, alpha);
}

void Write(Object* o, std::string text, float size) {
    auto* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::Rgb(0x202020);
}

// 140 images and 60 texts, laid out like a level screen with a list.
void BuildBusyScreen(Scene& s) {
    Object* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    Object* bg = s.CreateObject("background", canvas);
    bg->rect.Stretch();
    Paint(bg, 0x203040);
    Paint(Widget(s, canvas, "header", {0, 0}, {1080, 160}), 0x304860);
    Write(Widget(s, canvas, "title", {200, 30}, {680, 100}), "Level 12", 64);
    Paint(Widget(s, canvas, "coins", {820, 40}, {220, 80}), 0xF0C040);
    Write(Widget(s, canvas, "coinText", {820, 40}, {220, 80}), "1250", 48);
    for (int i = 0; i < 4; ++i)
        Paint(Widget(s, canvas, "frame-" + std::to_string(i), {60.0f + 250 * i, 200}, {210, 210}), 0xFFFFFF);
    for (int i = 0; i < 10; ++i) {
        // Rows 54 high at a pitch of 60 leave gaps of 6, and the last one starts at 1000. A badge
        // 46 high, set 4 down, is centred in its row.
        const float y = 460.0f + 60 * i;
        Paint(Widget(s, canvas, "row-" + std::to_string(i), {60, y}, {960, 54}), 0xE8E0D0, 0.9f);
        Write(Widget(s, canvas, "rowText-" + std::to_string(i), {80, y}, {600, 54}),
              "Episode " + std::to_string(i + 1), 36);
        Paint(Widget(s, canvas, "badge-" + std::to_string(i), {880, y + 4}, {120, 46}), 0x40A060);
        Write(Widget(s, canvas, "badgeText-" + std::to_string(i), {880, y + 4}, {120, 46}),
              std::to_string(i * 3) + "/30", 28);
    }
    const char* letters = "FOURPICTURES";
    for (int i = 0; i < 12; ++i) {
        // Six tiles to a row: i = 7 gives column 1 of the second row, {225, 1490}. The loop's 12
        // has to match the length of letters.
        const Vec2 at{60.0f + 165 * (i % 6), 1320.0f + 170 * (i / 6)};
        Paint(Widget(s, canvas, "tile-" + std::to_string(i), at, {150, 150}), 0xFAFAFA);
        Write(Widget(s, canvas, "letter-" + std::to_string(i), at, {150, 150}), std::string(1, letters[i]),
              80);
    }
    for (int i = 0; i < 8; ++i) {
        const Vec2 at{100.0f + 110 * i, 1150};
        Paint(Widget(s, canvas, "slot-" + std::to_string(i), at, {100, 120}), 0x506070);
        Write(Widget(s, canvas, "slotText-" + std::to_string(i), at, {100, 120}),
              std::string(1, letters[(i + 3) % 12]), 64);
    }
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{60.0f + 165 * i, 1680};
        Paint(Widget(s, canvas, "button-" + std::to_string(i), at, {150, 90}), 0x2FAE5A);
        Write(Widget(s, canvas, "buttonText-" + std::to_string(i), at, {150, 90}), "Hint", 36);
    }
    for (int i = 0; i < 12; ++i)
        Write(Widget(s, canvas, "caption-" + std::to_string(i), {60.0f + 80 * i, 1800}, {80, 40}),
              std::to_string(i + 1), 24);
    for (int i = 0; i < 5; ++i) {
        Object* o = Widget(s, canvas, "spin-" + std::to_string(i), {100.0f + 200 * i, 1090}, {40, 40});
        // The angles run from 15 to 75 degrees and none is 0, because the bare program tells a
        // turned square from a plain rect by its nonzero rotation.
        o->rect.localRotation = 15.0f * float(i + 1);
        Paint(o, 0xFF9A1F);
    }
    // With the ten rows at alpha 0.9, these dots make 98 translucent items that have to be
    // blended. The last dot spans 1064 to 1072, still inside the width of 1080.
    for (int i = 0; i < 88; ++i)
        Paint(Widget(s, canvas, "dot-" + std::to_string(i), {20.0f + 12 * (i % 88), 440}, {8, 8}), 0xFFFFFF,
              0.6f);
}

void BM_UiFrame(benchmark::State& state) {
    Scene scene;
    UiSystem ui(scene);
    Application::screenWidth = kW;
    Application::screenHeight = kH;
    scene.Load(BuildBusyScreen);
    // Declared before the renderer that draws through it, so that it is destroyed after it.
    OffscreenTarget target(kW, kH);
    SceneRenderer renderer(target.renderer(), FF_TEST_ASSETS);
    for (auto _ : state) {
        scene.Frame(1.0 / 60);
        renderer.ForgetTarget(); // a whole frame, as the bare program draws one
        renderer.Draw(scene);
    }
    state.counters["texts"] = double(renderer.cachedTextCount());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

// The same frame from a flat list, as a program without the UI layer would draw it.
struct BareItem {
    SDL_FRect rect;
    SDL_Color color;
    std::string text; // empty for a rect
    int sizePx = 0;
    float rotation = 0;
};

void BM_BareSdlFrame(benchmark::State& state) {
    std::vector<BareItem> items;
    {
        // The scene lives only inside this block. The items hold copies of its rects, colours and
        // strings, so the timed loop touches no UI object.
        Scene scene;
        Application::screenWidth = kW;
        Application::screenHeight = kH;
        scene.Load(BuildBusyScreen);
        scene.Walk([&](Object& o) {
            const Rect r = ScreenRectOf(o);
            BareItem item{{r.x, r.y, r.w, r.h}, {}, {}, 0, o.rect.localRotation};
            if (auto* img = o.GetComponent<Image>()) {
                const Color& c = img->color;
                // The cast truncates: alpha 0.9 becomes 229, while 1 becomes exactly 255, the
                // value that later selects drawing without blending.
                item.color = {Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), Uint8(c.a * 255)};
                if (item.rotation != 0) {
                    // A turned square's bounding box is larger than the square (about 56.6 wide at
                    // 45 degrees) but shares its centre, so the square is rebuilt around that
                    // point. The 40 repeats the size given to the spin widgets; change both
                    // together.
                    const float side = 40; // the unrotated square
                    const SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
                    item.rect = {centre.x - side / 2, centre.y - side / 2, side, side};
                }
                items.push_back(item);
            } else if (auto* t = o.GetComponent<Text>()) {
                // Text is what marks an item as a text when drawing; an image's stays empty. A
                // Text with an empty string would be drawn as a rect, but this screen has none.
                item.text = t->text;
                item.sizePx = int(t->fontSize);
                item.color = {0x20, 0x20, 0x20, 255};
                items.push_back(item);
            }
            return true;
        });
    }
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(FF_TEST_ASSETS "/Fonts/DejaVuSans.ttf", 36);
    std::unordered_map<std::string, std::pair<SDL_Texture*, SDL_Point>> cache;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const BareItem& it : items) {
            if (it.text.empty() && it.rotation == 0) {
                SDL_SetRenderDrawBlendMode(r, it.color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, it.color.r, it.color.g, it.color.b, it.color.a);
                SDL_RenderFillRectF(r, &it.rect);
            } else if (it.text.empty()) {
                const float cx = it.rect.x + it.rect.w / 2, cy = it.rect.y + it.rect.h / 2, h = it.rect.w / 2;
                // Rotation counts counterclockwise with y upwards. On the surface y grows
                // downwards, where the same formula turns clockwise, so the angle is negated as it
                // is converted to radians.
                const float a = -it.rotation * 3.14159265f / 180, cs = SDL_cosf(a), sn = SDL_sinf(a);
                SDL_Vertex v[4];
                const float corner[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
                for (int k = 0; k < 4; ++k)
                    v[k] = {{cx + corner[k][0] * cs - corner[k][1] * sn,
                             cy + corner[k][0] * sn + corner[k][1] * cs},
                            it.color,
                            {0, 0}};
                // Two triangles that share the diagonal from corner 0 to corner 2 cover the
                // square.
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
            } else {
                // Size is part of the key because the same letter appears at 80 on a tile and at
                // 64 in a slot. Colour is not, which holds only while all texts share one. The 60
                // texts need 52 textures; the six "Hint" captions, for example, share one.
                const std::string key = it.text + "/" + std::to_string(it.sizePx);
                auto found = cache.find(key);
                if (found == cache.end()) {
                    // The font is shared by all sizes, so its size is set before each new text is
                    // rendered. The cache outlives the frame, so this happens in the first pass
                    // only.
                    TTF_SetFontSize(font, it.sizePx);
                    SDL_Surface* s = TTF_RenderUTF8_Blended(font, it.text.c_str(), it.color);
                    found = cache
                                .emplace(key, std::make_pair(SDL_CreateTextureFromSurface(r, s),
                                                             SDL_Point{s->w, s->h}))
                                .first;
                    SDL_FreeSurface(s);
                }
                const SDL_Point size = found->second.second;
                // Centred like MiddleCenter and rounded to whole pixels: a text 61 wide in a tile
                // 150 wide at x 60 starts at 104.5, rounded to 105.
                const SDL_FRect dst{SDL_roundf(it.rect.x + (it.rect.w - float(size.x)) / 2),
                                    SDL_roundf(it.rect.y + (it.rect.h - float(size.y)) / 2), float(size.x),
                                    float(size.y)};
                SDL_RenderCopyF(r, found->second.first, nullptr, &dst);
            }
        }
        // Presenting flushes whatever draw calls SDL still has queued, so their cost counts in
        // this frame.
        SDL_RenderPresent(r);
    }
    // Textures belong to the renderer, which frees those left over when it is destroyed, so they
    // have to go first. The surface is freed after the renderer that draws into it.
    for (auto& [k, v] : cache)
        SDL_DestroyTexture(v.first);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    TTF_CloseFont(font);
    TTF_Quit();
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMicrosecond);

// The layout pass alone, and one hit test, on the same screen.
void BM_UiLayoutAndHitTest(benchmark::State& state) {
    Scene scene;
    scene.Load(BuildBusyScreen);
    UiLayout layout;
    for (auto _ : state) {
        // Built straight from the loaded scene, without Frame or a renderer. The hit test comes
        // second because it queries the layout just built.
        layout.Build(scene, kW, kH);
        benchmark::DoNotOptimize(layout.HitTest({540, 1400}));
    }
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

} // namespace
