// Bakes the game's pictures: every entry of Pictures/manifest.json becomes a
// 256x256 PNG, a rounded card in the entry's colour with its emoji drawn
// large and centred. An entry may name two emoji ("emoji": ["☂️", "💧"]): the
// first is the subject, drawn large, and the second sits on a light badge in
// the lower right corner; with "layout": "pair" the two stand side by side at
// equal size. Run by the build; also by hand:
//   picture_baker MANIFEST EMOJI_FONT OUT_DIR [NAME...]
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a step of baking a picture reports: done, or why not. The baker links
// none of the game's libraries (it runs early in a build, before they are
// compiled), so it keeps this small one of its own beside the game's ErrorOr.
struct [[nodiscard]] Outcome {
    static Outcome Done() { return {}; }
    static Outcome Failed(std::string why) { return {false, std::move(why)}; }

    bool failed = false;
    std::string why;
};

constexpr int kSize = 256;
constexpr double kCardInset = 4; // transparent margin around the card
constexpr double kCardRadius = 44;
constexpr double kBorder = 3;        // darker rim inside the card's edge
constexpr double kEmojiBox = 184;    // a lone emoji is scaled to fit this square
constexpr int kEmojiPointSize = 109; // the colour emoji font's only bitmap size

// Where one emoji goes on the card: the square it is fitted into.
struct Placement {
    double centreX, centreY, box;
};

// A subject with a corner badge: the subject stays big enough to read on a
// phone and the badge disc keeps the second emoji from melting into it.
constexpr Placement kSubject{112, 110, 172};
constexpr Placement kBadgeEmoji{189, 189, 80};
constexpr double kBadgeRadius = 55;
// Two emoji of equal weight, side by side.
constexpr Placement kPairLeft{70, 128, 112};
constexpr Placement kPairRight{186, 128, 112};

// Premultiplied colour, components 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

Rgba Over(const Rgba& top, const Rgba& under) {
    const double k = 1 - top.a;
    return {top.r + under.r * k, top.g + under.g * k, top.b + under.b * k, top.a + under.a * k};
}

Rgba Scale(const Rgba& c, double s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}

