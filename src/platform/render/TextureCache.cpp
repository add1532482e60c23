/*
 * Keeps what the renderer draws with between frames: rasterized texts, the sizes their fits chose,
 * sprites at full size, sprites baked to a drawn size, and discs. Each lookup makes its entry on a
 * miss and, discs aside, stamps it with the current frame; BeginFrame advances that frame and
 * periodically drops entries whose stamp is too old. Sprites are keyed by address, so a weak
 * pointer beside each texture tells whether the address still belongs to the same sprite.
 */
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
// Entries outlive their limit until the next sweep: a text last used in frame 10 passes its 300
// frames at 310 and goes in frame 360.
constexpr int64_t kSweepEvery = 60;
constexpr Uint32 kTargetFormat = SDL_PIXELFORMAT_ARGB8888;
} // namespace

// Stored keys are hashed through this overload too, so a view finds the entry its owning key made.
// Every field hashed here also takes part in the equality test; hashing one that equality ignores
// would make equal keys miss each other. Shifting the running hash into each step makes the order
// count, so swapped fitW and fitH values normally land apart.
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

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
TextureCache::~TextureCache() {
    for (auto& [k, e] : _texts)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : _sprites)
        if (e.entry.texture) SDL_DestroyTexture(e.entry.texture);
    for (auto& [k, e] : _discs)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : _bakes)
        if (e.entry.texture) SDL_DestroyTexture(e.entry.texture);
}

// The surface stays the caller's to free; only the converted copy is freed here. A null surface
// still gives an entry with an id but no texture, which callers can store to remember that there
// is nothing to draw.
TextureCache::Entry TextureCache::MakeTexture(SDL_Surface* surface) {
    Entry e;
    e.id = _nextId++;
    e.lastUsed = _frame;
    if (!surface) return e;
    // In the format of what it is drawn into (the off-screen surface and the
    // window's game area are both ARGB8888): from any other format the
    // software renderer blends every pixel through its slow generic path.
    SDL_Surface* converted = surface->format->format == kTargetFormat
                                 ? nullptr
                                 : SDL_ConvertSurfaceFormat(surface, kTargetFormat, 0);
    e.texture = SDL_CreateTextureFromSurface(_renderer, converted ? converted : surface);
    if (converted) SDL_FreeSurface(converted);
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
    const auto unused = [&](auto& kv) {
        // A sprite that has died loses its texture at the next sweep, however recently it was
        // drawn.
        if (!kv.second.sprite.expired() && kv.second.entry.lastUsed + kSpriteKeepFrames >= _frame)
            return false;
        if (kv.second.entry.texture) SDL_DestroyTexture(kv.second.entry.texture);
        return true;
    };
    std::erase_if(_sprites, unused);
    std::erase_if(_bakes, unused);
    // Goes by age alone, which also clears the records of sprites that no longer exist.
    std::erase_if(_asked, [&](auto& kv) { return kv.second.frame + kSweepEvery < _frame; });
}

// A hit is looked up by view and copies no string. Entries without a texture are kept as well, so
// a text that draws nothing is not rasterized again every frame. The returned pointer survives
// later insertions, as unordered_map does not move its elements, but not the sweep that drops the
// entry.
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

// Kept apart from the textures, so asking for a size renders nothing. The lastUsed of 0 given on
// insertion is overwritten at once below.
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
        // Alpha is read from the low byte of each pixel. The empty check is needed because all_of
        // is true for no pixels at all. The scan runs only when the entry is made.
        s.entry.opaque = !pixels.empty() && std::all_of(pixels.begin(), pixels.end(),
                                                        [](uint32_t p) { return (p & 0xFF) == 0xFF; });
        it = _sprites.emplace(sprite.get(), std::move(s)).first;
    }
    it->second.entry.lastUsed = _frame;
    return it->second.entry.texture ? &it->second.entry : nullptr;
}

const TextureCache::Entry* TextureCache::SpriteAt(const std::shared_ptr<Sprite>& sprite, int w, int h) {
    constexpr int kLargest = 4096;
    if (!sprite || w < 1 || h < 1 || w > kLargest || h > kLargest) return nullptr;
    if (w == sprite->width() && h == sprite->height()) return nullptr;
    const BakeKey key{sprite.get(), w, h};
    auto it = _bakes.find(key);
    if (it != _bakes.end() && it->second.sprite.lock() != sprite) { // a new sprite at a freed one's address
        if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
        _bakes.erase(it);
        it = _bakes.end();
    }
    if (it == _bakes.end()) {
        AskedSize& asked = _asked[sprite.get()];
        // Asked for 50x50 first in frame 10, the size is recorded and null returned; asked again
        // in frame 11, 10 >= 10 holds and it is baked. If the next request comes in frame 12
        // instead, 10 >= 11 fails and the wait starts over, as it does for a different size, there
        // being one record per sprite.
        const bool steady = asked.w == w && asked.h == h && asked.frame >= _frame - 1;
        if (!steady) {
            asked = {w, h, _frame};
            return nullptr;
        }
        const Entry* full = SpriteTexture(sprite);
        if (!full) return nullptr;
        SpriteEntry bake;
        bake.sprite = sprite;
        bake.entry = Bake(*full, w, h);
        // A failed bake is not cached. The record keeps its old frame, so the next frame only
        // records the size again and the one after that retries.
        if (!bake.entry.texture) return nullptr;
        _asked.erase(sprite.get());
        it = _bakes.emplace(key, std::move(bake)).first;
    }
    it->second.entry.lastUsed = _frame;
    return &it->second.entry;
}

// Stretched once into a texture of the drawn size the way a copy would
// stretch it every frame (linear, no blending), so the frame blends the
// same pixels it did.
TextureCache::Entry TextureCache::Bake(const Entry& full, int w, int h) {
    Entry e;
    e.id = _nextId++;
    e.lastUsed = _frame;
    e.opaque = full.opaque;
    e.w = w;
    e.h = h;
    e.texture = SDL_CreateTexture(_renderer, kTargetFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!e.texture) return e;
    // The caller's target and clip are saved here and put back at the end, so a bake can happen in
    // the middle of drawing.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(_renderer);
    if (clipped) SDL_RenderGetClipRect(_renderer, &clip);
    if (SDL_SetRenderTarget(_renderer, e.texture) != 0) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        return e;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    // Blending onto the cleared target would multiply colour by alpha, and the later draw would do
    // so again: white at alpha 128 would be stored as grey 128. Copying without blending keeps
    // straight alpha. The colour and alpha mods are reset because the texture is shared, and a
    // tint left on it would be baked in.
    SDL_SetTextureBlendMode(full.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(full.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(full.texture, 255);
    SDL_RenderCopy(_renderer, full.texture, nullptr, nullptr);
    // The full-size texture stays in the cache, where MakeTexture set its blend mode just once, so
    // it has to be put back.
    SDL_SetTextureBlendMode(full.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(_renderer, target);
    if (clipped) SDL_RenderSetClipRect(_renderer, &clip);
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e;
}

// Discs are not swept: each radius asked for keeps its entry until the cache is destroyed.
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
