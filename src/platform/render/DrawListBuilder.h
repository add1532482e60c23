#pragma once

#include "platform/render/LinkGuard.h"

// Platform-internal: included only by the renderer's sources.

#include <unordered_map>

#include "platform/render/DrawList.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UiLayout.h"

namespace ff {

class Image;
class Text;

// Turns a laid-out scene into draw commands: images (sprites, colour rects,
// rounded rects, radial fills) and texts, with their opacity, tints and clips.
class DrawListBuilder {
public:
    explicit DrawListBuilder(TextureCache& cache) : _cache(cache) {}
    void Build(const UiLayout& layout, DrawList& list);

private:
    void AddImage(const UiNode& node, const Image& image);
    void AddText(const UiNode& node, const Text& text);
    // A rect of the node's local frame, solid or textured; upright rects
    // become plain copies with their edges on whole pixels.
    void AddRect(const UiPlacement& p, const Rect& local, SDL_Color color, const TextureCache::Entry* texture,
                 bool blend);
    void AddRounded(const UiPlacement& p, const Rect& local, SDL_Color color, float radiusPx);
    void AddFan(const UiPlacement& p, const Rect& local, SDL_Color color, const TextureCache::Entry* texture,
                float fill, bool clockwise);
    DrawCommand& Push(DrawKind kind);
    void Vertex(const UiPlacement& p, Vec2 local, SDL_Color color, Vec2 uv);

    TextureCache& _cache;
    DrawList* _list = nullptr;
    uint16_t _clip = 0;
    std::unordered_map<int, int> _groups; // the size of each group of texts this frame
};

} // namespace ff