// A straight-alpha picture held premultiplied for filtering and blending.
struct Canvas {
    int width = 0, height = 0;
    std::vector<Rgba> px;
    Canvas(int w, int h) : width(w), height(h), px(std::size_t(w) * std::size_t(h)) {}
    Rgba& At(int x, int y) { return px[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const Rgba& At(int x, int y) const { return px[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

std::optional<Rgba> ParseHexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * 16 + unsigned(digit);
    }
    return Rgba{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1};
}

// Signed distance from (x, y) to the edge of the card; negative inside.
double CardDistance(double x, double y) {
    const double half = kSize / 2.0 - kCardInset;
    const double qx = std::abs(x - kSize / 2.0) - (half - kCardRadius);
    const double qy = std::abs(y - kSize / 2.0) - (half - kCardRadius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - kCardRadius;
}

void DrawCard(Canvas& canvas, const Rgba& colour) {
    const Rgba rim = Scale(Rgba{colour.r * 0.82, colour.g * 0.82, colour.b * 0.82, 1}, 1);
    for (int y = 0; y < kSize; ++y) {
        // A gentle light-from-above shading keeps flat colours from looking dull.
        const double t = double(y) / (kSize - 1);
        const double shade = 1.06 - 0.12 * t;
        const Rgba fill{std::min(1.0, colour.r * shade), std::min(1.0, colour.g * shade),
                        std::min(1.0, colour.b * shade), 1};
        for (int x = 0; x < kSize; ++x) {
            const double d = CardDistance(x + 0.5, y + 0.5);
            const double coverage = std::clamp(0.5 - d, 0.0, 1.0);
            if (coverage <= 0) continue;
            const double inner = std::clamp(-d - kBorder + 0.5, 0.0, 1.0); // 1 inside the rim
            const Rgba c{fill.r * inner + rim.r * (1 - inner), fill.g * inner + rim.g * (1 - inner),
                         fill.b * inner + rim.b * (1 - inner), 1};
            canvas.At(x, y) = Scale(c, coverage);
        }
    }
}

Canvas FromSurface(SDL_Surface* source) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    Canvas out(s ? s->w : 0, s ? s->h : 0);
    if (!s) return out;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + x * 4;
            const double a = p[3] / 255.0;
            out.At(x, y) = {p[0] / 255.0 * a, p[1] / 255.0 * a, p[2] / 255.0 * a, a};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

// The smallest rectangle holding every visibly opaque pixel.
SDL_Rect OpaqueBounds(const Canvas& c) {
    int x0 = c.width, y0 = c.height, x1 = -1, y1 = -1;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.At(x, y).a > 0.02) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Bilinear sample of the source rectangle at fractional source coordinates.
Rgba Sample(const Canvas& c, const SDL_Rect& r, double sx, double sy) {
    sx = std::clamp(sx - 0.5, double(r.x), double(r.x + r.w - 1));
    sy = std::clamp(sy - 0.5, double(r.y), double(r.y + r.h - 1));
    const int x0 = int(sx), y0 = int(sy);
    const int x1 = std::min(x0 + 1, r.x + r.w - 1), y1 = std::min(y0 + 1, r.y + r.h - 1);
    const double fx = sx - x0, fy = sy - y0;
    auto mix = [](const Rgba& a, const Rgba& b, double t) {
        return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                    a.a + (b.a - a.a) * t};
    };
    return mix(mix(c.At(x0, y0), c.At(x1, y0), fx), mix(c.At(x0, y1), c.At(x1, y1), fx), fy);
}

// Draws the emoji's opaque pixels scaled to fit the placement's square,
// centred on it, with a faint shadow below it so light emoji stand off light
// cards. Only the square is sampled: most of the card is left alone.
void DrawEmoji(Canvas& canvas, const Canvas& emoji, const Placement& at) {
    const SDL_Rect src = OpaqueBounds(emoji);
    if (src.w == 0) return;
    const double scale = at.box / std::max(src.w, src.h);
    const double w = src.w * scale, h = src.h * scale;
    const double left = at.centreX - w / 2, top = at.centreY - h / 2;
    const int shadowDrop = int(std::lround(at.box / 36)); // 5 px under a full-size emoji
    const int x0 = std::max(0, int(std::floor(left))), x1 = std::min(kSize, int(std::ceil(left + w)));
    const int y0 = std::max(0, int(std::floor(top))), y1 = std::min(kSize, int(std::ceil(top + h)));
    if (x0 >= x1 || y0 >= y1) return;

    constexpr int kSuper = 3; // samples per axis per output pixel
    Canvas layer(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba sum;
            for (int j = 0; j < kSuper; ++j)
                for (int i = 0; i < kSuper; ++i) {
                    const double ox = x + (i + 0.5) / kSuper - left;
                    const double oy = y + (j + 0.5) / kSuper - top;
                    if (ox < 0 || oy < 0 || ox >= w || oy >= h) continue;
                    const Rgba s = Sample(emoji, src, src.x + ox / scale, src.y + oy / scale);
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
                }
            layer.At(x - x0, y - y0) = Scale(sum, 1.0 / (kSuper * kSuper));
        }
    const int sy1 = std::min(kSize, y1 + shadowDrop);
    for (int y = y0; y < sy1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba& out = canvas.At(x, y);
            const int shadowRow = y - shadowDrop - y0;
            if (out.a > 0 && shadowRow >= 0 && shadowRow < layer.height)
                out = Over(Rgba{0, 0, 0, layer.At(x - x0, shadowRow).a * 0.18}, out);
            if (y < y1) out = Over(layer.At(x - x0, y - y0), out);
        }
}

// A light disc with a soft shadow, tinted by the card so it belongs to it.
void DrawBadge(Canvas& canvas, const Rgba& card, double cx, double cy, double radius) {
    const Rgba disc{0.82 + card.r * 0.18, 0.82 + card.g * 0.18, 0.82 + card.b * 0.18, 1};
    const int x0 = std::max(0, int(cx - radius - 8)), x1 = std::min(kSize, int(cx + radius + 8));
    const int y0 = std::max(0, int(cy - radius - 8)), y1 = std::min(kSize, int(cy + radius + 10));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba& out = canvas.At(x, y);
            if (out.a <= 0) continue;
            const double shadowD = std::hypot(x + 0.5 - cx, y + 0.5 - cy - 4) - radius;
            const double shadow = std::clamp(1 - shadowD / 6, 0.0, 1.0) * 0.22;
            out = Over(Rgba{0, 0, 0, shadow * out.a}, out);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius;
            const double coverage = std::clamp(0.5 - d, 0.0, 1.0) * out.a;
            out = Over(Scale(disc, coverage), out);
        }
}

Outcome SavePng(const Canvas& canvas, const fs::path& file) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, canvas.width, canvas.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return Outcome::Failed(SDL_GetError());
    SDL_LockSurface(s);
    for (int y = 0; y < canvas.height; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        for (int x = 0; x < canvas.width; ++x) {
            const Rgba& c = canvas.At(x, y);
            const double a = std::clamp(c.a, 0.0, 1.0);
            auto channel = [&](double v) {
                return uint8_t(std::lround(a > 0 ? std::clamp(v / a, 0.0, 1.0) * 255 : 0));
            };
            uint8_t* p = row + x * 4;
            p[0] = channel(c.r), p[1] = channel(c.g), p[2] = channel(c.b),
            p[3] = uint8_t(std::lround(a * 255));
        }
    }
    SDL_UnlockSurface(s);
    const int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    return rc == 0 ? Outcome::Done() : Outcome::Failed(IMG_GetError());
}

enum class Layout { Badge, Pair };

struct Picture {
    std::string name;
    std::vector<std::string> emoji; // one or two, the subject first
    Rgba card;
    Layout layout = Layout::Badge;
};

// The entry's emoji: one string, or an array of one or two strings.
std::optional<std::vector<std::string>> EmojiOf(const nlohmann::json& entry) {
    if (!entry.contains("emoji")) return std::nullopt;
    const nlohmann::json& value = entry["emoji"];
    std::vector<std::string> out;
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_array() && !value.empty() && value.size() <= 2) {
        for (const auto& item : value) {
            if (!item.is_string()) return std::nullopt;
            out.push_back(item.get<std::string>());
        }
    } else {
        return std::nullopt;
    }
    for (const std::string& e : out)
        if (e.empty()) return std::nullopt;
    return out;
}

