/*
 * Folds a frame's size, commands, vertices and clip rects into one 64-bit FNV-1a value, so two
 * frames can be compared without keeping the older list.
 */
#include "platform/render/DrawList.h"

#include <cstring>

namespace ff {

namespace {
struct Fnv {
    uint64_t h = 0xCBF29CE484222325ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 0x100000001B3ull;
    }
    // Hashes the raw bytes, so T must have no padding: padding bytes could differ between equal
    // values.
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
};
} // namespace

uint64_t DrawList::Hash() const {
    Fnv f;
    f.Value(width);
    f.Value(height);
    for (const DrawCommand& c : commands) {
        f.Value(uint8_t(c.kind));
        f.Value(uint8_t(c.blend));
        f.Value(c.clip);
        // The id stands for the texture here; the pointer is not hashed.
        f.Value(c.textureId);
        f.Value(c.color.r);
        f.Value(c.color.g);
        f.Value(c.color.b);
        f.Value(c.color.a);
        f.Value(c.dst.x);
        f.Value(c.dst.y);
        f.Value(c.dst.w);
        f.Value(c.dst.h);
        f.Value(c.radius);
        f.Value(c.firstVertex);
        f.Value(c.vertexCount);
    }
    static_assert(sizeof(SDL_Vertex) == 20, "vertices are hashed as bytes");
    if (!vertices.empty()) f.Bytes(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
    for (const SDL_Rect& r : clips)
        f.Value(r);
    return f.h;
}

} // namespace ff
