/*
 * Holds a picture that comes from a file, a ready pixel buffer or a paint function, and produces
 * the pixels when they are first needed. The factories only set up state; the accessors take the
 * mutex and call DecodeLocked, which does its work once and leaves pixels or an error text. Pixels
 * are 32-bit RGBA8888 values in rows without gaps, and the SDL surface made by NativeSurface
 * points into that same buffer.
 */
#include "platform/content/Sprite.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <string_view>
#include <fmt/format.h>

#include "platform/content/ImageCodec.h"

namespace ff {

// Gives a sprite even for a missing file, since nothing is opened before the first decode.
std::shared_ptr<Sprite> Sprite::FromFile(std::filesystem::path file) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_path = std::move(file);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<uint32_t> pixels,
                                           std::string* error) {
    // The factors are widened before multiplying, as an int product would overflow for a size such
    // as 70000x70000.
    if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) {
        if (error) *error = fmt::format("{} pixels given for a {}x{} picture", pixels.size(), width, height);
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_decoded = true;
    sprite->_width = width;
    sprite->_height = height;
    sprite->_pixels = std::move(pixels);
    return sprite;
}

// The size is a promise by the caller; the number of pixels is checked against it only when
// `paint` has run.
std::shared_ptr<Sprite> Sprite::Painted(int width, int height, std::function<std::vector<uint32_t>()> paint) {
    if (width <= 0 || height <= 0 || !paint) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->_width = width;
    sprite->_height = height;
    sprite->_paint = std::move(paint);
    return sprite;
}

Sprite::~Sprite() {
    // The surface borrows its pixels, so SDL frees only its own part. The buffer is still alive
    // here, as members are destroyed after this body.
    if (_surface) SDL_FreeSurface(static_cast<SDL_Surface*>(_surface));
}

// The caller must hold _mutex.
void Sprite::DecodeLocked() const {
    if (_decoded) return;
    // Set before the work starts, so a failed decode is not tried again and its message is printed
    // once.
    _decoded = true;
    if (_paint) {
        std::vector<uint32_t> pixels = _paint();
        if (pixels.size() == size_t(_width) * size_t(_height)) {
            _pixels = std::move(pixels);
        } else {
            _error = fmt::format("{} pixels painted for a {}x{} picture", pixels.size(), _width, _height);
            // Matches the empty pixel buffer. Until this point width() and height() gave the
            // promised size.
            _width = _height = 0;
        }
        return;
    }
    // A picture file that cannot be decoded is drawn blank, once named on stderr.
    struct Report {
        // A reference, so the destructor sees what _error holds on leaving the function; one
        // object thus covers each return below.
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
    // Whatever the file's format, each pixel becomes one uint32_t with red in the highest byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        _error = fmt::format("{}: {}", _path.string(), SDL_GetError());
        return;
    }
    try {
        _pixels.resize(size_t(rgba->w) * size_t(rgba->h));
        if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
        // Copied row by row because a surface row may be padded: pitch is its length in bytes and
        // can exceed four times the width.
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

bool Sprite::IsDecoded() const {
    std::lock_guard lock(_mutex);
    return _decoded;
}

int Sprite::width() const {
    std::lock_guard lock(_mutex);
    if (!_paint) DecodeLocked(); // a painted picture knows its size before it is painted
    return _width;
}

int Sprite::height() const {
    std::lock_guard lock(_mutex);
    if (!_paint) DecodeLocked();
    return _height;
}

const std::vector<uint32_t>& Sprite::Pixels() const {
    std::lock_guard lock(_mutex);
    DecodeLocked();
    // The reference stays usable after the lock is released, because the buffer does not change
    // once decoded. It must not outlive the sprite.
    return _pixels;
}

std::string Sprite::DecodeError() const {
    std::lock_guard lock(_mutex);
    DecodeLocked();
    return _error;
}

// Looks at the first bytes only and decodes nothing. An empty result means no fault was found, or
// that the sprite has no file.
std::string Sprite::CheckHeader() const {
    if (_path.empty()) return {};
    std::array<unsigned char, 26> head{};
    // Called for every picture at start: one open and one small read, without
    // a stream object per file.
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot be read";
    std::size_t got = 0;
    while (got < head.size()) {
        const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // End of file and read errors both stop here; `got` then limits what the checks below may
        // compare.
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    const auto starts = [&](std::string_view magic) {
        return got >= magic.size() && std::memcmp(head.data(), magic.data(), magic.size()) == 0;
    };
    const auto bigEndian32 = [&](std::size_t at) {
        // The bytes 00 00 01 00 give 256. The casts keep a high first byte from being shifted into
        // the sign bit of an int.
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    if (starts("\x89PNG\r\n\x1a\n")) {
        // The signature takes 8 bytes and the chunk length 4, which puts the type at 12, the width
        // at 16 and the height at 20, so 24 bytes are needed.
        if (got < 24 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
            return "a PNG cut short before its header";
        if (bigEndian32(16) == 0 || bigEndian32(20) == 0)
            return "a PNG of no pixels";
        return {};
    }
    // For JPEG and BMP the opening bytes are enough; their size is not looked at.
    if (starts("\xFF\xD8\xFF") || starts("BM")) return {};
    return "not a picture (it does not start as a PNG, JPEG or BMP file)";
}

void* Sprite::NativeSurface() const {
    std::lock_guard lock(_mutex);
    DecodeLocked();
    // Made once and kept for later calls. The sprite owns the surface and frees it, so callers
    // must not. A picture without pixels gives null.
    if (!_surface && !_pixels.empty())
        _surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(_pixels.data()), _width, _height,
                                                      32, _width * 4, SDL_PIXELFORMAT_RGBA8888);
    return _surface;
}

} // namespace ff
