/*
 * Finds assets by relative name under a root folder and loads them as text, JSON or sprites. Find
 * checks the name and tries the extensions in order; text and JSON then share ReadText, while
 * sprites are cached by the name they were asked for. The root and the sprite cache share one
 * mutex, which is not held while files are read. Failures travel up as ErrorOr through
 * FF_TRY_ASSIGN.
 */
#include "platform/content/ResourceLoader.h"

#include <nlohmann/json.hpp>
#include <fmt/format.h>
#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif

#include <fstream>
#include <sstream>

#include "platform/base/Browser.h"

namespace ff {

namespace fs = std::filesystem;

namespace {

// Find tries these in order. The empty one at the end lets a full name match as it stands:
// "a.json" is found after "a.json.xml", "a.json.txt" and "a.json.json" are not.
constexpr std::initializer_list<const char*> TextExtensions = {".xml", ".txt", ".json", ""};
constexpr std::initializer_list<const char*> JsonExtensions = {".json", ""};
constexpr std::initializer_list<const char*> SpriteExtensions = {".png", ".jpg", ".bmp", ""};

// Compares whole path parts, so "a..b" passes, while "a/../b" is refused even though it would stay
// under the root.
bool IsSafeName(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    const fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// No text the game ships comes near this (the largest is some ten kilobytes);
// reading a file this large would only delay the start before it fails.
constexpr std::uintmax_t kMaxTextBytes = 4u << 20;

ErrorOr<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    // A size that cannot be read is no error yet; opening the file below decides.
    if (!ec && size > kMaxTextBytes)
        return Error(fmt::format("{} is {} bytes, more than a content file may hold ({} bytes)", file.string(), size,
                                 kMaxTextBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error(fmt::format("could not read {}", file.string()));
    std::ostringstream out;
    // For an empty file this sets the fail bit on out, not the bad bit on in, so the result is an
    // empty text and not an error.
    out << in.rdbuf();
    if (in.bad()) return Error(fmt::format("could not read {}", file.string()));
    return std::move(out).str();
}

} // namespace

ResourceLoader& ResourceLoader::Instance() {
    static ResourceLoader loader;
    return loader;
}

fs::path ResourceLoader::DefaultRoot() {
    // The browser build's assets are packed in at this path (tools/web/).
    if constexpr (browser::kBuild) return "/assets";
    std::error_code ec;
    // The link names the running program. When it cannot be read, the current directory stands in
    // for the program's own.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) return DefaultRootFor(exe.parent_path());
    const fs::path here = fs::current_path(ec);
    return DefaultRootFor(ec ? fs::path(".") : here);
}

fs::path ResourceLoader::DefaultRootFor(const fs::path& executableDirectory) {
    const fs::path beside = executableDirectory / "assets";
    const fs::path installed =
        (executableDirectory / ".." / "share" / "fourfold" / "assets").lexically_normal();
    std::error_code ec;
    if (fs::is_directory(beside, ec)) return beside;
    if (fs::is_directory(installed, ec)) return installed;
    return beside;
}

ResourceLoader::ResourceLoader() : ResourceLoader(DefaultRoot()) {}

ResourceLoader::ResourceLoader(fs::path root) : _root(std::move(root)) {}

void ResourceLoader::SetRoot(fs::path root) {
    std::lock_guard lock(_mutex);
    _root = std::move(root);
    // The cache is keyed by name alone, so sprites from the old root would otherwise be returned
    // for the new one.
    _sprites.clear();
}

fs::path ResourceLoader::Root() const {
    std::lock_guard lock(_mutex);
    return _root;
}

ErrorOr<fs::path> ResourceLoader::Find(std::string_view path, std::initializer_list<const char*> extensions) const {
    if (!IsSafeName(path))
        return Error(fmt::format("resource name \"{}\" is not a relative path inside the assets", path));
    // Root returns a copy made under the lock, so the search needs no lock of its own.
    const fs::path base = Root() / fs::path(path);
    for (const char* extension : extensions) {
        fs::path candidate = base;
        // Appends and does not replace: "Episode.7" becomes "Episode.7.json", keeping its ".7".
        candidate += extension;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return Error(fmt::format("resource \"{}\" not found under {}", path, Root().string()));
}

ErrorOr<std::string> ResourceLoader::ReadText(std::string_view path, std::initializer_list<const char*> extensions,
                                              fs::path* found) const {
    FF_TRY_ASSIGN(fs::path file, Find(path, extensions));
    FF_TRY_ASSIGN(std::string text, ReadFile(file));
    if (found) *found = std::move(file);
    return text;
}

ErrorOr<std::string> ResourceLoader::LoadText(std::string_view path) const {
    FF_TRY_ASSIGN(std::string text, ReadText(path, TextExtensions, nullptr));
    // Drops a UTF-8 byte order mark, so that callers see the text from its first real character.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

ErrorOr<nlohmann::json> ResourceLoader::LoadJson(std::string_view path) const {
    fs::path file;
    // The path found is kept so that a parse error names the actual file, extension included.
    FF_TRY_ASSIGN(const std::string text, ReadText(path, JsonExtensions, &file));
    return ParseJson(text, file.string());
}

ErrorOr<nlohmann::json> ResourceLoader::ParseJson(std::string_view text, std::string_view name) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        return Error(fmt::format("{}: {}", name, e.what()));
    }
}

ErrorOr<std::shared_ptr<Sprite>> ResourceLoader::LoadSprite(std::string_view path) {
    {
        // Held for the lookup only: Find locks the same mutex through Root, and loading a picture
        // would keep other threads waiting.
        std::lock_guard lock(_mutex);
        const auto it = _sprites.find(std::string(path));
        if (it != _sprites.end()) return it->second;
    }
    FF_TRY_ASSIGN(const fs::path file, Find(path, SpriteExtensions));
    auto sprite = Sprite::FromFile(file);
    std::lock_guard lock(_mutex);
    // Another thread may have loaded it meanwhile; keep the first.
    return _sprites.try_emplace(std::string(path), std::move(sprite)).first->second;
}

bool ResourceLoader::Exists(std::string_view path) const {
    return !Find(path, {".xml", ".txt", ".json", ".png", ".jpg", ".bmp", ""}).IsError();
}

void ResourceLoader::ReleaseUnused() {
    std::lock_guard lock(_mutex);
    // A count of 1 means that only the cache holds the sprite. LoadSprite makes its copies under
    // this same lock, so none can appear between the test and the erase.
    std::erase_if(_sprites, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void ResourceLoader::ReclaimMemory() {
    // Must come first: the memory these sprites give up is then free for malloc_trim to hand back
    // to the system.
    ReleaseUnused();
#ifndef __EMSCRIPTEN__
    // A browser's memory only grows: the build there has no malloc_trim.
    malloc_trim(0);
#endif
}

} // namespace ff
