// Lays out every episode's levels on one image, for reviewing the content by
// eye: each level's number, its four baked pictures in a row and its answer in
// every language. With --no-answers only the letter count per language is
// shown, so a reviewer can guess the words blind.
//   contact_sheet ASSET_SOURCE_DIR BAKED_PICTURES_DIR FONT OUT_DIR [--no-answers]
// Writes OUT_DIR/episode-N.png for every episode file found.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Two columns of ten levels; pictures at half their baked size still read
// the way they will on a phone.
constexpr int kColumns = 2;
constexpr int kRowsPerColumn = 10;
constexpr int kPicture = 128;
constexpr int kPictureGap = 6;
constexpr int kNumberWidth = 52;
constexpr int kAnswersWidth = 250;
constexpr int kMargin = 24;
// The extra 16 px leave 8 above and 8 below each picture, which the shaded band of odd rows fills.
constexpr int kRowHeight = kPicture + 16;
constexpr int kTitleHeight = 56;
// 52 + 4 * 128 + 3 * 6 + 14 + 250 = 846 px. DrawLevel repeats the same sum without the last term
// to place its answers, so the two have to change together.
constexpr int kCellWidth = kNumberWidth + 4 * kPicture + 3 * kPictureGap + 14 + kAnswersWidth;

const SDL_Color kInk{35, 40, 74, 255};
const SDL_Color kFaint{110, 116, 140, 255};
const SDL_Color kMissing{200, 40, 40, 255};

// Plain handles with no destructor: main opens them, passes the sheet down and releases them at
// the end.
struct Sheet {
    SDL_Surface* surface = nullptr;
    TTF_Font* title = nullptr;
    TTF_Font* body = nullptr;
    TTF_Font* number = nullptr;
};

void Fill(SDL_Surface* s, SDL_Rect r, SDL_Color c) {
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

void Text(SDL_Surface* target, TTF_Font* font, const std::string& text, int x, int y, SDL_Color colour) {
    if (text.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!rendered) return;
    // The rendered text carries its smooth edges in alpha, so it has to be blended for the
    // background to show through around the letters.
    SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_BLEND);
    SDL_Rect at{x, y, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, target, &at);
    SDL_FreeSurface(rendered);
}

