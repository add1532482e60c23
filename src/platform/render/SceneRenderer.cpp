/*
 * Turns a scene into a draw list and repaints only the rectangle in which that list differs from
 * the one drawn last. NeedsRedraw prepares the list and compares hashes; a Draw of the same scene
 * in the same frame at the same size reuses it. After drawing, the two lists are swapped, so what
 * was just drawn becomes the baseline of the next comparison. That baseline is valid only while
 * the target keeps its pixels, which is why ForgetTarget exists. RenderSceneToPng takes the same
 * drawing path once, on an off-screen target.
 */
#include "platform/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/PngFile.h"
#include "platform/content/ResourceLoader.h"
#include "platform/runtime/Scene.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureCache.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiLayout.h"

namespace ff {

namespace {

// Preparing, reuse checks and screenshots take their size from here, so they agree; the output
// size serves only when the viewport is empty.
SDL_Point TargetSize(SDL_Renderer* r) {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(r, &viewport);
    if (viewport.w > 0 && viewport.h > 0) return {viewport.w, viewport.h};
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(r, &size.x, &size.y);
    return size;
}

// The pixels a command can touch, a pixel wider than its float bounds on
// every side for the rasteriser's rounding, within its clip.
SDL_Rect CommandBounds(const DrawList& list, const DrawCommand& c) {
    float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
    if (c.kind == DrawKind::Mesh) {
        // There is no first vertex to start from; the empty rect makes Damage and Execute pass
        // over the command.
        if (c.vertexCount == 0) return {0, 0, 0, 0};
        const SDL_Vertex* v = &list.vertices[c.firstVertex];
        x0 = x1 = v[0].position.x;
        y0 = y1 = v[0].position.y;
        for (uint32_t i = 1; i < c.vertexCount; ++i) {
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
        }
    }
    // From x0 = 10.2 to x1 = 20.5 the left edge is 9 and the right edge 22, so the width is 13.
    const int l = int(std::floor(x0)) - 1, t = int(std::floor(y0)) - 1;
    SDL_Rect bounds{l, t, int(std::ceil(x1)) + 1 - l, int(std::ceil(y1)) + 1 - t};
    SDL_Rect clipped = bounds;
    if (c.clip != 0 && !SDL_IntersectRect(&bounds, &list.clips[c.clip], &clipped)) return {0, 0, 0, 0};
    return clipped;
}

// Clips and vertices are compared by value, since their indices mean something only within their
// own list. Textures are compared by id, not by pointer or content, so changed pixels under an
// unchanged id would not count as a difference. Floats must match exactly.
bool SameCommand(const DrawList& a, const DrawCommand& x, const DrawList& b, const DrawCommand& y) {
    if (x.kind != y.kind || x.blend != y.blend || x.textureId != y.textureId || x.radius != y.radius ||
        x.color.r != y.color.r || x.color.g != y.color.g || x.color.b != y.color.b || x.color.a != y.color.a ||
        x.dst.x != y.dst.x || x.dst.y != y.dst.y || x.dst.w != y.dst.w || x.dst.h != y.dst.h ||
        x.vertexCount != y.vertexCount)
        return false;
    // Index 0 means unclipped and has no rect to compare, so clipped and unclipped commands count
    // as different.
    if ((x.clip == 0) != (y.clip == 0)) return false;
    if (x.clip != 0) {
        const SDL_Rect &cx = a.clips[x.clip], &cy = b.clips[y.clip];
        if (cx.x != cy.x || cx.y != cy.y || cx.w != cy.w || cx.h != cy.h) return false;
    }
    for (uint32_t i = 0; i < x.vertexCount; ++i) {
        const SDL_Vertex &u = a.vertices[x.firstVertex + i], &v = b.vertices[y.firstVertex + i];
        if (u.position.x != v.position.x || u.position.y != v.position.y || u.tex_coord.x != v.tex_coord.x ||
            u.tex_coord.y != v.tex_coord.y || u.color.r != v.color.r || u.color.g != v.color.g ||
            u.color.b != v.color.b || u.color.a != v.color.a)
            return false;
    }
    return true;
}

// The smallest rect outside which two lists of the same size draw the same
// pixels: the commands between their common beginning and common end, as
// drawn before and as they will be drawn. Empty when nothing differs.
SDL_Rect Damage(const DrawList& before, const DrawList& after) {
    const auto& a = before.commands;
    const auto& b = after.commands;
    // With A B C D before and A X C D after, head is 1 and tail is 2, so just B and X add to the
    // damage.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && SameCommand(before, a[head], after, b[head]))
        ++head;
    std::size_t tail = 0;
    // Commands already counted in head are excluded, so the two runs cannot overlap. For A A
    // against A, head is 1 and tail stays 0, which leaves the second A as damage.
    while (tail < a.size() - head && tail < b.size() - head &&
           SameCommand(before, a[a.size() - 1 - tail], after, b[b.size() - 1 - tail]))
        ++tail;
    SDL_Rect damage{0, 0, 0, 0};
    const auto add = [&](const DrawList& list, const DrawCommand& c) {
        const SDL_Rect reach = CommandBounds(list, c);
        if (reach.w <= 0 || reach.h <= 0) return;
        if (damage.w <= 0 || damage.h <= 0) {
            damage = reach;
        } else {
            SDL_Rect both;
            SDL_UnionRect(&damage, &reach, &both);
            damage = both;
        }
    };
    // The old commands count too: where something moved away or vanished, what lies beneath it has
    // to be painted again.
    for (std::size_t i = head; i + tail < a.size(); ++i)
        add(before, a[i]);
    for (std::size_t i = head; i + tail < b.size(); ++i)
        add(after, b[i]);
    // Commands may lie partly or wholly off the target, and their bounds carry a spare pixel, so
    // the result is trimmed to the picture.
    const SDL_Rect all{0, 0, after.width, after.height};
    SDL_Rect inside{0, 0, 0, 0};
    if (damage.w > 0 && damage.h > 0 && !SDL_IntersectRect(&damage, &all, &inside)) return {0, 0, 0, 0};
    return inside;
}

} // namespace

// Members are initialised in declaration order, and cache is constructed from text and builder
// from cache, so these three must keep their order.
struct SceneRenderer::Impl {
    SDL_Renderer* renderer;
    TextRasterizer text;
    TextureCache cache;
    DrawListBuilder builder;
    UiLayout layout;
    DrawList list;  // prepared, not yet drawn
    DrawList drawn; // what the target holds now
    // Used for its address alone and not dereferenced; null means that no prepared list is
    // waiting.
    const Scene* preparedScene = nullptr;
    int64_t preparedFrame = -1;
    uint64_t preparedHash = 0, drawnHash = 0;
    bool drawnOnce = false;
    // Null here stands for the renderer's default target, so drawnOnce is what tells whether
    // anything was drawn.
    SDL_Texture* drawnTarget = nullptr;

