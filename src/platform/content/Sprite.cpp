/*
 * Turns a picture file, ready pixels or a paint function into 32-bit pixels, and puts an SDL
 * surface over them for drawing. Pixels, Decode and NativeSurface all go through DecodeLocked,
 * which runs under _mutex and fills in _pixels or _error once, until ReleasePixels lets it run
 * again. The surface borrows the memory of _pixels instead of copying it. Reduced makes a small
 * painted sprite that holds its source and averages it when first drawn. CheckHeader and PngSize
 * read only a file's first bytes.
 */
#include "platform/content/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <utility>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <string_view>
#include <fmt/format.h>

#include "platform/content/ImageCodec.h"

namespace ff {

// The file isn't touched here, so a missing one goes unnoticed until something decodes it or
// checks its header.
std::shared_ptr<Sprite> Sprite::FromFile(std::filesystem::path file) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_path = std::move(file);
    return sprite;
}

ErrorOr<std::shared_ptr<Sprite>> Sprite::FromPixels(int width, int height, std::vector<uint32_t> pixels) {
    // The signs are checked first, since a negative side would become a huge size_t. The product
    // is taken in size_t so that it can't overflow int.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
        return Error(fmt::format("{} pixels given for a {}x{} picture", pixels.size(), width, height));
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_decoded = true;
    sprite->_width = width;
    sprite->_height = height;
    sprite->_pixels = std::move(pixels);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Painted(int width, int height, std::function<std::vector<uint32_t>()> paint) {
    if (width <= 0 || height <= 0 || !paint) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_width = width;
    sprite->_height = height;
    sprite->_paint = std::move(paint);
    return sprite;
}

Sprite::~Sprite() {
    if (_surface) SDL_FreeSurface(static_cast<SDL_Surface*>(_surface));
}

void Sprite::DecodeLocked() const {
    if (_decoded) return;
    // Set before the work, so a failure is final as well: a broken file isn't opened again at each
    // call, and _error keeps the reason.
    _decoded = true;
    _sizeKnown = false;
    if (_paint) {
        std::vector<uint32_t> pixels = _paint();
        if (pixels.size() == size_t(_width) * size_t(_height)) {
            _pixels = std::move(pixels);
        } else {
            _error = fmt::format("{} pixels painted for a {}x{} picture", pixels.size(), _width, _height);
            _width = _height = 0;
        }
        return;
    }
    // A picture file that cannot be decoded is drawn blank, once named on stderr.
    struct Report {
        // A reference, because _error is still empty here: the destructor prints what it holds
        // when the function returns, by whichever return. Painted pictures have already left above
        // and print nothing.
        const std::string& error;
        ~Report() {
            if (error.empty()) return;
            // SDL's messages end in a full stop; this line goes on after them.
            const std::string_view why(error.data(), error.ends_with('.') ? error.size() - 1 : error.size());
            std::fprintf(stderr, "fourfold: %.*s; the picture is left blank\n", int(why.size()), why.data());
        }
    } report{_error};
    SDL_Surface* loaded = ImageCodec::Load(_path.c_str());
    if (!loaded) {
        _error = fmt::format("{}: {}", _path.string(), SDL_GetError());
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        _error = fmt::format("{}: {}", _path.string(), SDL_GetError());
        return;
    }
    try {
        _pixels.resize(size_t(rgba->w) * size_t(rgba->h));
        if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
        // Copied row by row, because SDL may pad its rows: pitch can be more than w * 4 bytes,
        // while _pixels has no gaps.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(_pixels.data() + size_t(y) * size_t(rgba->w),
                        static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                        size_t(rgba->w) * sizeof(uint32_t));
        if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
        _width = rgba->w;
        _height = rgba->h;
    } catch (const std::bad_alloc&) {
        _pixels.clear();
        _error = fmt::format("{}: out of memory for {}x{} pixels", _path.string(), rgba->w, rgba->h);
    }
    SDL_FreeSurface(rgba);
}

// Also true after a failed decode, and false again once ReleasePixels has dropped the pixels.
bool Sprite::IsDecoded() const {
    std::lock_guard lock(_mutex);
    return _decoded;
}

