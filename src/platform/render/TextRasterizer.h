#pragma once

#include "platform/render/LinkGuard.h"

// Platform-internal: included only by the renderer's sources.

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/ErrorOr.h"
#include "platform/base/Math.h"
#include "platform/ui/Text.h"

namespace ff {

struct TextRequest {
    std::string_view text;
    FontStyle style = FontStyle::Regular;
    int sizePx = 16;
    Color color;         // of text outside colour tags
    std::optional<Color> accent; // of <color=accent> stretches
    int wrapWidthPx = 0; // 0: no wrapping
    float alignX = 0;    // lines inside the block: 0 left, 0.5 centre, 1 right
    bool rich = true;
};

// Lays text out in lines and draws it onto a surface with SDL_ttf: words
// wrap at spaces, colour tags colour their runs, and code points the text
// font lacks (or that ask for emoji presentation) come from the colour emoji
// font, drawn at its one bitmap size and scaled to the line.
class TextRasterizer {
public:
    static constexpr const char* kRegularFont = "DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
    static constexpr const char* kEmojiFont = "NotoColorEmoji.ttf";

    // The first of the three fonts in the directory that cannot be opened as
    // a font, as the error "<file name>: why", when one cannot.
    static ErrorOr<void> CheckFonts(const std::filesystem::path& fontDirectory);

    explicit TextRasterizer(std::filesystem::path fontDirectory);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Pixel size of the laid-out block.
    SDL_Point Measure(const TextRequest& request);
    // The text block as an ARGB8888 surface with straight alpha, or null when
    // nothing would be drawn. The caller frees it.
    SDL_Surface* Render(const TextRequest& request);
    // The largest size from sizePx down to minPx whose block fits the box.
    int FitSize(TextRequest request, int minPx, int boxW, int boxH);

private:
    struct Piece {
        std::string utf8;
        bool emoji = false;
        Color color;
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct Block {
        std::vector<Line> lines;
        float width = 0;
        int lineSkip = 0, ascent = 0;
    };
    TTF_Font* Font(FontStyle style, int px);
    bool Lay(const TextRequest& request, Block& block);
    float EmojiScale(TTF_Font* main) const;
    float PieceWidth(TTF_Font* main, const Piece& piece);
    void Warn(const std::string& message);

    std::filesystem::path _directory;
    std::map<std::pair<int, int>, TTF_Font*> _fonts;
    TTF_Font* _emoji = nullptr;
    bool _emojiTried = false;
    std::vector<std::string> _warned;
};

} // namespace ff