    Impl(SDL_Renderer* r, const std::filesystem::path& fonts)
        : renderer(r), text(fonts), cache(r, text), builder(cache) {}

    // Fills list from the given layout, or from one built here, and stamps it with scene, frame
    // and size so that Prepared can recognise it. The cache's frame is begun before the builder,
    // which works with that cache, runs.
    void Prepare(Scene& scene, const UiLayout* laidOut) {
        const SDL_Point size = TargetSize(renderer);
        cache.BeginFrame();
        if (!laidOut) {
            layout.Build(scene, size.x, size.y);
            laidOut = &layout;
        }
        list.Clear(size.x, size.y);
        builder.Build(*laidOut, list);
        // Kept beside the list because Draw swaps the list away, while NeedsRedraw needs the hash
        // of the last drawn one.
        preparedHash = list.Hash();
        preparedScene = &scene;
        preparedFrame = Time::frameCount;
    }

    // Nothing here notices a scene edited after it was prepared in the same frame, so a caller
    // must not change the scene between NeedsRedraw and the Draw that follows.
    bool Prepared(const Scene& scene) const {
        const SDL_Point size = TargetSize(renderer);
        return preparedScene == &scene && preparedFrame == Time::frameCount && size.x == list.width &&
               size.y == list.height;
    }

