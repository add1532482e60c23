#pragma once

// An asset root in which every picture of the manifest exists (as an empty
// file), so content that names real pictures reads on past them as the game
// reads it. Made once per process in a fresh temporary directory and removed
// at exit.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fuzz {

inline const std::filesystem::path& PictureRoot() {
    static const std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "fourfold-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        const fs::path dir = pattern;
        fs::create_directories(dir / "Pictures");
        std::ifstream file(FF_FUZZ_PICTURE_MANIFEST);
        const nlohmann::json manifest = nlohmann::json::parse(file);
        for (const auto& [name, picture] : manifest.items())
            std::ofstream(dir / "Pictures" / (name + ".png"));
        static const std::string removeAtExit = dir.string();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(removeAtExit, ec);
        });
        return dir;
    }();
    return root;
}

} // namespace fuzz
