#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "GameTestHelpers.h"
#include "TempDir.h"
#include "platform/services/PrefsStore.h"
#include "rewards/CurrencyManager.h"
#include "services/AgeAsker.h"

namespace ff {

// The ways a file the game reads can be found on a player's disk.
enum class Damage {
    Missing,
    Empty,
    Truncated, // the first half of what was there
    Garbage,   // bytes of no format
    WrongType, // well-formed, of another shape (JSON where XML belongs, a JSON array for an object)
    Huge,      // 200 MB, sparse: the disk holds none of it
    LongLine,  // one line of 8 MB
    Unreadable,
    Directory,
};

inline const char* DamageName(Damage d) {
    switch (d) {
    case Damage::Missing: return "Missing";
    case Damage::Empty: return "Empty";
    case Damage::Truncated: return "Truncated";
    case Damage::Garbage: return "Garbage";
    case Damage::WrongType: return "WrongType";
    case Damage::Huge: return "Huge";
    case Damage::LongLine: return "LongLine";
    case Damage::Unreadable: return "Unreadable";
    case Damage::Directory: return "Directory";
    }
    return "?";
}

// Puts `damage` where `file` is (a file or a link to one), leaving whatever
// a link points to alone. `wrongType` is the well-formed text of another shape.
inline void PlantDamage(const std::filesystem::path& file, Damage damage, const std::string& wrongType = "[1, 2, 3]") {
    namespace fs = std::filesystem;
    const std::string original = TempDir::Read(file);
    std::error_code ec;
    fs::remove_all(file, ec);
    auto write = [&](const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };
    switch (damage) {
    case Damage::Missing: break;
    case Damage::Empty: write(""); break;
    case Damage::Truncated: write(original.substr(0, original.size() / 2)); break;
    case Damage::Garbage: {
        std::string bytes(3000, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919 + 13) % 251);
        write(bytes);
        break;
    }
    case Damage::WrongType: write(wrongType); break;
    case Damage::Huge:
        write("");
        fs::resize_file(file, 200u << 20);
        break;
    case Damage::LongLine: write("{\"a\": \"" + std::string(8u << 20, 'x') + "\"}\n"); break;
    case Damage::Unreadable:
        write(original);
        ::chmod(file.c_str(), 0);
        break;
    case Damage::Directory: fs::create_directories(file / "inside"); break;
    }
}

// A returning player at level `level` of episode 3 with `coins` coins.
inline void WriteProgress(const std::filesystem::path& db, int level = 5, int coins = 777) {
    auto store = PrefsStore::Open(db).Value();
    if (!store) return;
    store->SetInt("isPrivacyPolicyAccepted", 1);
    store->SetInt(AgeAsker::AgeAskedPrefs, 1);
    store->SetInt(GameTest::EpisodeKey(), 3);
    store->SetInt(GameTest::LevelKey(), level);
    store->SetInt(CurrencyManager::kBalanceKey, coins);
}

// One start of the built game, headless, on a fixed day, with `script` on
// its standard input; what it printed and its `state` answer, if any.
struct GameRun {
    int exitCode = -1;
    std::string out, err;
    nlohmann::json state;

    int ErrLines() const { return int(std::count(err.begin(), err.end(), '\n')); }
};

inline GameRun RunGame(const std::filesystem::path& data, const std::filesystem::path& assets,
                       const std::string& script = "wait 1\nstate\nquit\n", const std::string& language = "English") {
    ChildProcess game({FF_BINARY, "--headless", "--seed", "1", "--clock", "2025-05-14T12:00:00", "--language-name",
                       language, "--data-dir", data.string(), "--assets", assets.string(), "--script", "-"});
    GameRun run;
    if (!game.started()) return run;
    game.Write(script);
    run.exitCode = game.Finish(&run.out, &run.err);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.value("cmd", "") == "state") run.state = std::move(json);
    }
    return run;
}

} // namespace ff
