/*
 * Encodes an SDL surface as PNG in memory, then writes the bytes to a file with plain POSIX calls,
 * turning the first failure into an error message that names the file.
 */
#include "platform/render/PngFile.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/content/ImageCodec.h"

namespace ff {

namespace {

// An SDL stream that collects what is written into a string: the picture is
// encoded first and written to the file in one go, so a failing write is
// seen with its errno instead of as SDL_image's "error writing".
struct Collector {
    std::string bytes;
    std::size_t at = 0;

    static Collector& Of(SDL_RWops* rw) { return *static_cast<Collector*>(rw->hidden.unknown.data1); }

    static Sint64 Size(SDL_RWops* rw) { return Sint64(Of(rw).bytes.size()); }
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        Collector& c = Of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(c.at)
                                                    : Sint64(c.bytes.size());
        // A position before the start is refused, but one past the end is allowed; the next write
        // fills the gap with zeros.
        if (base + offset < 0) return -1;
        c.at = std::size_t(base + offset);
        return Sint64(c.at);
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        Collector& c = Of(rw);
        const std::size_t n = size * count;
        // Writing after a seek back overwrites in place and grows the string only as needed: 4
        // bytes at position 8 of 10 make it 12 long.
        if (c.at + n > c.bytes.size()) c.bytes.resize(c.at + n);
        std::memcpy(c.bytes.data() + c.at, data, n);
        c.at += n;
        return count;
    }
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

bool Encode(SDL_Surface* surface, std::string& png) {
    Collector collector;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = Collector::Size;
    rw->seek = Collector::Seek;
    rw->read = Collector::Read;
    rw->write = Collector::Write;
    rw->close = Collector::Close;
    // The stream points at a local, so it must not be used after this function returns.
    rw->hidden.unknown.data1 = &collector;
    const bool ok = ImageCodec::SavePng(surface, rw);
    png = std::move(collector.bytes);
    return ok;
}

} // namespace

ErrorOr<void> WritePng(SDL_Surface* surface, const std::string& file) {
    const auto fail = [&](const std::string& why) { return Error("could not write " + file + ": " + why); };
    std::string png;
    if (!surface || !Encode(surface, png))
        return fail(std::string("could not encode the picture: ") + SDL_GetError());

    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fail(std::strerror(errno));
    int writeError = 0;
    for (std::size_t done = 0; done < png.size() && !writeError;) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        // Interrupted before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            writeError = n < 0 ? errno : ENOSPC;
        else
            done += std::size_t(n);
    }
    struct stat info {};
    // Asked while the descriptor is still open, for the clean-up below.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Closing can report a delayed write error, but an earlier one is kept.
    if (::close(fd) != 0 && !writeError) writeError = errno;
    if (!writeError) return {};
    // A cut-off picture would pass for a screenshot; a device is left alone.
    if (regular) ::unlink(file.c_str());
    return fail(std::strerror(writeError));
}

} // namespace ff