    // Draws the prepared list; with `damage`, only the pixels inside it
    // (the rest of the target already shows the same).
    void Execute(const SDL_Rect* damage = nullptr);
    void DrawRounded(const DrawCommand& c);
};

void SceneRenderer::Impl::Execute(const SDL_Rect* damage) {
    SDL_Renderer* r = renderer;
    // Set before the background is painted, so that a partial redraw clears no more than the
    // damage. Null lifts any clip left on the renderer.
    SDL_RenderSetClipRect(r, damage);
    const SDL_FRect all{0, 0, float(list.width), float(list.height)};
    // An opaque background over the whole target makes clearing it wasted work.
    const bool covered = !list.commands.empty() && list.commands[0].kind == DrawKind::Fill &&
                         !list.commands[0].blend && list.commands[0].clip == 0 &&
                         list.commands[0].dst.x <= 0 && list.commands[0].dst.y <= 0 &&
                         list.commands[0].dst.x + list.commands[0].dst.w >= all.w &&
                         list.commands[0].dst.y + list.commands[0].dst.h >= all.h;
    if (!covered) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderFillRectF(r, &all);
    }
    // Index 0 matches the unclipped state that a full redraw starts in, so the clip is set just
    // when it changes.
    int clip = 0;
    for (const DrawCommand& c : list.commands) {
        if (damage) {
            // Nothing outside the damage is drawn; a command that cannot
            // reach into it is left out.
            SDL_Rect area = *damage;
            // Without a clip of its own the command is still held to the damage, because area
            // starts out as that rect.
            if (c.clip != 0 && !SDL_IntersectRect(damage, &list.clips[c.clip], &area)) continue;
            const SDL_Rect reach = CommandBounds(list, c);
            if (!SDL_HasIntersection(&area, &reach)) continue;
            SDL_RenderSetClipRect(r, &area);
        } else if (c.clip != clip) {
            clip = c.clip;
            SDL_RenderSetClipRect(r, clip == 0 ? nullptr : &list.clips[std::size_t(clip)]);
        }
        // Applies to fills and copies. Meshes blend regardless, and DrawRounded decides from the
        // colour's alpha.
        const SDL_BlendMode blend = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        switch (c.kind) {
        case DrawKind::Fill:
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r, &c.dst);
            break;
        case DrawKind::Copy:
            // Blend mode and modulation are state stored on the texture and outlast the call, so
            // they are set again before each copy.
            SDL_SetTextureBlendMode(c.texture, blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyF(r, c.texture, nullptr, &c.dst);
            break;
        case DrawKind::Rounded:
            DrawRounded(c);
            break;
        case DrawKind::Mesh:
            // Mesh colours come from the vertices, so modulation left behind by an earlier copy of
            // the same texture is reset to neutral.
            if (c.texture) {
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            } else {
                // Without a texture, SDL takes the blend mode for geometry from the renderer's
                // draw state.
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            }
            // No index array is given, so each three consecutive vertices form one triangle.
            SDL_RenderGeometry(r, c.texture, &list.vertices[c.firstVertex], int(c.vertexCount), nullptr, 0);
            break;
        }
    }
    // The clip would otherwise stay on the renderer and cut off whatever is drawn with it next.
    SDL_RenderSetClipRect(r, nullptr);
}

