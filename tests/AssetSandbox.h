#pragma once

#include <filesystem>
#include <string_view>

#include "TempDir.h"

namespace ff {

// The built asset tree as links in a temp directory, so a test can take one
// file away or put a broken one in its place without copying the rest.
class AssetSandbox {
public:
    AssetSandbox() {
        namespace fs = std::filesystem;
        const fs::path from = FF_TEST_ASSETS;
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path to = _dir.path() / entry.path().lexically_relative(from);
            if (entry.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
    }

    const std::filesystem::path& path() const { return _dir.path(); }

    void Remove(std::string_view relative) const { std::filesystem::remove(_dir.path() / relative); }
    // Writes the file in place of the link, leaving the built one alone.
    void Replace(std::string_view relative, std::string_view bytes) const {
        Remove(relative);
        _dir.Write(std::string(relative), bytes);
    }
    std::string Read(std::string_view relative) const { return TempDir::Read(_dir.path() / relative); }

private:
    TempDir _dir{"assets"};
};

} // namespace ff
