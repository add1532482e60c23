#pragma once

#include "platform/render/LinkGuard.h"

// Platform-internal: included only by the renderer's sources.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace ff {

enum class DrawKind : uint8_t {
    Fill,    // a solid upright rect
    Copy,    // a texture on an upright rect
    Rounded, // a solid upright rect with rounded corners (texture: the corner disc)
    Mesh,    // triangles, textured or not (rotated quads, radial fills)
};

struct DrawCommand {
    DrawKind kind = DrawKind::Fill;
    bool blend = true;
    uint16_t clip = 0; // index into DrawList::clips; 0: none
    SDL_Texture* texture = nullptr;
    uint32_t textureId = 0;
    SDL_Color color{255, 255, 255, 255};
    SDL_FRect dst{};
    int radius = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
};

// One frame's drawing as plain data: it refers to no scene object, only to
// cached textures, so it stays valid after the scene changes.
struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Rect> clips;
    int width = 0, height = 0;

    void Clear(int w, int h) {
        commands.clear();
        vertices.clear();
        clips.clear();
        width = w;
        height = h;
    }
    // A digest of everything drawn, to tell whether a frame differs from the last.
    uint64_t Hash() const;
};

} // namespace ff
