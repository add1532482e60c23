#include "platform/render/TextureCache.h"

#include <algorithm>
#include <functional>

#include "platform/content/Sprite.h"
#include "platform/render/SurfaceOps.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextSizing.h"

namespace ff {

namespace {
// Frames a texture may go unused before it is released.
constexpr int64_t kTextKeepFrames = 300;
constexpr int64_t kSpriteKeepFrames = 600;
constexpr int64_t kSweepEvery = 60;
} // namespace

std::size_t TextureCache::KeyHash::operator()(const TextKeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    const TextParams& p = k.params;
    for (int v : {p.style, p.sizePx, p.wrapPx, p.fitW, p.fitH, p.minPx, p.align, int(p.rich), int(p.hasAccent)})
        mix(std::size_t(v));
    mix(p.rgb);
    mix(p.accentRgb);
    return h;
}

TextureCache::TextureCache(SDL_Renderer* renderer, TextRasterizer& text)
    : _renderer(renderer), _rasterizer(text) {}

TextureCache::~TextureCache() {
    for (auto& [k, e] : _texts)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : _sprites)
        if (e.entry.texture) SDL_DestroyTexture(e.entry.texture);
    for (auto& [k, e] : _discs)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

TextureCache::Entry TextureCache::MakeTexture(SDL_Surface* surface) {
    Entry e;
    e.id = _nextId++;
    e.lastUsed = _frame;
    if (!surface) return e;
    e.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    e.w = surface->w;
    e.h = surface->h;
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    return e;
}

void TextureCache::BeginFrame() {
    ++_frame;
    if (_frame % kSweepEvery != 0) return;
    std::erase_if(_texts, [&](auto& kv) {
        if (kv.second.lastUsed + kTextKeepFrames >= _frame) return false;
        if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
        return true;
    });
    std::erase_if(_fitted, [&](auto& kv) { return kv.second.lastUsed + kTextKeepFrames < _frame; });
    std::erase_if(_sprites, [&](auto& kv) {
        if (!kv.second.sprite.expired() && kv.second.entry.lastUsed + kSpriteKeepFrames >= _frame)
            return false;
        if (kv.second.entry.texture) SDL_DestroyTexture(kv.second.entry.texture);
        return true;
    });
}

const TextureCache::Entry* TextureCache::Text(std::string_view text, const TextParams& p) {
    auto it = _texts.find(TextKeyView{text, p});
    if (it == _texts.end()) {
        const TextRequest req = FittedRequest(_rasterizer, text, p);
        SDL_Surface* surface = _rasterizer.Render(req);
        Entry e = MakeTexture(surface);
        if (surface) SDL_FreeSurface(surface);
        it = _texts.emplace(TextKey{std::string(text), p}, e).first;
    }
    it->second.lastUsed = _frame;
    return it->second.texture ? &it->second : nullptr;
}

int TextureCache::FittedSizePx(std::string_view text, const TextParams& p) {
    auto it = _fitted.find(TextKeyView{text, p});
    if (it == _fitted.end())
        it = _fitted.emplace(TextKey{std::string(text), p}, Fitted{FittedRequest(_rasterizer, text, p).sizePx, 0}).first;
    it->second.lastUsed = _frame;
    return it->second.sizePx;
}

const TextureCache::Entry* TextureCache::SpriteTexture(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return nullptr;
    auto it = _sprites.find(sprite.get());
    if (it != _sprites.end() && it->second.sprite.lock() != sprite) { // a new sprite at a freed one's address
        if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
        _sprites.erase(it);
        it = _sprites.end();
    }
    if (it == _sprites.end()) {
        SpriteEntry s;
        s.sprite = sprite;
        s.entry = MakeTexture(static_cast<SDL_Surface*>(sprite->NativeSurface()));
        const auto& pixels = sprite->Pixels();
        s.entry.opaque = !pixels.empty() && std::all_of(pixels.begin(), pixels.end(),
                                                        [](uint32_t p) { return (p & 0xFF) == 0xFF; });
        it = _sprites.emplace(sprite.get(), std::move(s)).first;
    }
    it->second.entry.lastUsed = _frame;
    return it->second.entry.texture ? &it->second.entry : nullptr;
}

const TextureCache::Entry* TextureCache::Disc(int radius) {
    auto it = _discs.find(radius);
    if (it == _discs.end()) {
        SDL_Surface* disc = MakeDisc(radius);
        it = _discs.emplace(radius, MakeTexture(disc)).first;
        if (disc) SDL_FreeSurface(disc);
    }
    return it->second.texture ? &it->second : nullptr;
}

} // namespace ff
