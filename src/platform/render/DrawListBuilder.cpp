/*
 * Walks a laid-out scene in draw order and appends one command for each visible picture or text to
 * a DrawList, with any triangles going into the list's shared vertex array. Build rounds the
 * clips, settles the text group sizes, then hands each node to AddImage or AddText, which choose
 * between plain upright rects and meshes. The current list and clip index are members set by
 * Build, so the Add helpers work only while it runs. Local frames have y pointing up, the output
 * has y pointing down.
 */
#include "platform/render/DrawListBuilder.h"

#include "platform/content/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/runtime/Object.h"
#include "platform/render/RadialFill.h"
#include "platform/render/TextSizing.h"
#include "platform/ui/Text.h"

namespace ff {

namespace {

// Clamps first, so tints that multiply past 1 saturate instead of wrapping; 0.5 gives 127.5, which
// rounds to 128.
Uint8 Byte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The largest rect of the picture's aspect ratio inside `box`, centred.
Rect FitAspect(const Rect& box, int w, int h) {
    // A side of zero would make the divisions below meaningless, so the box comes back unchanged.
    if (w <= 0 || h <= 0 || box.w <= 0 || box.h <= 0) return box;
    const float aspect = float(w) / float(h);
    // The box is wider than the picture, so height limits: a 50x50 picture in a 200x100 box
    // becomes 100x100, moved 50 to the right.
    if (box.w / box.h > aspect) {
        const float fw = box.h * aspect;
        return {box.x + (box.w - fw) / 2, box.y, fw, box.h};
    }
    const float fh = box.w / aspect;
    return {box.x, box.y + (box.h - fh) / 2, box.w, fh};
}

// Rounds the two opposite corners, not the size, so rects that share an edge still meet without a
// gap or overlap. Local y points up, so the top left corner is at l.y + l.h. Two corners describe
// the rect only when the placement is upright.
SDL_FRect SnappedRect(const UiPlacement& p, const Rect& l) {
    const Vec2 a = p.world.Apply({l.x, l.y + l.h}), b = p.world.Apply({l.x + l.w, l.y});
    const float x0 = std::round(a.x), y0 = std::round(a.y);
    return {x0, y0, std::round(b.x) - x0, std::round(b.y) - y0};
}

} // namespace

// The list must come in with no clips: nodes carry indices into the layout's clips, which match
// only if the copies start at index 0.
void DrawListBuilder::Build(const UiLayout& layout, DrawList& list) {
    _list = &list;
    for (const Rect& c : layout.clips()) {
        // Edges are rounded, then subtracted: x 10.4 with width 5.3 runs from 10 to 16, so it is 6
        // wide, where rounding the width alone would give 5.
        const int x0 = int(std::lround(c.x)), y0 = int(std::lround(c.y));
        list.clips.push_back({x0, y0, int(std::lround(c.x + c.w)) - x0, int(std::lround(c.y + c.h)) - y0});
    }
    // Done before any text is drawn, because a text's size can depend on the other members of its
    // group.
    _groups = SizeGroups(layout, [this](const Text& text, const TextParams& params) {
        return _cache.FittedSizePx(text.text, params);
    });
    for (uint32_t i : layout.drawOrder()) {
        const UiNode& n = layout.nodes()[i];
        if (!n.graphic || n.alpha <= 0) continue;
        _clip = n.clip;
        // Index 0 is looked up like the others, so the layout must supply an entry for it too. A
        // clip rounded to nothing hides the node.
        const SDL_Rect& clip = list.clips[_clip];
        if (clip.w <= 0 || clip.h <= 0) continue;
        if (const auto* image = dynamic_cast<const Image*>(n.graphic))
            AddImage(n, *image);
        else if (const auto* text = dynamic_cast<const Text*>(n.graphic))
            AddText(n, *text);
    }
    // The list belongs to the caller and is only borrowed for the length of the call.
    _list = nullptr;
}

// The reference points into a growing vector, so it is good only until the next Push. Adding
// vertices in between is fine, as they live in another vector.
DrawCommand& DrawListBuilder::Push(DrawKind kind) {
    DrawCommand& c = _list->commands.emplace_back();
    c.kind = kind;
    c.clip = _clip;
    return c;
}

void DrawListBuilder::Vertex(const UiPlacement& p, Vec2 local, SDL_Color color, Vec2 uv) {
    const Vec2 s = p.world.Apply(local);
    _list->vertices.push_back({{s.x, s.y}, color, {uv.x, uv.y}});
}

void DrawListBuilder::AddImage(const UiNode& n, const Image& image) {
    const Color c = image.color * image.stateTint * n.object->rect.animTint;
    const SDL_Color color = ToSdl(c.WithAlpha(c.a * n.alpha));
    // Tested after rounding to a byte, so an opacity too faint to reach 1 of 255 costs no texture
    // lookup.
    if (color.a == 0) return;
    // The sprite's size is known without a texture of it: a picture drawn
    // from a bake needs none at its own size.
    const int spriteW = image.sprite ? image.sprite->width() : 0, spriteH = image.sprite ? image.sprite->height() : 0;
    Rect local = n.placement.local;
    if (spriteW > 0 && spriteH > 0 && image.preserveAspect) local = FitAspect(local, spriteW, spriteH);
    if (local.w <= 0 || local.h <= 0) return;
    const bool partial = image.type == ImageType::Filled && image.fillAmount < 1;
    const TextureCache::Entry* texture = nullptr;
    // Only a whole, upright sprite has a fixed pixel size to ask the cache for. Radial fills and
    // rotated sprites use the general texture below, as does a sprite for which this lookup
    // returns null.
    if (spriteW > 0 && spriteH > 0 && !partial && n.placement.world.IsUpright()) {
        const SDL_FRect dst = SnappedRect(n.placement, local);
        texture = _cache.SpriteAt(image.sprite, int(dst.w), int(dst.h));
    }
    if (!texture && image.sprite) texture = _cache.SpriteTexture(image.sprite);
    if (partial) {
        if (image.fillAmount > 0)
            AddFan(n.placement, local, color, texture, image.fillAmount, image.fillClockwise);
        return;
    }
    // A sprite that failed to load shows as its plain colour rect.
    if (texture)
        AddRect(n.placement, local, color, texture, !(texture->opaque && color.a == 255));
    else if (image.cornerRadius > 0)
        AddRounded(n.placement, local, color,
                   image.cornerRadius * std::min(n.placement.world.ScaleX(), n.placement.world.ScaleY()));
    else
        AddRect(n.placement, local, color, nullptr, color.a < 255);
}

void DrawListBuilder::AddText(const UiNode& n, const Text& text) {
    if (text.text.empty()) return;
    const Color tint = text.stateTint * n.object->rect.animTint;
    const SDL_Color color = ToSdl(tint.WithAlpha(tint.a * text.color.a * n.alpha));
    if (color.a == 0) return;
    const float scale = n.placement.layoutScale;
    const Rect& l = n.placement.local;
    const TextParams params = AtGroupSize(TextParamsFor(n, text), text, _groups);
    const TextureCache::Entry* texture = _cache.Text(text.text, params);
    if (!texture) return;
    // The texture is measured in pixels, the box in local units: 120 pixels at a layout scale of 2
    // are 60 units, and in a box 100 wide a fraction of 0.5 leaves 20 on the left.
    const float w = float(texture->w) / scale, h = float(texture->h) / scale;
    const float x = l.x + (l.w - w) * AnchorFractionX(text.alignment);
    const float top = l.y + l.h - (l.h - h) * AnchorFractionFromTop(text.alignment);
    const Rect box{x, top - h, w, h};
    const Affine2D& m = n.placement.world;
    // The d term is negated because it flips y from up to down. If either axis differs from the
    // layout scale, the text is stretched through AddRect instead.
    if (m.IsUpright() && std::fabs(m.a - scale) < 1e-3f && std::fabs(-m.d - scale) < 1e-3f) {
        // Not scaled by animation: pixel for pixel, on whole pixels, so it stays crisp.
        const Vec2 at = m.Apply({box.x, box.y + box.h});
        DrawCommand& c = Push(DrawKind::Copy);
        c.texture = texture->texture;
        c.textureId = texture->id;
        c.color = color;
        c.dst = {std::round(at.x), std::round(at.y), float(texture->w), float(texture->h)};
        return;
    }
    AddRect(n.placement, box, color, texture, true);
}

void DrawListBuilder::AddRect(const UiPlacement& p, const Rect& l, SDL_Color color,
                              const TextureCache::Entry* texture, bool blend) {
    if (p.world.IsUpright()) {
        DrawCommand& c = Push(texture ? DrawKind::Copy : DrawKind::Fill);
        c.blend = blend;
        c.color = color;
        c.dst = SnappedRect(p, l);
        if (texture) {
            c.texture = texture->texture;
            c.textureId = texture->id;
        }
        return;
    }
    // The blend argument matters only to upright rects; a mesh keeps the command's default, which
    // is on.
    DrawCommand& c = Push(DrawKind::Mesh);
    if (texture) {
        c.texture = texture->texture;
        c.textureId = texture->id;
    }
    c.firstVertex = uint32_t(_list->vertices.size());
    // Two triangles share the diagonal from top left to bottom right. Texture v runs downwards, so
    // the top corners get 0.
    const Vec2 tl{l.x, l.y + l.h}, tr{l.x + l.w, l.y + l.h}, br{l.x + l.w, l.y}, bl{l.x, l.y};
    Vertex(p, tl, color, {0, 0});
    Vertex(p, tr, color, {1, 0});
    Vertex(p, br, color, {1, 1});
    Vertex(p, tl, color, {0, 0});
    Vertex(p, br, color, {1, 1});
    Vertex(p, bl, color, {0, 1});
    c.vertexCount = 6;
}

void DrawListBuilder::AddRounded(const UiPlacement& p, const Rect& l, SDL_Color color, float radiusPx) {
    if (p.world.IsUpright()) {
        const SDL_FRect dst = SnappedRect(p, l);
        // The radius may not pass half of either side, or the corners would overlap: 14.6 on a
        // 30x20 rect is cut to 10. Below 1 the rect is drawn square.
        const int r = int(std::min({std::round(radiusPx), std::floor(dst.w / 2), std::floor(dst.h / 2)}));
        const TextureCache::Entry* disc = r >= 1 ? _cache.Disc(r) : nullptr;
        DrawCommand& c = Push(disc ? DrawKind::Rounded : DrawKind::Fill);
        c.blend = disc || color.a < 255;
        c.color = color;
        c.dst = dst;
        if (disc) {
            c.radius = r;
            c.texture = disc->texture;
            c.textureId = disc->id;
        }
        return;
    }
    // Rotated: a nine-slice mesh over the disc texture, whose middle row and
    // column are the straight edges.
    const float scale = std::min(p.world.ScaleX(), p.world.ScaleY());
    const int r = int(std::round(std::min(radiusPx, std::min(l.w, l.h) * scale / 2)));
    const TextureCache::Entry* disc = r >= 1 ? _cache.Disc(r) : nullptr;
    if (!disc) {
        AddRect(p, l, color, nullptr, true);
        return;
    }
    // Back from pixels to local units: at scale 2 a radius of 16 pixels is 8 units, so a rect 40
    // wide is cut at 0, 8, 32 and 40.
    const float rl = float(r) / scale;
    const float xs[4] = {l.x, l.x + rl, l.x + l.w - rl, l.x + l.w};
    const float ys[4] = {l.y + l.h, l.y + l.h - rl, l.y + rl, l.y}; // top to bottom
    // The repeated 0.5 makes the middle strips sample the disc's centre line, which stretches
    // without bending the edge.
    const float uv[4] = {0, 0.5f, 0.5f, 1};
    DrawCommand& c = Push(DrawKind::Mesh);
    c.texture = disc->texture;
    c.textureId = disc->id;
    c.firstVertex = uint32_t(_list->vertices.size());
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const auto v = [&](int i, int j) { Vertex(p, {xs[i], ys[j]}, color, {uv[i], uv[j]}); };
            v(col, row);
            v(col + 1, row);
            v(col + 1, row + 1);
            v(col, row);
            v(col + 1, row + 1);
            v(col, row + 1);
        }
    // Nine cells of two triangles each, three vertices apiece.
    c.vertexCount = 54;
}

void DrawListBuilder::AddFan(const UiPlacement& p, const Rect& l, SDL_Color color,
                             const TextureCache::Entry* texture, float fill, bool clockwise) {
    std::array<Vec2, 7> fan;
    const int n = RadialFillFan(fill, clockwise, fan);
    if (n < 3) return;
    DrawCommand& c = Push(DrawKind::Mesh);
    if (texture) {
        c.texture = texture->texture;
        c.textureId = texture->id;
    }
    c.firstVertex = uint32_t(_list->vertices.size());
    // Fan points are fractions of the rect with y up, so v is flipped for the texture.
    const auto v = [&](Vec2 u) { Vertex(p, {l.x + u.x * l.w, l.y + u.y * l.h}, color, {u.x, 1 - u.y}); };
    // Each triangle joins the first point to two neighbours on the outline: 5 points give 3
    // triangles and 9 vertices.
    for (int i = 1; i + 1 < n; ++i) {
        v(fan[0]);
        v(fan[std::size_t(i)]);
        v(fan[std::size_t(i + 1)]);
    }
    c.vertexCount = uint32_t(3 * (n - 2));
}

} // namespace ff