std::optional<std::vector<Picture>> ReadManifest(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "picture_baker: cannot read %s\n", file.string().c_str());
        return std::nullopt;
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "picture_baker: %s: %s\n", file.string().c_str(), e.what());
        return std::nullopt;
    }
    if (!json.is_object()) {
        std::fprintf(stderr, "picture_baker: %s: expected an object of picture name to picture\n",
                     file.string().c_str());
        return std::nullopt;
    }
    std::vector<Picture> out;
    for (const auto& [name, entry] : json.items()) {
        const auto fail = [&](const char* why) {
            std::fprintf(stderr, "picture_baker: %s: picture \"%s\" %s\n", file.string().c_str(),
                         name.c_str(), why);
            return std::nullopt;
        };
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.front() == '.')
            return fail("has a name that is not a plain file name");
        if (!entry.is_object()) return fail("is not an object");
        const auto emoji = EmojiOf(entry);
        if (!emoji) return fail("needs \"emoji\": one emoji, or an array of one or two emoji");
        if (!entry.contains("card") || !entry["card"].is_string())
            return fail("needs a \"card\" colour string like \"#FFD166\"");
        const auto colour = ParseHexColour(entry["card"].get<std::string>());
        if (!colour) return fail("has a \"card\" colour that is not #RRGGBB");
        Layout layout = Layout::Badge;
        if (entry.contains("layout")) {
            if (entry["layout"] == "pair")
                layout = Layout::Pair;
            else if (entry["layout"] != "badge")
                return fail("has a \"layout\" that is neither \"badge\" nor \"pair\"");
            if (emoji->size() != 2) return fail("has a \"layout\" but not two emoji");
        }
        out.push_back({name, *emoji, *colour, layout});
    }
    return out;
}

std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + std::size_t(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

bool SamePixels(const Canvas& a, const Canvas& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (std::size_t i = 0; i < a.px.size(); ++i)
        if (std::abs(a.px[i].a - b.px[i].a) > 1e-9 || std::abs(a.px[i].r - b.px[i].r) > 1e-9) return false;
    return true;
}

std::optional<Canvas> Render(TTF_Font* font, const std::string& text) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return std::nullopt;
    Canvas out = FromSurface(glyphs);
    SDL_FreeSurface(glyphs);
    return out;
}

// Whether the font can draw this emoji as one picture, and if not, why.
Outcome Renderable(TTF_Font* font, const std::string& text, const Canvas& emoji,
                         const Canvas& unknownFlag) {
    bool regionalIndicators = false;
    for (char32_t cp : CodePoints(text)) {
        regionalIndicators |= cp >= 0x1F1E6 && cp <= 0x1F1FF;
        // Joiners and variation selectors have no glyph of their own.
        if (cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E) continue;
        if (!TTF_GlyphIsProvided32(font, Uint32(cp))) return Outcome::Failed("has a character the emoji font lacks");
    }
    // A sequence the font cannot join comes out as several glyphs side by side.
    int advance = 0;
    TTF_SizeUTF8(font, text.c_str(), &advance, nullptr);
    if (OpaqueBounds(emoji).w == 0 || advance > TTF_FontHeight(font) * 3 / 2)
        return Outcome::Failed("is not a single emoji");
    // Letter pairs that name no flag are drawn as the font's "unknown flag".
    if (regionalIndicators && SamePixels(emoji, unknownFlag))
        return Outcome::Failed("is not a flag the emoji font knows");
    return Outcome::Done();
}

