// One full frame of the real game at 1080×1920 (the scene's frame, layout,
// draw list and drawing into an off-screen surface) against a bare replay of
// the same frame's draw list through SDL alone: the same fills, copies and
// triangles, with nothing of the game around them, from textures as a bare
// program would hold them, made once beforehand: in the target's format, and
// each picture already at the size it is drawn. Each iteration times one of
// each, in turns; `ratio` is the game's total over the replay's, the figure
// to quote.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <tuple>

#include "BenchGame.h"
#include "platform/render/DrawList.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/SceneRenderer.h"

namespace {

constexpr int kW = 1080, kH = 1920;

// The replay's own copies of the textures: the target's format, and for a
// plain copy the size it is drawn at.
class BareTextures {
public:
    explicit BareTextures(SDL_Renderer* r) : _r(r) {}
    ~BareTextures() {
        for (auto& [key, texture] : _made) SDL_DestroyTexture(texture);
    }

    SDL_Texture* For(SDL_Texture* source, int w = 0, int h = 0) {
        if (!source) return nullptr;
        if (w <= 0 || h <= 0) SDL_QueryTexture(source, nullptr, nullptr, &w, &h);
        SDL_Texture*& made = _made[{source, w, h}];
        if (made) return made;
        made = SDL_CreateTexture(_r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_Texture* target = SDL_GetRenderTarget(_r);
        SDL_SetRenderTarget(_r, made);
        SDL_SetRenderDrawBlendMode(_r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_r, 0, 0, 0, 0);
        SDL_RenderClear(_r);
        SDL_BlendMode mode{};
        SDL_GetTextureBlendMode(source, &mode);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_RenderCopy(_r, source, nullptr, nullptr);
        SDL_SetTextureBlendMode(source, mode);
        SDL_SetRenderTarget(_r, target);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        return made;
    }

private:
    SDL_Renderer* _r;
    std::map<std::tuple<SDL_Texture*, int, int>, SDL_Texture*> _made;
};

// The list with every texture swapped for the replay's own, the copies at
// whole-pixel places and sizes.
ff::DrawList BareList(const ff::DrawList& game, BareTextures& textures) {
    ff::DrawList list = game;
    for (ff::DrawCommand& c : list.commands) {
        if (c.kind == ff::DrawKind::Copy) {
            c.dst = {std::round(c.dst.x), std::round(c.dst.y), std::round(c.dst.w), std::round(c.dst.h)};
            c.texture = textures.For(c.texture, int(c.dst.w), int(c.dst.h));
        } else {
            c.texture = textures.For(c.texture);
        }
    }
    return list;
}

// The draw list as a program with no UI layer would issue it.
void Replay(SDL_Renderer* r, const ff::DrawList& list) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int clip = 0;
    for (const ff::DrawCommand& c : list.commands) {
        if (c.clip != clip) {
            clip = c.clip;
            SDL_RenderSetClipRect(r, clip == 0 ? nullptr : &list.clips[std::size_t(clip)]);
        }
        const SDL_BlendMode blend = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        switch (c.kind) {
        case ff::DrawKind::Fill:
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r, &c.dst);
            break;
        case ff::DrawKind::Copy:
            SDL_SetTextureBlendMode(c.texture, blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyF(r, c.texture, nullptr, &c.dst);
            break;
        case ff::DrawKind::Rounded: {
            // One fill and four corner copies, as few calls as a rounded card takes.
            SDL_SetRenderDrawBlendMode(r, c.color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            const float rad = float(c.radius);
            const SDL_FRect band{c.dst.x, c.dst.y + rad, c.dst.w, c.dst.h - 2 * rad};
            const SDL_FRect top{c.dst.x + rad, c.dst.y, c.dst.w - 2 * rad, rad};
            const SDL_FRect bottom{c.dst.x + rad, c.dst.y + c.dst.h - rad, c.dst.w - 2 * rad, rad};
            for (const SDL_FRect& b : {band, top, bottom})
                if (b.w > 0 && b.h > 0) SDL_RenderFillRectF(r, &b);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            const int ri = c.radius;
            const SDL_Rect src[4] = {{0, 0, ri, ri}, {ri, 0, ri, ri}, {0, ri, ri, ri}, {ri, ri, ri, ri}};
            const float x1 = c.dst.x + c.dst.w - rad, y1 = c.dst.y + c.dst.h - rad;
            const SDL_FRect dst[4] = {
                {c.dst.x, c.dst.y, rad, rad}, {x1, c.dst.y, rad, rad}, {c.dst.x, y1, rad, rad}, {x1, y1, rad, rad}};
            for (int i = 0; i < 4; ++i) SDL_RenderCopyF(r, c.texture, &src[i], &dst[i]);
            break;
        }
        case ff::DrawKind::Mesh:
            if (c.texture) {
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(r, c.texture, &list.vertices[c.firstVertex], int(c.vertexCount), nullptr, 0);
            break;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderPresent(r);
}

void MeasureFrame(benchmark::State& state, BenchGame& game) {
    ff::OffscreenTarget target(kW, kH);
    ff::SceneRenderer renderer(target.renderer(), FF_TEST_ASSETS);
    renderer.Draw(game.scene()); // the textures made, as in a running game
    BareTextures textures(target.renderer());
    const ff::DrawList bare = BareList(renderer.drawList(), textures);
    using Clock = std::chrono::steady_clock;
    Clock::duration gameTime{}, bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game.host().Frame(1.0 / 60);
        renderer.Draw(game.scene());
        SDL_RenderPresent(target.renderer());
        const auto t1 = Clock::now();
        Replay(target.renderer(), bare);
        const auto t2 = Clock::now();
        gameTime += t1 - t0;
        bareTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(state.iterations());
    state.counters["game_us"] = std::chrono::duration<double, std::micro>(gameTime).count() / n;
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["ratio"] = double(gameTime.count()) / double(bareTime.count());
    state.counters["commands"] = double(renderer.drawList().commands.size());
}

void HomeScreenFrameVsReplay(benchmark::State& state) {
    BenchGame game("frame-home");
    game.driver().Wait(1);
    MeasureFrame(state, game);
}

void GameScreenFrameVsReplay(benchmark::State& state) {
    BenchGame game("frame-game", [](ff::PrefsStore& prefs) { prefs.SetInt("HelpShown", 1); });
    game.driver().Wait(1);
    game.driver().Tap("HomeScreen/btnPlay");
    game.driver().Wait(1);
    MeasureFrame(state, game);
}

} // namespace

BENCHMARK(HomeScreenFrameVsReplay)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(GameScreenFrameVsReplay)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);
