#include "platform/render/SceneRenderer.h"

#include <SDL.h>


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

SDL_Point TargetSize(SDL_Renderer* r) {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(r, &viewport);
    if (viewport.w > 0 && viewport.h > 0) return {viewport.w, viewport.h};
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(r, &size.x, &size.y);
    return size;
}

} // namespace

struct SceneRenderer::Impl {
    SDL_Renderer* renderer;
    TextRasterizer text;
    TextureCache cache;
    DrawListBuilder builder;
    UiLayout layout;
    DrawList list;
    const Scene* preparedScene = nullptr;
    int64_t preparedFrame = -1;
    uint64_t preparedHash = 0, drawnHash = 0;
    bool drawnOnce = false;

    Impl(SDL_Renderer* r, const std::filesystem::path& fonts)
        : renderer(r), text(fonts), cache(r, text), builder(cache) {}

    void Prepare(Scene& scene) {
        const SDL_Point size = TargetSize(renderer);
        cache.BeginFrame();
        layout.Build(scene, size.x, size.y);
        list.Clear(size.x, size.y);
        builder.Build(layout, list);
        preparedHash = list.Hash();
        preparedScene = &scene;
        preparedFrame = Time::frameCount;
    }

    bool Prepared(const Scene& scene) const {
        const SDL_Point size = TargetSize(renderer);
        return preparedScene == &scene && preparedFrame == Time::frameCount && size.x == list.width &&
               size.y == list.height;
    }

    void Execute();
    void DrawRounded(const DrawCommand& c);
};

void SceneRenderer::Impl::Execute() {
    SDL_Renderer* r = renderer;
    SDL_RenderSetClipRect(r, nullptr);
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
    int clip = 0;
    for (const DrawCommand& c : list.commands) {
        if (c.clip != clip) {
            clip = c.clip;
            SDL_RenderSetClipRect(r, clip == 0 ? nullptr : &list.clips[std::size_t(clip)]);
        }
        const SDL_BlendMode blend = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        switch (c.kind) {
        case DrawKind::Fill:
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(r, &c.dst);
            break;
        case DrawKind::Copy:
            SDL_SetTextureBlendMode(c.texture, blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyF(r, c.texture, nullptr, &c.dst);
            break;
        case DrawKind::Rounded:
            DrawRounded(c);
            break;
        case DrawKind::Mesh:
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
}

// Four corners from the disc texture and three bands between them, none
// overlapping, so a translucent card blends evenly.
void SceneRenderer::Impl::DrawRounded(const DrawCommand& c) {
    SDL_Renderer* r = renderer;
    const float rad = float(c.radius);
    const float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
    SDL_SetRenderDrawBlendMode(r, c.color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
    const SDL_FRect bands[3] = {{x0, y0 + rad, c.dst.w, c.dst.h - 2 * rad},
                                {x0 + rad, y0, c.dst.w - 2 * rad, rad},
                                {x0 + rad, y1 - rad, c.dst.w - 2 * rad, rad}};
    for (const SDL_FRect& b : bands)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRectF(r, &b);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    const int ri = c.radius;
    const SDL_Rect src[4] = {{0, 0, ri, ri}, {ri, 0, ri, ri}, {0, ri, ri, ri}, {ri, ri, ri, ri}};
    const SDL_FRect dst[4] = {{x0, y0, rad, rad},
                              {x1 - rad, y0, rad, rad},
                              {x0, y1 - rad, rad, rad},
                              {x1 - rad, y1 - rad, rad, rad}};
    for (int i = 0; i < 4; ++i)
        SDL_RenderCopyF(r, c.texture, &src[i], &dst[i]);
}

std::optional<std::string> SceneRenderer::CheckFonts(const std::filesystem::path& assetRoot) {
    if (auto problem = TextRasterizer::CheckFonts(assetRoot / "Fonts")) return "content error: Fonts/" + *problem;
    return std::nullopt;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path assetRoot)
    : _impl(std::make_unique<Impl>(
          renderer, (assetRoot.empty() ? ResourceLoader::Instance().Root() : assetRoot) / "Fonts")) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(Scene& scene) {
    if (!_impl->Prepared(scene)) _impl->Prepare(scene);
    _impl->Execute();
    _impl->drawnHash = _impl->preparedHash;
    _impl->drawnOnce = true;
    _impl->preparedScene = nullptr; // the next Draw looks at the scene again
}

bool SceneRenderer::NeedsRedraw() {
    Scene* scene = Scene::Current();
    return scene && NeedsRedraw(*scene);
}

bool SceneRenderer::NeedsRedraw(Scene& scene) {
    _impl->Prepare(scene);
    return !_impl->drawnOnce || _impl->preparedHash != _impl->drawnHash;
}

bool SceneRenderer::SavePng(const std::string& file, std::string* error) const {
    const SDL_Point size = TargetSize(_impl->renderer);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot && SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                           shot->pitch) == 0;
    if (!ok && error) *error = "could not read the frame for " + file + ": " + SDL_GetError();
    if (ok) ok = WritePng(shot, file, error);
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

const DrawList& SceneRenderer::drawList() const {
    return _impl->list;
}

std::size_t SceneRenderer::cachedTextCount() const {
    return _impl->cache.textCount();
}

bool RenderSceneToPng(Scene& scene, int widthPx, int heightPx, const std::string& file, std::string* error) {
    OffscreenTarget target(widthPx, heightPx);
    if (!target.renderer()) {
        if (error) *error = "could not make an off-screen picture for " + file;
        return false;
    }
    SceneRenderer(target.renderer()).Draw(scene);
    return target.SavePng(file, error);
}

} // namespace ff