int Sprite::width() const {
    std::lock_guard lock(_mutex);
    if (!_paint && !_sizeKnown) DecodeLocked(); // a painted picture knows its size before it is painted
    return _width;
}

int Sprite::height() const {
    std::lock_guard lock(_mutex);
    if (!_paint && !_sizeKnown) DecodeLocked();
    return _height;
}

const std::vector<uint32_t>& Sprite::Pixels() const {
    std::lock_guard lock(_mutex);
    DecodeLocked();
    return _pixels;
}

ErrorOr<void> Sprite::Decode() const {
    std::lock_guard lock(_mutex);
    DecodeLocked();
    if (_error.empty()) return {};
    return Error(_error);
}

namespace {

// The first bytes of a file, with one open and one small read and no stream
// object (called for every picture at start); how many came, or nothing when
// the file cannot be opened.
template <std::size_t N>
std::optional<std::size_t> ReadHead(const std::filesystem::path& file, std::array<unsigned char, N>& head) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::size_t got = 0;
    while (got < N) {
        const ssize_t n = ::read(fd, head.data() + got, N - got);
        // A read interrupted by a signal is tried again. A return of 0 is the end of the file, so
        // a short file gives a count below N.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    return got;
}

template <std::size_t N> uint32_t BigEndian32(const std::array<unsigned char, N>& head, std::size_t at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
}

} // namespace