// Area-averaged downscale, so a 256 px picture shrinks without the aliasing
// of SDL's nearest-neighbour scaling; composited over the sheet's background.
void DrawPicture(SDL_Surface* target, const fs::path& file, SDL_Rect at, TTF_Font* font) {
    // The conversion makes a separate RGBA copy, so the loaded surface can go at once. A failed
    // load and a failed conversion both leave source null and end in the pink tile below.
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    SDL_Surface* source = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!source) {
        // A missing picture is drawn as a tile with its file name, so the rest of the sheet is
        // still made and the gap is easy to spot.
        Fill(target, at, SDL_Color{255, 225, 225, 255});
        Text(target, font, "missing", at.x + 8, at.y + 8, kMissing);
        Text(target, font, file.stem().string(), at.x + 8, at.y + 30, kMissing);
        return;
    }
    SDL_LockSurface(source);
    SDL_LockSurface(target);
    const auto* src = static_cast<const uint8_t*>(source->pixels);
    auto* dst = static_cast<uint8_t*>(target->pixels);
    for (int y = 0; y < at.h; ++y)
        for (int x = 0; x < at.w; ++x) {
            // The block of source pixels behind one sheet pixel. With 256 px shrunk to 128, x = 5
            // covers columns 10 and 11. The max keeps at least one column when the source is
            // smaller than the tile, where both divisions can give the same number.
            const int sx0 = x * source->w / at.w, sx1 = std::max(sx0 + 1, (x + 1) * source->w / at.w);
            const int sy0 = y * source->h / at.h, sy1 = std::max(sy0 + 1, (y + 1) * source->h / at.h);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const uint8_t* p = src + std::ptrdiff_t(sy) * source->pitch + sx * 4;
                    // Colours are weighted by alpha while summing, so the hidden colour of
                    // transparent pixels does not bleed into the edges.
                    const double pa = p[3] / 255.0;
                    r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
                }
            const double n = double((sx1 - sx0) * (sy1 - sy0));
            // Written straight to memory without SDL's clipping, so the tile has to lie inside the
            // target. Four bytes a pixel in R, G, B, A order holds because main creates the sheet
            // in the same format.
            uint8_t* q = dst + std::ptrdiff_t(at.y + y) * target->pitch + (at.x + x) * 4;
            // The background's share. Two white and two clear pixels give a = 2 of n = 4, so k =
            // 0.5, and over a background of 246 the result is 510 / 4 + 123 = 250.5, stored as
            // 250. The sheet's own alpha byte stays as it was filled.
            const double k = 1 - a / n;
            q[0] = uint8_t(std::clamp(r / n + q[0] * k, 0.0, 255.0));
            q[1] = uint8_t(std::clamp(g / n + q[1] * k, 0.0, 255.0));
            q[2] = uint8_t(std::clamp(b / n + q[2] * k, 0.0, 255.0));
        }
    SDL_UnlockSurface(target);
    SDL_UnlockSurface(source);
    SDL_FreeSurface(source);
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is one per code point:
// "ÉTÉ" is five bytes but counts 3. Spaces count too.
int LetterCount(const std::string& utf8) {
    return int(std::count_if(utf8.begin(), utf8.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void DrawLevel(Sheet& sheet, const nlohmann::json& level, const fs::path& baked, int x, int y, bool answers) {
    // The fallback covers only an absent key. A number stored as something other than a string
    // throws, and main then counts the episode as failed.
    const std::string number = level.value("levelNumber", std::string("?"));
    Text(sheet.surface, sheet.number, number, x, y + kPicture / 2 - 16, kInk);
    int px = x + kNumberWidth;
    if (level.contains("allPictures") && level["allPictures"].is_array())
        for (const auto& picture : level["allPictures"]) {
            const std::string path = picture.is_string() ? picture.get<std::string>() : "";
            // Only the last part of the picture's path is used, so "a/b/cat" is looked up as
            // cat.png directly in the baked directory.
            DrawPicture(sheet.surface, baked / (fs::path(path).filename().string() + ".png"),
                        SDL_Rect{px, y, kPicture, kPicture}, sheet.body);
            px += kPicture + kPictureGap;
        }
    // Worked out from the full four pictures rather than from px, so the answers line up even
    // where a level has fewer.
    const int ax = x + kNumberWidth + 4 * kPicture + 3 * kPictureGap + 14;
    int ay = y + 2;
    if (!level.contains("localizedAnswers") || !level["localizedAnswers"].is_array()) return;
    for (const auto& entry : level["localizedAnswers"]) {
        const std::string code = entry.value("languageCode", std::string("??"));
        const std::string answer = entry.value("answer", std::string());
        Text(sheet.surface, sheet.body, code, ax, ay, kFaint);
        // The count is taken from the answer itself, so the blind sheet still shows a language
        // whose answer is absent, as "0 letters".
        Text(sheet.surface, sheet.body, answers ? answer : std::to_string(LetterCount(answer)) + " letters",
             ax + 36, ay, kInk);
        // Six languages take 126 px, about the height of the pictures beside them.
        ay += 21;
    }
}

bool DrawEpisode(Sheet& sheet, const nlohmann::json& episode, const fs::path& baked, const fs::path& out,
                 bool answers) {
    // One surface serves every episode, so the last one has to be painted over first. This also
    // gives the pictures an opaque colour to blend with.
    Fill(sheet.surface, SDL_Rect{0, 0, sheet.surface->w, sheet.surface->h}, SDL_Color{246, 247, 251, 255});
    const int number = episode.value("episodeNumber", 0);
    Text(sheet.surface, sheet.title,
         "Episode " + std::to_string(number) + ": " + episode.value("episodeName", std::string()), kMargin,
         12, kInk);
    int index = 0;
    for (const auto& level : episode.value("allLevels", nlohmann::json::array())) {
        // Fills the first column downwards before the second: index 13 goes to column 1, row 3.
        // Index 20 would start a third column and ends the loop.
        const int column = index / kRowsPerColumn, row = index % kRowsPerColumn;
        if (column >= kColumns) break;
        const int x = kMargin + column * (kCellWidth + kMargin);
        const int y = kTitleHeight + kMargin / 2 + row * kRowHeight;
        // The band has to go down before DrawLevel, because text and pictures are blended over
        // what is already there.
        if (row % 2 == 1)
            Fill(sheet.surface, SDL_Rect{x - 8, y - 8, kCellWidth + 8, kRowHeight}, {236, 238, 246, 255});
        DrawLevel(sheet, level, baked, x, y, answers);
        ++index;
    }
    // The name uses the number inside the JSON, not the one in the input's file name; without that
    // key it is episode-0.png.
    const fs::path file = out / ("episode-" + std::to_string(number) + ".png");
    if (IMG_SavePNG(sheet.surface, file.string().c_str()) != 0) {
        std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", file.string().c_str(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Wrong arguments exit with 2, while failures during the work exit with 1.
    if (argc < 5 || argc > 6 || (argc == 6 && std::string(argv[5]) != "--no-answers")) {
        std::fprintf(
            stderr, "usage: contact_sheet ASSET_SOURCE_DIR BAKED_PICTURES_DIR FONT OUT_DIR [--no-answers]\n");
        return 2;
    }
    const fs::path assets = argv[1], baked = argv[2], fontFile = argv[3], out = argv[4];
    // A sixth argument can only be --no-answers once the check above has passed, so the count
    // alone decides.
    const bool answers = argc == 5;
    std::error_code ec;
    // The error code overload does not throw. A directory that could not be made shows up later,
    // when saving the first image fails.
    fs::create_directories(out, ec);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "contact_sheet: %s\n", TTF_GetError());
        return 1;
    }
    Sheet sheet;
    sheet.title = TTF_OpenFont(fontFile.string().c_str(), 28);
    sheet.body = TTF_OpenFont(fontFile.string().c_str(), 17);
    sheet.number = TTF_OpenFont(fontFile.string().c_str(), 26);
    if (!sheet.title || !sheet.body || !sheet.number) {
        std::fprintf(stderr, "contact_sheet: cannot open %s: %s\n", fontFile.string().c_str(),
                     TTF_GetError());
        return 1;
    }
    // Comes to 24 + 2 * (846 + 24) = 1764 px wide and 56 + 24 + 10 * 144 = 1520 px high, the same
    // for every episode.
    const int width = kMargin + kColumns * (kCellWidth + kMargin);
    const int height = kTitleHeight + kMargin + kRowsPerColumn * kRowHeight;
    sheet.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    int failures = 0;
    // Episodes are numbered from 1 without gaps: the first missing file ends the run, so with 1, 2
    // and 4 present only two are drawn.
    for (int number = 1;; ++number) {
        const fs::path file = assets / "Levels" / ("Episode-" + std::to_string(number) + ".json");
        if (!fs::exists(file)) break;
        std::ifstream in(file, std::ios::binary);
        // Covers both parsing and fields of the wrong type met while drawing. A bad episode is
        // reported and counted, and the loop goes on to the next one.
        try {
            failures += DrawEpisode(sheet, nlohmann::json::parse(in), baked, out, answers) ? 0 : 1;
        } catch (const nlohmann::json::exception& e) {
            std::fprintf(stderr, "contact_sheet: %s: %s\n", file.string().c_str(), e.what());
            ++failures;
        }
    }
    SDL_FreeSurface(sheet.surface);
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    TTF_CloseFont(sheet.title);
    TTF_CloseFont(sheet.body);
    TTF_CloseFont(sheet.number);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
