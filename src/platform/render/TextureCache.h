#pragma once

#include "platform/render/LinkGuard.h"

// Platform-internal: included only by the renderer's sources.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ff {

class Sprite;
class TextRasterizer;

// How a text is drawn, besides its string: part of its cache key.
struct TextParams {
    int style = 0;
    int sizePx = 0;
    int wrapPx = 0;                    // 0: no wrapping
    int fitW = 0, fitH = 0, minPx = 0; // best fit box; 0: off
    uint32_t rgb = 0;
    uint32_t accentRgb = 0;
    bool hasAccent = false;
    int align = 0; // 0 left, 1 centre, 2 right
    bool rich = true;
    bool operator==(const TextParams&) const = default;
};

// Textures the renderer draws with: rendered texts, sprites and rounded
// corner discs. Texts and sprites not used for a while are released.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint32_t id = 0; // never reused, for change detection
        int64_t lastUsed = 0;
        bool opaque = false;
    };

    TextureCache(SDL_Renderer* renderer, TextRasterizer& text);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Counts frames and releases what has not been used for a while.
    void BeginFrame();
    // Null when there is nothing to draw.
    const Entry* Text(std::string_view text, const TextParams& params);
    const Entry* SpriteTexture(const std::shared_ptr<Sprite>& sprite);
    // The sprite baked at a size it is drawn at, upright and unscaled, so
    // drawing it is a plain copy instead of a stretch every frame; the full
    // size texture it was baked from is then released like any unused one.
    // Null when that size is the sprite's own, or not yet seen two frames in
    // a row (a size that animates is drawn stretched, not baked each frame).
    const Entry* SpriteAt(const std::shared_ptr<Sprite>& sprite, int w, int h);
    const Entry* Disc(int radius);
    // The pixel size a text is set at by its fit (its own size without one),
    // remembered like the texts.
    int FittedSizePx(std::string_view text, const TextParams& params);

    std::size_t textCount() const { return _texts.size(); }
    std::size_t spriteCount() const { return _sprites.size(); }
    std::size_t bakeCount() const { return _bakes.size(); }

private:
    struct TextKey {
        std::string text;
        TextParams params;
    };
    struct TextKeyView {
        std::string_view text;
        TextParams params;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.text, k.params}); }
        std::size_t operator()(const TextKeyView& k) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return a.params == b.params && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    struct SpriteEntry {
        Entry entry;
        std::weak_ptr<Sprite> sprite;
    };
    struct BakeKey {
        const Sprite* sprite;
        int w, h;
        bool operator==(const BakeKey&) const = default;
    };
    struct BakeKeyHash {
        std::size_t operator()(const BakeKey& k) const {
            return std::hash<const void*>{}(k.sprite) ^ (std::size_t(k.w) << 20) ^ std::size_t(k.h);
        }
    };
    struct AskedSize {
        int w = 0, h = 0;
        int64_t frame = -1;
    };
    Entry MakeTexture(SDL_Surface* surface);
    Entry Bake(const Entry& full, int w, int h);

    SDL_Renderer* _renderer;
    TextRasterizer& _rasterizer;
    std::unordered_map<TextKey, Entry, KeyHash, KeyEqual> _texts;
    std::unordered_map<const Sprite*, SpriteEntry> _sprites;
    std::map<int, Entry> _discs;
    struct Fitted {
        int sizePx;
        int64_t lastUsed;
    };
    std::unordered_map<TextKey, Fitted, KeyHash, KeyEqual> _fitted;
    std::unordered_map<BakeKey, SpriteEntry, BakeKeyHash> _bakes;
    std::unordered_map<const Sprite*, AskedSize> _asked; // the last size each sprite was drawn at, unbaked
    int64_t _frame = 0;
    uint32_t _nextId = 1;
};

} // namespace ff
