/*
 * Finds a sound by name under the asset root and works out its length from the file's headers,
 * without decoding any samples. Load goes through Find to FromFile, and a failure at any stage
 * yields a clip carrying an error text rather than a null pointer. Load prints that error once per
 * name. Clips are shared through a cache of weak pointers, which g_cacheMutex guards.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/base/ErrorOr.h"
#include "platform/content/ResourceLoader.h"

namespace ff {

namespace {
// Little-endian: bytes 1, 2, 0, 0 give 513. The top byte is widened first because shifting 128 or
// more left by 24 would overflow an int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t U64(const unsigned char* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

// Returns fewer bytes than asked for when the file ends early, so callers check the size before
// indexing.
std::vector<unsigned char> ReadRange(std::ifstream& in, std::streamoff from, std::size_t count) {
    std::vector<unsigned char> bytes(count);
    // An earlier read that hit the end leaves the stream failed, and seekg would then do nothing.
    in.clear();
    in.seekg(from);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// Seconds of sound in a RIFF WAVE file: the data chunk over the byte rate.
ErrorOr<double> WavLength(std::ifstream& in, uint64_t fileSize) {
    auto head = ReadRange(in, 0, 12);
    if (head.size() < 12 || std::string(head.begin() + 8, head.begin() + 12) != "WAVE")
        return Error("not a WAVE file");
    uint32_t byteRate = 0;
    std::streamoff at = 12;
    while (static_cast<uint64_t>(at) + 8 <= fileSize) {
        auto chunk = ReadRange(in, at, 8);
        if (chunk.size() < 8) break;
        const std::string id(chunk.begin(), chunk.begin() + 4);
        const uint32_t size = U32(chunk.data() + 4);
        if (id == "fmt ") {
            auto fmt = ReadRange(in, at + 8, 16);
            if (fmt.size() < 16) break;
            byteRate = U32(fmt.data() + 8);
        } else if (id == "data") {
            // The format chunk has to come first: without a byte rate the data size cannot become
            // seconds.
            if (byteRate == 0) break;
            // A file cut short (or streamed with an unknown size) holds what it holds.
            const uint64_t held = fileSize - static_cast<uint64_t>(at) - 8;
            // At 176400 bytes per second, 352800 bytes of data give 2 seconds.
            return static_cast<double>(std::min<uint64_t>(size, held)) / byteRate;
        }
        // Chunks are padded to an even length: one of size 5 at offset 12 puts the next at 12 + 8
        // + 5 + 1 = 26.
        at += 8 + static_cast<std::streamoff>(size) + (size & 1);
    }
    return Error(byteRate == 0 ? "WAVE file without a readable format chunk" : "WAVE file without a data chunk");
}

// Seconds of sound in an Ogg Vorbis or Opus file: the last page's granule
// position over the sample rate of the first packet.
ErrorOr<double> OggLength(std::ifstream& in, uint64_t fileSize) {
    auto first = ReadRange(in, 0, 4096);
    double rate = 0;
    uint64_t preSkip = 0;
    if (first.size() >= 27) {
        const std::size_t segments = first[26];
        // The page header is 27 bytes plus one byte per segment, with the segment count in its
        // last fixed byte. With one segment the packet starts at 28.
        const std::size_t packet = 27 + segments;
        if (first.size() >= packet + 16 && first[packet] == 1 && std::string(first.begin() + packet + 1, first.begin() + packet + 7) == "vorbis")
            rate = U32(first.data() + packet + 12);
        else if (first.size() >= packet + 12 && std::string(first.begin() + packet, first.begin() + packet + 8) == "OpusHead") {
            rate = 48000; // Opus counts granules at 48 kHz whatever the input rate
            preSkip = U16(first.data() + packet + 10);
        }
    }
    if (rate <= 0) return Error("Ogg file that is neither Vorbis nor Opus");
    // An Ogg page is at most 65307 bytes, so this tail is long enough to hold the whole of a final
    // page.
    const uint64_t tail = std::min<uint64_t>(fileSize, 65536);
    auto last = ReadRange(in, static_cast<std::streamoff>(fileSize - tail), static_cast<std::size_t>(tail));
    if (last.size() >= 14)
        for (std::size_t i = last.size() - 13; i-- > 0;)
            if (last[i] == 'O' && last[i + 1] == 'g' && last[i + 2] == 'g' && last[i + 3] == 'S') {
                // The search runs backwards, so the first match is the last page. It starts 14
                // bytes from the end, leaving room for the 8-byte granule at offset 6.
                const uint64_t granule = U64(last.data() + i + 6);
                // Opus samples to be skipped at the start are not heard: granule 96312 with a
                // pre-skip of 312 gives 96000 / 48000 = 2 seconds.
                return granule > preSkip ? static_cast<double>(granule - preSkip) / rate : 0.0;
            }
    return Error("Ogg file without a final page");
}

// Rooted paths count too, because joining one to the asset root would discard that root. Only a
// whole ".." component matches, so "a..b" passes.
bool Climbs(const std::filesystem::path& p) {
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return true;
    for (auto& part : p)
        if (part == "..") return true;
    return false;
}

std::mutex g_cacheMutex;
// Weak pointers let a clip be freed once its last user drops it; the expired entry stays until the
// same path is loaded again.
std::map<std::string, std::weak_ptr<const AudioClip>> g_cache;
} // namespace

std::shared_ptr<const AudioClip> AudioClip::Empty(std::string name, std::string error) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_name = std::move(name);
    clip->_error = std::move(error);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    auto clip = Find(name);
    // A damaged or missing sound is not worth stopping the game for; the
    // player hears nothing in its place, and this says why.
    if (clip->error().empty()) return clip;
    static std::mutex reportedMutex;
    static std::set<std::string> reported; // a sound used in two places is named once
    std::lock_guard lock(reportedMutex);
    if (reported.insert(std::string(name)).second)
        std::fprintf(stderr, "fourfold: %s; the game goes on without this sound\n", clip->error().c_str());
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Find(std::string_view name) {
    const std::filesystem::path relative{std::string(name)};
    if (name.empty() || Climbs(relative))
        return Empty(std::string(name), "sound \"" + std::string(name) + "\" is not a name under the asset root");
    const std::filesystem::path root = ResourceLoader::Instance().Root();
    std::error_code ec;
    // A .wav wins over an .ogg of the same name. The empty suffix comes last and serves names that
    // already carry an extension, such as "tap.ogg".
    for (const char* ext : {".wav", ".ogg", ""}) {
        std::filesystem::path file = root / relative;
        if (*ext) file += ext;
        if (std::filesystem::is_regular_file(file, ec)) return FromFile(file, std::string(name));
    }
    return Empty(std::string(name), "no sound \"" + std::string(name) + "\" (.wav or .ogg) under " + root.string());
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
    if (name.empty()) name = file.stem().string();
    const std::string key = file.lexically_normal().string();
    std::lock_guard lock(g_cacheMutex);
    // A cached clip is reused only under the same name; asking for the file by another name builds
    // a new clip that takes over the entry.
    if (auto it = g_cache.find(key); it != g_cache.end())
        if (auto cached = it->second.lock(); cached && cached->_name == name) return cached;

    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_name = std::move(name);
    clip->_path = file;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        clip->_error = "cannot read sound file " + file.string();
        // Returns before the cache is filled, so an unreadable file is tried again on the next
        // request.
        return clip;
    }
    // The first four bytes choose the parser, whatever the file's extension says.
    auto magic = ReadRange(in, 0, 4);
    const std::string tag(magic.begin(), magic.end());
    const ErrorOr<double> length = tag == "RIFF"   ? WavLength(in, size)
                                   : tag == "OggS" ? OggLength(in, size)
                                                   : Error("not a WAV or Ogg file");
    if (length.IsError())
        clip->_error = file.string() + ": " + length.Error().Message();
    else
        clip->_length = *length;
    g_cache[key] = clip;
    return clip;
}

} // namespace ff