// Bakes one picture with this thread's font.
Outcome BakeOne(const Picture& picture, TTF_Font* font, const Canvas& unknownFlag,
                    const fs::path& outDir) {
    std::vector<Canvas> glyphs;
    for (const std::string& text : picture.emoji) {
        auto emoji = Render(font, text);
        if (!emoji) return Outcome::Failed(std::string("cannot render its emoji: ") + TTF_GetError());
        if (Outcome drawn = Renderable(font, text, *emoji, unknownFlag); drawn.failed)
            return Outcome::Failed("\"" + text + "\" " + drawn.why);
        glyphs.push_back(std::move(*emoji));
    }
    Canvas canvas(kSize, kSize);
    DrawCard(canvas, picture.card);
    if (glyphs.size() == 1) {
        DrawEmoji(canvas, glyphs[0], {kSize / 2.0, kSize / 2.0, kEmojiBox});
    } else if (picture.layout == Layout::Pair) {
        DrawEmoji(canvas, glyphs[0], kPairLeft);
        DrawEmoji(canvas, glyphs[1], kPairRight);
    } else {
        DrawEmoji(canvas, glyphs[0], kSubject);
        DrawBadge(canvas, picture.card, kBadgeEmoji.centreX, kBadgeEmoji.centreY, kBadgeRadius);
        DrawEmoji(canvas, glyphs[1], kBadgeEmoji);
    }
    if (Outcome saved = SavePng(canvas, outDir / (picture.name + ".png")); saved.failed)
        return Outcome::Failed("cannot write: " + saved.why);
    return Outcome::Done();
}

// Bakes the pictures on one thread per font. Each thread keeps its own font,
// since a font's glyph cache is not safe to share; faults are reported in
// manifest order whatever thread met them.
int Bake(const std::vector<Picture>& pictures, const std::vector<TTF_Font*>& fonts, const fs::path& outDir,
         const std::set<std::string>& only) {
    std::vector<const Picture*> todo;
    for (const Picture& picture : pictures)
        if (only.empty() || only.count(picture.name)) todo.push_back(&picture);
    const Canvas unknownFlag =
        Render(fonts.front(), "\U0001F1FF\U0001F1FF").value_or(Canvas(0, 0)); // "ZZ" names no country
    std::vector<Outcome> outcomes(todo.size());
    std::atomic<std::size_t> next{0};
    auto work = [&](TTF_Font* font) {
        for (std::size_t i = next++; i < todo.size(); i = next++)
            outcomes[i] = BakeOne(*todo[i], font, unknownFlag, outDir);
    };
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < fonts.size(); ++t)
        threads.emplace_back(work, fonts[t]);
    work(fonts.front());
    for (std::thread& thread : threads)
        thread.join();
    int failures = 0;
    for (std::size_t i = 0; i < todo.size(); ++i)
        if (outcomes[i].failed) {
            std::fprintf(stderr, "picture_baker: %s: %s\n", todo[i]->name.c_str(), outcomes[i].why.c_str());
            ++failures;
        }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: picture_baker MANIFEST EMOJI_FONT OUT_DIR [NAME...]\n");
        return 2;
    }
    const fs::path manifest = argv[1], fontFile = argv[2], outDir = argv[3];
    const std::set<std::string> only(argv + 4, argv + argc);

    const auto pictures = ReadManifest(manifest);
    if (!pictures) return 1;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "picture_baker: cannot create %s: %s\n", outDir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "picture_baker: %s\n", TTF_GetError());
        return 1;
    }
    // Fonts are opened here, one after another, because opening is what
    // touches the font library's shared state; drawing with them is not.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    const std::size_t useful = std::max<std::size_t>(1, std::min<std::size_t>(threads, pictures->size() / 4));
    std::vector<TTF_Font*> fonts;
    for (std::size_t i = 0; i < useful; ++i) {
        TTF_Font* font = TTF_OpenFont(fontFile.string().c_str(), kEmojiPointSize);
        if (!font) {
            std::fprintf(stderr, "picture_baker: cannot open %s: %s\n", fontFile.string().c_str(),
                         TTF_GetError());
            for (TTF_Font* open : fonts)
                TTF_CloseFont(open);
            TTF_Quit();
            return 1;
        }
        fonts.push_back(font);
    }
    const int failures = Bake(*pictures, fonts, outDir, only);
    for (TTF_Font* font : fonts)
        TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