// Four corners from the disc texture and three bands between them, none
// overlapping, so a translucent card blends evenly.
void SceneRenderer::Impl::DrawRounded(const DrawCommand& c) {
    SDL_Renderer* r = renderer;
    const float rad = float(c.radius);
    const float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
    SDL_SetRenderDrawBlendMode(r, c.color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
    // For a 100×60 card with radius 10, the middle band is 100×40 and the top and bottom bands are
    // 80×10, leaving four 10×10 corners. A radius of half the height leaves no middle band, which
    // the size test skips.
    const SDL_FRect bands[3] = {{x0, y0 + rad, c.dst.w, c.dst.h - 2 * rad},
                                {x0 + rad, y0, c.dst.w - 2 * rad, rad},
                                {x0 + rad, y1 - rad, c.dst.w - 2 * rad, rad}};
    for (const SDL_FRect& b : bands)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRectF(r, &b);
    // The corners blend even for an opaque colour, because the disc's rim is partly transparent.
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    const int ri = c.radius;
    // The texture is read as a square of twice the radius, one quadrant for each corner.
    const SDL_Rect src[4] = {{0, 0, ri, ri}, {ri, 0, ri, ri}, {0, ri, ri, ri}, {ri, ri, ri, ri}};
    const SDL_FRect dst[4] = {{x0, y0, rad, rad},
                              {x1 - rad, y0, rad, rad},
                              {x0, y1 - rad, rad, rad},
                              {x1 - rad, y1 - rad, rad, rad}};
    for (int i = 0; i < 4; ++i)
        SDL_RenderCopyF(r, c.texture, &src[i], &dst[i]);
}

// The root is used as given; unlike the constructor, this does not fall back to the resource
// loader's root when it is empty.
ErrorOr<void> SceneRenderer::CheckFonts(const std::filesystem::path& assetRoot) {
    if (auto fonts = TextRasterizer::CheckFonts(assetRoot / "Fonts"); fonts.IsError())
        return Error("content error: Fonts/" + fonts.Error().Message());
    return {};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetRoot)
    : _impl(std::make_unique<Impl>(
          renderer, (assetRoot.empty() ? ResourceLoader::Instance().Root() : assetRoot) / "Fonts")) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
SceneRenderer::~SceneRenderer() = default;

// When NeedsRedraw has already prepared this scene, that list is drawn and laidOut is not looked
// at.
void SceneRenderer::Draw(Scene& scene, const UiLayout* laidOut) {
    Impl& m = *_impl;
    if (!m.Prepared(scene)) m.Prepare(scene, laidOut);
    // The target still holds the last frame: only what differs is drawn again.
    SDL_Texture* target = SDL_GetRenderTarget(m.renderer);
    // A first draw, another target or another size leaves no baseline to compare with, so the
    // whole picture is drawn.
    if (m.drawnOnce && target == m.drawnTarget && m.drawn.width == m.list.width &&
        m.drawn.height == m.list.height) {
        const SDL_Rect damage = Damage(m.drawn, m.list);
        if (damage.w > 0 && damage.h > 0) m.Execute(&damage);
    } else {
        m.Execute();
    }
    // Must follow Execute, which reads list. The older list lands in list, where the next Prepare
    // clears and refills it.
    std::swap(m.drawn, m.list);
    m.drawnTarget = target;
    m.drawnHash = m.preparedHash;
    m.drawnOnce = true;
    m.preparedScene = nullptr; // the next Draw looks at the scene again
}

// Drops the baseline but keeps a prepared list, so a Draw after NeedsRedraw can still reuse it and
// paints the full picture.
void SceneRenderer::ForgetTarget() {
    _impl->drawnOnce = false;
}

bool SceneRenderer::NeedsRedraw() {
    Scene* scene = Scene::Current();
    return scene && NeedsRedraw(*scene);
}

// Prepares afresh on each call, even within one frame, so it picks up scene changes made since the
// last call. Before the first Draw, and after ForgetTarget, the answer is true whatever the hashes
// say.
bool SceneRenderer::NeedsRedraw(Scene& scene, const UiLayout* laidOut) {
    _impl->Prepare(scene, laidOut);
    return !_impl->drawnOnce || _impl->preparedHash != _impl->drawnHash;
}

ErrorOr<void> SceneRenderer::SavePng(const std::string& file) const {
    const SDL_Point size = TargetSize(_impl->renderer);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed allocation short-circuits the read, so both failures end in the same error with
    // SDL's message.
    const bool read = shot && SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                                   shot->pitch) == 0;
    ErrorOr<void> saved = read ? WritePng(shot, file)
                               : Error("could not read the frame for " + file + ": " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

// Draw's swap puts the list here, so a list that was prepared but not yet drawn does not show.
const DrawList& SceneRenderer::drawList() const {
    return _impl->drawn;
}

std::size_t SceneRenderer::cachedTextCount() const {
    return _impl->cache.textCount();
}

ErrorOr<void> RenderSceneToPng(Scene& scene, int widthPx, int heightPx, const std::string& file) {
    OffscreenTarget target(widthPx, heightPx);
    if (!target.renderer()) return Error("could not make an off-screen picture for " + file);
    // The temporary renderer is destroyed at the end of this statement, before the target whose
    // SDL renderer it uses; the picture stays in the target.
    SceneRenderer(target.renderer()).Draw(scene);
    return target.SavePng(file);
}

} // namespace ff
