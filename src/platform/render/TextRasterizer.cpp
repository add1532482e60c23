/*
 * Lays out, measures and draws text that may mix colours, styles and emoji. Lay splits the text
 * into words, pieces and lines; Measure and Render both start from it, so a measured size matches
 * the drawn picture. FitSize repeats Measure to find the largest size that fits a box. Fonts are
 * opened on first use and kept until the destructor.
 */
#include "platform/render/TextRasterizer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/render/RichText.h"
#include "platform/render/SurfaceOps.h"

namespace ff {

namespace {

// The colour emoji font carries bitmaps at one size only.
constexpr int kEmojiPointSize = 109;

// Needs i to be inside the string. A malformed or cut-off sequence yields U+FFFD and advances by
// one byte, so a caller's loop always moves on.
uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return uint32_t(uint8_t(s[k])); };
    const uint32_t b0 = byte(i);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + std::size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits from the lead byte. For E2 82 AC, extra is 2, the mask is
    // 0x0F, and the result is 0x20AC.
    uint32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const uint32_t b = byte(i + std::size_t(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = cp << 6 | (b & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

// Code points that belong to the emoji before them (joiners, variation
// selectors, skin tones, keycaps, tag characters).
bool ContinuesEmoji(uint32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}

bool IsEmojiBlock(uint32_t cp) {
    return cp >= 0x1F000 && cp <= 0x1FAFF;
}

} // namespace

ErrorOr<void> TextRasterizer::CheckFonts(const std::filesystem::path& fontDirectory) {
    TTF_Init(); // counted: paired with TTF_Quit below
    ErrorOr<void> problem;
    const std::pair<const char*, int> fonts[] = {{kRegularFont, 16}, {kBoldFont, 16}, {kEmojiFont, kEmojiPointSize}};
    for (const auto& [name, size] : fonts) {
        const auto file = fontDirectory / name;
        // Opened by hand first: SDL_ttf's message would not say whether the
        // file is missing or only unreadable.
        std::FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) {
            // Saved at once, since later library calls may overwrite errno.
            const int error = errno;
            problem = Error(std::string(name) + ": " +
                            (error == ENOENT ? "not found in " + fontDirectory.string() : std::strerror(error)));
            break;
        }
        std::fclose(f);
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        if (!font) {
            problem = Error(std::string(name) + ": not a font that can be read (" + TTF_GetError() + ")");
            break;
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return problem;
}

TextRasterizer::TextRasterizer(std::filesystem::path fontDirectory) : _directory(std::move(fontDirectory)) {
    TTF_Init(); // counted: paired with TTF_Quit below
}

// Fonts have to be closed before TTF_Quit. The map may hold null entries for fonts that failed to
// open.
TextRasterizer::~TextRasterizer() {
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_emoji) TTF_CloseFont(_emoji);
    TTF_Quit();
}

void TextRasterizer::Warn(const std::string& message) {
    if (std::find(_warned.begin(), _warned.end(), message) != _warned.end()) return;
    _warned.push_back(message);
    std::fprintf(stderr, "fourfold: %s\n", message.c_str());
}

TTF_Font* TextRasterizer::Font(FontStyle style, int px) {
    const auto key = std::make_pair(int(style), px);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    const auto file = _directory / (style == FontStyle::Bold ? kBoldFont : kRegularFont);
    TTF_Font* font = TTF_OpenFont(file.c_str(), px);
    if (!font) Warn("cannot open font " + file.string() + ": " + TTF_GetError() + " (text will not show)");
    // A failed open is stored as null too, so the same style and size is not tried again on each
    // call.
    _fonts[key] = font;
    return font;
}

// With an ascent of 20 and an emoji font 110 high, the scale is 22 / 110 = 0.2. It is 0 when there
// is no emoji font.
float TextRasterizer::EmojiScale(TTF_Font* main) const {
    // Emoji stand as tall as the text's ascent plus a little.
    return _emoji ? float(TTF_FontAscent(main)) * 1.1f / float(TTF_FontHeight(_emoji)) : 0;
}

float TextRasterizer::PieceWidth(TTF_Font* main, const Piece& piece) {
    int w = 0, h = 0;
    if (piece.emoji) {
        TTF_SizeUTF8(_emoji, piece.utf8.c_str(), &w, &h);
        return std::ceil(float(w) * EmojiScale(main));
    }
    TTF_SizeUTF8(main, piece.utf8.c_str(), &w, &h);
    return float(w);
}

// Returns false only when the main font cannot be opened, and then leaves block untouched. A
// missing emoji font is no failure: those characters go to the main font.
bool TextRasterizer::Lay(const TextRequest& req, Block& block) {
    TTF_Font* main = Font(req.style, req.sizePx);
    if (!main) return false;
    // A separate flag is needed because a null _emoji could mean either untried or failed.
    if (!_emojiTried) {
        _emojiTried = true;
        const auto file = _directory / kEmojiFont;
        _emoji = TTF_OpenFont(file.c_str(), kEmojiPointSize);
        if (!_emoji) Warn("cannot open emoji font " + file.string() + ": " + TTF_GetError());
    }
    block = {};
    block.lineSkip = TTF_FontLineSkip(main);
    block.ascent = TTF_FontAscent(main);
    int spaceW = 0, spaceH = 0;
    TTF_SizeUTF8(main, " ", &spaceW, &spaceH);

    // A word can hold several pieces, one for each run of the same font and colour. It is wrapped
    // as a whole, so a colour change inside a word does not allow a line break there.
    std::vector<Piece> word;
    float wordWidth = 0, pendingSpace = 0;
    block.lines.emplace_back();
    const auto finishWord = [&] {
        if (word.empty()) return;
        for (Piece& p : word)
            p.width = PieceWidth(main, p);
        wordWidth = 0;
        for (const Piece& p : word)
            wordWidth += p.width;
        Line* line = &block.lines.back();
        // With a wrap width of 100, a line of 70, a space of 5 and a word of 30 make 105, so the
        // word moves down. A word too wide for an empty line stays there and overflows, which
        // avoids adding blank lines without end.
        if (req.wrapWidthPx > 0 && !line->pieces.empty() &&
            line->width + pendingSpace + wordWidth > float(req.wrapWidthPx)) {
            block.lines.emplace_back();
            line = &block.lines.back();
            // The space at which the line was broken must not indent the new one.
            pendingSpace = 0;
        }
        float x = line->width + pendingSpace;
        for (Piece& p : word) {
            p.x = x;
            x += p.width;
            line->pieces.push_back(std::move(p));
        }
        line->width = x;
        pendingSpace = 0;
        word.clear();
    };

    // The end of a span does not finish the word, so text continues across a tag without a gap.
    for (const TextSpan& span : ParseRichText(req.text, req.rich, req.accent)) {
        const Color color = span.hasColor ? span.color : req.color;
        const std::string_view s = span.text;
        std::size_t i = 0;
        while (i < s.size()) {
            const std::size_t start = i;
            const uint32_t cp = NextCodePoint(s, i);
            if (cp == '\n') {
                // The word belongs to the line before the break, so it is placed before the new
                // line is added. A trailing newline therefore leaves an empty last line that
                // counts towards the height.
                finishWord();
                block.lines.emplace_back();
                pendingSpace = 0;
                continue;
            }
            if (cp == ' ' || cp == '\t') {
                finishWord();
                // Spaces add up and are applied when the next word is placed, so trailing ones do
                // not widen a line. A tab counts as one space.
                pendingSpace += float(spaceW);
                continue;
            }
            // Looks ahead without moving i: a variation selector or keycap mark after a plain
            // character, such as a digit, asks for its emoji form.
            std::size_t peek = i;
            const uint32_t next = i < s.size() ? NextCodePoint(s, peek) : 0;
            bool emoji = false;
            if (_emoji) {
                // Joiners and modifiers stay in the emoji's piece, so the whole sequence reaches
                // the font as one string.
                if (!word.empty() && word.back().emoji && ContinuesEmoji(cp))
                    emoji = true;
                else if (IsEmojiBlock(cp) || next == 0xFE0F || next == 0x20E3 ||
                         !TTF_GlyphIsProvided32(main, cp))
                    emoji = TTF_GlyphIsProvided32(_emoji, cp) != 0;
            }
            if (!emoji && ContinuesEmoji(cp)) continue; // a lone selector or joiner draws nothing
            // Widths and positions start at 0 here; finishWord fills them in once the piece's text
            // is complete.
            if (word.empty() || word.back().emoji != emoji || !(word.back().color == color))
                word.push_back({{}, emoji, color, 0, 0});
            word.back().utf8.append(s.substr(start, i - start));
        }
    }
    // The last word has no space or newline behind it to finish it.
    finishWord();
    for (const Line& l : block.lines)
        block.width = std::max(block.width, l.width);
    return true;
}

// Empty text still measures one line high with no width; {0, 0} comes back when the font cannot be
// opened.
SDL_Point TextRasterizer::Measure(const TextRequest& req) {
    Block block;
    if (!Lay(req, block)) return {0, 0};
    return {int(std::ceil(block.width)), int(block.lines.size()) * block.lineSkip};
}

// The requested size is the upper limit and the result is at least 1. When even the minimum does
// not fit, the minimum is returned, so a caller cannot take the result as proof of a fit.
int TextRasterizer::FitSize(TextRequest req, int minPx, int boxW, int boxH) {
    const auto fits = [&](int px) {
        req.sizePx = px;
        const SDL_Point size = Measure(req);
        return size.x <= boxW && size.y <= boxH;
    };
    int hi = std::max(1, req.sizePx);
    if (fits(hi)) return hi;
    int lo = std::max(1, std::min(minPx, hi));
    if (lo == hi || !fits(lo)) return lo;
    // With limits 10 and 20 and 13 as the largest fit, it tries 15, 12, 13 and 14, then returns
    // 13. This relies on larger sizes not fitting once a smaller one does not.
    while (hi - lo > 1) { // fits(lo) and not fits(hi)
        const int mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

// The caller owns the surface. Null means that the font or surface could not be made or that there
// is nothing to draw, as with text made of spaces.
SDL_Surface* TextRasterizer::Render(const TextRequest& req) {
    Block block;
    if (!Lay(req, block)) return nullptr;
    const int width = int(std::ceil(block.width)), height = int(block.lines.size()) * block.lineSkip;
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    TTF_Font* main = Font(req.style, req.sizePx);
    const float emojiScale = EmojiScale(main);
    int top = 0;
    for (const Line& line : block.lines) {
        // In a block 200 wide, a line of 120 with alignX 0.5 starts at 40.
        const float offset = (block.width - line.width) * req.alignX;
        for (const Piece& p : line.pieces) {
            const auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            const SDL_Color c{byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a)};
            const int x = int(std::lround(offset + p.x));
            if (p.emoji) {
                SDL_Surface* glyphs =
                    TTF_RenderUTF8_Blended(_emoji, p.utf8.c_str(), SDL_Color{255, 255, 255, 255});
                if (!glyphs) continue;
                // Kept at one pixel or more, because ScaleSurfaceArea returns null for a zero
                // size.
                const int w = std::max(1, int(std::lround(float(glyphs->w) * emojiScale)));
                const int h = std::max(1, int(std::lround(float(glyphs->h) * emojiScale)));
                // Scaling happens before placement, and the emoji's scaled ascent is subtracted
                // from the line's, so both fonts share a baseline.
                if (SDL_Surface* scaled = ScaleSurfaceArea(glyphs, w, h)) {
                    // Emoji keep their own colours; only the text's opacity applies.
                    const int y =
                        top + block.ascent - int(std::lround(float(TTF_FontAscent(_emoji)) * emojiScale));
                    CompositeOver(out, scaled, x, y, c.a);
                    SDL_FreeSurface(scaled);
                }
                SDL_FreeSurface(glyphs);
            } else if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(main, p.utf8.c_str(), c)) {
                // The alpha is already in the colour given to the font renderer, so full opacity
                // here avoids applying it twice.
                CompositeOver(out, glyphs, x, top, 255);
                SDL_FreeSurface(glyphs);
            }
        }
        top += block.lineSkip;
    }
    return out;
}

} // namespace ff
