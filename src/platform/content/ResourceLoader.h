#pragma once

#include "platform/content/LinkGuard.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/ErrorOr.h"
#include "platform/content/Sprite.h"

namespace ff {

// Reads game content from the asset root. Resources are named by a relative
// path without extension ("Levels/Episode-1", "Pictures/cat"); a name that is
// absolute or has a ".." part is refused, so nothing outside the root is read.
// A load that fails says why in its error.
class ResourceLoader {
public:
    // The process-wide loader, rooted at DefaultRoot() until SetRoot.
    static ResourceLoader& Instance();
    // DefaultRootFor the running binary's directory.
    static std::filesystem::path DefaultRoot();
    // A build keeps its asset tree beside the binary (<dir>/assets); an
    // installed game keeps it in the prefix's data directory
    // (<dir>/../share/fourfold/assets). The first of the two that is a
    // directory, tried in that order; neither: the one beside the binary, so
    // the content error names where a build would have put it.
    static std::filesystem::path DefaultRootFor(const std::filesystem::path& executableDirectory);

    ResourceLoader();
    explicit ResourceLoader(std::filesystem::path root);

    // Also forgets cached sprites (sprites still in use stay valid).
    void SetRoot(std::filesystem::path root);
    std::filesystem::path Root() const;

    // Tries .xml, .txt, .json, then the name as given. A UTF-8 byte order
    // mark is dropped.
    ErrorOr<std::string> LoadText(std::string_view path) const;
    // Tries .json, then the name as given.
    ErrorOr<nlohmann::json> LoadJson(std::string_view path) const;
    // A JSON text as LoadJson reads a file's; when it is not JSON, the error
    // says where, after `name`.
    static ErrorOr<nlohmann::json> ParseJson(std::string_view text, std::string_view name);
    // Tries .png, .jpg, .bmp, then the name as given. The sprite decodes
    // lazily, so a damaged picture shows up when it is decoded. The same
    // name gives the same sprite while it is cached.
    ErrorOr<std::shared_ptr<Sprite>> LoadSprite(std::string_view path);
    // True when any of the above would find a file.
    bool Exists(std::string_view path) const;

    // Drops cached sprites that nobody else holds.
    void ReleaseUnused();
    // ReleaseUnused, then hands freed heap back to the system.
    void ReclaimMemory();

private:
    ErrorOr<std::filesystem::path> Find(std::string_view path, std::initializer_list<const char*> extensions) const;
    // The text of the first file Find finds, and where it was found.
    ErrorOr<std::string> ReadText(std::string_view path, std::initializer_list<const char*> extensions,
                                  std::filesystem::path* found) const;

    mutable std::mutex _mutex;
    std::filesystem::path _root;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> _sprites;
};

} // namespace ff
