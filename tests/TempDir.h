#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace ff {

// A fresh directory under the system temp directory, removed with its
// contents. Named by process so tests running side by side don't meet.
class TempDir {
public:
    explicit TempDir(std::string_view tag = "test") {
        static int counter = 0;
        _path = std::filesystem::temp_directory_path() /
                ("fourfold-" + std::string(tag) + "-" + std::to_string(getpid()) + "-" +
                 std::to_string(++counter));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
        // The player's own, as the game wants a data directory, whatever the umask.
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }

    // Writes `bytes` to the relative path, creating directories on the way.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
        const auto file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path _path;
};

} // namespace ff
