#pragma once

#include "platform/content/LinkGuard.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/ErrorOr.h"

namespace ff {

// A picture. Pixels are 32-bit values 0xRRGGBBAA (SDL's RGBA8888) with
// straight, not premultiplied, alpha; rows run top to bottom with no padding.
// A sprite from a file decodes on first use of its size or pixels, once; if
// that fails it reads as 0x0 with no pixels and Decode() says why.
class Sprite {
public:
    static std::shared_ptr<Sprite> FromFile(std::filesystem::path file);
    // An error when the pixel count is not width * height.
    static ErrorOr<std::shared_ptr<Sprite>> FromPixels(int width, int height, std::vector<uint32_t> pixels);
    // A picture drawn in code, painted on first use of its pixels (its size
    // is known at once), so a picture nobody has shown yet costs nothing at
    // start. `paint` runs once, on the thread that first asks, and must give
    // width * height pixels; otherwise the sprite reads as 0x0 with no pixels
    // and Decode() says why. Null for a size of 0 or less.
    static std::shared_ptr<Sprite> Painted(int width, int height, std::function<std::vector<uint32_t>()> paint);

    // `source` made small, for drawing it small (list thumbnails): at most
    // `maxSide` pixels on its longer side, averaged from the full picture
    // when it is first drawn, after which the source lets go of its own full
    // pixels again (it decodes them anew if it is drawn in full). The source
    // itself when it is no larger, or when its size cannot be told without
    // decoding it. Asked again while the last one lives, gives that one. It
    // carries the source's path, as the name of the picture it shows.
    static std::shared_ptr<Sprite> Reduced(const std::shared_ptr<Sprite>& source, int maxSide);

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Empty for a sprite made from pixels or painted; a reduced one carries
    // its source's.
    const std::filesystem::path& path() const { return _path; }
    bool IsDecoded() const;
    int width() const;
    int height() const;
    const std::vector<uint32_t>& Pixels() const;
    // Decodes (or paints) the picture if it is not yet: fine, or why it reads as 0x0.
    ErrorOr<void> Decode() const;
    // Reads only the start of the file: fine when it begins as a PNG, JPEG
    // or BMP of a non-zero size, else why not (without the file's name; a
    // sprite made from pixels always passes). Cheap enough to run over
    // every picture of the game at start, where a full decode is not.
    ErrorOr<void> CheckHeader() const;

    // SDL_Surface* over Pixels(), owned by the sprite; for the renderer only.
    // Null when the picture could not be decoded.
    void* NativeSurface() const;
    // Forgets the decoded pixels and keeps the size, when they can be made
    // again as they were: decoded anew from the file, or averaged anew from
    // the full picture for a reduced one (other painted or made pictures keep
    // theirs). The renderer calls it once it holds its own copy.
    void ReleasePixels() const;

private:
    Sprite() = default;
    void DecodeLocked() const;

    std::filesystem::path _path;
    std::function<std::vector<uint32_t>()> _paint; // a picture drawn in code, until painted
    mutable std::mutex _mutex;
    mutable bool _decoded = false;
    mutable int _width = 0;
    mutable int _height = 0;
    mutable std::vector<uint32_t> _pixels;
    mutable std::string _error; // why decoding failed; empty while it has not
    mutable void* _surface = nullptr;
    mutable bool _sizeKnown = false; // after ReleasePixels: the size without decoding again
    bool _repaintable = false; // `_paint` gives the same pixels each time it runs
    mutable std::weak_ptr<Sprite> _reduced;
    mutable int _reducedSide = 0;
};

} // namespace ff