ErrorOr<void> Sprite::CheckHeader() const {
    if (_path.empty()) return {};
    std::array<unsigned char, 26> head{};
    const std::optional<std::size_t> read = ReadHead(_path, head);
    if (!read) return Error("cannot be read");
    const std::size_t got = *read;
    const auto starts = [&](std::string_view magic) {
        return got >= magic.size() && std::memcmp(head.data(), magic.data(), magic.size()) == 0;
    };
    if (starts("\x89PNG\r\n\x1a\n")) {
        // After the 8-byte signature and a 4-byte chunk length, IHDR stands at byte 12, the width
        // at 16 and the height at 20, so the size needs 24 bytes.
        if (got < 24 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
            return Error("a PNG cut short before its header");
        if (BigEndian32(head, 16) == 0 || BigEndian32(head, 20) == 0)
            return Error("a PNG of no pixels");
        return {};
    }
    if (starts("\xFF\xD8\xFF") || starts("BM")) return {};
    return Error("not a picture (it does not start as a PNG, JPEG or BMP file)");
}

void Sprite::ReleasePixels() const {
    std::lock_guard lock(_mutex);
    // Nothing to make them again from, or a fault to keep.
    const bool again = _paint ? _repaintable : !_path.empty();
    // A failed decode has no pixels and stops here, so it keeps its _error and isn't tried again.
    if (!again || !_decoded || _pixels.empty()) return;
    // Freed before the pixels it points into; NativeSurface makes a new one after the next decode.
    if (_surface) SDL_FreeSurface(static_cast<SDL_Surface*>(_surface));
    _surface = nullptr;
    std::vector<uint32_t>().swap(_pixels);
    _decoded = false;
    _sizeKnown = true;
}

namespace {

// The size a PNG file's header gives, read without decoding it.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::array<unsigned char, 24> head{};
    const std::optional<std::size_t> got = ReadHead(file, head);
    if (!got || *got < head.size() || std::memcmp(head.data(), "\x89PNG\r\n\x1a\n", 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const uint32_t w = BigEndian32(head, 16), h = BigEndian32(head, 20);
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
    return std::pair{int(w), int(h)};
}

// Each reduced pixel is the average of the source pixels it covers, weighted
// by their opacity, so a transparent pixel's colour does not bleed in.
std::vector<uint32_t> Average(const std::vector<uint32_t>& from, int fw, int fh, int tw, int th) {
    std::vector<uint32_t> out(std::size_t(tw) * std::size_t(th));
    for (int y = 0; y < th; ++y) {
        // Output row y covers source rows y0 up to, but not including, y1. Five rows made into two
        // give 0 to 1 and 2 to 4, so the spans meet without gap or overlap.
        const int y0 = y * fh / th, y1 = std::max(y0 + 1, (y + 1) * fh / th);
        for (int x = 0; x < tw; ++x) {
            const int x0 = x * fw / tw, x1 = std::max(x0 + 1, (x + 1) * fw / tw);
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t p = from[std::size_t(sy) * std::size_t(fw) + std::size_t(sx)];
                    const uint64_t pa = p & 0xFF;
                    r += (p >> 24) * pa;
                    g += (p >> 16 & 0xFF) * pa;
                    b += (p >> 8 & 0xFF) * pa;
                    a += pa;
                    ++n;
                }
            // Colour is divided by the summed opacity, alpha by the pixel count, both rounded to
            // nearest. An opaque red pixel and a fully clear one give red 255 with alpha (255 + 1)
            // / 2 = 128. Where nothing is opaque the colour is 0, which also avoids dividing by
            // zero.
            const auto channel = [&](uint64_t sum) { return a ? uint32_t((sum + a / 2) / a) : 0u; };
            out[std::size_t(y) * std::size_t(tw) + std::size_t(x)] =
                channel(r) << 24 | channel(g) << 16 | channel(b) << 8 | uint32_t((a + n / 2) / n);
        }
    }
    return out;
}

} // namespace

std::shared_ptr<Sprite> Sprite::Reduced(const std::shared_ptr<Sprite>& source, int maxSide) {
    if (!source || maxSide < 1) return source;
    {
        // Locked only for this block, because width() and height() below take the same mutex, and
        // a thread can't lock it twice.
        std::lock_guard lock(source->_mutex);
        if (source->_reducedSide == maxSide)
            if (auto made = source->_reduced.lock()) return made;
    }
    int w = 0, h = 0;
    bool knowsSize = false;
    {
        std::lock_guard lock(source->_mutex);
        knowsSize = source->_decoded || source->_paint || source->_sizeKnown;
    }
    if (knowsSize) {
        w = source->width();
        h = source->height();
    } else if (const auto size = PngSize(source->_path)) {
        std::tie(w, h) = *size;
    }
    // A size that couldn't be told is still 0x0 here, so it gives back the source too.
    if (w <= maxSide && h <= maxSide) return source;
    // The longer side becomes maxSide and the other follows, rounded down: 400x300 at 100 gives
    // 100x75. A 1000x3 strip would come to 0 rows, so it is held at 1.
    const int tw = w >= h ? maxSide : std::max(1, int(int64_t(w) * maxSide / h));
    const int th = h >= w ? maxSide : std::max(1, int(int64_t(h) * maxSide / w));
    // The full picture is held, not its pixels: averaging it again (after the
    // renderer let the small copy's pixels go) gives the same small copy.
    auto reduced = Painted(tw, th, [full = source, tw, th]() -> std::vector<uint32_t> {
        // This runs with the small sprite's _mutex held and then takes the source's, so no code
        // may lock the two in the opposite order.
        const bool wasDecoded = full->IsDecoded();
        std::vector<uint32_t> out;
        {
            // If the source can't be decoded, `out` stays empty, and the count check in the small
            // sprite's DecodeLocked records that as an error.
            const std::vector<uint32_t>& pixels = full->Pixels();
            const int fw = full->width(), fh = full->height();
            if (!pixels.empty() && pixels.size() == std::size_t(fw) * std::size_t(fh))
                out = Average(pixels, fw, fh, tw, th);
        }
        // Kept decoded only if someone had it so already (it is drawn in full).
        if (!wasDecoded) full->ReleasePixels();
        return out;
    });
    if (!reduced) return source;
    reduced->_path = source->_path; // the same picture, by name
    reduced->_repaintable = true;
    std::lock_guard lock(source->_mutex);
    // Held weakly, because the small sprite's paint function already owns the source; a strong
    // pointer back would keep both alive for good.
    source->_reduced = reduced;
    source->_reducedSide = maxSide;
    return reduced;
}

void* Sprite::NativeSurface() const {
    std::lock_guard lock(_mutex);
    DecodeLocked();
    if (!_surface && !_pixels.empty())
        _surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(_pixels.data()), _width, _height,
                                                      32, _width * 4, SDL_PIXELFORMAT_RGBA8888);
    return _surface;
}

} // namespace ff
