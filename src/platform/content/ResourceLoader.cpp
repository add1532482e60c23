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

constexpr std::initializer_list<const char*> TextExtensions = {".xml", ".txt", ".json", ""};
constexpr std::initializer_list<const char*> JsonExtensions = {".json", ""};
constexpr std::initializer_list<const char*> SpriteExtensions = {".png", ".jpg", ".bmp", ""};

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

std::optional<std::string> ReadFile(const fs::path& file, std::string& why) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > kMaxTextBytes) {
        why = fmt::format("{} is {} bytes, more than a content file may hold ({} bytes)", file.string(), size,
                          kMaxTextBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = fmt::format("could not read {}", file.string());
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        why = fmt::format("could not read {}", file.string());
        return std::nullopt;
    }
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
    _sprites.clear();
}

fs::path ResourceLoader::Root() const {
    std::lock_guard lock(_mutex);
    return _root;
}

std::optional<fs::path> ResourceLoader::Find(std::string_view path,
                                             std::initializer_list<const char*> extensions,
                                             std::string* why) const {
    if (!IsSafeName(path)) {
        if (why) *why = fmt::format("resource name \"{}\" is not a relative path inside the assets", path);
        return std::nullopt;
    }
    const fs::path base = Root() / fs::path(path);
    for (const char* extension : extensions) {
        fs::path candidate = base;
        candidate += extension;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    if (why) *why = fmt::format("resource \"{}\" not found under {}", path, Root().string());
    return std::nullopt;
}

void ResourceLoader::Fail(std::string message) {
    std::lock_guard lock(_mutex);
    _lastError = std::move(message);
}

std::optional<std::string> ResourceLoader::LoadText(std::string_view path) {
    std::string why;
    const auto file = Find(path, TextExtensions, &why);
    if (!file) {
        Fail(std::move(why));
        return std::nullopt;
    }
    auto text = ReadFile(*file, why);
    if (!text) {
        Fail(std::move(why));
        return std::nullopt;
    }
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    Fail({});
    return text;
}

std::optional<nlohmann::json> ResourceLoader::LoadJson(std::string_view path) {
    std::string why;
    const auto file = Find(path, JsonExtensions, &why);
    if (!file) {
        Fail(std::move(why));
        return std::nullopt;
    }
    const auto text = ReadFile(*file, why);
    if (!text) {
        Fail(std::move(why));
        return std::nullopt;
    }
    std::string error;
    auto json = ParseJson(*text, file->string(), &error);
    Fail(std::move(error));
    return json;
}

std::optional<nlohmann::json> ResourceLoader::ParseJson(std::string_view text, std::string_view name,
                                                        std::string* error) {
    try {
        auto json = nlohmann::json::parse(text);
        if (error) error->clear();
        return json;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = fmt::format("{}: {}", name, e.what());
        return std::nullopt;
    }
}

std::shared_ptr<Sprite> ResourceLoader::LoadSprite(std::string_view path) {
    {
        std::lock_guard lock(_mutex);
        const auto it = _sprites.find(std::string(path));
        if (it != _sprites.end()) {
            _lastError.clear();
            return it->second;
        }
    }
    std::string why;
    const auto file = Find(path, SpriteExtensions, &why);
    if (!file) {
        Fail(std::move(why));
        return nullptr;
    }
    auto sprite = Sprite::FromFile(*file);
    std::lock_guard lock(_mutex);
    _lastError.clear();
    // Another thread may have loaded it meanwhile; keep the first.
    return _sprites.try_emplace(std::string(path), std::move(sprite)).first->second;
}

bool ResourceLoader::Exists(std::string_view path) const {
    return Find(path, {".xml", ".txt", ".json", ".png", ".jpg", ".bmp", ""}, nullptr).has_value();
}

void ResourceLoader::ReleaseUnused() {
    std::lock_guard lock(_mutex);
    std::erase_if(_sprites, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void ResourceLoader::ReclaimMemory() {
    ReleaseUnused();
#ifndef __EMSCRIPTEN__
    // A browser's memory only grows: the build there has no malloc_trim.
    malloc_trim(0);
#endif
}

std::string ResourceLoader::LastError() const {
    std::lock_guard lock(_mutex);
    return _lastError;
}

} // namespace ff
